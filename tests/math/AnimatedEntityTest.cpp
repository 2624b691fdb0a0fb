/*
 * Pins down the timing contract shared by the animated value types: StartAnimation takes target,
 * start, curve and duration in that order, and Update advances by a time step and returns the new
 * value. AnimatedFloat stands in for the common behaviour of finishing, stopping, restarting and
 * curve shaping, while the last test checks interpolation for the vector and quaternion types. The
 * main rule is that a timed animation reaches its target in one Update and reports OnFinish in the
 * next.
 */
#include "math/AnimatedDouble.h"
#include "math/AnimatedFloat.h"
#include "math/AnimatedQuaternion.h"
#include "math/AnimatedQuaternionD.h"
#include "math/AnimatedVector2.h"
#include "math/AnimatedVector3.h"
#include "math/AnimatedVector3D.h"
#include "math/AnimatedVector4.h"
#include "math/AnimatedVector4D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Morvane::MathLib;

TEST(AnimatedEntity, ZeroDurationFinishesInsideTheStart) {
    AnimatedFloat a;
    int finished = 0;
    // Runs inside StartAnimation, so the state must already be final by then: not processing, and
    // Current at the target.
    a.OnFinish = [&] {
        ++finished;
        EXPECT_FALSE(a.Processing());
        EXPECT_EQ(a.Current(), 5.0f);
    };
    a.StartAnimation(5, 1, Curve::Linear, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(a.Current(), 5.0f);
    EXPECT_EQ(a.Progress(), 1.0f);
    EXPECT_EQ(a.Update(0.1f), 5.0f);
    EXPECT_EQ(finished, 1);
}

TEST(AnimatedEntity, EndIsReportedOneUpdateLate) {
    AnimatedFloat a;
    int finished = 0;
    a.OnFinish = [&] { ++finished; };
    a.StartAnimation(10, 0, Curve::Linear, 1);
    EXPECT_EQ(a.Progress(), 0.0f);
    std::vector<float> values;
    // Four steps of 0.25 s fill the 1 s duration exactly. The fourth returns 10 but leaves the
    // animation processing, and the callback waits for a fifth call.
    for (int i = 0; i < 4; ++i) values.push_back(a.Update(0.25f));
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_TRUE(a.Processing());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(a.Progress(), 1.0f);
    EXPECT_EQ(a.Update(0.25f), 10.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(a.Processing());
    EXPECT_EQ(a.Update(0.25f), 10.0f);
    EXPECT_EQ(finished, 1);
}

TEST(AnimatedEntity, LongStepReturnsTheTargetExactly) {
    AnimatedDouble a;
    a.StartAnimation(0.1, 0.7, Curve::NonLinear, 0.3f);
    EXPECT_EQ(a.Update(0.05f) < 0.7, true);
    // Compared without tolerance: past the end the target itself must come back, not 0.7 + (0.1 -
    // 0.7), which could differ by rounding.
    EXPECT_EQ(a.Update(5.0f), 0.1);
}

TEST(AnimatedEntity, FinishCallbackCanRestartWithTheSameDelta) {
    AnimatedFloat a;
    int restarts = 0;
    // The counter limits the restart to the first finish; otherwise each later end would start the
    // animation again.
    a.OnFinish = [&] {
        if (restarts++ == 0) a.StartAnimation(20, 10, Curve::Linear, 1);
    };
    a.StartAnimation(10, 0, Curve::Linear, 0.5f);
    EXPECT_EQ(a.Update(0.5f), 10.0f);
    // Reports the end, starts 10 -> 20, and advances it by this update's 0.25 s.
    EXPECT_EQ(a.Update(0.25f), 12.5f);
    EXPECT_TRUE(a.Processing());
}

TEST(AnimatedEntity, NewAndIdleInstances) {
    AnimatedVector3D v;
    // An instance that was never started returns zero and stays idle when updated.
    Vector3D z = v.Update(1);
    EXPECT_EQ(z.sqrMagnitude(), 0.0);
    EXPECT_FALSE(v.Processing());
    v.StartAnimation({1, 2, 3}, {0, 0, 0}, Curve::Linear, 0);
    EXPECT_EQ(v.Update(1).z, 3.0);
}

TEST(AnimatedEntity, StopAnimation) {
    AnimatedFloat a;
    int finished = 0;
    a.OnFinish = [&] { ++finished; };
    // Stopping an idle instance must not call OnFinish.
    a.StopAnimation();
    EXPECT_EQ(finished, 0);
    a.StartAnimation(1, 0, Curve::Linear, 1);
    a.Update(0.5f);
    a.StopAnimation();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(a.Processing());
    EXPECT_EQ(a.Current(), 0.5f);
    // Stopping reports the finish and clears Processing, yet the value still moves with later
    // updates: 0.5 + 0.25 = 0.75, then 1. Reaching the target this way does not report again.
    EXPECT_EQ(a.Update(0.25f), 0.75f);
    EXPECT_EQ(a.Update(1.0f), 1.0f);
    EXPECT_EQ(a.Update(1.0f), 1.0f);
    EXPECT_EQ(finished, 1);
}

TEST(AnimatedEntity, NegativeOrNaNDurationSnapsOnFirstUpdate) {
    // Unlike a zero duration, these do not finish inside StartAnimation. The first update jumps to
    // the target and the second reports the end.
    for (float duration : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        AnimatedFloat a;
        int finished = 0;
        a.OnFinish = [&] { ++finished; };
        a.StartAnimation(3, 1, Curve::Linear, duration);
        EXPECT_TRUE(a.Processing());
        EXPECT_EQ(a.Update(0.01f), 3.0f);
        EXPECT_TRUE(a.Processing());
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(a.Update(0.01f), 3.0f);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(a.Processing());
    }
}

TEST(AnimatedEntity, CurveValues) {
    using A = AnimatedFloat;
    // Expected values follow from the curve formulas: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and
    // at 0.75 it mirrors to 1 - 0.125 = 0.875. The value 42 names no curve and must behave as
    // linear.
    struct Case {
        Curve c;
        float t, v;
    } cases[] = {
        {Curve::NonLinear, 0, 0},
        {Curve::NonLinear, 1, 1},
        {Curve::NonLinear, 0.5f, 0.5f},
        {Curve::Linear, 0.3f, 0.3f},
        {Curve::InOutQuad, 0.25f, 0.125f},
        {Curve::InOutQuad, 0.5f, 0.5f},
        {Curve::InOutQuad, 0.75f, 0.875f},
        {Curve::InOutCubic, 0.25f, 0.0625f},
        {Curve::InOutCubic, 0.5f, 0.5f},
        {Curve::InOutCubic, 0.75f, 0.9375f},
        {Curve::InQuad, 0.5f, 0.25f},
        {Curve::OutQuad, 0.5f, 0.75f},
        {Curve::InCubic, 0.5f, 0.125f},
        {Curve::OutCubic, 0.5f, 0.875f},
        {static_cast<Curve>(42), 0.3f, 0.3f},
    };
    for (const auto& c : cases) EXPECT_NEAR(A::ProgressCurveValue(c.t, c.c), c.v, 1e-6f) << static_cast<int>(c.c);
    for (int k = 0; k <= 7; ++k) {
        for (int i = 0; i <= 20; ++i) {
            float v = A::ProgressCurveValue(i / 20.0f, static_cast<Curve>(k));
            EXPECT_GE(v, -1e-6f);
            EXPECT_LE(v, 1.0f + 1e-6f);
        }
        EXPECT_NEAR(A::ProgressCurveValue(1, static_cast<Curve>(k)), 1.0f, 1e-6f);
    }
}

TEST(AnimatedEntity, PartsAndProgressBookkeeping) {
    AnimatedFloat a;
    a.StartAnimation(1, 0, Curve::InQuad, 2);
    // Five steps of 0.3 s reach 1.5 s of 2 s, so the end is never hit. After the first,
    // PartElapsed is 0.15 and the InQuad progress 0.15^2 = 0.0225.
    for (int i = 0; i < 5; ++i) {
        a.Update(0.3f);
        EXPECT_FLOAT_EQ(a.PartElapsed() + a.PartLeft(), 1.0f);
        EXPECT_FLOAT_EQ(a.Progress(), a.PartElapsed() * a.PartElapsed());
    }
}

TEST(AnimatedEntity, TypedInterpolations) {
    AnimatedQuaternionD q;
    QuaternionD from = QuaternionD::identity(), to = QuaternionD::YRotation(1.0);
    q.StartAnimation(to, from, Curve::Linear, 1);
    QuaternionD mid = q.Update(0.5f);
    EXPECT_NEAR(QuaternionD::Angle(mid, QuaternionD::YRotation(0.5)), 0.0, 1e-6);
    AnimatedQuaternion fq;
    // Fresh, it holds a usable rotation, not the all-zero quaternion.
    EXPECT_EQ(fq.Current(), Engine::Quaternion::identity());
    fq.StartAnimation(Engine::Quaternion::Euler(0, 90, 0), Engine::Quaternion::identity(), Curve::Linear, 1);
    EXPECT_NEAR(fq.Update(0.5f).eulerAngles().y, 45.0f, 1e-3f);
    AnimatedVector4D v4;
    v4.StartAnimation({4, 4, 4, 4}, {0, 0, 0, 0}, Curve::Linear, 1);
    EXPECT_EQ(v4.Update(0.25f).w, 1.0);
    AnimatedVector2 v2;
    v2.StartAnimation({2, 4}, {0, 0}, Curve::Linear, 1);
    EXPECT_FLOAT_EQ(v2.Update(0.5f).y, 2.0f);
    AnimatedVector3 v3;
    v3.StartAnimation({2, 4, 6}, {0, 0, 0}, Curve::Linear, 1);
    EXPECT_FLOAT_EQ(v3.Update(0.5f).z, 3.0f);
    AnimatedVector4 f4;
    f4.StartAnimation({2, 4, 6, 8}, {0, 0, 0, 0}, Curve::Linear, 1);
    EXPECT_FLOAT_EQ(f4.Update(0.5f).w, 4.0f);
}
