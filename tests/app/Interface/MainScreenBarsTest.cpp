// The main screen's spectrum, magnitude and blend bars: when each is wanted, how a
// bar leaves and comes back, where the band labels sit and how bright they are,
// the band the Milky Way shows for a drum position, and its way back to the
// visible band once the spectrum bar is switched off.
#include "app/Interface/MainScreenBars.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/Interface/TimeSpinner.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "sky/MilkyWay/GalaScript.h"

namespace {

namespace Bars = Morvane::Noctilo::MainScreenBars;
using Morvane::Sky::GalaModes;
using Morvane::Sky::GalaScript;

// The setting alone brings up the spectrum bar, while the magnitude bar needs sensorOn, and the
// blend bar needs sensorOn together with arMode.
TEST(MainScreenBarsRules, EachBarIsWantedOnlyInItsMode) {
    const Bars::Facts bare{.spectrumSetting = true};
    EXPECT_TRUE(Bars::SpectrumShown(bare));
    EXPECT_FALSE(Bars::MagnitudeShown(bare)) << "the magnitude bar belongs to the sensor mode";
    EXPECT_FALSE(Bars::BlendShown(bare));
    struct Case {
        const char* what;
        Bars::Facts facts;
        bool spectrum, magnitude, blend;
    };
    // Turning the sensor on takes the spectrum bar away even though its setting stays on, so the
    // spectrum and magnitude bars never appear together in these cases. Being covered or an info
    // animation hides all three, whatever else is set. The last row shows that arMode has no
    // effect without the sensor.
    const Case cases[] = {
        {"switch off", {}, false, false, false},
        {"covered", {.covered = true, .spectrumSetting = true}, false, false, false},
        {"flying", {.infoAnimating = true, .spectrumSetting = true}, false, false, false},
        {"camera picture", {.cameraPictureShown = true, .spectrumSetting = true}, false, false, false},
        {"sensor", {.sensorOn = true, .spectrumSetting = true}, false, true, false},
        {"sensor with blend", {.sensorOn = true, .arMode = true}, false, true, true},
        {"sensor covered", {.sensorOn = true, .covered = true, .arMode = true}, false, false, false},
        {"sensor flying", {.sensorOn = true, .infoAnimating = true, .arMode = true}, false, false, false},
        {"blend wish alone", {.spectrumSetting = true, .arMode = true}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Bars::SpectrumShown(c.facts), c.spectrum);
        EXPECT_EQ(Bars::MagnitudeShown(c.facts), c.magnitude);
        EXPECT_EQ(Bars::BlendShown(c.facts), c.blend);
    }
}

TEST(MainScreenBarsRules, AHiddenBarSlidesOutInHalfASecondAndGoesTheFrameAfterItRests) {
    constexpr float width = 96, dt = 0.1f;
    // A border of 0 is the bar fully in place and -width is fully out. Each frame moves it 2 * 96
    // * 0.1 = 19.2, giving -19.2, -38.4, -57.6, -76.8 and then -96 on frame 4.
    float border = 0;
    std::optional<int> restedAt, inactiveAt;
    for (int frame = 0; frame < 10; ++frame) {
        const float before = border;
        border = Morvane::Noctilo::TimeSpinner::SlideBorder(before, false, width, dt);
        // Active gets the border from before this frame's slide. On frame 4 it still sees -76.8,
        // so the bar counts as active while it covers the last stretch, and only frame 5 sees it
        // at rest.
        const bool active = Bars::Active(before, false, width);
        // The exact comparison relies on the slide stopping at -width; a border that ran past it
        // would never match.
        if (!restedAt && border == -width) restedAt = frame;
        if (!inactiveAt && !active) inactiveAt = frame;
    }
    ASSERT_TRUE(restedAt && inactiveAt);
    EXPECT_EQ(*restedAt, 4) << "two widths a second: out in five frames of a tenth";
    EXPECT_EQ(*inactiveAt, *restedAt + 1);
    EXPECT_TRUE(Bars::Active(-width, true, width)) << "asked back, it is active at once";
    EXPECT_TRUE(Bars::Active(-width + 1, false, width)) << "still sliding out";
}

// A label's bottom is (220 - 20) / 2 = 100 for the centred one, plus a cell for each band before
// the visible one (index 2) and minus a cell for each band after it, plus the drum's offset.
TEST(MainScreenBarsRules, LabelsSitACellApartAndBrightenTowardsTheCentre) {
    constexpr double d = Bars::kCell;
    constexpr float h = 220, label = 20;
    // At rest on the visible band its label is in the middle, gamma rays two cells up.
    EXPECT_FLOAT_EQ(Bars::LabelBottom(2, h, label, d, 0), 100);
    EXPECT_FLOAT_EQ(Bars::LabelBottom(0, h, label, d, 0), 100 + 2 * d);
    EXPECT_FLOAT_EQ(Bars::LabelBottom(6, h, label, d, 0), 100 - 4 * d);
    // Turned a cell up, H-alpha is in the middle.
    EXPECT_FLOAT_EQ(Bars::LabelBottom(3, h, label, d, d), 100);
    struct Case {
        int band;
        double cells;
        float alpha;
    };
    // Alpha is 1 - 0.4 times the distance from the centre in cells, with a floor of 0. Band 2
    // turned half a cell gives 0.8, band 0 at rest is two cells off and gives 0.2, and band 5 is
    // three cells off, where the formula would go below zero.
    const Case cases[] = {{2, 0, 1}, {3, 0, 0.6f}, {1, 0, 0.6f}, {0, 0, 0.2f},   {5, 0, 0},
                          {3, 1, 1}, {2, 1, 0.6f}, {6, 4, 1},    {2, 0.5, 0.8f}, {6, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        EXPECT_NEAR(Bars::LabelAlpha(c.band, c.cells * d, d), c.alpha, 1e-6) << c.cells;
    }
    // The fade is 1 less the offset in cells, the same in both directions, and stops at 0 from a
    // full cell on instead of going negative.
    EXPECT_FLOAT_EQ(Bars::VisibleSpectreFade(0, d), 1);
    EXPECT_FLOAT_EQ(Bars::VisibleSpectreFade(0.25 * d, d), 0.75f);
    EXPECT_FLOAT_EQ(Bars::VisibleSpectreFade(-d, d), 0);
    EXPECT_FLOAT_EQ(Bars::VisibleSpectreFade(3 * d, d), 0);
}

class MainScreenBarsGala : public ::testing::Test {
protected:
    // Members are built before this body runs, so the player already exists when the scene object
    // is created.
    MainScreenBarsGala() { gala = Engine::SceneObject::Create("Gala")->AddComponent<GalaScript>(); }
    Engine::HeadlessPlayer player;
    GalaScript* gala = nullptr;
};

TEST_F(MainScreenBarsGala, TheDrumsPositionPicksTheBandAndBlendsItsNeighbourFromSixHundredthsOfACell) {
    constexpr double d = Bars::kCell;
    struct Case {
        double cells;
        GalaModes mode;
        std::optional<GalaModes> blended;
        float coefficient;
    };
    // The nearest cell gives the mode and the remainder gives the blend towards the neighbour on
    // that side. 1.7 rounds to 2, which is Infrared, and lies 0.3 short of it, so H-alpha is
    // blended in at 0.3. An offset of 0.04 is too small to blend.
    const Case cases[] = {
        {0.04, GalaModes::Visible, std::nullopt, 0},          {-0.04, GalaModes::Visible, std::nullopt, 0},
        {0.06, GalaModes::Visible, GalaModes::HAlpha, 0.06f}, {-0.06, GalaModes::Visible, GalaModes::XRay, 0.06f},
        {-2, GalaModes::GammaRay, std::nullopt, 0},           {4, GalaModes::Radio, std::nullopt, 0},
        {1.7, GalaModes::Infrared, GalaModes::HAlpha, 0.3f},  {0, GalaModes::Visible, std::nullopt, 0},
    };
    // All cases share one GalaScript and their order matters: unblended positions such as -2 and
    // the closing 0 follow blended ones, so they also check that ApplyBand clears the old blend.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        Bars::ApplyBand(*gala, c.cells * d, d);
        EXPECT_EQ(gala->GalaMode(), c.mode);
        EXPECT_EQ(gala->BlendedMode(), c.blended) << "a blend left over from the case before would show here";
        if (c.blended) {
            // The fallback of -1 makes a missing coefficient fail here, since the expected ones
            // are positive.
            EXPECT_NEAR(gala->BlendCoef().value_or(-1), c.coefficient, 1e-5);
        }
        EXPECT_EQ(Bars::OffVisible(*gala), c.mode != GalaModes::Visible || c.blended.has_value());
    }
}

TEST_F(MainScreenBarsGala, SwitchedOffTheMilkyWayBlendsBackToVisibleAtTwoASecond) {
    constexpr float dt = 0.125f; // exact in binary, so the rise reaches 1 on the frame it should
    Bars::ApplyBand(*gala, 3 * Bars::kCell, Bars::kCell);
    ASSERT_EQ(gala->GalaMode(), GalaModes::Microwave);
    int frames = 0;
    // Starting below 0 lets the first frame's coefficient of 0 pass the strictly rising check.
    float last = -1;
    // The first four calls return false with the coefficient at 0, 0.25, 0.5 and 0.75; the fifth
    // reaches 1, switches the mode and returns true without being counted. The limit of 20 ends
    // the loop if the blend never finishes.
    while (!Bars::ReturnToVisible(*gala, dt) && frames < 20) {
        ++frames;
        ASSERT_EQ(gala->GalaMode(), GalaModes::Microwave) << "the band stays until the blend is through";
        ASSERT_EQ(gala->BlendedMode(), GalaModes::Visible);
        EXPECT_GT(gala->BlendCoef().value_or(-1), last) << frames;
        last = gala->BlendCoef().value_or(-1);
    }
    // Started at 0, then a quarter a frame until 1.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(gala->GalaMode(), GalaModes::Visible);
    EXPECT_FALSE(gala->BlendedMode());
    EXPECT_FALSE(Bars::OffVisible(*gala));
    EXPECT_TRUE(Bars::ReturnToVisible(*gala, dt)) << "nothing more to do";

    // Part way from the visible band to H-alpha counts as off the band too; the neighbour fades.
    Bars::ApplyBand(*gala, 0.3 * Bars::kCell, Bars::kCell);
    ASSERT_TRUE(Bars::OffVisible(*gala));
    // Visible is already the main mode here, so the coefficient falls instead of rising: 0.3 less
    // 2 * 0.0625 leaves 0.175. The next call takes off up to 0.25, which is more than is left, so
    // the blend is dropped and the return is complete.
    EXPECT_FALSE(Bars::ReturnToVisible(*gala, 0.0625f));
    EXPECT_EQ(gala->GalaMode(), GalaModes::Visible);
    EXPECT_EQ(gala->BlendedMode(), GalaModes::HAlpha);
    EXPECT_NEAR(gala->BlendCoef().value_or(-1), 0.3 - 0.125, 1e-5);
    EXPECT_TRUE(Bars::ReturnToVisible(*gala, 0.125f));
    EXPECT_EQ(gala->GalaMode(), GalaModes::Visible);
    EXPECT_FALSE(gala->BlendedMode());
}

} // namespace
