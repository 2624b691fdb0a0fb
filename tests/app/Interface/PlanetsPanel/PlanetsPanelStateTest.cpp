// The planets panel's decisions that need no scene: when a state's day is kept,
// when a move of the place asks for a new day, and which icon each body gets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Interface/PlanetsPanel/PlanetsPanel.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelIconsLoader.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelState.h"
#include "app/Interface/PlanetsPanel/PlanetsScheme.h"
#include "common/LocationService/Location.h"

namespace {

using Morvane::LocationService::Location;
using Morvane::Noctilo::PlanetsPanel::PlanetsPanel;
using Morvane::Noctilo::PlanetsPanel::PlanetsPanelIconsLoader;
using Morvane::Noctilo::PlanetsPanel::PlanetsPanelState;
using Morvane::Sky::SkyObjectType;

TEST(PlanetsPanelState, ANewStateRecomputesAndAMovedSchemeTimeKeepsTheDay) {
    PlanetsPanelState fresh(2461056.5);
    EXPECT_EQ(fresh.Jd, fresh.NowJd);
    EXPECT_EQ(fresh.ObjectId, -1);
    EXPECT_FALSE(fresh.IsPlanetrailActive);
    EXPECT_FALSE(fresh.SchemeTimeMoved());
    struct Case {
        double shift;
        bool moved;
    };
    // A day's Julian date held as a float loses everything below about 0.25 day; the shift is
    // compared as a float difference, so a minute's move still counts.
    for (const Case c : {Case{1.0 / 1440, true}, Case{-0.3, true}, Case{1e-6, true}, Case{0, false}}) {
        PlanetsPanelState state(2461056.5);
        state.Jd += c.shift;
        EXPECT_EQ(state.SchemeTimeMoved(), c.moved) << c.shift;
    }
}

TEST(PlanetsPanel, OnlyAMoveOfFiveKilometresOrMoreAsksForANewDay) {
    const Location berlin(52.52, 13.405, 0);
    // Northward offsets scaled from the distance of one of a hundredth of a degree.
    const double perDegree = Location::Distance(berlin, Location(52.53, 13.405, 0)) / 0.01;
    auto north = [&](double metres) { return Location(52.52 + metres / perDegree, 13.405, 0); };
    const Location near = north(4999), far = north(5000.5), farther = north(20000);
    EXPECT_NEAR(Location::Distance(berlin, near), 4999, 0.4);
    EXPECT_FALSE(PlanetsPanel::MovedFar(&berlin, &near));
    EXPECT_TRUE(PlanetsPanel::MovedFar(&berlin, &far));
    EXPECT_TRUE(PlanetsPanel::MovedFar(&berlin, &farther));
    EXPECT_TRUE(PlanetsPanel::MovedFar(nullptr, &berlin)) << "no place known yet";
}

TEST(PlanetsPanelIconsLoader, EachBodyHasItsSizeAndAnythingElseNone) {
    struct Case {
        SkyObjectType type;
        int id;
        bool small;
        const char* key;
    };
    const Case cases[] = {
        {SkyObjectType::Planet, 0, true, "_sunTemplate_32_32"},
        {SkyObjectType::Planet, 0, false, "_sunTemplate_32_32"},
        {SkyObjectType::Planet, 1, true, "_mercuryTemplate_16_16"},
        {SkyObjectType::Planet, 2, false, "_venusTemplate_24_24"},
        {SkyObjectType::Planet, 4, true, "_marsTemplate_16_16"},
        {SkyObjectType::Planet, 6, false, "_saturnTemplate_24_24"},
        {SkyObjectType::Planet, 8, true, "_neptuneTemplate_16_16"},
        {SkyObjectType::Planet, 31, true, "_moonTemplate_16_16"},
        {SkyObjectType::Planet, 31, false, "_moonTemplate_24_24"},
        {SkyObjectType::Planet, 3, true, ""},
        {SkyObjectType::Planet, 9, false, ""},
        {SkyObjectType::Constellation, 77, true, "_constellationTemplate_24_24"},
        {SkyObjectType::Constellation, 0, false, "_constellationTemplate_24_24"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlanetsPanelIconsLoader::KeyFor(c.type, c.id, c.small), c.key) << c.id;
}

} // namespace

namespace {

using Morvane::Noctilo::PlanetsPanel::PlanetsScheme;
using Morvane::Noctilo::PlanetsPanel::PlanetsSchemeSlider;

TEST(PlanetsSchemeSlider, ATouchSetsTheProgressFromWhereItLiesAcrossTheBar) {
    // A bar 200 px wide centred 50 px right of the centre of a 600 px screen: from x = 250 to 450.
    struct Case {
        float x, expected;
    };
    for (const Case c : {Case{250, 0}, Case{350, 0.5f}, Case{450, 1}, Case{100, 0}, Case{590, 1}, Case{300, 0.25f}})
        EXPECT_FLOAT_EQ(PlanetsSchemeSlider::ProgressAt(c.x, 600, 50, 200, 0.7f), c.expected) << c.x;
    EXPECT_FLOAT_EQ(PlanetsSchemeSlider::ProgressAt(300, 600, 50, 0, 0.7f), 0.7f) << "a bar of no width keeps it";
}

TEST(PlanetsScheme, IconsBelowTheHorizonOrBeyondTheSpanAreHidden) {
    // A band 300 wide whose sky is 120 high; icons 16 square.
    struct Case {
        float left, top;
        bool shown;
    };
    const Case cases[] = {{0, 0, true},     {284, 104, true},    {-16, 50, true},  {-16.5f, 50, false},
                          {300, 50, true},  {300.5f, 50, false}, {100, -16, true}, {100, -17, false},
                          {100, 120, true}, {100, 121, false}};
    for (const auto& c : cases)
        EXPECT_EQ(PlanetsScheme::IconShown(c.left, c.top, 16, 16, 300, 120), c.shown) << c.left << " " << c.top;
}

} // namespace
