/*
 * Pins how the calendar formatter chooses a title. An above-horizon event takes the name of its
 * first object from the title provider, while a conjunction takes its type's tag and needs no
 * provider. Where an object name is wanted but cannot be had, the result is empty.
 */
#include "app/Calendar/CalendarDataFormatter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "tests/sky/SkyCalculator/Format/TitleProvider.h"

namespace {

using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Noctilo::Calendar::CalendarDataFormatter;
using Morvane::Sky::SkyObjectType;
using Morvane::Sky::SkyCalculator::CalendarEvent;
using Morvane::Sky::SkyCalculator::CalendarEventObject;
using Morvane::Sky::SkyCalculator::CalendarEventType;

TEST(CalendarDataFormatterTest, AboveHorizonEventsAreTitledByTheirObjectOthersByTheirType) {
    SkyTestSupport::TitleProvider titles;
    titles.titles[{SkyObjectType::Planet, 5}] = "Jupiter";
    titles.titles[{SkyObjectType::Planet, 6}] = "Saturn";
    CalendarDataFormatter formatter(&titles,
                                    []() -> const AstronomyTimeZoneInfo& { return AstronomyTimeZoneInfo::Utc(); });
    // Saturn has a title too, so getting "Jupiter" shows that the first object decides.
    const std::vector<CalendarEventObject> jupiterFirst{CalendarEventObject::Jupiter, CalendarEventObject::Saturn};
    const CalendarEvent above(std::string("a"), CalendarEventType::AboveHorizon, 2461223.5, 2461224.5, jupiterFirst);
    CalendarEvent conjunction(std::string("c"), CalendarEventType::Conjunction, 2461223.5, 2461223.5, jupiterFirst);
    // The tag is set by hand because it is the text expected back as the title.
    conjunction.TypeTag = "Conjunction";
    // An empty object list leaves no first object to name, which must give no title and not an
    // out-of-range read.
    const CalendarEvent empty(std::string("e"), CalendarEventType::AboveHorizon, 2461223.5, 2461224.5,
                              std::vector<CalendarEventObject>{});
    EXPECT_EQ(formatter.FormatTitle(above), "Jupiter");
    EXPECT_EQ(formatter.FormatTitle(conjunction), "Conjunction");
    EXPECT_EQ(formatter.FormatTitle(empty), std::nullopt);
    // Without a provider the object's name is lost, but the conjunction keeps its title.
    CalendarDataFormatter blind(nullptr, []() -> const AstronomyTimeZoneInfo& { return AstronomyTimeZoneInfo::Utc(); });
    EXPECT_EQ(blind.FormatTitle(above), std::nullopt);
    EXPECT_EQ(blind.FormatTitle(conjunction), "Conjunction");
}

} // namespace
