/*
 * Gathers the server data for a day summary and hands it out from memory once read. LoadServerData
 * sends each request to the calendar, the satellite loader or a file download, and a shared
 * PendingLoad merges their answers into one completion. The getters read the results later: events
 * from the calendar, the crew from the downloaded file and the id lists from a bundled resource.
 * One mutex guards what they keep, and an early read of events or crew that finds nothing can be
 * repeated after a load.
 */
#include "sky/SkyCalculator/DataProvider.h"
#include "platform/Core/JsonReader.h"

#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Network/DownloadFile.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Satellites/ISatellitesLoader.h"
#include "sky/SkyCalculator/CalendarEventObject.h"

#include <atomic>
#include <set>

namespace Morvane::Sky::SkyCalculator {

namespace {

// The bookkeeping of one LoadServerData call.
struct PendingLoad {
    std::mutex lock;
    std::set<std::string> pending;
    bool result = false;
    DataProvider::Completion completion;

    void Finish(const std::string& key, bool ok) {
        std::lock_guard guard(lock);
        // A key that is no longer pending has already been answered, so repeated answers, or those
        // of a second request with the same key, change nothing.
        if (pending.erase(key) == 0) return;
        // One success is enough: if the station loads and the events fail, the result stays true
        // and is reported when the last key is gone.
        result = result || ok;
        if (pending.empty() && completion) completion(result);
    }
};

} // namespace

DataProvider::DataProvider(std::optional<Requests> serverDataRequest, std::string containerName,
                           const Astronomy::AstronomyTimeZoneInfo* timeZone,
                           std::unique_ptr<ICalendarDataProvider> calendarDataProvider)
    : serverDataRequest_(std::move(serverDataRequest)), containerName_(std::move(containerName)),
      calendarDataProvider_(calendarDataProvider ? std::move(calendarDataProvider)
                                                 : ICalendarDataProvider::Create(timeZone)),
      objects_(ServiceInitializer::Instance<IObjects>()) {
    // Also covers a provider passed in by the caller, which has not been given this zone here. The
    // factory may return none, hence the check.
    if (calendarDataProvider_) calendarDataProvider_->TimeZone(timeZone);
}

bool DataProvider::HasRequest(const std::string& key) const {
    if (!serverDataRequest_) return false;
    for (const auto& [k, address] : *serverDataRequest_)
        if (k == key) return true;
    return false;
}

bool DataProvider::IsValidRequestKey(const std::string& key) {
    if (key == ServerEventsRequest || key == IssRequest || key == IssCrewRequest) return true;
    if (key.empty()) return false;
    // The key becomes a file name, so "../x" is refused at its first dot and "a/b" at the slash.
    // The characters are read as unsigned because isalnum is undefined for negative values.
    for (const unsigned char c : key)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

// Load and IssCrews both build their paths here, so the crew file is looked for where it was saved
// as long as the container name stays the same.
std::string DataProvider::CombineContainerPath(const std::string& fileName, const std::string& containerName) {
    if (auto path = Utils::CombineContainerPath(fileName, containerName)) return *path;
    return Paths::TemporaryCachePath() + "/" + fileName;
}

void DataProvider::LoadServerData(Completion completion) {
    if (!serverDataRequest_) {
        if (completion) completion(false);
        return;
    }
    // A copy, since a completion that runs during the loop could replace the member through its
    // setter.
    const Requests requests = *serverDataRequest_;
    auto state = std::make_shared<PendingLoad>();
    state->completion = std::move(completion);
    // All keys go in before any load starts. A load can answer at once, as LoadIss does for a
    // known station, and would otherwise empty the set and report while other requests had yet to
    // begin.
    for (const auto& [key, address] : requests) state->pending.insert(key);
    for (const auto& [key, address] : requests) {
        const auto done = [state, key = key](bool ok) { state->Finish(key, ok); };
        if (!IsValidRequestKey(key)) {
            Engine::Debug::LogError("DataProvider.LoadServerData: refused request key \"" + key + "\"");
            // A refused key still has to be answered, or the set would never empty and the
            // completion would never run.
            done(false);
        } else if (key == ServerEventsRequest) {
            LoadServerEvents(done);
        } else if (key == IssRequest) {
            LoadIss(done);
        } else {
            // The crew request takes this path too, saved under its key, which is the name
            // IssCrews reads.
            Load(address, RequestFilename(key), done);
        }
    }
}

// Succeeds at once when the station is already among the objects. The completion is called without
// a check, so callers must pass one.
void DataProvider::LoadIss(Completion completion) {
    const auto& iss = CalendarEventObject::Iss;
    if (objects_ && objects_->SkyObject(iss.Type(), iss.Number())) return completion(true);
    ISatellitesLoader* loader = objects_ ? objects_->SatellitesLoader() : nullptr;
    if (!loader) {
        Engine::Debug::LogError("DataProvider.LoadServerData: no satellite loader for the station");
        return completion(false);
    }
    // The loader may answer more than once; the first answer counts.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    loader->LoadSatellite(iss.Number(), [answered, completion](ISatellitesLoader::SatellitePtr satellite) {
        // The exchange returns the old value: false for the first answer, which goes on, and true
        // for later ones, which stop here.
        if (answered->exchange(true)) return;
        // Offline or without a satellite server: the summary goes on without passes.
        if (!satellite) Engine::Debug::LogWarning("DataProvider.LoadServerData: the station could not be loaded");
        completion(satellite != nullptr);
    });
}

void DataProvider::LoadServerEvents(Completion completion) {
    auto* calendar = calendarDataProvider_.get();
    if (!calendar) {
        Engine::Debug::LogError("DataProvider.LoadServerEvents: no calendar");
        if (completion) completion(false);
        return;
    }
    // The handler needs its own subscription number to unsubscribe, but Subscribe returns it only
    // after the handler exists, so both share this box.
    auto id = std::make_shared<int>(0);
    *id =
        calendar->CalendarDataUpdated.Subscribe([calendar, id, completion](ICalendarDataProvider*, bool success, bool) {
            calendar->CalendarDataUpdated.Unsubscribe(*id);
            // Offline: the stored events stand and the summary is marked partial.
            if (!success) Engine::Debug::LogWarning("DataProvider.LoadServerEvents: the calendar update failed");
            if (completion) completion(success);
        });
    // Called after subscribing, so that a result reported before Update returns is still heard.
    calendar->Update();
}

void DataProvider::Load(const std::string& address, const std::string& fileName, Completion completion) {
    using Status = Network::DownloadFile::DownloadStatus;
    Network::DownloadFile::LoadWithEtag(
        address, CombineContainerPath(fileName, containerName_), [address, completion](Status status) {
            // NotModified counts as success because the file already in place is current.
            const bool ok = status == Status::Complete || status == Status::NotModified;
            if (status == Status::Complete)
                Engine::Debug::Log("DataLoader: loading " + address + " completed with result: Complete");
            else if (!ok)
                Engine::Debug::LogError("DataProvider.Load: loading " + address + " failed with result: " +
                                        (status == Status::WriteError ? "WriteError" : "LoadingError"));
            if (completion) completion(ok);
        });
}

std::vector<CalendarEvent> DataProvider::ServerEvents() {
    {
        std::lock_guard lock(mutex_);
        if (serverEvents_) return *serverEvents_;
    }
    // Read without holding the lock, so other getters are not held up meanwhile. Another thread
    // may store its list in that time, which is why the member is checked again below and the
    // first list stored wins.
    auto events = calendarDataProvider_ ? calendarDataProvider_->GetEvents() : std::vector<CalendarEvent>{};
    std::lock_guard lock(mutex_);
    if (serverEvents_) return *serverEvents_;
    if (!events.empty()) serverEvents_ = events;
    return events;
}

bool DataProvider::HasServerEvents() { return !ServerEvents().empty(); }

// The returned reference outlives the lock, which holds because a list is filled once and not
// reset afterwards.
const DataProvider::Ids& DataProvider::IdList(std::optional<Ids>& list, const char* member) {
    std::lock_guard lock(mutex_);
    if (list) return *list;
    // Set before reading, so a failed read leaves an empty list that is kept: the error is logged
    // once and the file is not tried again.
    list.emplace();
    const std::string path = AssetLocations::GeneratedResourcesPath() + "/" + IdListsResource;
    const auto text = Utils::ReadAllTextSafe(path);
    // Missing text becomes a null value, which is not an object and so ends in the same error as a
    // file without the list.
    const Json parsed = text ? Engine::JsonReader::ParseOrDiscarded<Json>(*text, path) : Json();
    const auto it = parsed.is_object() ? parsed.find(member) : parsed.end();
    if (!parsed.is_object() || it == parsed.end() || !it->is_array()) {
        Engine::Debug::LogError("DataProvider.IdList: no \"" + std::string(member) + "\" list in " + path);
        return *list;
    }
    // Elements that are not integers are skipped and the order is kept: [5, "x", 7] gives 5, 7.
    for (const auto& id : *it)
        if (id.is_number_integer()) list->push_back(id.get<std::int32_t>());
    return *list;
}

const DataProvider::Ids& DataProvider::StarsIdsSortedByBrightness() {
    return IdList(starIdsSortedByBrightness_, "stars");
}

const DataProvider::Ids& DataProvider::ConstellationIdsSortedByBrightness() {
    return IdList(constellationIdsSortedByBrightness_, "constellations");
}

const DataProvider::Ids& DataProvider::DsoIdsSortedByBrightness() {
    return IdList(dsoIdsSortedByBrightness_, "deepSky");
}

// Failures are not remembered, unlike in IdList, so a call made before the download returns none
// and a later one reads the file again. Once the missions are found they are kept, and a newer
// file is not read.
std::optional<Json> DataProvider::IssCrews() {
    std::lock_guard lock(mutex_);
    if (issCrews_) return issCrews_;
    const auto text = Utils::ReadAllTextSafe(CombineContainerPath(IssCrewRequest, containerName_));
    if (!text || text->empty()) return std::nullopt;
    const Json parsed = Engine::JsonReader::ParseOrDiscarded<Json>(*text, "the ISS crew");
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    const auto missions = parsed.find("missions");
    if (missions == parsed.end() || !missions->is_array()) return std::nullopt;
    issCrews_ = *missions;
    return issCrews_;
}

} // namespace Morvane::Sky::SkyCalculator
