/*
 * Runs two real days, one at Berlin and one at Tromsø, through the day summary and checks the
 * sky-today list against separately computed eclipse and Sun times. Each test finds local midnight
 * as a Julian date, sets the clock to noon, builds a summary from its own calendar events and
 * recalculates it before a Special reads it. ExpectComposition then checks the order and size of
 * the groups of passes, and Print sends the list through PrintEvents to the test's output.
 */
#include "common/AssetLocations.h"
#include "platform/Core/Debug.h"
#include "sky/SkyCalculator/CalendarEventExtensions_Visibility.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"
#include "tests/sky/SkyCalculator/DayEventsFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Obj = CalendarEventObject;
using T = CalendarEventType;
using Special = TodaySpecialEventsCalculator;
using SkyTestSupport::kSpecialBerlin;
using SkyTestSupport::kSpecialTromso;
using SkyTestSupport::Num;

// Dates are counted in days, so this is one minute; here it serves as the tolerance for computed
// times.
constexpr double kMinute = 1.0 / 1440;

// Whole days through the calendar, the day summary, its visibility windows,
// the sky-today list and the debug print.
class SpecialEventsRealDays : public SkyTestSupport::SpecialEventsRealSky {
protected:
    void SetUp() override {
        SpecialEventsRealSky::SetUp();
        Morvane::AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
    }
    void TearDown() override {
        // The resource path is process-wide, so it is reset here to keep it from reaching tests
        // that run later.
        Morvane::AssetLocations::Reset();
        SpecialEventsRealSky::TearDown();
    }
    // The list as PrintEvents logs it, also written to the test's output.
    std::vector<std::string> Print(Special& special, std::vector<CalendarEvent> list, const std::string& tag) {
        // Filled by the listener through a reference, so the listener is removed before the
        // function returns them.
        std::vector<std::string> lines;
        const int listener =
            Engine::Debug::AddListener([&lines](const std::string& m, const std::string&, Engine::LogType) {
                if (m.rfind("PrintEvents", 0) == 0 || m.rfind("startDate: ", 0) == 0) lines.push_back(m);
            });
        special.PrintEvents(&list, tag, nullptr, []() -> const Morvane::Astronomy::AstronomyTimeZoneInfo& {
            return Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
        });
        Engine::Debug::RemoveListener(listener);
        for (const auto& l : lines) std::cout << l << "\n";
        return lines;
    }
};

// Without parameters: the main objects in their order (each 10° high at its
// culmination), then at most six listed constellations, six stars and six
// deep-sky objects, nothing else.
void ExpectComposition(const std::vector<CalendarEvent>& passes) {
    // One cursor, i, walks the whole list. The search skips the first main object, so a found
    // index is at least 1 and passes the initial lastMain of 0. The comparison is strict: indices
    // 1, 3, 6 pass, while 3, 1 or a repeated 3 fail. A failed ASSERT leaves only this helper, not
    // the calling test.
    const auto& main = Special::VisibleToNakedEyeMainObjects();
    std::size_t i = 0, lastMain = 0;
    for (; i < passes.size() && passes[i].Objects->front().Type() == SkyObjectType::Planet; ++i) {
        const auto it = std::find(main.begin() + 1, main.end(), passes[i].Objects->front());
        ASSERT_NE(it, main.end()) << i;
        const auto index = static_cast<std::size_t>(it - main.begin());
        EXPECT_GT(index, lastMain) << i;
        lastMain = index;
    }
    // The cursor carries on from group to group, and an absent group simply counts 0. A group out
    // of order stops it early: with a star before a constellation, the constellation loop takes
    // nothing, the star loop takes the star, and i stays at the constellation, which the last
    // check reports.
    for (const auto kind : {SkyObjectType::Constellation, SkyObjectType::Star, SkyObjectType::DeepSpace}) {
        int count = 0;
        for (; i < passes.size() && passes[i].Objects->front().Type() == kind; ++i, ++count)
            if (kind == SkyObjectType::Constellation) {
                EXPECT_TRUE(Special::SkyTodayEventConstellationIds().contains(passes[i].Objects->front().Number()));
            }
        EXPECT_LE(count, 6) << static_cast<int>(kind);
    }
    EXPECT_EQ(i, passes.size()) << "a pass of another kind";
}

// Berlin, 2026-08-12, seen at noon: the eclipse of that day is partial here,
// from first contact (astronomy-engine, 17:15 UTC) until sunset; then the
// night's passes.
TEST_F(SpecialEventsRealDays, BerlinOnTheDayOfTheEclipse) {
    const double m = LocalMidnight(kSpecialBerlin, 2026, 8, 12);
    // Of the four numbers the first is used as the event type and the next two as start and end of
    // the eclipse as a whole, not as seen from Berlin.
    const auto global = SkyTestSupport::CalcEngine({"eclipses", Num(m), Num(m + 2)});
    ASSERT_EQ(global.size(), 4u);
    const auto local =
        SkyTestSupport::CalcEngine({"local", Num(kSpecialBerlin.latitude), Num(kSpecialBerlin.longitude), Num(m)});
    ASSERT_EQ(local.size(), 6u);
    const double firstContact = local[0];
    const double sunset = SunCrossing(kSpecialBerlin, "set", m);
    // Makes sure the Sun sets after first contact; otherwise there would be no local window to
    // compare.
    ASSERT_GT(sunset, firstContact);

    // The event carries the global times, so the narrower window expected below must come from the
    // calculator.
    CalendarEvent eclipse(std::string("solar-eclipse-2026-08-12"), static_cast<T>(global[0]), global[1], global[2],
                          std::vector<Obj>{Obj::Sun, Obj::Moon});
    // Noon on 21 June, 52 days before the tested day; it must not appear in the list.
    CalendarEvent solstice(std::string("solstice-2026-06-21"), T::Solstice, 2461213.0, 2461213.0,
                           std::vector<Obj>{Obj::Sun});
    Now(m + 0.5);
    auto summary = SummaryAt(kSpecialBerlin, m, {eclipse, solstice});
    ASSERT_TRUE(summary->RecalculateData());
    Special special(summary);
    const auto list = special.SkyTodayEvents();
    ASSERT_TRUE(list);
    ASSERT_GE(list->size(), 2u);
    const auto& first = list->front();
    EXPECT_EQ(*first.Id(), "solar-eclipse-2026-08-12");
    const auto window = CalendarEventExtensions_Visibility::VisibilityInfo(first);
    ASSERT_TRUE(window);
    EXPECT_NEAR(window->Period.Low(), firstContact, 2 * kMinute) << Num(window->Period.Low());
    // The Sun goes down during the eclipse, so the window closes at sunset and not at the
    // eclipse's end.
    EXPECT_NEAR(window->Period.High(), sunset, kMinute) << Num(window->Period.High());
    for (std::size_t i = 1; i < list->size(); ++i) {
        EXPECT_EQ((*list)[i].Type, T::AboveHorizon) << i;
        EXPECT_GT((*list)[i].EndDate, sunset) << i; // tonight's
        // The third argument is a length, not an end date. The culmination is searched again here,
        // so the 10° rule is checked independently of what the pass stores.
        const auto top = calculator_->CalcMaxAltitudeJd((*list)[i].Objects->front(), (*list)[i].StartDate,
                                                        (*list)[i].EndDate - (*list)[i].StartDate);
        EXPECT_GE(*calculator_->CalcAltitude((*list)[i].Objects->front(), top), 10 - 1e-6) << i;
    }
    // The eclipse in front is no pass and would stop the walk at once, so it is left out.
    ExpectComposition(std::vector<CalendarEvent>(list->begin() + 1, list->end()));
    const auto lines = Print(special, *list, "Berlin 2026-08-12");
    // One line for each event, plus the begin and end lines.
    EXPECT_EQ(lines.size(), list->size() + 2);
}

// Tromsø on the solstice of the polar night: no day part, the night part the
// two days from midnight, and the list only passes.
TEST_F(SpecialEventsRealDays, TromsoInThePolarNight) {
    const double m = LocalMidnight(kSpecialTromso, 2026, 12, 21);
    // This solstice falls within the tested day, at m + 0.87, and still must not be listed: the
    // loop below accepts only passes.
    CalendarEvent solstice(std::string("solstice-2026-12-21"), T::Solstice, m + 0.87, m + 0.87,
                           std::vector<Obj>{Obj::Sun});
    Now(m + 0.5);
    auto summary = SummaryAt(kSpecialTromso, m, {solstice});
    ASSERT_TRUE(summary->RecalculateData());
    Special special(summary);
    const auto period = special.SkyTodayPeriodOfInterest();
    EXPECT_FALSE(period.first);
    ASSERT_TRUE(period.second);
    EXPECT_NEAR(period.second->Low(), m, 1e-9);
    const auto list = special.SkyTodayEvents();
    ASSERT_TRUE(list);
    // Without this an empty list would satisfy the loop and the composition check.
    ASSERT_FALSE(list->empty());
    for (const auto& e : *list) {
        EXPECT_EQ(e.Type, T::AboveHorizon);
        // A pass already over at noon, the moment the clock shows, must be dropped.
        EXPECT_GT(e.EndDate, m + 0.5);
    }
    ExpectComposition(*list);
    Print(special, *list, "Tromso 2026-12-21");
}

} // namespace
