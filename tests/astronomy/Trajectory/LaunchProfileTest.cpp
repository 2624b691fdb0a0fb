/*
 * Checks the formulas that shape a launch: the total angle to fly, the height over time and the
 * angle over time. GetAngle picks a whole number of turns to add to the angle between two
 * directions, and Height and Angle then run from the start to time t, meet the given end value and
 * end speed there, and go on linearly. The tests look at the values and slopes at those joints,
 * because a mismatch would show as a jump or kink at the hand-over.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "astronomy/bodies/LaunchProfile.h"

using namespace Morvane::Astronomy;

namespace {
constexpr double kPi = std::numbers::pi;
}

TEST(LaunchProfileTest, ConstantsOfTheParkingOrbit) {
    EXPECT_DOUBLE_EQ(LaunchProfile::RAS, 2 * kPi / LaunchProfile::RP);
    EXPECT_DOUBLE_EQ(LaunchProfile::RH, 1.03);
    EXPECT_DOUBLE_EQ(LaunchProfile::LT, 0.007);
}

TEST(LaunchProfileTest, GetAngleAddsTheTurnsClosestToTheFlownAngle) {
    const Vector3D x(1, 0, 0), z(0, 0, 1), up(0, 1, 0);
    // x to z about -y is a positive quarter turn (cross(x, z) = (0, -1, 0)).
    struct Case {
        Vector3D axis;
        // The angle flown at constant speed, dx * t; the call below passes it as dx with t = 1.
        double dxt;
        double expected;
    };
    // The turn count is the flown angle less the base angle, divided by a full turn and rounded.
    // With 3.0 extra it is 1 + 3.0 / 6.283 = 1.48, so one turn; with 3.2 it is 1.51, so two.
    const Case cases[] = {
        {-up, 0, kPi / 2},
        {-up, 2 * kPi + kPi / 2, 2 * kPi + kPi / 2},
        {-up, 2 * kPi + kPi / 2 + 3.0, 2 * kPi + kPi / 2}, // rounds to the nearer turn count
        {-up, 2 * kPi + kPi / 2 + 3.2, 4 * kPi + kPi / 2},
        {-up, 1.0, kPi / 2},        // never fewer than no turns
        {up, 0, 2 * kPi - kPi / 2}, // measured against the axis
        {up, 4 * kPi, 4 * kPi - kPi / 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LaunchProfile::GetAngle(x, z, c.axis, c.dxt, 1.0), c.expected, 1e-12) << c.dxt;
    // dx and t enter only as their product.
    EXPECT_NEAR(LaunchProfile::GetAngle(x, z, -up, 2 * kPi + kPi / 2, 1.0),
                LaunchProfile::GetAngle(x, z, -up, (2 * kPi + kPi / 2) / 4, 4.0), 1e-12);
}

TEST(LaunchProfileTest, HeightRisesAlongAQuarterSineThenHolds) {
    struct Case {
        double t;
        double rise;
    };
    // The rise times fit half the flight time held between 0.007 and 0.035: 0.1 is cut to 0.035,
    // 0.01 is raised to 0.007, and 0.04 gives its plain half, 0.02.
    for (const Case c : {Case{0.1, 0.035}, Case{0.01, 0.007}, Case{0.04, 0.02}}) {
        const double h1 = 1.0, h2 = 1.05;
        for (double f : {0.0, 0.25, 0.5, 0.9}) {
            const double t2 = f * c.rise;
            EXPECT_NEAR(LaunchProfile::Height(h1, h2, 0, 0, c.t, t2), h1 + (h2 - h1) * std::sin(f * kPi / 2), 1e-14)
                << c.t << " " << t2;
        }
        EXPECT_DOUBLE_EQ(LaunchProfile::Height(h1, h2, 0, 0, c.t, c.rise), h2);
        EXPECT_DOUBLE_EQ(LaunchProfile::Height(h1, h2, 0, 0, c.t, (c.rise + c.t) / 2), h2);
        EXPECT_DOUBLE_EQ(LaunchProfile::Height(h1, h2, 0, 0, c.t, c.t), h2);
    }
}

TEST(LaunchProfileTest, HeightEndsAtH2WithTheRadialSpeedAndGoesOnLinearly) {
    const double h1 = 1.0, h2 = 1.2, dh = 3.0, t = 0.2;
    const double eps = 1e-7;
    EXPECT_NEAR(LaunchProfile::Height(h1, h2, 0, dh, t, t), h2, 1e-12);
    // A backward difference, because past t the linear branch applies and would give the slope dh
    // by itself.
    const double slopeIn =
        (LaunchProfile::Height(h1, h2, 0, dh, t, t) - LaunchProfile::Height(h1, h2, 0, dh, t, t - eps)) / eps;
    EXPECT_NEAR(slopeIn, dh, 1e-5);
    EXPECT_DOUBLE_EQ(LaunchProfile::Height(h1, h2, 0, dh, t, t + 0.5), h2 + 0.5 * dh);
    EXPECT_DOUBLE_EQ(LaunchProfile::Height(h1, h2, 0, dh, t, 0), h1);
    // Continuous everywhere in between (no jumps at the phase changes).
    double previous = LaunchProfile::Height(h1, h2, 0, dh, t, 0);
    for (int k = 1; k <= 20000; ++k) {
        const double h = LaunchProfile::Height(h1, h2, 0, dh, t, t * k / 20000.0);
        // A step is 0.2 / 20000 = 1e-5 days, or 3e-5 in height at the final speed of 3. The bound
        // leaves room for steeper parts of the climb but still catches a jump of 1e-3.
        EXPECT_LT(std::fabs(h - previous), 1e-3) << k;
        previous = h;
    }
}

TEST(LaunchProfileTest, HeightStaysFiniteForAClimbOfNoLength) {
    // h2 below RH h1 with h2 == h1 leaves no climb at all.
    const double h = LaunchProfile::Height(1.0, 1.0, 0, 2.0, 0.1, 0.1);
    // A ratio taken over a climb of zero length would be 0 / 0, and the resulting NaN would spread
    // into the position.
    EXPECT_TRUE(std::isfinite(h));
    EXPECT_DOUBLE_EQ(h, 1.0);
}

TEST(LaunchProfileTest, AngleIsACubicFromRestThenLinear) {
    // Start value 0, start speed 0, end value 7 and end speed 30 settle the cubic. With u = t2 / t
    // it is 13.5 u^2 - 6.5 u^3: at u = 1 the value is 7 and the slope 27 - 19.5 = 7.5 per t, which
    // is 30 per day.
    const double angle = 7.0, dx = 30.0, t = 0.25;
    EXPECT_DOUBLE_EQ(LaunchProfile::Angle(angle, dx, t, 0), 0);
    EXPECT_NEAR(LaunchProfile::Angle(angle, dx, t, t), angle, 1e-12);
    EXPECT_DOUBLE_EQ(LaunchProfile::Angle(angle, dx, t, t + 0.1), angle + 0.1 * dx);
    const double eps = 1e-7;
    // The cubic starts with a square term, so this quotient is not quite zero: about 2e-5 for this
    // eps, inside the tolerance.
    EXPECT_NEAR(LaunchProfile::Angle(angle, dx, t, eps) / eps, 0, 1e-4);
    EXPECT_NEAR((LaunchProfile::Angle(angle, dx, t, t) - LaunchProfile::Angle(angle, dx, t, t - eps)) / eps, dx, 1e-4);
}
