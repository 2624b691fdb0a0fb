/*
 * Checks which events a day summary lists for the rest of today and in what order, with a scripted
 * sky and the clock at mid-afternoon. The tests give calendar events ready-made visibility
 * windows, put them into the summary and read the lists back through TodaySpecialEventsCalculator.
 * Kind and magnitude filters, clipping to the day or night part, sorting and the thinning to one
 * event per object are checked in turn. A summary that has not been calculated yields no list at
 * all, so calculation comes first.
 */
#include "sky/SkyCalculator/CalendarEventExtensions_Visibility.h"
#include "sky/SkyCalculator/EventVisibility.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"
#include "tests/sky/SkyCalculator/DayEventsScripted.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Morvane::DoubleRange;
using Obj = CalendarEventObject;
using T = CalendarEventType;
using Params = TodaySpecialEventsCalculator::SkyTodayParams;
using Visibility = CalendarEventExtensions_Visibility;

constexpr double kMinute = 1.0 / 1440;

// In the afternoon (now kM + 0.6): day part about [kM + 0.25, kM + 0.75],
// night part about [kM + 0.75, kM + 1.25].
class SpecialEventsSkyToday : public SkyTestSupport::SpecialEventsScripted {
protected:
    void SetUp() override {
        SpecialEventsScripted::SetUp();
        // Has to follow the base SetUp, which puts the clock at kM + 0.1; 0.6 of a day is 14:24
        // UTC, with the Sun still up and the night ahead.
        Engine::Clock::SetUtcNowMs(SkyTestSupport::ClockMs(kM + 0.6));
    }
    static CalendarEvent WithWindow(const char* id, T type, std::vector<Obj> objects, double from, double to) {
        CalendarEvent e(std::string(id), type, from, to, std::move(objects));
        // The window is stored under the visibility key in the same dictionary form that Window()
        // reads back, so a test fixes it by hand and can compare it after clipping. The event's
        // own dates are the same two values.
        e.AssociatedInfo()[EventVisibility::VisibilityKey] =
            EventVisibility::Info(DoubleRange::CreateFromBounds(from, to), std::nullopt).ToDictionary();
        return e;
    }
    // The calendar part of a calculated summary holding these events.
    std::vector<CalendarEvent> ServerPart(std::vector<CalendarEvent> events, const Params* params = nullptr) {
        // Calculating first makes the summary usable; the test's events are then put in place of
        // whatever calendar list it holds.
        EXPECT_TRUE(summary_->RecalculateData());
        summary_->CalendarEvents = std::move(events);
        Special special(summary_);
        const auto list = special.SkyTodayServerEvents(special.SkyTodayPeriodOfInterest(), params);
        // A fatal assertion cannot be used in a function that returns a value, so a missing list
        // is recorded as a failure and an empty one goes back to the caller.
        EXPECT_TRUE(list);
        return list ? *list : std::vector<CalendarEvent>{};
    }
    static std::vector<std::string> Ids(const std::vector<CalendarEvent>& events) {
        std::vector<std::string> ids;
        for (const auto& e : events) ids.push_back(e.Id().value_or("-"));
        return ids;
    }
    static DoubleRange Window(const CalendarEvent& e) { return Visibility::VisibilityInfo(e)->Period; }
};

TEST_F(SpecialEventsSkyToday, ObjectFiltersWithAndWithoutKinds) {
    // 21:36 UTC, well inside the night part, so the period removes nothing here and only priority
    // and object kind decide.
    const double n = kM + 0.9;
    const std::vector<CalendarEvent> events = {
        WithWindow("moon-uranus", T::Conjunction, {Obj::Moon, Obj::Uranus}, n, n + 0.01),
        WithWindow("venus-jupiter", T::Conjunction, {Obj::Venus, Obj::Jupiter}, n, n + 0.01),
        WithWindow("moon-mars", T::MoonCloseToPlanet, {Obj::Moon, Obj::Mars}, n, n + 0.01),
        WithWindow("transit", T::PlanetMoonTransit, {Obj(SkyObjectType::Planet, 501)}, n, n + 0.01),
        WithWindow("perihelion", T::Perihelion, {Obj::Mars}, n, n + 0.01), // no priority: never listed
    };
    // Without parameters the Uranus conjunction and the transit are left out; naming the Planet
    // kind below brings both back, but not the perihelion.
    EXPECT_EQ(Ids(ServerPart(events)), (std::vector<std::string>{"venus-jupiter", "moon-mars"}));
    Params planets;
    planets.SkyObjectTypes = std::set{SkyObjectType::Planet};
    EXPECT_EQ(Ids(ServerPart(events, &planets)),
              (std::vector<std::string>{"moon-uranus", "venus-jupiter", "moon-mars", "transit"}));
    Params stars;
    stars.SkyObjectTypes = std::set{SkyObjectType::Star};
    EXPECT_TRUE(ServerPart(events, &stars).empty());
}

TEST_F(SpecialEventsSkyToday, ReferencePeriodsClipOrKeep) {
    Special special(summary_);
    // Taken before the summary is calculated, because the events below are built around the exact
    // start of the night, n0. The summary's calculation leaves these bounds unchanged, as the
    // exact comparisons further down require.
    const auto period = special.SkyTodayPeriodOfInterest();
    ASSERT_TRUE(period.first && period.second);
    const double n0 = period.second->Low();
    // Night starts at n0, about kM + 0.75. The conjunction from kM + 0.7 to kM + 0.8 is cut to its
    // last half, while the occultation with the same window stays whole. An instant exactly at n0
    // counts, yet a ten-minute window reaching only half a second past n0 does not. Solar eclipses
    // are measured against the day part instead, so the one from kM + 0.8 is dropped.
    const auto list = ServerPart({
        WithWindow("occultation", T::Occultation, {Obj::Moon, Obj::Venus}, kM + 0.7, kM + 0.8),
        WithWindow("conjunction", T::Conjunction, {Obj::Mars, Obj::Venus}, kM + 0.7, kM + 0.8),
        WithWindow("approach", T::ClosestApproach, {Obj(SkyObjectType::Asteroid, 2000001)}, kM + 0.4, kM + 0.5),
        WithWindow("instant", T::Opposition, {Obj::Saturn}, n0, n0),
        WithWindow("overlap", T::Elongation, {Obj::Venus}, n0 - 10 * kMinute + 0.5 * kSecond, n0 + 0.5 * kSecond),
        WithWindow("by day", T::Opposition, {Obj::Mars}, kM + 0.4, kM + 0.5),
        WithWindow("eclipse at night", T::PartialSolarEclipse, {Obj::Sun, Obj::Moon}, kM + 0.8, kM + 0.9),
        WithWindow("eclipse", T::PartialSolarEclipse, {Obj::Sun, Obj::Moon}, kM + 0.7, kM + 0.8),
    });
    // Keyed by id so that the window checks do not depend on the sort order, which is checked
    // separately at the end.
    std::map<std::string, DoubleRange> windows;
    for (const auto& e : list) windows.emplace(*e.Id(), Window(e));
    EXPECT_EQ(windows.size(), 5u);
    EXPECT_EQ(windows.at("occultation"), DoubleRange::CreateFromBounds(kM + 0.7, kM + 0.8)); // whole
    EXPECT_EQ(windows.at("conjunction"), DoubleRange::CreateFromBounds(n0, kM + 0.8));       // clipped
    EXPECT_EQ(windows.at("approach"), DoubleRange::CreateFromBounds(kM + 0.4, kM + 0.5));    // by day
    EXPECT_EQ(windows.at("instant"), DoubleRange(n0, 0));
    EXPECT_EQ(windows.at("eclipse"), DoubleRange::CreateFromBounds(kM + 0.7, period.first->High()));
    EXPECT_FALSE(windows.contains("overlap"));
    EXPECT_FALSE(windows.contains("by day"));
    EXPECT_FALSE(windows.contains("eclipse at night"));
    // eclipses first, then priority 4, then 3
    EXPECT_EQ(*list.front().Id(), "eclipse");
}

// Equal priorities: the later window first; equal windows keep the calendar's order.
TEST_F(SpecialEventsSkyToday, SortIsLaterFirstAndStable) {
    const double n = kM + 0.9;
    const auto list = ServerPart({
        WithWindow("early", T::Conjunction, {Obj::Mars, Obj::Venus}, n, n + 0.01),
        WithWindow("late", T::Conjunction, {Obj::Mars, Obj::Saturn}, n + 0.1, n + 0.11),
        WithWindow("twin a", T::Conjunction, {Obj::Venus, Obj::Saturn}, n, n + 0.01),
        WithWindow("full", T::FullMoon, {Obj::Moon}, n + 0.2, n + 0.2),
        WithWindow("twin b", T::Conjunction, {Obj::Venus, Obj::Jupiter}, n, n + 0.01),
        WithWindow("eclipse", T::TotalLunarEclipse, {Obj::Moon}, n, n + 0.1),
    });
    // The full moon has the latest window, n + 0.2, but comes last because priority is compared
    // before time. The two twins keep their order although another event stands between them in
    // the input.
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"eclipse", "late", "early", "twin a", "twin b", "full"}));
}

TEST_F(SpecialEventsSkyToday, ListNoneWhenStaleThenCalendarPassesInOrder) {
    // The same instance is used throughout: it works on the shared summary, so the later
    // calculation and calendar changes show through it.
    Special special(summary_);
    EXPECT_FALSE(special.SkyTodayEvents()); // not calculated yet
    EXPECT_FALSE(special.LocalNotificationEvents(true, true));
    ASSERT_TRUE(summary_->RecalculateData());
    // An absent calendar gives no list, which is different from an empty one.
    summary_->CalendarEvents.reset();
    EXPECT_FALSE(special.SkyTodayServerEvents(special.SkyTodayPeriodOfInterest(), nullptr));
    // The Moon is up from 19:12 to 02:24 UTC and peaks at 40° at kM + 0.95. It is added after the
    // calculation, and its pass is still found.
    Hill(Obj::Moon, kM + 0.8, kM + 1.1);
    summary_->CalendarEvents = std::vector<CalendarEvent>{
        WithWindow("over", T::Conjunction, {Obj::Mars, Obj::Venus}, kM + 0.55, kM + 0.58), // not visible now
        WithWindow("tonight", T::Conjunction, {Obj::Mars, Obj::Saturn}, kM + 0.9, kM + 0.91),
    };
    const auto list = special.SkyTodayEvents();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(*(*list)[0].Id(), "tonight");
    EXPECT_EQ((*list)[1].Type, T::AboveHorizon);
    EXPECT_EQ((*list)[1].Objects->front(), Obj::Moon);
    // with a magnitude limit the calendar event goes, the pass stays (its magnitude is 0)
    Params bright;
    bright.MaxMagnitude = 2;
    bright.CalcEventMagnitude = [](const CalendarEvent& e) { return e.Type == T::Conjunction ? 3.f : 0.f; };
    const auto filtered = special.SkyTodayEvents(&bright);
    ASSERT_TRUE(filtered);
    ASSERT_EQ(filtered->size(), 1u);
    EXPECT_EQ((*filtered)[0].Type, T::AboveHorizon);
}

TEST_F(SpecialEventsSkyToday, OneEventPerObjectAndSupermoon) {
    // These events need no windows and share one date, so only their objects, types and list order
    // can matter.
    const auto e = [](const char* id, T type, std::vector<Obj> objects) {
        return CalendarEvent(std::string(id), type, kM, kM, std::move(objects));
    };
    const std::vector<CalendarEvent> list = {
        e("moon-jupiter", T::Conjunction, {Obj::Moon, Obj::Jupiter}),
        e("opposition", T::Opposition, {Obj::Jupiter}),
        e("full", T::FullMoon, {Obj::Moon}),
        e("sky", T::Custom, {}),
    };
    // The first event claims both the Moon and Jupiter, which removes the opposition and the full
    // moon after it. An event without objects claims nothing and stays.
    EXPECT_EQ(Ids(Special::OneEventPerObject(list)), (std::vector<std::string>{"moon-jupiter", "sky"}));
    const std::vector<CalendarEvent> supermoon = {
        e("full", T::FullMoon, {Obj::Moon}),
        e("perigee", T::MoonAtPerigee, {Obj::Moon}),
        e("pass", T::AboveHorizon, {Obj::Moon}),
    };
    // A full moon and a perigee are kept together although both belong to the Moon; the ordinary
    // pass is still dropped.
    EXPECT_EQ(Ids(Special::OneEventPerObject(supermoon)), (std::vector<std::string>{"full", "perigee"}));
    EXPECT_TRUE(Special::HasSupermoon(&supermoon));
    const std::vector<CalendarEvent> none;
    EXPECT_FALSE(Special::HasSupermoon(&none));
    EXPECT_FALSE(Special::HasSupermoon(nullptr));
    // This list has a full moon but no perigee, so one half of the pair is not enough.
    EXPECT_FALSE(Special::HasSupermoon(&list));
}

} // namespace
