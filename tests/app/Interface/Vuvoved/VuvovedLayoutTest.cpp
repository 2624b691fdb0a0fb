/*
 * Pins the places and sizes the layout calculation gives for known screens, without building an
 * interface tree. Each test fills an input through one helper, runs the static calculation and
 * compares the result with literal figures. Block, arrow and bar sizes stay fixed, so results
 * differ only through the screen's size, orientation, pixel scale or Venus width.
 */
#include "app/Interface/Vuvoved/VuvovedLayout.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using Morvane::Noctilo::Vuvoved::VuvovedLayout;

// The default pixel scale of 1 makes a point one pixel, so rounded places come out as whole
// numbers.
VuvovedLayout::Input Screen(float w, float h, bool portrait, float pixelScale = 1) {
    VuvovedLayout::Input in;
    in.width = w, in.height = h, in.barHeight = 44, in.portrait = portrait;
    in.venusInitialWidth = 40;
    in.block = {90, 76};
    in.sunBlock = {90, 96};
    in.portraitArrow = {300, 100};
    in.landscapeArrow = {100, 300};
    in.pixelScale = pixelScale;
    return in;
}

void ExpectAt(Vector2 actual, float x, float y, const char* what) {
    // A failure is reported at this line and not at the caller's, so the label is what tells which
    // place was wrong.
    EXPECT_FLOAT_EQ(actual.x, x) << what;
    EXPECT_FLOAT_EQ(actual.y, y) << what;
}

// 360 x 600 points: d 72, planet pictures 60 (three half Venus widths), margin 20, row pitch 67.33.
TEST(VuvovedLayout, Portrait) {
    const auto L = VuvovedLayout::Compute(Screen(360, 600, true));
    EXPECT_FLOAT_EQ(L.sunSide, 234);
    EXPECT_FLOAT_EQ(L.planetSide, 60);
    // The picture's side over Venus's initial width: 60 / 40.
    EXPECT_FLOAT_EQ(L.ringsScale, 1.5f);
    ExpectAt(L.sprite[VuvovedLayout::Venus], 20, 171, "Venus picture");
    // The block starts 5 points right of the picture: 20 + 60 + 5. Its top, 20 + 76 + 67.33,
    // rounds to 163, and the picture sits 8 lower, half of 76 - 60.
    ExpectAt(L.info[VuvovedLayout::Venus], 85, 163, "Venus block");
    ExpectAt(L.sprite[VuvovedLayout::Jupiter], 20, 28, "Jupiter picture");
    ExpectAt(L.info[VuvovedLayout::Jupiter], 85, 20, "Jupiter block");
    ExpectAt(L.info[VuvovedLayout::Mars], 250, 163, "Mars block");
    ExpectAt(L.sprite[VuvovedLayout::Mars], 185, 171, "Mars picture");
    ExpectAt(L.info[VuvovedLayout::Saturn], 250, 20, "Saturn block");
    ExpectAt(L.sprite[VuvovedLayout::Saturn], 185, 28, "Saturn picture");
    ExpectAt(L.sunInfo, 250, 450, "Sun block");
    ExpectAt(L.moonInfo, 250, 307, "Moon block");
    ExpectAt(L.arrowSize, 288, 96, "arrow size");
    ExpectAt(L.arrowPosition, 0, 268, "arrow");
    EXPECT_NEAR(L.moonOffset, 306.8667f, 1e-3f);
    EXPECT_FLOAT_EQ(L.moonCoef, 360);
}

// The shorter side is again 360, so the Sun and planets keep their portrait sizes. Pictures are
// now centred across their blocks: 343 + (90 - 60) / 2 = 358.
TEST(VuvovedLayout, Landscape) {
    const auto L = VuvovedLayout::Compute(Screen(640, 360, false));
    EXPECT_FLOAT_EQ(L.sunSide, 234);
    EXPECT_FLOAT_EQ(L.planetSide, 60);
    ExpectAt(L.sprite[VuvovedLayout::Venus], 358, 256, "Venus picture");
    ExpectAt(L.info[VuvovedLayout::Venus], 343, 180, "Venus block");
    ExpectAt(L.sprite[VuvovedLayout::Mars], 493, 256, "Mars picture");
    ExpectAt(L.info[VuvovedLayout::Mars], 478, 180, "Mars block");
    ExpectAt(L.sprite[VuvovedLayout::Jupiter], 358, 98, "Jupiter picture");
    ExpectAt(L.info[VuvovedLayout::Jupiter], 343, 36, "Jupiter block");
    ExpectAt(L.sprite[VuvovedLayout::Saturn], 493, 98, "Saturn picture");
    ExpectAt(L.info[VuvovedLayout::Saturn], 478, 36, "Saturn block");
    ExpectAt(L.sunInfo, 72, 36, "Sun block");
    ExpectAt(L.moonInfo, 207, 36, "Moon block");
    ExpectAt(L.arrowSize, 96, 288, "arrow size");
    ExpectAt(L.arrowPosition, 214, 72, "arrow");
    EXPECT_NEAR(L.moonOffset, 290.1333f, 1e-3f);
    EXPECT_FLOAT_EQ(L.moonCoef, 360);
}

TEST(VuvovedLayout, WholePixelsAndAtLeastOneHalfVenus) {
    // At two pixels a point the Venus picture's 171.33 becomes 171.5.
    const auto L = VuvovedLayout::Compute(Screen(360, 600, true, 2));
    ExpectAt(L.sprite[VuvovedLayout::Venus], 20, 171.5f, "Venus picture");
    // A screen too small for two Venus widths keeps one half width.
    auto in = Screen(100, 160, true);
    // Half of 80 is 40, and 40 / 80 gives the rings scale of 0.5.
    in.venusInitialWidth = 80;
    EXPECT_FLOAT_EQ(VuvovedLayout::Compute(in).planetSide, 40);
    EXPECT_FLOAT_EQ(VuvovedLayout::Compute(in).ringsScale, 0.5f);
}

} // namespace
