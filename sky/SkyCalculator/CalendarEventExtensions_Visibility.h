#pragma once
#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/SkyCalculator/EventVisibility.h"

#include <optional>

namespace Morvane::Sky::SkyCalculator {

// Reads an event's visibility window back from its associated info.
class CalendarEventExtensions_Visibility {
public:
    static std::optional<EventVisibility::Info> VisibilityInfo(const CalendarEvent& event) {
        const auto& info = event.AssociatedInfo();
        const auto it = info.find(EventVisibility::VisibilityKey);
        if (it == info.end()) return std::nullopt;
        return EventVisibility::Info::Parse(&*it);
    }
};

} // namespace Morvane::Sky::SkyCalculator
