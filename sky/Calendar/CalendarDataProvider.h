#pragma once
#include "common/DoubleRange.h"
#include "common/Service/RequestUpdateEventHandler.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Morvane::Service {
class IUpdateManager;
}

namespace Morvane::Sky {
class CalendarDataDownloader;
class ICalendarEventsDB;
} // namespace Morvane::Sky

namespace Morvane::Sky::Calendar {

class JupiterMoonEventsProvider;

// The calendar's events: the server events of the calendar database held in
// memory sorted by start, with meteor-shower dates shifted into the user's
// zone (they are local clock times, meant the same everywhere); lookups by id
// fall through to the computed Jupiter-moon and Great Red Spot events. Reads
// may come from any thread: the events are a snapshot replaced whole by a
// refill or a zone change. Update and its event run on the main thread.
class CalendarDataProvider : public ICalendarDataProvider {
public:
    static constexpr double LookBackDays = 90; // the longest an event may run before a period and still be found

    struct EventsCache {
        std::vector<CalendarEvent> SortedByJd;
        std::unordered_map<std::string, std::size_t> IdToEvent; // index into SortedByJd
    };

    // Over the shared database and downloader unless others are given.
    explicit CalendarDataProvider(const Astronomy::AstronomyTimeZoneInfo* zone = nullptr,
                                  ICalendarEventsDB* eventsDb = nullptr, CalendarDataDownloader* downloader = nullptr);
    ~CalendarDataProvider() override;
    CalendarDataProvider(const CalendarDataProvider&) = delete;
    CalendarDataProvider& operator=(const CalendarDataProvider&) = delete;

    // Registers the service class, the factory the day summary uses and the
    // completion of its Great Red Spot transits.
    static void RegisterServiceClass();

    void Update() override;
    std::vector<CalendarEvent> GetEvents() override;
    std::optional<CalendarEvent> GetEvent(const std::string& id) override;
    std::vector<CalendarEvent> GetEvents(double jdUtc, bool startDuringPeriod) override;
    std::vector<CalendarEvent> GetEvents(double jdUtc, double jdPeriod, bool startDuringPeriod) override;
    std::vector<CalendarEvent> GetEvents(const std::optional<CalendarEventObject>& eventObject, double jdUtc,
                                         double jdPeriod, bool startDuringPeriod) override;
    std::vector<CalendarEvent> GetJupiterMoonEvents(const std::optional<CalendarEventObject>& moon, double jdUtc,
                                                    double jdPeriod) override;
    const Astronomy::AstronomyTimeZoneInfo* TimeZone() const override;
    void TimeZone(const Astronomy::AstronomyTimeZoneInfo* zone) override;

    // Reads the database again (force) or only when nothing is held yet.
    void FillEventsCache(bool force);

private:
    std::shared_ptr<const EventsCache> Cache();
    static std::shared_ptr<const EventsCache> Build(const std::vector<CalendarEvent>& read,
                                                    const Astronomy::AstronomyTimeZoneInfo* zone);
    JupiterMoonEventsProvider& JupiterMoons();

    ICalendarEventsDB* eventsDb_;
    CalendarDataDownloader* downloader_;
    mutable std::mutex mutex_;
    // The events as read, and the cache made of them for the zone.
    std::shared_ptr<const std::vector<CalendarEvent>> read_;
    std::shared_ptr<const EventsCache> eventsCache_;
    const Astronomy::AstronomyTimeZoneInfo* timeZone_ = nullptr;
    std::unique_ptr<JupiterMoonEventsProvider> jupiterMoonEventsProvider_;
    std::mutex jupiterMutex_;
    Service::IUpdateManager* updateManager_ = nullptr;
    Service::RequestUpdateEventHandler dayHandler_;
    // Read by a feed run that ends after this provider is gone.
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

} // namespace Morvane::Sky::Calendar
