/*
 * Serves a list of events held in memory through the calendar provider interface. The constructor
 * and Add fill the list, and the queries return copies of it without looking at their filters.
 * Update leaves it unchanged and at most raises the update notification.
 */
#pragma once
#include "sky/SkyCalculator/ICalendarDataProvider.h"

#include <optional>
#include <string>
#include <vector>

namespace SkyTestSupport {

// A calendar of fixed events: all of them for every period, none computed.
class FixedCalendar : public Morvane::Sky::Calendar::ICalendarDataProvider {
public:
    explicit FixedCalendar(std::vector<CalendarEvent> events = {}, bool raiseOnUpdate = false)
        : events_(std::move(events)), raiseOnUpdate_(raiseOnUpdate) {}
    std::optional<CalendarEvent> GetEvent(const std::string& id) override {
        // The first match wins if two events share an id.
        for (const auto& e : events_)
            if (e.Id() == id) return e;
        return std::nullopt;
    }
    void Add(const CalendarEvent& event) { events_.push_back(event); }
    std::vector<CalendarEvent> GetEvents() override { return events_; }
    std::vector<CalendarEvent> GetEvents(double, bool) override { return events_; }
    std::vector<CalendarEvent> GetEvents(double, double, bool) override { return events_; }
    // The object is ignored too, so a caller that needs only one body's events must filter them
    // itself.
    std::vector<CalendarEvent> GetEvents(const std::optional<CalendarEventObject>&, double, double, bool) override {
        return events_;
    }
    // Stays empty even if Jupiter moon events were added to the list.
    std::vector<CalendarEvent> GetJupiterMoonEvents(const std::optional<CalendarEventObject>&, double,
                                                    double) override {
        return {};
    }
    const Morvane::Astronomy::AstronomyTimeZoneInfo* TimeZone() const override { return nullptr; }
    void TimeZone(const Morvane::Astronomy::AstronomyTimeZoneInfo*) override {}
    void Update() override {
        // Off by default, so that a test has to opt in to being notified.
        if (raiseOnUpdate_) CalendarDataUpdated.Raise(this, true, false);
    }

private:
    std::vector<CalendarEvent> events_;
    bool raiseOnUpdate_;
};

} // namespace SkyTestSupport
