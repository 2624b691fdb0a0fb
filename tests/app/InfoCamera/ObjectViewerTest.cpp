#include "app/InfoCamera/ObjectViewer.h"
#include "math/MathEx.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;
using Morvane::Noctilo::InfoCamera::ObjectViewer;

namespace {

ObjectViewer Portrait() {
    ObjectViewer v;
    v.screenSize = [] { return std::make_pair(1080.0, 1920.0); };
    return v;
}

double AngleOf(const QuaternionD& q) {
    Vector3D axis;
    double angle = 0;
    q.GetAxisAngle(axis, angle);
    return angle;
}

} // namespace

TEST(ObjectViewer, ClampedTanCompressesOvershootSoftly) {
    struct Case {
        double t, expected;
    };
    for (const Case& c :
         {Case{0.1, 0.15625}, Case{1.0, 1.0}, Case{0.25, 0.25}, Case{5.0, 3.75}, Case{1e9, 5.0}, Case{1e-9, 0.125}})
        EXPECT_NEAR(ObjectViewer::ClampedTan(c.t, 0.25, 2.5), c.expected, 1e-6) << c.t;
    EXPECT_EQ(ObjectViewer::ClampedTan(-3, -1, 0), -3); // a bound at or below zero leaves it alone
}

TEST(ObjectViewer, MaxGoodTanKeepsTheFieldWithinTwiceTheWidest) {
    EXPECT_NEAR(ObjectViewer::MaxGoodTan(100, 45), 2 / std::tan(22.5 * std::numbers::pi / 180), 1e-12);
    EXPECT_EQ(ObjectViewer::MaxGoodTan(0.5, 45), 1.0);
    EXPECT_EQ(ObjectViewer::MaxGoodTan(1.5, 45), 1.5);
}

TEST(ObjectViewer, AReleasedSpinKeepsItsShareEveryFrame) {
    for (double speedDecrease : {0.95, 0.9}) {
        ObjectViewer v = Portrait();
        v.speedDecrease = speedDecrease;
        // Start a spin with a one-finger twist frame, then let go.
        v.OnBegin(540, 960);
        v.OnMove(600, 960, 30, 0);
        v.Update(0.02);
        v.OnEnd();
        const double before = AngleOf(v.DeltaRotation());
        ASSERT_GT(before, 0.01);
        v.Update(0.02);
        const double expected = 0.8 * (1 + speedDecrease * 0.2);
        EXPECT_NEAR(AngleOf(v.DeltaRotation()) / before, expected, 1e-9) << speedDecrease;
    }
}

TEST(ObjectViewer, WheelAndPinchOvershootSpringBack) {
    ObjectViewer v = Portrait();
    for (int i = 0; i < 5; ++i) v.OnWheel(1); // 1/32 of the zoom, far below the limit
    EXPECT_NEAR(v.TargetTan(), 1.0 / 32, 1e-12);
    v.OnBegin(540, 960); // a finger holds the overshoot
    for (int i = 0; i < 100; ++i) v.Update(0.02);
    EXPECT_GE(v.UserTan(), v.MinUserTan / 2);
    EXPECT_LT(v.UserTan(), v.MinUserTan);
    v.OnEnd();
    for (int i = 0; i < 200; ++i) v.Update(0.02);
    EXPECT_NEAR(v.UserTan(), v.MinUserTan, 1e-6);
    // Spreading two fingers to twice their angle halves the target.
    ObjectViewer p = Portrait();
    p.OnMove2({Vector3D(340, 960, 0), Vector3D(740, 960, 0)}, {Vector3D(-100, 0, 0), Vector3D(100, 0, 0)});
    EXPECT_NEAR(p.TargetTan(), 0.5, 0.02);
}

TEST(ObjectViewer, AnimatedZoomWidensTheLimitsAndResetCompletesAtOnce) {
    ObjectViewer v = Portrait();
    int done = 0;
    v.AnimatedZoom(0.05, 0.5f, [&] { ++done; });
    EXPECT_EQ(v.MinUserTan, 0.05);
    for (int i = 0; i < 40; ++i) v.Update(0.02);
    EXPECT_NEAR(v.UserTan(), 0.05, 1e-9);
    EXPECT_EQ(done, 1);
    ObjectViewer still = Portrait();
    int reset = 0;
    still.AnimatedReset(true, [&] { ++reset; });
    EXPECT_EQ(reset, 1); // nothing to change: the completion runs immediately
}

TEST(ObjectViewer, CalcTimeOfAHalfTurnAndAWholeZoom) {
    ObjectViewer v = Portrait();
    EXPECT_NEAR(v.CalcTime(QuaternionD::AngleAxis(std::numbers::pi, Vector3D::up())), 1.0, 1e-9);
    EXPECT_EQ(v.CalcTime(QuaternionD::identity()), 0.0);
    EXPECT_EQ(v.CalcTime(1.0), 0.0);
    v.UserTan(v.MinUserTan);
    EXPECT_NEAR(v.CalcTime(v.MaxUserTan), 1.0, 1e-9);
}

TEST(ObjectViewer, ATouchBesideTheObjectLandsOnItsRim) {
    ObjectViewer v = Portrait();
    Vector3D hit;
    EXPECT_TRUE(v.HitTestOnSphere(Vector3D(540, 960, 0), hit, 1));
    EXPECT_NEAR(hit.z, v.CameraDistance - v.ColliderRadius, 1e-9);
    EXPECT_FALSE(v.HitTestOnSphere(Vector3D(1060, 960, 0), hit, 1));
    // A drag beside the ball still turns it, about the vertical for a sideways drag.
    v.OnBegin(1060, 960);
    v.OnMove(1070, 960, 10, 0);
    v.Update(0.02);
    Vector3D axis;
    double angle = 0;
    v.userRotation.GetAxisAngle(axis, angle);
    EXPECT_GT(angle, 0);
    EXPECT_NEAR(std::fabs(axis.y), 1.0, 1e-6);
}

// A globe with its north up: dragging up or down lifts the view until 88.2 degrees
// on one side and the lowest camera lift on the other.
TEST(ObjectViewer, AxisModeLiftStopsAtItsLimits) {
    std::vector<double> extremes;
    for (double dy : {25.0, -25.0}) {
        ObjectViewer v = Portrait();
        v.Axis = Vector3D::up();
        v.MinCameraLift = 3 * std::numbers::pi / 180;
        v.OnBegin(540, 1010);
        for (int i = 0; i < 600; ++i) {
            v.OnMove(540, 1010, 0, dy);
            v.Update(0.02);
        }
        v.OnEnd();
        for (int i = 0; i < 300; ++i) v.Update(0.02);
        const QuaternionD horizon = QuaternionD::LookRotation(Vector3D(0, 0, -1), Vector3D::up());
        extremes.push_back(Morvane::MathLib::MathEx::RotationLiftOverHorizont(v.Rotation(), horizon));
    }
    std::sort(extremes.begin(), extremes.end());
    EXPECT_NEAR(extremes[0], -1.5393804, 1e-3);
    EXPECT_NEAR(extremes[1], 3 * std::numbers::pi / 180, 1e-3);
}

// Over the axis's pole a sideways drag turns the globe hardly at all, while
// at its equator it turns it fully.
TEST(ObjectViewer, AxisModeTurnsFadeNearThePoles) {
    auto turnAfterDrag = [](double lookDown) {
        ObjectViewer v = Portrait();
        v.Axis = Vector3D::up();
        v.baseRotation = QuaternionD::XRotation(lookDown);
        v.OnBegin(540, 960);
        v.OnMove(560, 960, 20, 0);
        v.Update(0.02);
        const Vector3D side = v.Rotation() * Vector3D::right();
        return std::fabs(std::atan2(side.z, side.x)); // the turn about the axis alone
    };
    const double equator = turnAfterDrag(0);
    EXPECT_GT(equator, 1e-3);
    EXPECT_LT(turnAfterDrag(89.5 * std::numbers::pi / 180), equator * 0.05);
}

// A drag far in a corner misses the ball even at the fallback scale and turns nothing.
TEST(ObjectViewer, ADragThatMissesAtEveryScaleDoesNotTurn) {
    ObjectViewer v = Portrait();
    Vector3D h1(1, 2, 3), h2(4, 5, 6);
    EXPECT_FALSE(v.ScreenMoveToSphere(Vector3D(5, 0, 0), Vector3D(5, 0, 0), h1, h2));
    EXPECT_EQ(h1.y, 2); // the outputs keep their values
    v.OnBegin(0, 0);
    v.OnMove(5, 0, 5, 0);
    v.Update(0.02);
    EXPECT_EQ(QuaternionD::Dot(v.userRotation, QuaternionD::identity()), 1.0);
}
