/*
 * Checks the transits of Jupiter's Great Red Spot and the ids that stand for them. An id holds the
 * planet and the start date to three decimals, and GetEvent rebuilds the event by searching again
 * from that date instead of reading a store. The tests therefore follow the circle from computed
 * event to id and back, and make sure that text which is no usable date is refused before a search
 * begins. They run on the real sky fixture, because the dates are computed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "sky/Calendar/EarthCalculator.h"
#include "sky/Calendar/PlanetSurfaceTransitEventsProvider.h"
#include "sky/SkyCalculator/Calculator.h"
#include "tests/sky/RealSkyFixture.h"

namespace {

using namespace Morvane::Sky;
using Calendar::PlanetSurfaceTransitEventsProvider;
using SkyCalculator::CalendarEvent;
using SkyCalculator::CalendarEventObject;
using Type = SkyCalculator::CalendarEventType;

constexpr double kMinute = 1.0 / 1440;

// A decimal comma for every C++ stream and locale-aware formatting.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

class GreatRedSpotEvents : public SkyTestSupport::RealSky {};

TEST_F(GreatRedSpotEvents, IdsHaveThreeDecimalsAndAPointUnderAnyLocale) {
    auto calculator = Calendar::EarthCalculator::Create();
    const CalendarEvent transit(Type::PlanetSurfaceTransit, 2460919.84306, 2460919.91250,
                                std::vector<CalendarEventObject>{CalendarEventObject::Jupiter});
    // The locale takes ownership of the facet, so nothing deletes it here. The previous global
    // locale is put back before the checks, so that they and later tests do not run with the
    // comma.
    const auto global = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const auto underComma = PlanetSurfaceTransitEventsProvider::CombineId(transit, *calculator);
    std::locale::global(global);
    EXPECT_EQ(underComma, "planet-surface-transit_jupiter_2460919.843");
    EXPECT_EQ(PlanetSurfaceTransitEventsProvider::CombineId(transit, *calculator), underComma);
    // Same planet and dates, other type: the type alone decides that there is no id.
    CalendarEvent moon = transit;
    moon.Type = Type::PlanetMoonTransit;
    EXPECT_FALSE(PlanetSurfaceTransitEventsProvider::CombineId(moon, *calculator));
}

TEST_F(GreatRedSpotEvents, AnIdIsRebuiltWithItsOwnTextAndComputedDates) {
    // PyEphem: the spot (System II 79.888 + 0.058333/day from 2025-09-01) on the
    // central meridian at 09:04:01 UTC, so the window starts at 2460919.84306.
    for (const char* id :
         {"planet-surface-transit_jupiter_2460919.843", "planet-surface-transit_jupiter_2460919,843"}) {
        // Both spellings of the decimal separator are read, and the event keeps the text it was
        // asked with, so a caller can match it to its own id.
        auto e = PlanetSurfaceTransitEventsProvider::GetEvent(id);
        ASSERT_TRUE(e) << id;
        EXPECT_EQ(e->Id(), std::optional<std::string>(id));
        EXPECT_EQ(e->Type, Type::PlanetSurfaceTransit);
        EXPECT_NEAR(e->StartDate, 2460919.84306, 10 * kMinute);
        // 6000 seconds are 100 minutes, 50 on each side of the meridian passage: 09:04:01 less 50
        // minutes is the expected start.
        EXPECT_NEAR(e->EndDate - e->StartDate, 6000.0 / 86400, 1e-6);
        EXPECT_EQ(e->NameTag, "eventName_PlanetSurfaceTransit");
        EXPECT_EQ(e->DescriptionTag, "eventDesc_PlanetSurfaceTransit");
        EXPECT_EQ(e->TypeTag, "eventType_PlanetSurfaceTransit");
        EXPECT_FALSE(e->Magnitude);
    }
}

TEST_F(GreatRedSpotEvents, MalformedIdsGiveNothingAtOnce) {
    const auto started = std::chrono::steady_clock::now();
    // NaN, inf and 1e300 can pass as numbers in common parsers, so parsing alone is not enough;
    // the value must also be finite and within a sensible range of dates.
    for (const char* id : {"", "planet-surface-transit", "planet-surface-transit_jupiter_2460919.843_x",
                           "planet-surface-transit_jupiter_soon", "planet-surface-transit_x_NaN",
                           "planet-surface-transit_jupiter_inf", "planet-surface-transit_jupiter_1e300",
                           "planet-surface-transit_jupiter_99999999", "planet-surface-transit_jupiter_-5",
                           "planet-surface-transit_jupiter_2460919.8.43", "other_jupiter_2460919.843"})
        EXPECT_FALSE(PlanetSurfaceTransitEventsProvider::GetEvent(id)) << id;
    // None of these may reach a search; a stuck one would never come back.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST_F(GreatRedSpotEvents, ComputedTransitsRoundTripThroughTheirIds) {
    auto calculator = Calendar::EarthCalculator::Create();
    PlanetSurfaceTransitEventsProvider provider(calculator->GetLocation(), calculator->Navigator());
    const auto events = provider.GetGrsEvents(2460919.5, 2);
    const auto computed = calculator->CalcGrsTransits(2460919.5, 2, false);
    ASSERT_TRUE(computed);
    ASSERT_EQ(events.size(), computed->size());
    // Jupiter turns once in about 9.9 hours, so 48 hours hold at least four transits.
    ASSERT_GE(events.size(), 4u);
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].StartDate, (*computed)[i].StartDate);
        EXPECT_FALSE(events[i].Magnitude); // the calculator's magnitude is not carried over
        // Three decimals are steps of 0.001 day, so the id can be up to 0.0005 day (43 seconds)
        // off. If it was rounded up, the search starts after the true start and must still return
        // this transit, not the next one some ten hours later.
        auto again = PlanetSurfaceTransitEventsProvider::GetEvent(*events[i].Id());
        ASSERT_TRUE(again) << *events[i].Id() << " " << events[i].StartDate;
        EXPECT_EQ(again->Id(), events[i].Id());
        // Searched again from the id's rounded date: the same transit, to the id's precision.
        EXPECT_NEAR(again->StartDate, events[i].StartDate, 0.0005);
    }
    // A date that is not a number gives an empty list.
    EXPECT_TRUE(provider.GetGrsEvents(std::numeric_limits<double>::quiet_NaN(), 1).empty());
}

} // namespace
