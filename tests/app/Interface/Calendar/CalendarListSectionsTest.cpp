/*
 * Checks how calendar events become dated sections, row and card texts, title suffixes and scroll
 * analytics. The events are mostly built from Berlin wall-clock times turned into UTC Julian
 * dates, so that expected texts and dates can be read as local times. Most tests run a table of
 * cases and name the failing case in the message. The fixture fixes the culture patterns and
 * registers a fresh analytics recorder for each test, and it resets that process-wide state
 * afterwards. CalendarListSections has to be built before it is asked for headers or reset
 * targets, and each Build also clears the nearest headers it remembered.
 */
#include "app/Interface/Calendar/CalendarListSections.h"

#include "app/Interface/Calendar/CalendarDetailBanner.h"
#include "common/Formatters/AstroDateFormatter.h"

#include <gtest/gtest.h>

#include <memory>

#include "astronomy/AstroDate.h"
#include "common/Analytics/Analytics.h"
#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/common/LogCapture.h"
#include "tests/sky/SkyCalculator/Format/TitleProvider.h"

namespace Morvane::Noctilo::Calendar {
namespace {

using Astronomy::AstroDate;
using Astronomy::AstronomyTimeZoneInfo;
using Sky::SkyCalculator::CalendarEvent;
using T = Sky::SkyCalculator::CalendarEventType;

const AstronomyTimeZoneInfo& Berlin() { return AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin"); }
// A Berlin wall-clock time as a UTC Julian date.
double At(int year, int month, int day, int hour, int minute = 0) {
    // The zone's offset on that date is applied: 12 August 2026 19:37 in Berlin is 17:37 UTC,
    // about JD 2461265.2340.
    return AstroDate(year, month, day, hour, minute, 0, Berlin()).jd;
}
CalendarEvent Event(const std::string& id, T type, double start, double end) {
    return CalendarEvent(id, type, start, end, std::nullopt);
}
// Keeps the nesting of the sections, so a comparison covers both the grouping and the order within
// a group. Each event must have an id, because the optional is dereferenced unchecked.
std::vector<std::vector<std::string>> Ids(const CalendarListSections& s) {
    std::vector<std::vector<std::string>> out;
    for (const auto& section : s.Items()) {
        out.emplace_back();
        for (const auto& e : section) out.back().push_back(*e.Id());
    }
    return out;
}

class CalendarListSectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resources come from the source tree, while the two paths below name temporary
        // folders that nothing here creates, so no local data can change the texts.
        AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
        AssetLocations::SetStreamingAssetsPath(testing::TempDir() + "/no_streaming_assets");
        AssetLocations::SetPersistentDataPath(testing::TempDir() + "/no_persistent_data");
        Localization::ResetForTests();
        // Fixed patterns, so the texts do not follow the machine's culture data.
        Engine::DateTimeFormatInfo info = Engine::DateTimeFormatInfo::Invariant();
        // The year in this pattern does not reach the rows: the shower case below expects "7/17 –
        // 8/24". The time pattern is what gives 24-hour texts such as "19:37".
        info.ShortDatePattern = "M/d/yyyy";
        info.ShortTimePattern = "HH:mm";
        Localization::OverrideRegionCulture(Engine::CultureInfo("test", info));
        Metrics::Analytics::ResetForTests();
        Metrics::Analytics::Instance();
        Metrics::Analytics::AddAnalytics(analytics_);
    }
    // The analytics, localization and asset paths are static, so anything left set here would
    // reach the next test in the process.
    void TearDown() override {
        Metrics::Analytics::ResetForTests();
        Localization::ResetForTests();
        AssetLocations::Reset();
    }
    // Held by the fixture as well as given to Analytics, so that a test can read back what was
    // logged.
    std::shared_ptr<TestSupport::AnalyticsRecorder> analytics_ = std::make_shared<TestSupport::AnalyticsRecorder>();
};

TEST_F(CalendarListSectionsTest, RowAndCardTimeTexts) {
    struct Case {
        CalendarEvent e;
        std::string text;
    };
    // Two spans that cross midnight read differently: the shower of several weeks shows its two
    // dates, while the conjunction from 23:00 to 01:30 is "All day". Equal start and end give a
    // single time.
    const Case cases[] = {
        {Event("shower", T::MeteorShower, At(2026, 7, 17, 0), At(2026, 8, 24, 0)), "7/17 – 8/24"},
        {Event("peak", T::MeteorShowerPeak, At(2026, 8, 12, 0), At(2026, 8, 13, 0)), "All day"},
        {Event("instant", T::NewMoon, At(2026, 8, 12, 19, 37), At(2026, 8, 12, 19, 37)), "19:37"},
        {Event("one date", T::TotalSolarEclipse, At(2026, 8, 12, 17, 34), At(2026, 8, 12, 21, 57)), "17:34 – 21:57"},
        {Event("two dates", T::Conjunction, At(2026, 8, 12, 23, 0), At(2026, 8, 13, 1, 30)), "All day"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatEventTime(c.e, Berlin()), c.text) << *c.e.Id();
}

// The card's texts: a peak as its date, an instant as date and time, a span over two local
// dates as both dates, a span within one date as the date and both times.
TEST_F(CalendarListSectionsTest, CardTimeTexts) {
    using Formatter = Sky::Formatters::AstroDateFormatter;
    // Noon keeps the instant well inside the wanted local date. The expected date comes from the
    // formatter itself, so the cases check how the parts are put together and not how a long date
    // is spelled.
    const auto date = [](int month, int day) {
        return Formatter::FormatDate(AstroDate(At(2026, month, day, 12), Berlin()), Formatter::Style::Long);
    };
    const std::string aug12 = date(8, 12), aug13 = date(8, 13);
    struct Case {
        CalendarEvent e;
        std::string text;
    };
    // The conjunction that a row calls "All day" names both its dates here. The peak ends exactly
    // at the next midnight, and that must not add 13 August to its text.
    const Case cases[] = {
        {Event("peak", T::MeteorShowerPeak, At(2026, 8, 12, 0), At(2026, 8, 13, 0)), aug12},
        {Event("instant", T::NewMoon, At(2026, 8, 12, 19, 37), At(2026, 8, 12, 19, 37)), aug12 + ", 19:37"},
        {Event("two dates", T::Conjunction, At(2026, 8, 12, 23, 0), At(2026, 8, 13, 1, 30)), aug12 + " – " + aug13},
        {Event("one date", T::TotalSolarEclipse, At(2026, 8, 12, 17, 34), At(2026, 8, 12, 21, 57)),
         aug12 + ", 17:34 – 21:57"},
    };
    for (const auto& c : cases) EXPECT_EQ(CalendarDetailBanner::FormatTime(c.e, Berlin()), c.text) << *c.e.Id();
}

TEST_F(CalendarListSectionsTest, SectionsAreLocalCalendarDatesAlsoAroundClockChanges) {
    struct Case {
        const char* name;
        std::vector<CalendarEvent> events;
        std::vector<std::vector<std::string>> sections;
    };
    // JD 2461264.5 is 12 August 2026 00:00 UTC, and 7200 seconds less is midnight in Berlin. A
    // fixed 24-hour day would fail both clock changes: Monday 30 March 00:30 is 23.5 hours after
    // Sunday's start and would fall under Sunday, while 25 October 23:30 is 24.5 hours after its
    // own midnight and would fall under Monday.
    const Case cases[] = {
        {"one day under one header",
         {Event("peak", T::MeteorShowerPeak, At(2026, 8, 12, 0), At(2026, 8, 13, 0)),
          Event("eclipse", T::TotalSolarEclipse, At(2026, 8, 12, 17, 34), At(2026, 8, 12, 21, 57)),
          Event("new moon", T::NewMoon, At(2026, 8, 12, 19, 37), At(2026, 8, 12, 19, 37)),
          Event("next", T::Conjunction, At(2026, 8, 13, 0, 10), At(2026, 8, 13, 0, 10))},
         {{"peak", "eclipse", "new moon"}, {"next"}}},
        // The calendar moves shower dates to local midnight by the zone's offset; that sum may land
        // a hair before the midnight and must still file under its own date.
        {"a shower's peak at local midnight",
         {Event("peak", T::MeteorShowerPeak, 2461264.5 - 7200.0 / 86400, 2461264.5 - 7200.0 / 86400),
          Event("eclipse", T::TotalSolarEclipse, At(2026, 8, 12, 17, 34), At(2026, 8, 12, 21, 57))},
         {{"peak", "eclipse"}}},
        // The day after the 23-hour day begins 23 hours after it.
        {"spring forward",
         {Event("sunday", T::NewMoon, At(2026, 3, 29, 12), At(2026, 3, 29, 12)),
          Event("monday", T::NewMoon, At(2026, 3, 30, 0, 30), At(2026, 3, 30, 0, 30))},
         {{"sunday"}, {"monday"}}},
        {"fall back",
         {Event("early", T::NewMoon, At(2026, 10, 25, 1), At(2026, 10, 25, 1)),
          Event("late", T::NewMoon, At(2026, 10, 25, 23, 30), At(2026, 10, 25, 23, 30)),
          Event("monday", T::NewMoon, At(2026, 10, 26, 0, 5), At(2026, 10, 26, 0, 5))},
         {{"early", "late"}, {"monday"}}},
    };
    for (const auto& c : cases) {
        CalendarListSections sections;
        sections.Build(&c.events, Berlin());
        EXPECT_EQ(Ids(sections), c.sections) << c.name;
        // Stops the test on a mismatch, because the loop below uses one index for both headers and
        // items.
        ASSERT_EQ(sections.Headers().size(), c.sections.size()) << c.name;
        for (std::size_t i = 0; i < sections.Headers().size(); ++i) {
            const AstroDate header(sections.Headers()[i], Berlin());
            // front() needs a section with at least one event, which the comparison of ids above
            // has already tested.
            const AstroDate first(sections.Items()[i].front().StartDate, Berlin());
            // A header must read as 00:00 on the local clock, on clock-change days too. Whole
            // minutes are compared, so a rounding error of less than a second after midnight
            // passes.
            EXPECT_EQ(header.hour * 60 + header.minute, 0) << c.name;
            EXPECT_EQ(header.day, first.day) << c.name;
        }
    }
    CalendarListSections none;
    const std::vector<CalendarEvent> empty;
    // An empty list and a null one both leave no sections. ResetTarget then still returns 0, which
    // is also the index of a first section, so the count is what tells the two apart.
    none.Build(&empty, Berlin());
    EXPECT_EQ(none.SectionCount(), 0u);
    none.Build(nullptr, Berlin());
    EXPECT_EQ(none.SectionCount(), 0u);
    EXPECT_EQ(none.ResetTarget(At(2026, 8, 12, 0)), 0u);
}

TEST_F(CalendarListSectionsTest, NearestHeaderIsCachedPerTabAndTheResetTargetFollowsTheDate) {
    const std::vector<CalendarEvent> events = {
        Event("a", T::NewMoon, At(2026, 8, 10, 9), At(2026, 8, 10, 9)),
        Event("b", T::NewMoon, At(2026, 8, 12, 19), At(2026, 8, 12, 19)),
        Event("c", T::NewMoon, At(2026, 8, 14, 9), At(2026, 8, 14, 9)),
    };
    CalendarListSections sections;
    sections.Build(&events, Berlin());
    ASSERT_EQ(sections.SectionCount(), 3u);
    // Every Build below gets the same events, so the values in h stay right for all the later
    // comparisons.
    const auto& h = sections.Headers();
    // The panel's day, a day without events (the next header), past the last header.
    EXPECT_EQ(sections.NearestHeader(At(2026, 8, 12, 14), true, Berlin()), h[1]);
    EXPECT_EQ(sections.NearestHeader(At(2026, 8, 9, 14), true, Berlin()), h[1]); // cached for the events tab
    // The false flag asks for the other tab, which has its own cache: the answer follows the 13th
    // to the header of the 14th instead of repeating h[1].
    EXPECT_EQ(sections.NearestHeader(At(2026, 8, 13, 14), false, Berlin()), h[2]);
    // Building again drops the remembered header, so the 9th, answered with h[1] above, now gives
    // h[0].
    sections.Build(&events, Berlin());
    EXPECT_EQ(sections.NearestHeader(At(2026, 8, 9, 14), true, Berlin()), h[0]);
    sections.Build(&events, Berlin());
    // No header follows the 15th. The result is the same mark that stands for an unfilled cache,
    // which is why the next question is worked out afresh.
    EXPECT_EQ(sections.NearestHeader(At(2026, 8, 15, 1), true, Berlin()), CalendarListSections::kNotComputed);
    EXPECT_EQ(sections.NearestHeader(At(2026, 8, 12, 1), true, Berlin()), h[1]); // an unmarked cache is asked again

    // The panel's date is the start of its local day.
    EXPECT_EQ(sections.ResetTarget(0.4), 0u);
    // A date with a section gives its own index, the empty 11th the section after it, and the 20th
    // the last section, where NearestHeader would report kNotComputed. Dates before the first
    // header give 0.
    EXPECT_EQ(sections.ResetTarget(At(2026, 8, 12, 0)), 1u);
    EXPECT_EQ(sections.ResetTarget(At(2026, 8, 11, 0)), 1u);
    EXPECT_EQ(sections.ResetTarget(At(2026, 8, 20, 0)), 2u);
    EXPECT_EQ(sections.ResetTarget(At(2026, 8, 1, 0)), 0u);
}

TEST_F(CalendarListSectionsTest, LongScrollIsLoggedOncePerDirection) {
    const double now = At(2026, 8, 12, 12);
    // Starts switched off: until Checking(true) is called, even offsets of 400 and 500 days log
    // nothing.
    LongScrollCheck check;
    // The reminders tab never counts.
    for (double offset : {-400.0, 500.0}) check.Check(Event("e", T::NewMoon, now + offset, now + offset), now);
    EXPECT_TRUE(analytics_->Named("Calendar").empty());
    check.Checking(true);
    // The offsets are days from now. -181 logs "past" and 181 logs "future", while 179 is still
    // too near. -400, 500 and the final -200 are far enough but repeat a direction already logged,
    // so two entries remain.
    for (double offset : {-10.0, -181.0, -400.0, 10.0, 179.0, 181.0, 500.0, -200.0})
        check.Check(Event("e", T::NewMoon, now + offset, now + offset), now);
    const auto logged = analytics_->Named("Calendar");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].action, "LongScroll");
    EXPECT_EQ(logged[0].Get("To"), "past");
    EXPECT_EQ(logged[1].Get("To"), "future");
}

TEST_F(CalendarListSectionsTest, ObjectNamesOfTitles) {
    using Sky::SkyCalculator::CalendarEventObject;
    SkyTestSupport::TitleProvider titles;
    titles.titles = {{{Sky::SkyObjectType::Planet, CalendarEventObject::Mars.Number()}, "Mars"},
                     {{Sky::SkyObjectType::Planet, CalendarEventObject::Venus.Number()}, "Venus"},
                     {{Sky::SkyObjectType::Planet, CalendarEventObject::Moon.Number()}, "Moon"},
                     {{Sky::SkyObjectType::Planet, CalendarEventObject::Sun.Number()}, "Sun"},
                     {{Sky::SkyObjectType::Planet, CalendarEventObject::Jupiter.Number()}, "Jupiter"}};
    const Sky::SkyCalculator::DataFormatter formatter(&titles);
    const auto with = [](T type, std::vector<CalendarEventObject> objects) {
        return CalendarEvent("e1", type, 2461264.5, 2461264.5, std::move(objects));
    };
    // Has no entry in the titles above, so looking up its name finds nothing.
    const CalendarEventObject nameless{Sky::SkyObjectType::Star, 7};
    struct Case {
        CalendarEvent e;
        std::string names;
    };
    // Which objects are left out depends on the type: the Sun is dropped from a solar conjunction
    // but kept for the equinox. When no name is left, or the event has no objects, the result is
    // empty, without the ": " lead.
    const Case cases[] = {
        {with(T::MoonCloseToPlanet, {CalendarEventObject::Moon, CalendarEventObject::Mars}), ": Mars"},
        {with(T::SuperiorSolarConjunction, {CalendarEventObject::Sun, CalendarEventObject::Venus}), ": Venus"},
        {with(T::SolarConjunction, {CalendarEventObject::Earth, CalendarEventObject::Sun, CalendarEventObject::Mars}),
         ": Mars"},
        {with(T::FullMoon, {CalendarEventObject::Moon}), ""},
        {with(T::TotalSolarEclipse, {CalendarEventObject::Sun, CalendarEventObject::Moon}), ""},
        {with(T::Equinox, {CalendarEventObject::Sun}), ": Sun"},
        {with(T::Conjunction, {CalendarEventObject::Venus, CalendarEventObject::Jupiter}), ": Venus, Jupiter"},
        {CalendarEvent("e1", T::Conjunction, 2461264.5, 2461264.5, std::nullopt), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(EventObjectNames(c.e, formatter), c.names) << static_cast<int>(c.e.Type);

    TestSupport::LogCapture log;
    // An object without a title is different from one left out on purpose: the lead stays with
    // nothing after it, and one log line gives the event's id with the object's type and number.
    EXPECT_EQ(EventObjectNames(with(T::Conjunction, {nameless}), formatter), ": ");
    EXPECT_EQ(log.CountStartingWith("calendarEvent e1, objects: Star, 7"), 1u);
}

} // namespace
} // namespace Morvane::Noctilo::Calendar
