/*
 * Serves calendar events from an immutable snapshot that is built on first read and swapped for a
 * new one after a saved feed or a zone change. The database rows are kept as read beside it, so a
 * zone change rebuilds without reading the database. Readers take a shared pointer under mutex_
 * and search it unlocked. A second mutex guards the Jupiter-moon provider, and an alive flag keeps
 * a late download callback from touching a destroyed provider.
 */
#include "sky/Calendar/CalendarDataProvider.h"

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Initializer/ServiceFactory.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Service/IUpdateManager.h"
#include "platform/Core/Debug.h"
#include "sky/Calendar/JupiterMoonEventsProvider.h"
#include "sky/Calendar/PlanetSurfaceTransitEventsProvider.h"
#include "sky/DB/Calendar/CalendarEventsDB.h"
#include "sky/Data/Calendar/CalendarDataDownloader.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"

#include <algorithm>
#include <exception>

namespace Morvane::Sky::Calendar {
namespace {

using SkyCalculator::CalendarEventType;

bool IsMeteorEvent(CalendarEventType type) {
    return type == CalendarEventType::MeteorShower || type == CalendarEventType::MeteorShowerPeak;
}

// The zone's offset as a fraction of a day, looked up at the given date: a count of 7200 gives
// 7200 / 86400 = 0.0833. No zone means no shift.
double OffsetDays(const Astronomy::AstronomyTimeZoneInfo* zone, double jdUtc) {
    if (!zone) return 0;
    return static_cast<double>(zone->GetUtcOffset(jdUtc).count()) / 86400.0;
}

} // namespace

CalendarDataProvider::CalendarDataProvider(const Astronomy::AstronomyTimeZoneInfo* zone, ICalendarEventsDB* eventsDb,
                                           CalendarDataDownloader* downloader)
    : eventsDb_(eventsDb), downloader_(downloader), timeZone_(zone) {
    updateManager_ = ServiceInitializer::Instance<Service::IUpdateManager>();
    if (!updateManager_) return;
    dayHandler_ =
        Service::RequestUpdateEventHandler::Of(this, &CalendarDataProvider::Update, "CalendarDataProvider.Update");
    updateManager_->Subscribe(Service::UpdateEvent::DayPassed, dayHandler_);
}

CalendarDataProvider::~CalendarDataProvider() {
    *alive_ = false;
    // Unsubscribes only while the registered manager is still the one subscribed to, as the stored
    // pointer may otherwise refer to one already gone.
    if (updateManager_ && ServiceInitializer::Instance<Service::IUpdateManager>() == updateManager_)
        updateManager_->Unsubscribe(Service::UpdateEvent::DayPassed, dayHandler_);
}

void CalendarDataProvider::RegisterServiceClass() {
    ServiceFactory::RegisterPlain<CalendarDataProvider>("Morvane.Sky.Calendar.CalendarDataProvider");
    ICalendarDataProvider::CreateHook() = [](const Astronomy::AstronomyTimeZoneInfo* zone) {
        return std::unique_ptr<ICalendarDataProvider>(std::make_unique<CalendarDataProvider>(zone));
    };
    SkyCalculator::TodaySpecialEventsCalculator::FillGrsEventsHook() =
        &PlanetSurfaceTransitEventsProvider::GetFillEvents;
}

// ---- the cache

std::shared_ptr<const CalendarDataProvider::EventsCache>
CalendarDataProvider::Build(const std::vector<CalendarEvent>& read, const Astronomy::AstronomyTimeZoneInfo* zone) {
    auto cache = std::make_shared<EventsCache>();
    cache->SortedByJd = read;
    // Always from the dates as read, so shifts never accumulate.
    for (auto& e : cache->SortedByJd) {
        if (!IsMeteorEvent(e.Type)) continue;
        const double low = e.StartDate, high = e.EndDate;
        // A shower read as starting at 2460000.5 with an offset count of 7200 moves to
        // 2460000.4167. A date of zero or less is left as read.
        if (e.StartDate > 0) e.StartDate = low - OffsetDays(zone, low);
        if (e.EndDate > 0) e.EndDate = high - OffsetDays(zone, high);
    }
    // Sorted after the shift, so the period walk may stop at the first later start.
    std::stable_sort(cache->SortedByJd.begin(), cache->SortedByJd.end(),
                     [](const CalendarEvent& a, const CalendarEvent& b) { return a.StartDate < b.StartDate; });
    // Positions are taken after the sort, or they would point at other events. When two events
    // share an id, the one sorted last wins.
    for (std::size_t i = 0; i < cache->SortedByJd.size(); ++i)
        if (const auto& id = cache->SortedByJd[i].Id()) cache->IdToEvent[*id] = i;
    return cache;
}

// Reads the database without holding mutex_, so other threads can go on with the old snapshot. Two
// threads may therefore both read on first use; the last to finish supplies the snapshot.
void CalendarDataProvider::FillEventsCache(bool force) {
    {
        std::lock_guard lock(mutex_);
        if (!force && eventsCache_) return;
    }
    std::shared_ptr<const std::vector<CalendarEvent>> read;
    try {
        auto& db = eventsDb_ ? *eventsDb_ : CalendarEventsDB::Instance();
        read = std::make_shared<const std::vector<CalendarEvent>>(db.GetEvents());
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("CalendarDataProvider.FillEventsCache: ") + e.what());
    }
    std::lock_guard lock(mutex_);
    if (!read) {
        // A failed forced read drops the old events, so the next read tries the database again; a
        // failed unforced one changes nothing.
        if (force) read_.reset(), eventsCache_.reset();
        return;
    }
    read_ = read;
    // The zone is taken here under the lock, so a change made during the database read is
    // honoured.
    eventsCache_ = Build(*read_, timeZone_);
}

std::shared_ptr<const CalendarDataProvider::EventsCache> CalendarDataProvider::Cache() {
    // Must come before the lock: FillEventsCache takes the same non-recursive mutex.
    FillEventsCache(false);
    std::lock_guard lock(mutex_);
    return eventsCache_;
}

const Astronomy::AstronomyTimeZoneInfo* CalendarDataProvider::TimeZone() const {
    std::lock_guard lock(mutex_);
    return timeZone_;
}

// The zone is kept as a bare pointer and compared by address, so it must outlive its use here.
// With nothing read yet, the next fill picks it up.
void CalendarDataProvider::TimeZone(const Astronomy::AstronomyTimeZoneInfo* zone) {
    std::lock_guard lock(mutex_);
    if (zone == timeZone_) return;
    timeZone_ = zone;
    if (read_) eventsCache_ = Build(*read_, timeZone_);
}

// ---- reads

std::vector<SkyCalculator::CalendarEvent> CalendarDataProvider::GetEvents() {
    auto cache = Cache();
    return cache ? cache->SortedByJd : std::vector<CalendarEvent>{};
}

std::vector<SkyCalculator::CalendarEvent> CalendarDataProvider::GetEvents(double jdUtc, bool startDuringPeriod) {
    return GetEvents(std::nullopt, jdUtc, 1, startDuringPeriod);
}

std::vector<SkyCalculator::CalendarEvent> CalendarDataProvider::GetEvents(double jdUtc, double jdPeriod,
                                                                          bool startDuringPeriod) {
    return GetEvents(std::nullopt, jdUtc, jdPeriod, startDuringPeriod);
}

// An event must start before the period's end; it must also start, or with startDuringPeriod false
// merely end, at or after jdUtc. For jdUtc 1000 and a period of 10, an event from 950 to 1002 is
// found only with the flag false, while one starting at 909 lies before the look-back limit of 910
// and is not reached. An event without objects fails an object filter.
std::vector<SkyCalculator::CalendarEvent>
CalendarDataProvider::GetEvents(const std::optional<CalendarEventObject>& eventObject, double jdUtc, double jdPeriod,
                                bool startDuringPeriod) {
    auto cache = Cache();
    if (!cache) return {};
    const auto& sorted = cache->SortedByJd;
    const double end = jdUtc + jdPeriod;
    // The first event starting at the probe date or later, not just any of them.
    auto it = std::lower_bound(sorted.begin(), sorted.end(), jdUtc - LookBackDays,
                               [](const CalendarEvent& e, double start) { return e.StartDate < start; });
    std::vector<CalendarEvent> found;
    for (; it != sorted.end(); ++it) {
        const auto& e = *it;
        const double compared = startDuringPeriod ? e.StartDate : e.EndDate;
        const bool hasObject = !eventObject || (e.Objects && std::find(e.Objects->begin(), e.Objects->end(),
                                                                       *eventObject) != e.Objects->end());
        if (e.StartDate < end && compared >= jdUtc && hasObject) found.push_back(e);
        if (e.StartDate > end) break;
    }
    return found;
}

std::optional<SkyCalculator::CalendarEvent> CalendarDataProvider::GetEvent(const std::string& id) {
    if (id.empty()) return std::nullopt;
    if (auto cache = Cache()) {
        auto it = cache->IdToEvent.find(id);
        if (it != cache->IdToEvent.end()) return cache->SortedByJd[it->second];
    }
    {
        // The Jupiter-moon provider has no lock of its own and may change its maps even on a
        // lookup. The separate mutex keeps its file reads and calculations from holding up
        // calendar reads.
        std::lock_guard lock(jupiterMutex_);
        if (auto e = JupiterMoons().GetEvent(id)) return e;
    }
    return PlanetSurfaceTransitEventsProvider::GetEvent(id);
}

JupiterMoonEventsProvider& CalendarDataProvider::JupiterMoons() {
    if (!jupiterMoonEventsProvider_) jupiterMoonEventsProvider_ = std::make_unique<JupiterMoonEventsProvider>();
    return *jupiterMoonEventsProvider_;
}

std::vector<SkyCalculator::CalendarEvent>
CalendarDataProvider::GetJupiterMoonEvents(const std::optional<CalendarEventObject>& moon, double jdUtc,
                                           double jdPeriod) {
    std::lock_guard lock(jupiterMutex_);
    return JupiterMoons().GetEvents(moon, jdUtc, jdPeriod);
}

// ---- update

void CalendarDataProvider::Update() {
    auto* downloader = downloader_ ? downloader_ : CalendarDataDownloader::Instance();
    if (!downloader) {
        Engine::Debug::LogWarning("CalendarDataProvider.Update: no server states; the calendar stays as it is");
        CalendarDataUpdated.Raise(this, false, false);
        return;
    }
    auto alive = alive_;
    // The flag is captured by value so that it outlives the provider, and has to be tested before
    // any use of this. The refill comes before the event, so listeners read the new events.
    downloader->DownloadAndSaveEventsChangesFeed([this, alive](bool saved, bool notModified) {
        if (!*alive) return;
        if (saved && !notModified) FillEventsCache(true);
        CalendarDataUpdated.Raise(this, saved, notModified);
    });
}

} // namespace Morvane::Sky::Calendar
