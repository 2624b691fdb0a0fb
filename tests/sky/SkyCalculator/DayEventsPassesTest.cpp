#include "sky/SkyCalculator/CalendarEventExtensions_Visibility.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"
#include "tests/sky/SkyCalculator/DayEventsScripted.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Obj = CalendarEventObject;
using T = CalendarEventType;
using Params = TodaySpecialEventsCalculator::SkyTodayParams;

std::vector<Obj> Firsts(const std::vector<CalendarEvent>& events) {
    std::vector<Obj> objects;
    for (const auto& e : events) objects.push_back(e.Objects->front());
    return objects;
}

class SpecialEventsPasses : public SkyTestSupport::SpecialEventsScripted {};

// The night is [kM − 0.25, kM + 0.25] and now is kM + 0.1.
TEST_F(SpecialEventsPasses, MainObjectsInOrderUnderWayKeptWholeEndedDroppedLowDropped) {
    Hill(Obj::Saturn, kM - 0.2, kM + 0.2);     // under way now: kept whole
    Hill(Obj::Moon, kM + 0.12, kM + 0.22);     // later tonight
    Hill(Obj::Mars, kM - 0.2, kM + 0.05);      // over before now
    Hill(Obj::Jupiter, kM - 0.1, kM + 0.2, 8); // never 10° high
    Hill(Obj::Uranus, kM - 0.1, kM + 0.2);     // not a main object
    Special special(summary_);
    Special::PassSearchCounts counts;
    const auto passes = special.SkyTodayPasses(Night(), summary_->NowOrLocalNightJd(), nullptr, &counts);
    ASSERT_GE(passes.size(), 2u);
    EXPECT_EQ(passes[0].Objects->front(), Obj::Moon);
    EXPECT_EQ(passes[1].Objects->front(), Obj::Saturn);
    EXPECT_NEAR(passes[1].StartDate, kM - 0.2, kSecond);
    EXPECT_NEAR(passes[1].EndDate, kM + 0.2, kSecond);
    for (const auto& p : passes) {
        EXPECT_EQ(p.Type, T::AboveHorizon);
        EXPECT_NE(p.Objects->front(), Obj::Mars);
        EXPECT_NE(p.Objects->front(), Obj::Jupiter);
        EXPECT_NE(p.Objects->front(), Obj::Uranus);
        // the window stored is the pass itself without a direction
        const auto window = CalendarEventExtensions_Visibility::VisibilityInfo(p);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->Period, Morvane::DoubleRange::CreateFromBounds(p.StartDate, p.EndDate));
    }
    EXPECT_EQ(counts.main, 6); // Moon, Mercury, Venus, Mars, Jupiter, Saturn
    EXPECT_EQ(counts.satellites + counts.dwarfs + counts.comets + counts.asteroids, 0);
}

// The per-group cut ends the search: of many stars with passes only the first
// six are searched; with the cut lifted every one is.
TEST_F(SpecialEventsPasses, GroupLimitStopsTheSearchAndZeroLiftsIt) {
    const auto& stars = provider_->StarsIdsSortedByBrightness();
    if (stars.size() < 20) GTEST_SKIP() << "no generated id lists";
    for (std::size_t i = 0; i < 10; ++i) Hill(Obj(SkyObjectType::Star, stars[i]), kM + 0.12, kM + 0.2);
    Special special(summary_);
    Special::PassSearchCounts counts;
    auto passes = special.SkyTodayPasses(Night(), summary_->NowOrLocalNightJd(), nullptr, &counts);
    EXPECT_EQ(passes.size(), 6u);
    EXPECT_EQ(counts.stars, 6);
    for (std::size_t i = 0; i < passes.size(); ++i) EXPECT_EQ(passes[i].Objects->front().Number(), stars[i]);

    Params unlimited;
    unlimited.MaxPassesPerSkyObjectType = 0;
    passes = special.SkyTodayPasses(Night(), summary_->NowOrLocalNightJd(), &unlimited, &counts);
    EXPECT_EQ(passes.size(), 10u);
    EXPECT_EQ(counts.stars, static_cast<int>(stars.size()));
}

// Two passes in the night: one by default, both without a per-object limit.
TEST_F(SpecialEventsPasses, PerObjectLimit) {
    auto scripted = Hill(Obj::Venus, kM + 0.11, kM + 0.15);
    scripted->altitude = [](double t) {
        const double x = t - kM;
        if (x > 0.11 && x < 0.15) return 30.0 * std::sin(M_PI * (x - 0.11) / 0.04);
        if (x > 0.18 && x < 0.22) return 30.0 * std::sin(M_PI * (x - 0.18) / 0.04);
        return -10.0;
    };
    Special special(summary_);
    struct Case {
        std::optional<int> limit;
        std::size_t expected;
    } cases[] = {{1, 1}, {0, 2}, {std::nullopt, 2}, {2, 2}};
    for (const auto& c : cases) {
        Params params;
        params.MaxPassesPerSkyObject = c.limit;
        const auto passes = special.SkyTodayPasses(Night(), summary_->NowOrLocalNightJd(), &params, nullptr);
        EXPECT_EQ(passes.size(), c.expected) << (c.limit ? *c.limit : -1);
    }
    EXPECT_EQ(special.SkyTodayPasses(Night(), summary_->NowOrLocalNightJd(), nullptr, nullptr).size(), 1u);
}

// The additional objects come after the main ones, by priority; equal
// priorities keep their order (the sort is stable); only the limit's number.
TEST_F(SpecialEventsPasses, AdditionalObjectsByPriorityUpToTheLimit) {
    const Obj a(SkyObjectType::Asteroid, 2000001), b(SkyObjectType::Asteroid, 2000002),
        c(SkyObjectType::Comet, 1000027);
    Hill(a, kM + 0.12, kM + 0.2);
    Hill(b, kM + 0.12, kM + 0.2);
    Hill(c, kM + 0.12, kM + 0.2);
    Special special(summary_);
    special.AdditionalNakedEyeObjects = std::vector<Special::ObjectPriority>{{a, 1}, {b, 1}, {c, 5}, {a, 9}};
    special.AdditionalNakedEyeObjectsLimit = 2;
    auto passes = special.SkyTodayPasses(Night(), summary_->NowOrLocalNightJd(), nullptr, nullptr);
    EXPECT_EQ(Firsts(passes), (std::vector<Obj>{c, a}));
    special.AdditionalNakedEyeObjectsLimit = 0;
    EXPECT_TRUE(special.SkyTodayPasses(Night(), summary_->NowOrLocalNightJd(), nullptr, nullptr).empty());
}

// A direction with tolerance 0 leaves the windows as they are; an altitude
// tolerance shrinks the window to the stretch within it.
TEST_F(SpecialEventsPasses, DirectionWithToleranceZeroLeavesWindows) {
    Hill(Obj::Moon, kM + 0.12, kM + 0.22, 40);
    Special special(summary_);
    Params params;
    params.Direction = Special::Direction{120.f, 35.f};
    auto passes = special.SkyTodayPasses(Night(), summary_->NowOrLocalNightJd(), &params, nullptr);
    ASSERT_EQ(passes.size(), 1u);
    auto window = CalendarEventExtensions_Visibility::VisibilityInfo(passes[0]);
    EXPECT_EQ(window->Period, Morvane::DoubleRange::CreateFromBounds(passes[0].StartDate, passes[0].EndDate));
    params.DirectionTolerance = {0.f, 10.f};
    passes = special.SkyTodayPasses(Night(), summary_->NowOrLocalNightJd(), &params, nullptr);
    ASSERT_EQ(passes.size(), 1u);
    window = CalendarEventExtensions_Visibility::VisibilityInfo(passes[0]);
    // 40 (1 − u²) ≥ 25 with u the offset from the middle over the half-length 0.05.
    const double half = 0.05 * std::sqrt(1 - 25.0 / 40);
    EXPECT_NEAR(window->Period.Low(), kM + 0.17 - half, 2 * kSecond);
    EXPECT_NEAR(window->Period.High(), kM + 0.17 + half, 2 * kSecond);
    // the pass itself keeps its span
    EXPECT_NEAR(passes[0].StartDate, kM + 0.12, kSecond);
}

TEST_F(SpecialEventsPasses, CulminationOneSecondFromTheEnds) {
    Special special(summary_);
    const auto rising = Hill(Obj::Mars, kM, kM + 0.4);
    const CalendarEvent early(T::AboveHorizon, kM + 0.2, kM + 0.25, std::vector<Obj>{Obj::Mars});
    const double first = special.PassCulminationTime(*rising, early);
    EXPECT_GE(first, kM + 0.2 + kSecond - 1e-9);
    EXPECT_LE(first, kM + 0.2 + 2 * kSecond);
    const CalendarEvent late(T::AboveHorizon, kM + 0.0, kM + 0.1, std::vector<Obj>{Obj::Mars});
    const double last = special.PassCulminationTime(*rising, late);
    EXPECT_LE(last, kM + 0.1 - kSecond + 1e-9);
    EXPECT_GE(last, kM + 0.1 - 2 * kSecond);
    const CalendarEvent whole(T::AboveHorizon, kM, kM + 0.4, std::vector<Obj>{Obj::Mars});
    EXPECT_NEAR(special.PassCulminationTime(*rising, whole), kM + 0.2, 2 * kSecond);
}

// Passes of the Sun run over the local day; anything else over the first night.
TEST_F(SpecialEventsPasses, PassesOfOneObject) {
    Special special(summary_);
    const auto sun = special.Passes(Obj::Sun);
    ASSERT_TRUE(sun);
    ASSERT_EQ(sun->size(), 1u);
    EXPECT_NEAR(sun->front().StartDate, kM + 0.25, kSecond);
    EXPECT_NEAR(sun->front().EndDate, kM + 0.75, kSecond);
    Hill(Obj::Moon, kM - 0.2, kM + 0.1);
    const auto moon = special.Passes(Obj::Moon);
    ASSERT_TRUE(moon);
    ASSERT_EQ(moon->size(), 1u);
    EXPECT_TRUE(special.Passes(Morvane::DoubleRange(kM, 1), nullptr).empty());
}

// Under the midnight sun there is no first night: no passes at all.
TEST_F(SpecialEventsPasses, PolarDayGivesAnEmptyList) {
    auto sun = std::dynamic_pointer_cast<SkyTestSupport::ScriptedObject>(sky_.cache->Get(Obj::Sun));
    sun->altitude = [](double jd) { return 10 + 5 * std::cos(2 * M_PI * jd); };
    Hill(Obj::Moon, kM - 0.2, kM + 0.1);
    Special special(summary_);
    const auto moon = special.Passes(Obj::Moon);
    ASSERT_TRUE(moon);
    EXPECT_TRUE(moon->empty());
    EXPECT_FALSE(special.FirstPeriodOfNight());
}

} // namespace
