/*
 * Tests the passes and the transits of Jupiter's red spot that a day summary offers, mainly for
 * one real night in Berlin. The summary is calculated first, and a special events calculator built
 * on it then searches its night with different parameters. The checks cover which parameters let
 * transits in, how a direction narrows the window of a pass, and what remains when the catalogue
 * has no records.
 */
#include "sky/SkyCalculator/CalendarEventExtensions_Visibility.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"
#include "tests/sky/SkyCalculator/DayEventsFixture.h"
#include "tests/sky/SkyCalculator/DayEventsScripted.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Obj = CalendarEventObject;
using T = CalendarEventType;
using Special = TodaySpecialEventsCalculator;
using Params = Special::SkyTodayParams;
using SkyTestSupport::kSpecialBerlin;

class SpecialEventsGrs : public SkyTestSupport::SpecialEventsRealSky {
protected:
    // Berlin on 2026-01-10, Jupiter at opposition, seen at noon.
    std::shared_ptr<TodayData> OppositionNight() {
        // The day starts at Berlin midnight, 23:00 UTC of the day before, and adding half a day
        // sets the clock to local noon. The clock is set before the summary is built and
        // calculated.
        const double m = LocalMidnight(kSpecialBerlin, 2026, 1, 10);
        Now(m + 0.5);
        auto summary = SummaryAt(kSpecialBerlin, m);
        EXPECT_TRUE(summary->RecalculateData());
        return summary;
    }
    // Starts from an empty list, so the result holds just the transits that this call added.
    static std::vector<CalendarEvent> Transits(Special& special, const Params* params) {
        std::vector<CalendarEvent> events;
        special.TryAddGrsTransitEvents(special.SkyTodayPeriodOfInterest(), events, params);
        return events;
    }
};

// Transits join only for a set of kinds with Planet, not all of them, and
// no magnitude limit below 10; each carries a stable id and its tags.
TEST_F(SpecialEventsGrs, RedSpotTransitsByKindsAndMagnitude) {
    auto summary = OppositionNight();
    Special special(summary);
    Params planets;
    planets.SkyObjectTypes = std::set{SkyObjectType::Planet};
    planets.MaxMagnitude = 10;
    // A limit of exactly 10 still lets transits in, while 9.5 further down keeps them all out.
    const auto added = Transits(special, &planets);
    ASSERT_FALSE(added.empty());
    const auto night = *special.SkyTodayPeriodOfInterest().second;
    for (std::size_t i = 0; i < added.size(); ++i) {
        const auto& e = added[i];
        EXPECT_EQ(e.Type, T::PlanetSurfaceTransit);
        EXPECT_EQ(e.Objects, std::vector<Obj>{Obj::Jupiter});
        char start[32];
        // The id carries the start to three decimals of a day, about 86 seconds, so the expected
        // text has to be formatted in the same way.
        std::snprintf(start, sizeof start, "%.3f", e.StartDate);
        EXPECT_EQ(*e.Id(), std::string("planet-surface-transit_jupiter_") + start);
        EXPECT_EQ(*e.NameTag, "eventName_PlanetSurfaceTransit");
        EXPECT_EQ(*e.DescriptionTag, "eventDesc_PlanetSurfaceTransit");
        EXPECT_EQ(*e.TypeTag, "eventType_PlanetSurfaceTransit");
        // A transit only has to overlap the night. It may start before the night begins or end
        // after it is over.
        EXPECT_GT(e.EndDate, night.Low());
        EXPECT_LT(e.StartDate, night.High());
        if (i > 0) {
            // Neighbouring starts lie at least 0.01 day apart, 14.4 minutes. That rules out the
            // same transit listed twice and keeps the ids distinct at three decimals.
            EXPECT_GE(std::fabs(e.StartDate - added[i - 1].StartDate), 0.01);
        }
    }
    Params dim = planets;
    dim.MaxMagnitude = 9.5f;
    EXPECT_TRUE(Transits(special, &dim).empty());
    Params every = planets;
    // Replaces the copied set with an empty one, which the loop fills with kinds 0 to 12. Choosing
    // every kind counts as no particular interest in planets, so no transits are added.
    every.SkyObjectTypes.emplace();
    for (int k = 0; k < 13; ++k) every.SkyObjectTypes->insert(static_cast<SkyObjectType>(k));
    EXPECT_TRUE(Transits(special, &every).empty());
    Params stars = planets;
    stars.SkyObjectTypes = std::set{SkyObjectType::Star};
    EXPECT_TRUE(Transits(special, &stars).empty());
    // Without parameters there is no choice of kinds, and so there are no transits either.
    EXPECT_TRUE(Transits(special, nullptr).empty());
    // The whole list ends with them.
    const auto list = special.SkyTodayEvents(&planets);
    ASSERT_TRUE(list);
    ASSERT_GE(list->size(), added.size());
    // Comparing the last ids shows that transits are appended after everything else in the list.
    EXPECT_EQ(*list->back().Id(), *added.back().Id());
}

// A direction with an azimuth tolerance of 10° shrinks each pass's window to
// its longest stretch within 10° of azimuth 120°; (0, 0) leaves it whole.
TEST_F(SpecialEventsGrs, DirectionClampsPassWindows) {
    auto summary = OppositionNight();
    Special special(summary);
    const auto night = *special.SkyTodayPeriodOfInterest().second;
    Params params;
    // Azimuth 120 and altitude 30, with the tolerance still at its default of zero, so each window
    // must equal the full pass.
    params.Direction = Special::Direction{120.f, 30.f};
    const auto whole = special.SkyTodayPasses(night, summary->NowOrLocalNightJd(), &params, nullptr);
    ASSERT_FALSE(whole.empty());
    for (const auto& p : whole)
        EXPECT_EQ(CalendarEventExtensions_Visibility::VisibilityInfo(p)->Period,
                  Morvane::DoubleRange::CreateFromBounds(p.StartDate, p.EndDate));
    // Only the azimuth is limited, to 110 through 130 degrees. The zero for altitude leaves that
    // axis free.
    params.DirectionTolerance = {10.f, 0.f};
    const auto clamped = special.SkyTodayPasses(night, summary->NowOrLocalNightJd(), &params, nullptr);
    ASSERT_FALSE(clamped.empty());
    auto& cache = *calculator_->GetSkyObjectCache();
    for (const auto& p : clamped) {
        const auto window = CalendarEventExtensions_Visibility::VisibilityInfo(p)->Period;
        // The window may only shrink. The margin of 1e-9 day, below a tenth of a millisecond,
        // absorbs rounding.
        EXPECT_GE(window.Low(), p.StartDate - 1e-9);
        EXPECT_LE(window.High(), p.EndDate + 1e-9);
        const auto object = cache.Get(p.Objects->front());
        ASSERT_TRUE(object);
        // The middle is tested as well as the ends, since two ends on the edges of the band would
        // not show that the window lies inside it.
        const double middle = object->GetAzimuth(window.Low() + window.Length() / 2, *calculator_->Navigator());
        EXPECT_NEAR(middle, 120, 10.01) << p.Objects->front().Number();
        for (double end : {window.Low(), window.High()}) {
            const double az = object->GetAzimuth(end, *calculator_->Navigator());
            // an end is where the azimuth leaves the band, unless the pass ends there
            if (std::fabs(end - p.StartDate) > 1e-6 && std::fabs(end - p.EndDate) > 1e-6) {
                // An end cut by the band must lie at azimuth 110 or 130, within 0.05 degrees. Ends
                // within 1e-6 day of the pass's own, about 0.09 seconds, are left out because the
                // pass may stop anywhere inside the band.
                EXPECT_NEAR(std::fabs(az - 120), 10, 0.05) << p.Objects->front().Number();
            }
        }
    }
}

class SpecialEventsEmptyCatalogue : public SkyTestSupport::SpecialEventsScripted {};

// Without a catalogue every kind's group is empty and the list still comes.
TEST_F(SpecialEventsEmptyCatalogue, KindsWithoutRecordsGiveEmptyGroups) {
    Hill(Obj::Moon, kM - 0.2, kM + 0.2);
    Special special(summary_);
    Params params;
    params.SkyObjectTypes = std::set{SkyObjectType::Satellite, SkyObjectType::Dwarf,     SkyObjectType::Comet,
                                     SkyObjectType::Asteroid,  SkyObjectType::DeepSpace, SkyObjectType::Planet};
    // The counts tell a group with nothing to search from one that was searched in vain: dwarfs
    // count 1 for Pluto, and still no pass comes out.
    Special::PassSearchCounts counts;
    const auto passes = special.SkyTodayPasses(Night(), summary_->NowOrLocalNightJd(), &params, &counts);
    EXPECT_EQ(counts.satellites + counts.comets + counts.asteroids + counts.deepSky, 0);
    EXPECT_EQ(counts.dwarfs, 1); // Pluto is named without a record
    EXPECT_EQ(counts.main, 0);   // the planets come from records too
    EXPECT_TRUE(passes.empty());
}

} // namespace
