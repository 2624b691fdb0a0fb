/*
 * Checks camera projection math against a fixed screen size, a signed random value against the
 * engine's own generator, and a damping step that reads its time from the current frame. All three
 * depend on global engine state, so each test sets the screen size, seed or frame time before
 * calling the helper.
 */
#include "common/EngineLib/EngineMathEx.h"

#include "platform/Core/Random.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"

#include "../../math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Morvane;
using namespace Morvane::MathLib;

namespace {
// Screen size is engine state: each test that reads it sets it.
class ScreenTest : public ::testing::Test {
protected:
    // Twice as wide as high, so a mix-up of the horizontal and vertical scale shows in the
    // results.
    void SetUp() override { Engine::Screen::SetSize(1600, 800); }
    void TearDown() override { Engine::Screen::ResetForTests(); }
};
} // namespace

TEST_F(ScreenTest, ProjectionCases) {
    QuaternionD id = QuaternionD::identity();
    ExpectNear(EngineMathEx::WorldToScreenPoint({0, 0, 1}, id, 0.5), {800, 400, 1}, 1e-12);
    // The last argument works as the tangent of half the vertical view angle: y = 0.25 / 0.5 * 400
    // = 200, and x = 0.5 / (0.5 * 2) * 800 = 400.
    ExpectNear(EngineMathEx::WorldToScreenCenteredPoint({0.5, 0.25, 1}, id, 0.5), {400, 200, 1}, 1e-12);
    ExpectNear(EngineMathEx::WorldToViewportPoint({0, 0.5, 1}, id, 0.5), {0.5, 1, 1}, 1e-12);
    // A point behind the camera is not projected; the result is exactly (0, 0, -1), hence the zero
    // tolerance.
    ExpectNear(EngineMathEx::WorldToScreenPoint({0, 0, -1}, id, 0.5), {0, 0, -1}, 0);
    // Takes centred coordinates: -1 in the middle, 0 on the border, and the largest float for a
    // point behind the camera.
    EXPECT_EQ(EngineMathEx::DistanceFromScreenBorders({0, 0, 1}), -1.0);
    EXPECT_EQ(EngineMathEx::DistanceFromScreenBorders({800, 0, 1}), 0.0);
    EXPECT_EQ(EngineMathEx::DistanceFromScreenBorders({0, 0, -1}), 3.4028234663852886e38);
    EXPECT_TRUE(EngineMathEx::CheckIsOnScreen(Engine::Vector3(799, 399, 0)));
    // The half height is 400, and a point exactly on that edge already counts as outside.
    EXPECT_FALSE(EngineMathEx::CheckIsOnScreen(Engine::Vector3(0, 400, 0)));
    // Each screen form inverts its projection along the view ray.
    QuaternionD q = QuaternionD::EulerDeg(20, -35, 5);
    Vector3D dir = q * Vector3D(0.1, -0.2, 1).normalized();
    // Both sides are normalised, so only the direction is compared, not the distance along the
    // ray.
    auto sameRay = [&](const Vector3D& w) { ExpectNear(w.normalized(), dir, 1e-12); };
    sameRay(EngineMathEx::ScreenToWorldPoint(EngineMathEx::WorldToScreenPoint(dir, q, 0.7), q, 0.7));
    sameRay(EngineMathEx::ScreenCenteredToWorldPoint(EngineMathEx::WorldToScreenCenteredPoint(dir, q, 0.7), q, 0.7));
    sameRay(EngineMathEx::ViewportToWorldPoint(EngineMathEx::WorldToViewportPoint(dir, q, 0.7), q, 0.7));
}

TEST(EngineMathEx, SRandomValueFollowsTheEngineGenerator) {
    Engine::Random::State saved = Engine::Random::state();
    Engine::Random::InitState(42);
    float first = EngineMathEx::SRandomValue();
    // Seeding again replays the same draw, which shows that the helper takes one engine value and
    // maps 0..1 to -1..1.
    Engine::Random::InitState(42);
    EXPECT_EQ(2.0f * Engine::Random::value() - 1.0f, first);
    for (int i = 0; i < 1000; ++i) {
        float v = EngineMathEx::SRandomValue();
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
    }
    Engine::Random::state(saved);
}

TEST(EngineMathEx, SmoothDampApproachesAndSnaps) {
    Engine::HeadlessPlayer player;
    // SmoothDamp takes no time step as an argument; this frame gives it 0.02 s.
    player.Step(0.02);
    for (float start : {10.0f, -10.0f}) {
        float v = start, speed = 0;
        EXPECT_FALSE(EngineMathEx::SmoothDamp(v, 0, speed, 0.5f));
        EXPECT_LT(std::fabs(v), std::fabs(start));
        EXPECT_GT(std::fabs(v), 0.0f);
        // The cap keeps the loop finite if the value never settles.
        int steps = 0;
        while (!EngineMathEx::SmoothDamp(v, 0, speed, 0.5f) && steps < 10000) ++steps;
        EXPECT_EQ(v, 0.0f);
        EXPECT_EQ(speed, 0.0f);
        EXPECT_LT(steps, 10000);
    }
    // Half a unit from 100 the value snaps to the target despite its speed, yet this call still
    // returns false.
    float near = 100.5f, speed = 3;
    EXPECT_FALSE(EngineMathEx::SmoothDamp(near, 100, speed, 1));
    EXPECT_EQ(near, 100.0f);
}
