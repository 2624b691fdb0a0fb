/*
 * Checks the compass arithmetic without a simulated device: an offset that pulls a gyroscope
 * heading toward the compass, the offset a user sets by dragging, and a smoother whose strength
 * depends on the field of view. Attitudes are built from yaw angles in degrees, so expected
 * offsets follow by plain subtraction. Some cases write public fields directly to start from a
 * chosen state. The smoother's test resets the global screen state first.
 */
#include "starspotter/Sensors/Gyrocompass/HeadingCorrection.h"
#include "starspotter/Sensors/Gyrocompass/CalibrationData.h"
#include "starspotter/Sensors/Gyrocompass/RotationStabilization.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/Core/Screen.h"

using namespace Morvane::StarSpotter;
using Q = Morvane::MathLib::QuaternionD;

TEST(HeadingCorrection, FirstStepJumpsThenMovesByTheFilterShare) {
    HeadingCorrection h;
    h.UpdateTargetCorr({40.0f, 0.0f}, Q::EulerDeg(0, 10, 0));
    h.UpdateHeadingCorr(0.02);
    // The target is compass heading minus gyroscope yaw, 40 - 10 = 30, and the first step takes it
    // whole.
    EXPECT_DOUBLE_EQ(h.Output(), 30.0);
    h.startingAwake = 5.0;
    struct Case {
        double target, corr, moved;
    };
    // 350 degrees of difference is -10.
    for (Case c : {Case{100, 0, 0.004 * 100}, {350, 0, 0.004 * -10}, {-170, 170, 0.004 * 20}}) {
        // Both fields are overwritten for each row, so no row depends on where the previous one
        // ended. For the last row -170 - 170 = -340 wraps to 20, and the correction moves up
        // through 180 instead of back across the circle.
        h.headingCorr = c.corr;
        h.targetCorr = c.target;
        h.UpdateHeadingCorr(0.05); // capped at 0.02 s
        EXPECT_NEAR(*h.headingCorr - c.corr, c.moved, 1e-12) << c.target;
    }
    // Three updates at the capped 0.02 s add 0.06 to the 5.0 set above.
    EXPECT_NEAR(h.startingAwake, 5.06, 1e-12);
}

TEST(HeadingCorrection, TargetFollowsQualityRules) {
    HeadingCorrection h;
    h.UpdateTargetCorr({10.0f, 0.0f}, Q::identity());
    h.UpdateTargetCorr({20.0f, 0.0f}, Q::identity());
    EXPECT_DOUBLE_EQ(*h.targetCorr, 20.0); // no good heading yet: keeps following
    h.UpdateTargetCorr({30.0f, 1.0f}, Q::identity());
    h.UpdateTargetCorr({50.0f, 0.0f}, Q::identity());
    EXPECT_DOUBLE_EQ(*h.targetCorr, 30.0); // a good one was seen: quality 0 is ignored
    h.Reset();
    EXPECT_FALSE(h.Ready());
    h.UpdateHeadingCorr(0.02);
    EXPECT_FALSE(h.Ready());
    EXPECT_EQ(h.startingAwake, 0.0);
}

TEST(HeadingCorrection, ReleaseAndAwakeThresholds) {
    HeadingCorrection h;
    h.UpdateTargetCorr({0.0f, 0.0f}, Q::identity());
    int frames = 0;
    while (!h.ReadyToReleaseCompass()) {
        h.UpdateHeadingCorr(0.02);
        ++frames;
    }
    // 1500 steps of 0.02 s come to 30 s and are not yet enough; the next step is.
    EXPECT_EQ(frames, 1501);
    EXPECT_TRUE(h.ReadyAndNotInAwake());
    // The range is half open: 180 itself maps to -180.
    EXPECT_DOUBLE_EQ(HeadingCorrection::to180(180.0), -180.0);
    EXPECT_DOUBLE_EQ(HeadingCorrection::to180(-540.0), -180.0);
    EXPECT_DOUBLE_EQ(HeadingCorrection::to180(350.0), -10.0);
}

TEST(CalibrationData, DragSetsTheShownYawAndEndFixesIt) {
    CalibrationData c;
    EXPECT_EQ(c.HeadingCorr(Q::identity()), 0.0f);
    c.CalibrationOnEnd(Q::identity());
    EXPECT_FALSE(c.HasValue());
    Q shown = Q::EulerDeg(0, 30, 0), raw = Q::EulerDeg(0, 20, 0);
    c.CalibrationOnMove(5.0f, shown, raw);
    EXPECT_TRUE(c.IsCalibrating());
    EXPECT_NEAR(c.HeadingCorr(raw), 15.0f, 1e-5); // shown 35 over raw 20
    EXPECT_NEAR(*c.UserCalibrationDelta(), 5.0f, 1e-5);
    c.CalibrationOnEnd(Q::EulerDeg(0, 25, 0));
    EXPECT_FALSE(c.IsCalibrating());
    // The drag left 35 on show, so ending over a raw yaw of 25 stores 35 - 25 = 10. That offset
    // then holds for other raw yaws, such as 80.
    EXPECT_NEAR(c.HeadingCorr(Q::EulerDeg(0, 80, 0)), 10.0f, 1e-5);
    c.SetHeadingCorr(170.0, 20.0);
    // 170 + 20 = 190 wraps to -170, while the user's part stays 20.
    EXPECT_NEAR(*c.finalHeadingCorr, -170.0, 1e-12);
    EXPECT_NEAR(*c.UserCalibrationDelta(), 20.0f, 1e-4);
}

TEST(RotationStabilization, WeightsByFieldAndPassesThroughWithTheCamera) {
    Engine::Screen::ResetForTests();
    Engine::Screen::SetResolution(1280, 720, false);
    EXPECT_DOUBLE_EQ(RotationStabilization::Coverage(60.0f), 1.0);
    EXPECT_DOUBLE_EQ(RotationStabilization::Coverage(1.0f), 0.0);
    RotationStabilization s;
    Q target = Q::EulerDeg(0, 40, 0);
    EXPECT_EQ(s.Update(true, target, 60.0f).y, target.y);
    ASSERT_TRUE(s.avgRotation);
    // A tiny tremor at a wide field barely moves the output.
    RotationStabilization t;
    t.Update(false, Q::identity(), 60.0f);
    // (Half a degree: below about 0.16 degrees the library's slerp blends
    // linearly without normalising, which inflates the measured deviation.)
    Q small = t.Update(false, Q::EulerDeg(0, 0.5, 0), 60.0f);
    double moved = Q::Angle(small, Q::identity()) / 0.017453292519943295;
    // With these numbers the half degree shrinks to about 0.0024 degrees.
    EXPECT_NEAR(moved, 0.5 * 0.2 * (0.5 - 0.5 * std::cos(0.1 * 3.14159265358979323846)), 1e-6);
    // A big turn is followed at the full rate b = 0.2 once the average has moved.
    for (int i = 0; i < 60; ++i) t.Update(false, target, 60.0f);
    EXPECT_LT(Q::Angle(t.Rotation(), target) / 0.017453292519943295, 0.5);
}
