#pragma once
#include "sky/SkyCalculator/ICalendarDataProvider.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Sky::SkyCalculator {

// The calendar's events kept as one JSON file: an array of event
// dictionaries, downloaded from FeedUrl with ETag revalidation into the
// temporary cache folder. Stand-in until the calendar subsystem and its
// database land. Events are read from the file on first use and again after
// an update that saved new data. Any thread; updates report on the main thread.
class CalendarDataProvider : public ICalendarDataProvider {
public:
    CalendarDataProvider() = default;
    ~CalendarDataProvider() override { *alive_ = false; }
    CalendarDataProvider(const CalendarDataProvider&) = delete;
    CalendarDataProvider& operator=(const CalendarDataProvider&) = delete;

    static constexpr const char* FileName = "CalendarEvents.json";

    // The feed's address: a setting, the server's calendar path by default.
    static std::string FeedUrl();
    static void FeedUrl(std::optional<std::string> url);
    std::string FilePath() const;

    std::optional<CalendarEvent> GetEvent(const std::string& id) override;
    std::vector<CalendarEvent> GetEvents() override;
    void TimeZone(const Astronomy::AstronomyTimeZoneInfo* zone) override;
    void Update() override;

    // Events of an array of dictionaries; elements that do not read are skipped.
    static std::vector<CalendarEvent> ParseEvents(const std::string& text);

private:
    void Reload();

    std::mutex mutex_;
    std::optional<std::vector<CalendarEvent>> events_;
    const Astronomy::AstronomyTimeZoneInfo* timeZone_ = nullptr;
    // Read by a download that ends after this provider is gone.
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

} // namespace Morvane::Sky::SkyCalculator
