/*
 * Checks how the Sun's altitude becomes the dome's opacity, and how Apply scales that by the
 * atmosphere switch and the info fade.
 */
#include "app/Objects/Sky/SkyDome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Morvane::Noctilo::SkyDome;

TEST(SkyDome, OpacityRisesFromTenDegreesUnderTheHorizonToSunrise) {
    struct Case {
        double altitude;
        float opacity;
    };
    // The ramp is (altitude + 10) / 10 held to 0..1, so -7.5 gives 0.25; a NaN altitude must give
    // 0.
    const Case cases[] = {{-90, 0},   {-10.5, 0}, {-10, 0}, {-7.5, 0.25f}, {-5, 0.5f},
                          {-1, 0.9f}, {0, 1},     {30, 1},  {NAN, 0}};
    for (const auto& c : cases) EXPECT_NEAR(SkyDome::OpacityBySunAltitude(c.altitude), c.opacity, 1e-6) << c.altitude;
}

TEST(SkyDome, ZoomAlphaIsTheOpacityWhileTheAtmosphereIsOnTimesTheInfoFade) {
    SkyDome dome;
    const Engine::Matrix4x4 m = Engine::Matrix4x4::identity();
    dome.Apply(-5, true, 1.0f, m);
    EXPECT_FLOAT_EQ(dome.zoomAlpha, 0.5f);
    dome.Apply(-5, true, 0.5f, m);
    EXPECT_FLOAT_EQ(dome.zoomAlpha, 0.25f);
    dome.Apply(20, false, 1.0f, m);
    EXPECT_FLOAT_EQ(dome.zoomAlpha, 0.0f);
}

} // namespace
