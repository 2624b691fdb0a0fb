/*
 * Checks the plain mathematics under the transfer curves, without bodies or a mission. The time
 * warp maps real time in 0..T to curve time in 0..T through a slowing, a steady and a quickening
 * phase. The remaining tests cover the positions of the libration points, the blend weight between
 * two trajectories and the cubic through two states.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "astronomy/bodies/ApolloTimeWarp.h"
#include "astronomy/bodies/LibrationPoint.h"
#include "astronomy/bodies/TrajectoryMath.h"
#include "tests/astronomy/Trajectory/TrajectoryTestSupport.h"

using namespace Morvane::Astronomy;
using TrajectoryTest::LogCapture;

// The first case starts at rate 2 and reaches 0.75 after (2 - 0.75) / 6.25 = 0.2 of T; the covered
// time is 0.275 + 0.45 + 0.275 = 1. In the second case the steady phase has no length: the rate
// falls from 1.125 to 0.875 at half time and rises again. Two values of T show that acc scales
// with 1 / T and the phase dates with T.
TEST(ApolloTimeWarpTest, WorkedPhasesOfTheWarp) {
    struct Case {
        double c;
        double middle, accT, t1, t2;
    };
    const Case cases[] = {
        {2.0, 0.75, 6.25, 0.2, 0.8},
        {1.125, 0.875, 0.5, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        for (double T : {1.0, 3.5}) {
            ApolloTimeWarp w;
            ASSERT_TRUE(w.Init(c.c, c.c, T, "test"));
            EXPECT_DOUBLE_EQ(w.C_, c.middle) << c.c;
            EXPECT_NEAR(w.acc, c.accT / T, 1e-12) << c.c;
            EXPECT_NEAR(w.T1, c.t1 * T, 1e-12) << c.c;
            EXPECT_NEAR(w.T2, c.t2 * T, 1e-12) << c.c;
            EXPECT_DOUBLE_EQ(w.Warp(0), 0);
            EXPECT_NEAR(w.Warp(T), T, 1e-12);
        }
    }
}

// The slopes at both ends must equal the two factors, which may differ, and one may be below 1
// (0.9 with 2). Strict growth over 1000 steps means the craft never stops or turns back on its
// curve.
TEST(ApolloTimeWarpTest, WarpedClockRunsAtTheEndFactorsAndIsMonotonic) {
    for (auto [a, b] : {std::pair{2.0, 3.0}, std::pair{1.2, 2.5}, std::pair{4.0, 1.0}, std::pair{0.9, 2.0}}) {
        const double T = 2.0, eps = 1e-7;
        ApolloTimeWarp w;
        ASSERT_TRUE(w.Init(a, b, T, "test")) << a << " " << b;
        EXPECT_NEAR(w.Warp(T), T, 1e-12);
        EXPECT_NEAR(w.Warp(eps) / eps, a, 1e-5);
        EXPECT_NEAR((w.Warp(T) - w.Warp(T - eps)) / eps, b, 1e-5);
        double previous = 0;
        for (int k = 1; k <= 1000; ++k) {
            const double s = w.Warp(T * k / 1000.0);
            EXPECT_GT(s, previous);
            previous = s;
        }
    }
}

// Init reports failure and logs once under the name it is given. The NAN case matters because NaN
// makes ordinary comparisons false, so a check such as "b <= 0" would let it pass. The clock is
// read afterwards for positive T, where it must return t unchanged.
TEST(ApolloTimeWarpTest, FactorsWithoutAWarpKeepThePlainClock) {
    struct Case {
        double a, b, T;
    };
    // 0.75 and 0.75 or 1 and 1: no speed change; 0.5 and 0.5 or 0.8 and 0.9
    // would start the warp before 0;
    // T = 0 or negative divides by zero; non-positive factors make no sense.
    const Case cases[] = {{0.75, 0.75, 1}, {0.5, 0.5, 1}, {0.8, 0.9, 1}, {1, 1, 1},
                          {2, 2, 0},       {2, 2, -1},    {0, 2, 1},     {2, NAN, 1}};
    for (const Case& c : cases) {
        LogCapture log;
        ApolloTimeWarp w;
        EXPECT_FALSE(w.Init(c.a, c.b, c.T, "ApolloTwoPointBodyMath.FinishInit")) << c.a << " " << c.b << " " << c.T;
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.errors[0].rfind("ApolloTwoPointBodyMath.FinishInit: ", 0), 0u);
        if (c.T > 0) {
            for (double t : {0.0, 0.3, 0.9}) EXPECT_DOUBLE_EQ(w.Warp(t), t);
        }
    }
}

// Positions are fractions of the distance between the two bodies, measured from the larger one; L3
// is negative because it lies on the far side. Any index tried outside 1..3 yields 1. For the
// Moon, the leading term (0.0123 / 3)^(1/3) is about 0.16, hence 0.84 and 1.16.
TEST(LibrationPointTest, PosCoefOfTheSunEarthPoints) {
    const double m = LibrationPoint::EarthToSunMassRatio;
    EXPECT_NEAR(LibrationPoint::PosCoef(m, 1), 0.98999636, 5e-9);
    EXPECT_NEAR(LibrationPoint::PosCoef(m, 2), 1.01000364, 5e-9);
    EXPECT_NEAR(LibrationPoint::PosCoef(m, 3), -1.00000125, 5e-9);
    for (int other : {0, 4, 5, -1}) EXPECT_DOUBLE_EQ(LibrationPoint::PosCoef(m, other), 1.0);
    // Earth-Moon L1 and L2 lie about 15 % of the distance from the Moon.
    EXPECT_NEAR(LibrationPoint::PosCoef(0.0123, 1), 0.84, 0.01);
    EXPECT_NEAR(LibrationPoint::PosCoef(0.0123, 2), 1.16, 0.01);
}

// The slope is zero at both ends, so blending adds no jump in velocity where it begins or stops.
TEST(TrajectoryMathTest, BlendWeightRisesSmoothlyFromZeroToOne) {
    EXPECT_NEAR(TrajectoryMath::BlendWeight(0), 0, 1e-15);
    EXPECT_DOUBLE_EQ(TrajectoryMath::BlendWeight(1), 1);
    EXPECT_NEAR(TrajectoryMath::BlendWeight(0.5), 0.5, 1e-15);
    const double eps = 1e-6;
    EXPECT_NEAR(TrajectoryMath::BlendWeight(eps) / eps, 0, 1e-5);
    EXPECT_NEAR((1 - TrajectoryMath::BlendWeight(1 - eps)) / eps, 0, 1e-5);
}

// Cubic evaluates A t^3 + B t^2 + S1 t + X1, so the start state holds by construction and A and B
// must deliver the end. The derivative at T is written out by hand to check the end velocity.
TEST(TrajectoryMathTest, HermiteCubicJoinsBothStates) {
    const Vector3D X1(1, 2, 3), S1(0.5, -1, 2), X2(-4, 0, 7), S2(3, 3, -1);
    const double T = 2.5;
    Vector3D A, B;
    TrajectoryMath::HermiteCoefficients(X1, S1, X2, S2, T, A, B);
    EXPECT_EQ(TrajectoryMath::Cubic(A, B, S1, X1, 0), X1);
    EXPECT_EQ(TrajectoryMath::Cubic(A, B, S1, X1, T), X2);
    const Vector3D v = 3 * A * T * T + 2 * B * T + S1;
    EXPECT_EQ(v, S2);
}
