/*
 * Checks how date and time patterns are derived from a culture and then applied to a moment. A
 * region culture supplies the raw patterns, a replaceable source says whether the device clock
 * shows 12 hours, and the formatter combines the two for each style. Helper tests cover the string
 * rewriting beneath this, and phrase tests read their wording from localization tables. The
 * observer tests show that a changed clock setting is noticed on resume. The culture and the clock
 * source are both static state, so a test sets them before it formats.
 */
#include "common/Formatters/DateTimeFormatter/DateTimeFormatter.h"
#include "common/Formatters/DateTimeFormatter/DefaultDateTimeFormatterPattern.h"
#include "common/Formatters/DateTimeFormatter/Helper.h"
#include "common/Formatters/DateTimeFormatter/HourFormatObserver.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "tests/common/Localization/LocalizationTestSupport.h"

using namespace Morvane::Formatters;
using Morvane::Localization;
using Style = DateTimeFormatterStyle;

namespace {

class DateTimeFormatterFixture : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        SetClock(false);
    }
    void TearDown() override {
        // The source captures the fixture, so it has to go before the fixture does.
        DefaultDateTimeFormatterPattern::SetIs12HourFormatSource(nullptr);
        LocalizationFixture::TearDown();
    }
    void SetClock(bool twelveHour) {
        // The lambda reads the member when it is called, so the value assigned on the next line is
        // the one in force, and a later change is seen too.
        DefaultDateTimeFormatterPattern::SetIs12HourFormatSource([this] { return twelve; });
        twelve = twelveHour;
    }
    // A culture whose patterns the test chooses.
    void UsePatterns(const std::string& shortDate, const std::string& longDate, const std::string& shortTime = "HH:mm",
                     const std::string& longTime = "HH:mm:ss") {
        // Fields not set below keep their invariant values, so month names come out in English,
        // such as "Jan", whatever the host locale is.
        Engine::DateTimeFormatInfo info = Engine::DateTimeFormatInfo::Invariant();
        info.ShortDatePattern = shortDate;
        info.LongDatePattern = longDate;
        info.ShortTimePattern = shortTime;
        info.LongTimePattern = longTime;
        info.YearMonthPattern = "MMMM yyyy";
        info.MonthDayPattern = "MMMM d";
        Localization::OverrideRegionCulture(Engine::CultureInfo("test", info));
    }
    void UseCulture(const std::string& name) { Localization::SetCustomLanguageAndRegion("en", name); }
    bool twelve = false;
};

// Hour 14 tells the 12-hour and 24-hour forms apart, and the one-digit month, day, minute and
// second show where zeros are padded.
const Engine::DateTimeParts kAfternoon{2024, 1, 5, 14, 7, 9};

} // namespace

TEST_F(DateTimeFormatterFixture, PatternsDerivedFromTheShortDate) {
    UsePatterns("M/d/yyyy", "dddd, MMMM d, yyyy");
    // Leaving a field out also removes the separator stranded beside it: "M/d/yyyy" gives "M/d"
    // without the year, "M/yyyy" without the day and "M" alone.
    EXPECT_EQ(DateTimeFormatter::MonthDayPattern(Style::Short), "M/d");
    EXPECT_EQ(DateTimeFormatter::YearMonthPattern(Style::Short), "M/yyyy");
    EXPECT_EQ(DateTimeFormatter::Formatter().MonthPattern(Style::Short), "M");
    // Medium and long come from the long date with its weekday removed; medium also shortens MMMM
    // to MMM.
    EXPECT_EQ(DateTimeFormatter::DatePattern(Style::Medium), "MMM d, yyyy");
    EXPECT_EQ(DateTimeFormatter::DatePattern(Style::Long), "MMMM d, yyyy");
    EXPECT_EQ(DateTimeFormatter::DatePattern(Style::Short), "M/d/yyyy");
    EXPECT_EQ(DateTimeFormatter::MonthDayPattern(Style::Medium), "MMM d");
    EXPECT_EQ(DateTimeFormatter::YearMonthPattern(Style::Long), "MMMM yyyy");
    EXPECT_EQ(DateTimeFormatter::Formatter().MonthPattern(Style::Medium), "MMM");
    // A one-letter pattern shows its field.
    EXPECT_EQ(DateTimeFormatter::FormatMonth(kAfternoon, Style::Short), "1");
    EXPECT_EQ(DateTimeFormatter::FormatMonthDay(kAfternoon, Style::Short), "1/5");
    EXPECT_EQ(DateTimeFormatter::FormatDate(kAfternoon, Style::Medium), "Jan 5, 2024");

    // A two-digit year in the culture's short date becomes four digits in the patterns derived
    // from it.
    UsePatterns("d.M.yy", "dddd, d. MMMM yyyy");
    EXPECT_EQ(DateTimeFormatter::MonthDayPattern(Style::Short), "d.M.yyyy");
    EXPECT_EQ(DateTimeFormatter::YearMonthPattern(Style::Short), "M.yyyy");
    EXPECT_EQ(DateTimeFormatter::DatePattern(Style::Medium), "d. MMM yyyy");
}

TEST_F(DateTimeFormatterFixture, TimePatternsFollowTheDeviceClock) {
    UsePatterns("M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt");
    SetClock(false);
    // A 12-hour culture on a 24-hour clock turns h into H and loses the AM/PM marker along with
    // the space before it.
    EXPECT_EQ(DateTimeFormatter::TimePattern(Style::Short), "H:mm");
    EXPECT_EQ(DateTimeFormatter::TimePattern(Style::Long), "H:mm:ss");
    // The percent sign marks a lone letter as a custom field, as in .NET format strings, where a
    // single letter would otherwise name a standard format.
    EXPECT_EQ(DateTimeFormatter::HourPattern(), "%H");
    EXPECT_EQ(DateTimeFormatter::FormatHour(kAfternoon), "14");
    SetClock(true);
    EXPECT_EQ(DateTimeFormatter::TimePattern(Style::Short), "h:mm tt");
    EXPECT_EQ(DateTimeFormatter::HourPattern(), "%h tt");
    EXPECT_EQ(DateTimeFormatter::FormatHour(kAfternoon), "2 PM");

    UsePatterns("M/d/yyyy", "dddd, MMMM d, yyyy", "HH:mm", "HH:mm:ss");
    // In the other direction the marker is appended and the hour keeps its two-digit width, so 14
    // shows as "02" here but as "2" with the culture above.
    EXPECT_EQ(DateTimeFormatter::TimePattern(Style::Short), "hh:mm tt");
    EXPECT_EQ(DateTimeFormatter::FormatTime(kAfternoon, Style::Medium), "02:07:09 PM");
    SetClock(false);
    EXPECT_EQ(DateTimeFormatter::TimePattern(Style::Short), "HH:mm");
    EXPECT_EQ(DateTimeFormatter::TimePattern(Style::None), "");

    // A style of None contributes nothing, and the joining space appears only when both date and
    // time are present.
    EXPECT_EQ(DateTimeFormatter::Pattern(Style::None, Style::None), "");
    EXPECT_EQ(DateTimeFormatter::Pattern(Style::Short, Style::None), "M/d/yyyy");
    EXPECT_EQ(DateTimeFormatter::Pattern(Style::None, Style::Short), "HH:mm");
    EXPECT_EQ(DateTimeFormatter::Pattern(Style::Medium, Style::Short), "MMM d, yyyy HH:mm");
    EXPECT_EQ(DateTimeFormatter::Format(kAfternoon, Style::None, Style::None), "");
    EXPECT_EQ(DateTimeFormatter::Format(kAfternoon, Style::Medium, Style::Short), "Jan 5, 2024 14:07");
}

TEST_F(DateTimeFormatterFixture, IcuCulturesFormatInTheirOwnWords) {
    struct Case {
        const char* culture;
        const char* medium;
        const char* time24;
        const char* time12;
        const char* yearMonth;
    };
    // German and Russian have a two-digit 24-hour pattern, which is why their 12-hour time is
    // "02:07" and not "2:07". The Japanese literals are split because a hex escape takes in every
    // hex digit after it, so a following "1" or "5" would become part of the escape.
    const Case cases[] = {
        {"en", "Jan 5, 2024", "14:07", "2:07 PM", "January 2024"},
        {"de", "5. Jan. 2024", "14:07", "02:07 PM", "Januar 2024"},
        {"ja",
         "2024\xE5\xB9\xB4"
         "1\xE6\x9C\x88"
         "5\xE6\x97\xA5",
         "14:07", "2:07 \xE5\x8D\x88\xE5\xBE\x8C",
         "2024\xE5\xB9\xB4"
         "1\xE6\x9C\x88"},
        {"ru", "5 \xD1\x8F\xD0\xBD\xD0\xB2. 2024 \xD0\xB3.", "14:07", "02:07 PM",
         "\xD1\x8F\xD0\xBD\xD0\xB2\xD0\xB0\xD1\x80\xD1\x8C 2024 \xD0\xB3."},
    };
    for (const Case& c : cases) {
        UseCulture(c.culture);
        SetClock(false);
        EXPECT_EQ(DateTimeFormatter::FormatDate(kAfternoon, Style::Medium), c.medium) << c.culture;
        EXPECT_EQ(DateTimeFormatter::FormatTime(kAfternoon, Style::Short), c.time24) << c.culture;
        EXPECT_EQ(DateTimeFormatter::FormatYearMonth(kAfternoon, Style::Long), c.yearMonth) << c.culture;
        SetClock(true);
        EXPECT_EQ(DateTimeFormatter::FormatTime(kAfternoon, Style::Short), c.time12) << c.culture;
    }
}

TEST(DateTimeFormatterHelper, ConvertsAndroidLettersOutsideQuotes) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Year runs of one, two or three letters all widen to yyyy, L becomes M, K becomes h, k
    // becomes H and a becomes tt. A doubled quote inside quoted text is a literal quote and does
    // not end it.
    const Case cases[] = {
        {"d MMM y", "d MMM yyyy"},
        {"dd.MM.yy", "dd.MM.yyyy"},
        {"LLLL yyyy", "MMMM yyyy"},
        {"K:mm a", "h:mm tt"},
        {"kk:mm", "HH:mm"},
        {"YYYY-MM", "yyyy-MM"},
        {"yyy", "yyyy"},
        {"p d", "yyyy d"},
        // Quoted text stays as written, year letters included.
        {"d 'yy' yy", "d 'yy' yyyy"},
        {"'a' a 'L'", "'a' tt 'L'"},
        {"h 'o''clock' a", "h 'o''clock' tt"},
    };
    for (const Case& c : cases) EXPECT_EQ(Helper::ReplaceAll(c.in), c.out) << c.in;
    // Delimiters at either end are trimmed and a doubled one inside is reduced to one.
    EXPECT_EQ(Helper::ClearPattern("/M//yyyy."), "M/yyyy");
    // Three dots come out as two, so one call does not bring a longer run down to a single
    // delimiter.
    EXPECT_EQ(Helper::RemoveDoubleDelimiters("d...M"), "d..M");
    // Weekday runs go together with the comma and spaces around them, while a single d is a day
    // number and stays.
    EXPECT_EQ(Helper::RemoveDayOfWeek("dddd d MMMM, ddd"), "d MMMM");
    // The replacement is taken literally, so "$1" is not expanded as a regex group, and the quoted
    // a is left alone.
    EXPECT_EQ(Helper::SafeReplace("a 'a' a", "a", "$1"), "$1 'a' $1");
}

TEST_F(DateTimeFormatterFixture, YearMonthAndDayPhrases) {
    // February is left out of the table on purpose for the lookup of a missing key below.
    WriteTable("Resources", "en_common",
               "\"COMMON_YEAR_AD\" = \" AD\"; \"COMMON_YEAR_BC\" = \" BC\";"
               "\"COMMON_YEAR_IN_DATE\" = \"Y%{RT_YEAR}\"; \"COMMON_YEAR_AD_IN_DATE\" = \"%{RT_YEAR} AD\"; "
               "\"COMMON_YEAR_BC_IN_DATE\" = \"%{RT_YEAR} BC\";"
               "\"COMMON_CALENDAR_JAN\" = \"January\"; \"COMMON_CALENDAR_DEC\" = \"December\";"
               "\"COMMON_MONTH_IN_DATE\" = \"of %{RT_MONTH}\"; \"COMMON_DAY_IN_DATE\" = \"day %{RT_DAY}\";");
    WriteTable("Resources", "ja_common",
               "\"COMMON_CALENDAR_JAN\" = \"1\xE6\x9C\x88\"; \"COMMON_MONTH_IN_DATE\" = \"%{RT_MONTH}\";");
    struct Year {
        int year;
        const char* text;
        const char* inDate;
    };
    // Years follow astronomical counting: year 0 is 1 BC, and a year y below 1 is 1 - y BC, so -99
    // gives 100 BC. Years 1 to 99 carry AD, and from 100 on the era is dropped and the plain
    // in-date phrase is used.
    const Year years[] = {{0, "1 BC", "1 BC"},    {-1, "2 BC", "2 BC"}, {-99, "100 BC", "100 BC"}, {1, "1 AD", "1 AD"},
                          {99, "99 AD", "99 AD"}, {100, "100", "Y100"}, {2024, "2024", "Y2024"}};
    for (const Year& y : years) {
        EXPECT_EQ(DateTimeFormatter::FormatYear(y.year), y.text) << y.year;
        EXPECT_EQ(DateTimeFormatter::FormatYearInDate(y.year), y.inDate) << y.year;
    }
    EXPECT_EQ(DateTimeFormatter::FormatMonthName(1), "January");
    // Month numbers wrap around the year: 13 is January again and 0 is the December before.
    EXPECT_EQ(DateTimeFormatter::FormatMonthName(13), "January");
    EXPECT_EQ(DateTimeFormatter::FormatMonthName(0), "December");
    // Without a table entry the key itself is shown.
    EXPECT_EQ(DateTimeFormatter::FormatMonthName(2), "COMMON_CALENDAR_FEB");
    EXPECT_EQ(DateTimeFormatter::FormatMonthInDate(1), "of January");
    EXPECT_EQ(DateTimeFormatter::FormatDayInDate(5), "day 05");
    Localization::activeLanguage("ja");
    // Passing true drops what follows the digit in the Japanese name and leaves the bare number.
    EXPECT_EQ(DateTimeFormatter::FormatMonthName(1, true), "1");
    EXPECT_EQ(DateTimeFormatter::FormatMonthName(1, false), "1\xE6\x9C\x88");
    EXPECT_EQ(DateTimeFormatter::FormatMonthInDate(1), "1\xE6\x9C\x88");
}

TEST_F(DateTimeFormatterFixture, ObserverRaisesOnceWhenTheClockSettingChangedDuringAPause) {
    SetClock(false);
    HourFormatObserver observer;
    EXPECT_FALSE(observer.IsAmPm());
    int raised = 0;
    const int id = observer.AddHourFormatChanged([&] { ++raised; });
    observer.OnApplicationPause(true);
    SetClock(true);
    // Going into a pause never compares the setting, so even a repeated pause after the change
    // raises nothing.
    observer.OnApplicationPause(true);
    EXPECT_EQ(raised, 0);
    observer.OnApplicationPause(false);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(observer.IsAmPm());
    // The first resume stored the new value, so a second one finds no difference.
    observer.OnApplicationPause(false);
    EXPECT_EQ(raised, 1);
    observer.RemoveHourFormatChanged(id);
    SetClock(false);
    observer.OnApplicationPause(false);
    EXPECT_EQ(raised, 1);
    // The stored value is still refreshed on resume when no callback is registered any more.
    EXPECT_FALSE(observer.IsAmPm());
}

TEST_F(DateTimeFormatterFixture, ObserverOnASceneObjectHearsThePlayersPause) {
    Engine::HeadlessPlayer player;
    SetClock(true);
    Engine::SceneObject* holder = Engine::SceneObject::Create("HourFormatObserver");
    HourFormatObserver* observer = holder->AddComponent<HourFormatObserver>();
    ASSERT_NE(observer, nullptr);
    EXPECT_TRUE(observer->IsAmPm());
    int raised = 0;
    observer->AddHourFormatChanged([&] { ++raised; });
    player.Step(0.1);
    player.Pause();
    SetClock(false);
    player.Resume();
    EXPECT_EQ(raised, 1);
    // The clock setting stays the same across this pause, so the count does not move.
    player.SimulatePause(5);
    EXPECT_EQ(raised, 1);
    // The callback refers to a local variable, so the observer is destroyed while that variable
    // still exists.
    Engine::Object::DestroyImmediate(holder);
}
