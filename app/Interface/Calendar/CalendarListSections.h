#pragma once
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"

namespace Morvane::Noctilo::Calendar {

// The calendar list's sections: its events grouped by local calendar date in
// the sky clock's zone, each section under the Julian date (UTC) of its local
// midnight, in the order of the source (which is ordered by start, the list
// does not sort). The nearest-header cache and the reset target are read off
// them. A plain value; main thread.
class CalendarListSections {
public:
    using CalendarEvent = Sky::SkyCalculator::CalendarEvent;
    // Marks a nearest header not yet computed, and is answered when there is none.
    static constexpr double kNotComputed = std::numeric_limits<double>::lowest();

    // Rebuilds from the source; none or an empty one leaves no sections.
    void Build(const std::vector<CalendarEvent>* source, const Astronomy::AstronomyTimeZoneInfo& zone);

    const std::vector<double>& Headers() const { return headers_; }
    const std::vector<std::vector<CalendarEvent>>& Items() const { return items_; }
    std::size_t SectionCount() const { return headers_.size(); }

    // The first header not earlier than the local day of `jdUtc`, cached per
    // tab until the next build; kNotComputed when every header is earlier.
    double NearestHeader(double jdUtc, bool eventsTab, const Astronomy::AstronomyTimeZoneInfo& zone);
    // The section a reset scrolls to: the first when the whole-day part of
    // `jdUtc` is 0 (the very top), else the first whose header is later than
    // that whole day, else the last.
    std::size_t ResetTarget(double jdUtc) const;

private:
    std::vector<double> headers_;
    std::vector<std::vector<CalendarEvent>> items_;
    double nearestEventHeader_ = kNotComputed;
    double nearestNotificationHeader_ = kNotComputed;
};

// The time text of a row or a card: shower spans as two month-day dates, peaks
// and spans over several dates as all day, an instant as its time, a span in
// one date as two times. Local dates in `zone`.
std::string FormatEventTime(const Sky::SkyCalculator::CalendarEvent& e, const Astronomy::AstronomyTimeZoneInfo& zone);

// The object part of an event's title in rows, cards and shares: ": " and the
// titles of its objects, without the Moon beside a planet, the Sun and the
// Earth in a solar conjunction; empty for eclipses, Moon phases, apsides and
// solstices, and for an event without objects. No titles at all is logged.
std::string EventObjectNames(const Sky::SkyCalculator::CalendarEvent& e,
                             const Sky::SkyCalculator::DataFormatter& formatter);

// "LongScroll" of category "Calendar", logged the first time a row is made
// for an event more than `limitDays` before or after now, once per direction
// for the life of the list.
class LongScrollCheck {
public:
    explicit LongScrollCheck(double limitDays = 180) : limitDays_(limitDays) {}
    // Rows count only while the events tab was the last reset or switch.
    void Checking(bool on) { checking_ = on; }
    void Check(const Sky::SkyCalculator::CalendarEvent& e, double nowJd);

private:
    double limitDays_;
    bool checking_ = false;
    bool past_ = false;
    bool future_ = false;
};

} // namespace Morvane::Noctilo::Calendar
