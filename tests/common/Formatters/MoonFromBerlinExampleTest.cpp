/*
 * Pins the sky clock to one UTC instant, reads it through Berlin's time zone and formats the
 * result, checking both the hour held by the date and the US English text. The 12-hour source and
 * the clock are static state, so the fixture puts them back before the base class tears down.
 */
#include <gtest/gtest.h>

#include <string>

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/DateTimeFormatter/DefaultDateTimeFormatterPattern.h"
#include "platform/Time/Clock.h"
#include "tests/common/Localization/LocalizationTestSupport.h"

using namespace Morvane::Astronomy;
using Morvane::Sky::Formatters::AstroDateFormatter;
using Style = AstroDateFormatter::Style;

namespace {

class MoonFromBerlinExample : public LocalizationFixture {
protected:
    void TearDown() override {
        Morvane::Formatters::DefaultDateTimeFormatterPattern::SetIs12HourFormatSource(nullptr);
        Engine::Clock::Reset();
        LocalizationFixture::TearDown();
    }
};

// The example of common/README.md, word for word, at 2024-06-15 12:30 UTC:
// Berlin keeps summer time then, two hours ahead.
TEST_F(MoonFromBerlinExample, BerlinsClockReadsTheSkyClockInItsZone) {
    Morvane::Localization::SetCustomLanguageAndRegion("en", "US");
    Morvane::Formatters::DefaultDateTimeFormatterPattern::SetIs12HourFormatSource([] { return true; });
    // Milliseconds since 1970: 1718454600 s are 19889 whole days and 45000 s, so 12:30 UTC. Two
    // hours more give 14:30, written as 2:30 PM.
    Engine::Clock::SetUtcNowMs(1718454600000);

    const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin");
    AstroDate now(TimeUtils::GetNowJD(), zone);                                     // the sky clock, read in Berlin
    std::string when = AstroDateFormatter::Format(now, Style::Short, Style::Short); // "6/15/24 2:30 PM" in en-US

    EXPECT_EQ(now.hour, 14);
    EXPECT_EQ(when, "6/15/24 2:30 PM");
}

} // namespace
