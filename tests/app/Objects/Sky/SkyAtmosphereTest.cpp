#include "app/Objects/Sky/SkyAtmosphere.h"

#include "platform/Core/Geometry/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Morvane::Noctilo::SkyAtmosphere;

// The matrix from the observer's frame (y up) to the screen for an upright view at an altitude,
// `across` degrees across a 16:9 screen.
Engine::Matrix4x4 View(float altitude, float across = 90.0f) {
    const float a = altitude * std::numbers::pi_v<float> / 180.0f;
    const float aspect = 16.0f / 9.0f;
    const float vertical = 2.0f * std::atan(std::tan(across * std::numbers::pi_v<float> / 360.0f) / aspect) * 180.0f /
                           std::numbers::pi_v<float>;
    const Engine::Matrix4x4 camera = Engine::Matrix4x4::LookAt({0, 0, 0}, {0, std::sin(a), std::cos(a)}, {0, 1, 0});
    return Engine::Matrix4x4::Perspective(vertical, aspect, 0.1f, 2.0f) * Engine::Matrix4x4::Scale({1, 1, -1}) *
           camera.inverse();
}

TEST(SkyAtmosphere, TheGroundIsDrawnOnlyWhileTheViewReachesTheHorizon) {
    // 90 degrees across 16:9 is 58.7 degrees high: the lower edge lies 29.4 degrees below the middle.
    struct Case {
        float altitude, across;
        bool reaches;
    };
    for (const Case c : {Case{38, 90, false}, Case{30, 90, false}, Case{28.5f, 90, true}, Case{0, 90, true},
                         Case{-40, 90, true}, Case{80, 90, false}, Case{10, 20, false}, Case{4, 20, true}}) {
        EXPECT_EQ(SkyAtmosphere::ReachesHorizon(View(c.altitude, c.across)), c.reaches)
            << c.altitude << " degrees up, " << c.across << " across";
    }
    // No view to judge by: drawn as before.
    EXPECT_TRUE(SkyAtmosphere::ReachesHorizon(Engine::Matrix4x4::identity()));
}

} // namespace
