#pragma once
#include <map>
#include <optional>
#include <string>

#include "sky/SkyCalculator/CalendarEvent.h"

namespace Morvane::Noctilo::Calendar {

// The calendar's events by id, as links and notifications name them.
class ICalendarDataProvider {
public:
    virtual ~ICalendarDataProvider() = default;
    // None when the calendar holds no such event.
    virtual std::optional<Sky::SkyCalculator::CalendarEvent> GetEvent(const std::string& id) const = 0;
};

// Stand-in until the calendar service lands: holds the events given to it,
// none at start, so an event link finds nothing. Main thread.
class CalendarDataProviderStandIn : public ICalendarDataProvider {
public:
    std::optional<Sky::SkyCalculator::CalendarEvent> GetEvent(const std::string& id) const override {
        auto it = events_.find(id);
        if (it == events_.end()) return std::nullopt;
        return it->second;
    }
    void Add(const Sky::SkyCalculator::CalendarEvent& event) {
        if (event.Id()) events_.insert_or_assign(*event.Id(), event);
    }

private:
    std::map<std::string, Sky::SkyCalculator::CalendarEvent> events_;
};

} // namespace Morvane::Noctilo::Calendar
