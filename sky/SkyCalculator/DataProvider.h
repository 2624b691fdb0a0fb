#pragma once
#include "common/Utils/JsonHelper.h"
#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Sky {
class IObjects;
}

namespace Morvane::Sky::SkyCalculator {

// The server inputs of a day summary: the calendar's events, the space
// station as a live satellite, files downloaded with their ETag into the
// shared container (the station's crew among them) and the catalogue's
// brightness-ordered id lists. Request keys are the file names of file
// requests, so only the three known keys and names of [A-Za-z0-9_-] are
// loaded. Load results may arrive on any thread; each load call guards its
// own bookkeeping. The lists are filled once and kept.
class DataProvider {
public:
    static constexpr const char* ServerEventsRequest = "serverEvents";
    static constexpr const char* IssRequest = "ISS";
    static constexpr const char* IssCrewRequest = "ISSCrew";
    static constexpr const char* IdListsResource = "catalogs/BrightnessOrderedIds.json";

    // Key to address, in load order; the address is used by file requests only.
    using Requests = std::vector<std::pair<std::string, std::string>>;
    using Completion = std::function<void(bool)>;
    using Ids = std::vector<std::int32_t>;

    // Without a calendar provider one is made by the calendar's factory, when installed.
    DataProvider(std::optional<Requests> serverDataRequest, std::string containerName,
                 const Astronomy::AstronomyTimeZoneInfo* timeZone,
                 std::unique_ptr<ICalendarDataProvider> calendarDataProvider = nullptr);

    const std::optional<Requests>& ServerDataRequest() const { return serverDataRequest_; }
    void ServerDataRequest(std::optional<Requests> value) { serverDataRequest_ = std::move(value); }
    bool HasRequest(const std::string& key) const;
    const std::string& ContainerName() const { return containerName_; }
    void ContainerName(std::string value) { containerName_ = std::move(value); }
    ICalendarDataProvider* CalendarDataProvider() const { return calendarDataProvider_.get(); }

    // True when at least one request succeeded; false at once without requests.
    void LoadServerData(Completion completion);
    void LoadServerEvents(Completion completion);
    // Downloads address into the container file; true for new or current data.
    void Load(const std::string& address, const std::string& fileName, Completion completion);

    static std::string RequestFilename(const std::string& key) { return key; }
    // Whether a key may name a request (and so a file).
    static bool IsValidRequestKey(const std::string& key);
    static std::string CombineContainerPath(const std::string& fileName, const std::string& containerName);

    // The calendar's events as first read; an empty answer is not kept, so a
    // read after the first load sees its events.
    std::vector<CalendarEvent> ServerEvents();
    bool HasServerEvents();
    const Ids& StarsIdsSortedByBrightness();
    const Ids& ConstellationIdsSortedByBrightness();
    const Ids& DsoIdsSortedByBrightness();
    // The "missions" array of the crew file, none until it reads.
    std::optional<Json> IssCrews();

private:
    void LoadIss(Completion completion);
    const Ids& IdList(std::optional<Ids>& list, const char* member);

    std::optional<Requests> serverDataRequest_;
    std::string containerName_;
    std::unique_ptr<ICalendarDataProvider> calendarDataProvider_;
    IObjects* objects_;
    std::mutex mutex_;
    std::optional<std::vector<CalendarEvent>> serverEvents_;
    std::optional<Json> issCrews_;
    std::optional<Ids> starIdsSortedByBrightness_;
    std::optional<Ids> constellationIdsSortedByBrightness_;
    std::optional<Ids> dsoIdsSortedByBrightness_;
};

} // namespace Morvane::Sky::SkyCalculator
