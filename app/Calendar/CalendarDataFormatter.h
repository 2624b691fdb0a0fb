#pragma once
#include <optional>
#include <string>

#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/Format/EventFormatter.h"

namespace Morvane::Noctilo::Calendar {

// The title and long description of an event for the night-list screens.
// The caller's thread; a description of an above-horizon event builds a day
// summary of its own without waiting for it.
class CalendarDataFormatter {
public:
    using CalendarEvent = Sky::SkyCalculator::CalendarEvent;
    using Text = std::optional<std::string>;

    CalendarDataFormatter(Sky::ISkyObjectsInfoProvider* infoProvider,
                          Sky::SkyCalculator::EventFormatter::TimeZoneHandler timeZoneHandler);

    // An above-horizon event's first object's title, else the type's name.
    Text FormatTitle(const CalendarEvent& event) const;
    Text FormatDescription(const CalendarEvent& event, double jdUtc,
                           const Astronomy::AstronomyTimeZoneInfo& timeZone) const;
    // The localized text of the event's own description tag; none when it has none.
    static Text OwnDescription(const CalendarEvent& event);

private:
    Sky::ISkyObjectsInfoProvider* infoProvider_;
    Sky::SkyCalculator::DataFormatter formatter_;
    Sky::SkyCalculator::EventFormatter eventFormatter_;
};

} // namespace Morvane::Noctilo::Calendar
