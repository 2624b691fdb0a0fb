/*
 * Compares formatted astronomical quantities with the exact text a user would see. The fixture
 * fills the localization tables with short unit labels and compass letters, and each test then
 * lists calls beside their expected strings. The quantities run from distances, speeds and periods
 * through angles and coordinates to dates before year one. Much of the checking sits at the edges,
 * where a unit changes, rounding carries into the next field or an angle wraps. The calls run
 * while a case array is being initialised, so the tables must be in place before that.
 */
#include <cmath>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/DateTimeFormatter/DefaultDateTimeFormatterPattern.h"
#include "common/Formatters/FormatUtils.h"
#include "tests/common/Localization/LocalizationTestSupport.h"

using namespace Morvane::Sky::Formatters;
using Morvane::Localization;

namespace {

class FormatUtilsFixture : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        WriteTable(
            "Resources", "en_common",
            "\"COMMON_TIME_HOUR_SHORT\" = \"h\"; \"COMMON_TIME_MINUTE_SHORT\" = \"m\"; \"COMMON_TIME_SECOND_SHORT\" = "
            "\"s\";"
            "\"COMMON_DISTANCE_PARSEC_SHORT\" = \"pc\"; \"COMMON_DISTANCE_KPARSEC_SHORT\" = \"kpc\";"
            "\"COMMON_DISTANCE_MPARSEC_SHORT\" = \"Mpc\"; \"COMMON_DISTANCE_GPARSEC_SHORT\" = \"Gpc\";"
            "\"COMMON_DISTANCE_LIGHTYEAR_SHORT\" = \"ly\"; \"COMMON_DISTANCE_KLIGHTYEAR_SHORT\" = \"kly\";"
            "\"COMMON_DISTANCE_ASTRONOMICALUNIT_SHORT\" = \"AU\"; \"COMMON_DISTANCE_KMETER_SHORT\" = \"km\";"
            "\"COMMON_DISTANCE_MILES_SHORT\" = \"mi\"; \"COMMON_DISTANCE_METER_SHORT\" = \"m\"; "
            "\"COMMON_DISTANCE_FOOT_SHORT\" = \"ft\";"
            "\"COMMON_SPEED_KMETER_SECOND_SHORT\" = \"km/s\"; \"COMMON_SPEED_MILES_SECOND_SHORT\" = \"mi/s\";"
            "\"COMMON_TIME_JULIANYEAR\" = \"years\"; \"COMMON_YEAR_BC\" = \" BC\"; \"COMMON_YEAR_AD\" = \" AD\";");
        // Four single letters are enough, since a wind such as "SSW" is translated letter by
        // letter. They are lower case so that a localized result differs from the raw code.
        WriteTable("Resources", "en_main",
                   "\"COMPASS_N\" = \"n\"; \"COMPASS_E\" = \"e\"; \"COMPASS_S\" = \"s\"; \"COMPASS_W\" = \"w\";");
    }
};

} // namespace

TEST_F(FormatUtilsFixture, DistancesSpeedsPeriodsAndPlainValues) {
    // Decimals differ by quantity. Parsec and light-year distances drop trailing zeros, as in "1.5
    // kpc", a speed shows two decimals unless it is whole, as in "42.50" and "59", and a magnitude
    // always has two, as in "4.00".
    struct Case {
        std::string text, expected;
    };
    // Periods are given in days and pick their own unit: 0.0625 * 24 is 1.5 h, 0.001 * 1440 is
    // 1.44 m, and 730.5 / 365.25 is 2 Julian years.
    const Case cases[] = {
        {FormatUtils::FormatDistancePC(999.99), "999.99 pc"},
        {FormatUtils::FormatDistancePC(1000), "1 kpc"},
        {FormatUtils::FormatDistancePC(1500), "1.5 kpc"},
        {FormatUtils::FormatDistancePC(2.5e9), "2.5 Gpc"},
        {FormatUtils::FormatDistancePC(3.2e7), "32 Mpc"},
        {FormatUtils::FormatDistanceLY(4.2465), "4.25 ly"},
        {FormatUtils::FormatDistanceLY(25000), "25 kly"},
        {FormatUtils::FormatPeriod(0.0625), "1.5 h"},
        {FormatUtils::FormatPeriod(1.0 / 48), "30 m"},
        {FormatUtils::FormatPeriod(730.5), "2 years"},
        {FormatUtils::FormatPeriod(0.001), "1.44 m"},
        {FormatUtils::FormatSpeed(59), "59 km/s"},
        {FormatUtils::FormatSpeed(59, true), "36.66 mi/s"},
        {FormatUtils::FormatSpeed(42.5), "42.50 km/s"},
        {FormatUtils::FormatDistanceAU(1.0), "1 AU"},
        {FormatUtils::FormatKM(1234.5), "1234.50 km"},
        {FormatUtils::FormatMI(100), "62.14 mi"},
        {FormatUtils::FormatM(2.5), "2.5 m"},
        {FormatUtils::FormatFT(1), "3.28 ft"},
        {FormatUtils::FormatValue(3.14159), "3.14"},
        {FormatUtils::FormatMagnitude(-1.46), "-1.46"},
        {FormatUtils::FormatMagnitude(4), "4.00"},
        {FormatUtils::FormatYears(11.862), "11.86 years"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

// Fields are split off one at a time: 18.6156 h leaves 0.6156 * 60 = 36.936 minutes, and 0.936 *
// 60 gives 56.16 seconds. A negative angle under one degree must keep its sign although its whole
// degrees are zero, as in -0.5.
TEST_F(FormatUtilsFixture, HoursAndDegrees) {
    struct Case {
        std::string text, expected;
    };
    // The short degree form picks units by size: 0.0025 degrees is 9.00 seconds of arc, 0.5 is
    // minutes and seconds, 1.5 is degrees and minutes. True as the last argument keeps the degrees
    // even when they are zero, as for -0.2. The carry is decided on the rounded value: 0.01666 *
    // 3600 = 59.976 shows 59.98, but 0.01666666 gives 59.99998, which would show 60.00 and so
    // becomes 1'00".
    const Case cases[] = {
        {FormatUtils::TimeToString(5, 7), "5h 07m"},
        {FormatUtils::HourToString(5.5, FormatType::Short), "05.5h"},
        {FormatUtils::HourToString(5.5, FormatType::Medium), "5h 30m"},
        {FormatUtils::HourToString(5.5), "5h 30m 00.00s"},
        {FormatUtils::HourToString(18.6156), "18h 36m 56.16s"},
        // Seconds that would show 60 carry into the minutes and hours.
        {FormatUtils::HourToString(1.9999999), "2h 00m 00.00s"},
        {FormatUtils::DegreeToString(-0.5, false), "-0\u00B0 30' 00.0\""},
        {FormatUtils::DegreeToString(38.78369, true), "+38\u00B0 47' 01.3\""},
        {FormatUtils::DegreeToString(10.999999, false), "11\u00B0 00' 00.0\""},
        {FormatUtils::DegreeToString(10.5, true, FormatType::Medium), "+10\u00B0 30'"},
        {FormatUtils::DegreeToString(-10.5, true, FormatType::Short), "-10\u00B0"},
        {FormatUtils::DegreeToStringShort(0.0025, false, false), "9.00\""},
        {FormatUtils::DegreeToStringShort(0.5, false, false), "30'00\""},
        {FormatUtils::DegreeToStringShort(123.4, false, true), "123\u00B0"},
        {FormatUtils::DegreeToStringShort(1.5, true, false), "+1\u00B030'"},
        {FormatUtils::DegreeToStringShort(0.05, false, false), "3'00\""},
        {FormatUtils::DegreeToStringShort(-0.2, false, true), "-0\u00B012'"},
        {FormatUtils::DegreeToStringShort(0.01666, false, false), "59.98\""},
        {FormatUtils::DegreeToStringShort(0.01666666, false, false), "1'00\""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

// Longitudes wrap into half a turn either way before the sign picks the suffix: 190 becomes -170
// and so 170 W, and -190 becomes 170 E. The optional number says how many fields to show, and the
// last one shown is rounded with carry, so 10.9999 in two fields is 11 degrees 00 minutes.
TEST_F(FormatUtilsFixture, LongitudesLatitudesAndCompass) {
    struct Case {
        std::string text, expected;
    };
    // Each of the 16 winds covers 22.5 degrees centred on its direction, and a lower edge belongs
    // to the sector it opens: 11.24 is still N and 11.25 is NNE. Likewise -33.75 becomes 326.25,
    // the lower edge of NNW.
    const Case cases[] = {
        {FormatUtils::FormatLonLat(-73.9857, "E", "W"), "73\u00B0 59' 09\"W"},
        {FormatUtils::FormatLonLat(190, "E", "W"), "170\u00B0 00' 00\"W"},
        {FormatUtils::FormatLonLat(-190, "E", "W"), "170\u00B0 00' 00\"E"},
        {FormatUtils::FormatLonLat(200, "E", "W", 1), "160\u00B0W"},
        {FormatUtils::FormatLonLat(40.5, "N", "S", 1), "41\u00B0N"},
        {FormatUtils::FormatLonLat(-33.8675, "N", "S", 2), "33\u00B0 52'S"},
        {FormatUtils::FormatLonLat(10.9999, "E", "W", 2), "11\u00B0 00'E"},
        {FormatUtils::FormatLonLat(10.9999, "E", "W"), "11\u00B0 00' 00\"E"},
        {FormatUtils::FormatDirection(350), "n"},
        {FormatUtils::FormatDirection(11.25), "nne"},
        {FormatUtils::ConvertTo16WindCompassRose(11.24), "N"},
        {FormatUtils::ConvertTo16WindCompassRose(180), "S"},
        {FormatUtils::ConvertTo16WindCompassRose(247.5), "WSW"},
        // Outside [0, 360) the azimuth is taken modulo a full turn.
        {FormatUtils::ConvertTo16WindCompassRose(-33.75), "NNW"},
        {FormatUtils::ConvertTo16WindCompassRose(371.25), "NNE"},
        {FormatUtils::ConvertTo16WindCompassRose(-90), "W"},
        {FormatUtils::ConvertTo16WindCompassRose(720), "N"},
        {FormatUtils::Localize16WindCompassRose("SSW"), "ssw"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
    EXPECT_EQ(FormatUtils::SidesOfCompassRose().size(), 17u);
    // NaN falls into no sector and yields an empty string instead of a wrong wind.
    EXPECT_EQ(FormatUtils::ConvertTo16WindCompassRose(std::nan("")), "");
}

TEST_F(FormatUtilsFixture, AstronomicalDatesBeforeYearOneShowTheEra) {
    // Fixed patterns keep the expected text independent of the locale data on the host.
    Engine::DateTimeFormatInfo info = Engine::DateTimeFormatInfo::Invariant();
    info.ShortDatePattern = "M/d/yyyy";
    info.LongDatePattern = "dddd, MMMM d, yyyy";
    info.YearMonthPattern = "MMMM yyyy";
    info.MonthDayPattern = "MMMM d";
    info.LongTimePattern = "HH:mm:ss";
    Localization::OverrideRegionCulture(Engine::CultureInfo("test", info));
    Morvane::Formatters::DefaultDateTimeFormatterPattern::SetIs12HourFormatSource([] { return false; });
    using Style = AstroDateFormatter::Style;
    const auto& utc = Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();

    // Astronomical year 0 is 1 BC. The era follows the year directly, so in a combined text it
    // stands before the time, and forms without a year show none.
    const Morvane::Astronomy::AstroDate yearZero(0, 3, 15, 20, 30, 0, utc);
    EXPECT_EQ(AstroDateFormatter::FormatDate(yearZero, Style::Medium), "Mar 15, 1 BC");
    EXPECT_EQ(AstroDateFormatter::FormatYearMonth(yearZero, Style::Long), "March 1 BC");
    EXPECT_EQ(AstroDateFormatter::Format(yearZero, Style::Short, Style::Long), "3/15/1 BC 20:30:00");
    EXPECT_EQ(AstroDateFormatter::FormatYear(yearZero), "1 BC");
    EXPECT_EQ(AstroDateFormatter::FormatMonthDay(yearZero, Style::Medium), "Mar 15");
    EXPECT_EQ(AstroDateFormatter::FormatHour(yearZero), "20");
    // Year -4 is a leap year, being divisible by four, so February 29 exists; 1 - (-4) makes it 5
    // BC.
    const Morvane::Astronomy::AstroDate leapDay(-4, 2, 29, utc);
    EXPECT_EQ(AstroDateFormatter::FormatDate(leapDay, Style::Long), "February 29, 5 BC");

    const Morvane::Astronomy::AstroDate modern(2024, 1, 5, 14, 7, 9, utc);
    EXPECT_EQ(AstroDateFormatter::FormatDate(modern, Style::Medium), "Jan 5, 2024");
    EXPECT_EQ(AstroDateFormatter::FormatTime(modern, Style::Short), "14:07");
    EXPECT_EQ(AstroDateFormatter::FormatYear(Morvane::Astronomy::AstroDate(50, 1, 1, utc)), "50 AD");

    // The day offset counts from 0 at January 1. January and February have 60 days in 2024, so
    // offset 59 is February 29, while in 2023 they have 59 and the same offset lands on March 1.
    EXPECT_EQ(AstroDateFormatter::FormatDayMonthFromStartOfYear(modern, 59), "Feb 29");
    EXPECT_EQ(AstroDateFormatter::FormatDayMonthFromStartOfYear(Morvane::Astronomy::AstroDate(2023, 6, 1, utc), 59),
              "Mar 1");
    // The clock source is static and this fixture has no TearDown of its own for it, so it is
    // cleared here to keep it from reaching later tests.
    Morvane::Formatters::DefaultDateTimeFormatterPattern::SetIs12HourFormatSource(nullptr);
}
