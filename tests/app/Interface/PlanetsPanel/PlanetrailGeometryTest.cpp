// The planetrail bar's button places, the Earth's shadow at the Moon's distance,
// the overlay depths and the sprites' light vector.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Interface/PlanetsPanel/PlanetrailControl.h"
#include "app/Objects/Solar/PlanetSprites/SolarSprites.h"

namespace {

using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;
using Morvane::Noctilo::PlanetsPanel::DefaultSolarSprite;
using Morvane::Noctilo::PlanetsPanel::MoonSolarSprite;
using Morvane::Noctilo::PlanetsPanel::PlanetrailControl;
using Morvane::Noctilo::PlanetsPanel::SunShadedSolarSprite;

TEST(PlanetrailGeometry, FiveButtonsSpreadAndFourCentredBetweenThem) {
    const float bar = 360, b = 44, s = 16;
    // The second row fills the bar from one side space to the other.
    EXPECT_FLOAT_EQ(PlanetrailControl::ButtonLeft(4, bar, b, s), s);
    EXPECT_FLOAT_EQ(PlanetrailControl::ButtonLeft(8, bar, b, s) + b, bar - s);
    for (int i = 0; i < 4; ++i) {
        // Each first-row button stands midway between two second-row buttons.
        const float mid =
            (PlanetrailControl::ButtonLeft(4 + i, bar, b, s) + PlanetrailControl::ButtonLeft(5 + i, bar, b, s)) / 2;
        EXPECT_FLOAT_EQ(PlanetrailControl::ButtonLeft(i, bar, b, s), mid) << i;
    }
}

// Landscape: bar at most 420 wide, a close button of 200 with borders of 12, buttons of 44, side spaces of 16.
TEST(PlanetrailGeometry, InLandscapeTheCloseButtonStandsBesideTheBarWhereTheScreenAllows) {
    struct Case {
        float width, left, bar;
        bool beside;
    };
    const Case cases[] = {
        {1280, 430, 420, true}, // room beside the centred bar
        {868, 224, 420, true},  // just room: (868 - 420) / 2 = 224 = 200 + 2 x 12
        {640, 12, 404, true},   // a phone: the bar moves left and narrows to 640 - 224 - 12
        {488, 12, 252, true},   // narrowed to its five buttons and two side spaces exactly
        {480, 30, 420, false},  // narrower still: centred, the button above it
    };
    for (const auto& c : cases) {
        const auto place = PlanetrailControl::LandscapeBar(c.width, 420, 200, 12, 44, 16);
        EXPECT_FLOAT_EQ(place.left, c.left) << c.width;
        EXPECT_FLOAT_EQ(place.width, c.bar) << c.width;
        EXPECT_EQ(place.closeBeside, c.beside) << c.width;
        if (place.closeBeside) {
            // The button's left edge, one border left of its own right border, clears the bar by a border.
            EXPECT_LE(place.left + place.width + 12, c.width - 12 - 200) << c.width;
        }
    }
}

TEST(PlanetrailGeometry, TheEarthsShadowAtTheMoonsMeanDistance) {
    // 1 au and 384,400 km in Earth radii of 6371 km: about 8,180 km and 4,600 km across the shadow's radius.
    const double a = 149597870.7 / 6371, e = 384400.0 / 6371;
    EXPECT_NEAR(MoonSolarSprite::PenumbraRadius(a, e) * 6371, 8183, 5);
    EXPECT_NEAR(MoonSolarSprite::UmbraRadius(a, e) * 6371, 4606, 5);
    // Nearer the Earth the umbra widens and the penumbra narrows.
    EXPECT_GT(MoonSolarSprite::UmbraRadius(a, 0.9 * e), MoonSolarSprite::UmbraRadius(a, e));
    EXPECT_LT(MoonSolarSprite::PenumbraRadius(a, 0.9 * e), MoonSolarSprite::PenumbraRadius(a, e));
    EXPECT_EQ(MoonSolarSprite::PenumbraRadius(0, e), 0.0f);
}

TEST(PlanetrailGeometry, FartherBodiesLieDeeperInsideTheOverlaysRange) {
    // The Moon, the Sun, Jupiter at its farthest, Neptune at its farthest, in Earth radii.
    const double distances[] = {56, 23500, 148000, 730000};
    float previous = 0;
    for (double d : distances) {
        const float z = DefaultSolarSprite::Depth(d);
        EXPECT_GT(z, previous) << d;
        EXPECT_LT(z, 90.0f) << "beyond the overlay camera's far plane at " << d;
        previous = z;
    }
}

TEST(PlanetrailGeometry, TheLightVectorFollowsTheSunAndTheSpritesTurn) {
    const QuaternionD frame = SunShadedSolarSprite::ViewFrame(Vector3D(0, 0, 1), Vector3D(0, 0, 1), Vector3D(0, 1, 0));
    const Vector3D body(0, 0, 10);
    struct Case {
        Vector3D sun;
        float x, y, z;
    };
    // Sun behind the viewer: a full disc; beyond the body: a new one; to the right: lit from the right.
    const Case cases[] = {
        {{0, 0, -100}, 0, 0, 1}, {{0, 0, 1000}, 0, 0, -1}, {{100, 0, 10}, 1, 0, 0}, {{0, 50, 10}, 0, 1, 0}};
    for (const Case& c : cases) {
        const auto l = SunShadedSolarSprite::LightVector(body, c.sun, frame, 0);
        EXPECT_NEAR(l.x, c.x, 1e-6);
        EXPECT_NEAR(l.y, c.y, 1e-6);
        EXPECT_NEAR(l.z, c.z, 1e-6);
    }
    // Turned half a circle, the sprite sees the light from its other side.
    const auto turned = SunShadedSolarSprite::LightVector(body, Vector3D(100, 0, 10), frame, 180);
    EXPECT_NEAR(turned.x, -1, 1e-6);
    EXPECT_NEAR(turned.z, 0, 1e-6);
}

} // namespace
