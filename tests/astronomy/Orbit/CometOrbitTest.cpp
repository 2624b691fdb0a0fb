/*
 * Checks CometOrbit on parabolic, elliptic and hyperbolic paths, along with its rotation, velocity
 * and refusal of non-finite input. The expected positions come from the solvers below, which
 * favour plain, long iteration over speed and share no code with the class. Elements are in AU and
 * degrees while positions are in kilometres, so the tests convert with kAu. The axes are Y-up,
 * which puts the orbital plane's +Y on -z.
 */
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/Planets/Celestia/Orbit/CometOrbit.h"
#include "platform/Core/Debug.h"

using namespace Morvane::Astronomy::Planets::Celestia;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kAu = 149597870.7;
constexpr double kRadPerDayInDeg = 180.0 / kPi; // a mean motion of one radian per day

// Newton's method started at M, with a fixed 100 steps and no convergence test. It needs e below
// 1, which keeps the divisor above zero.
double SolveElliptic(double e, double M) {
    double E = M;
    for (int i = 0; i < 100; ++i) E -= (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
    return E;
}

// Bisection for e sinh H - H = M. For e above 1 the left side rises steadily, so there is one
// root, and the interval must contain it. The 200 halvings go beyond what a double can resolve.
double SolveHyperbolic(double e, double M) {
    double lo = -50, hi = 50;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (e * std::sinh(mid) - mid < M ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace

TEST(CometOrbitTest, ParabolicComet) {
    // The arguments are perihelion distance, eccentricity, inclination, node, argument of
    // perihelion, perihelion date and mean motion in degrees per day.
    CometOrbit comet(1.5, 1.0, 0, 0, 0, 100.0, kRadPerDayInDeg);
    const Vector3D atPerihelion = comet.positionAtTime(100.0);
    EXPECT_NEAR(atPerihelion.x, 1.5 * kAu, 1e-6);
    EXPECT_NEAR(atPerihelion.y, 0.0, 1e-6);
    EXPECT_NEAR(atPerihelion.z, 0.0, 1e-6);
    const double Y = std::cbrt(1 + std::sqrt(2.0));
    // s solves s^3 + 3s = 2W. For W = 1 it is 1.341504 - 0.745432 = 0.596072, so x is about 0.967
    // AU.
    const double s = Y - 1 / Y;
    const Vector3D p = comet.positionAtTime(101.0); // W = 1
    EXPECT_NEAR(p.x, 1.5 * (1 - s * s) * kAu, 1e-3);
    EXPECT_NEAR(p.z, -2 * 1.5 * s * kAu, 1e-3);
    EXPECT_FALSE(comet.isPeriodic());
    EXPECT_TRUE(std::isinf(comet.getPeriod()));
    EXPECT_TRUE(std::isinf(comet.getBoundingRadius()));
}

TEST(CometOrbitTest, VelocityIsAlwaysZero) {
    CometOrbit comet(0.5, 0.6, 10, 20, 30, 2451545.0, 0.9);
    for (double jd : {2451545.0, 2460000.0}) {
        const Vector3D v = comet.velocityAtTime(jd);
        EXPECT_EQ(v.x, 0.0);
        EXPECT_EQ(v.y, 0.0);
        EXPECT_EQ(v.z, 0.0);
    }
}

TEST(CometOrbitTest, EllipticCometBeforeAndAfterPerihelion) {
    const double q = 0.6, e = 0.7, n = 0.5; // n in degrees per day
    CometOrbit comet(q, e, 0, 0, 0, 1000.0, n);
    const double a = q / (1 - e);
    for (double dt : {-123.0, -1.0, 10.0, 500.0}) {
        // fmod keeps the sign: at dt = -123 the angle is -61.5 degrees, and a turn makes it 298.5.
        double M = std::fmod(n * kPi / 180 * dt, 2 * kPi);
        if (M < 0) M += 2 * kPi; // a negative n t gains a turn
        const double E = SolveElliptic(e, M);
        const Vector3D p = comet.positionAtTime(1000.0 + dt);
        EXPECT_NEAR(p.x / kAu, a * (std::cos(E) - e), 1e-9) << dt;
        EXPECT_NEAR(-p.z / kAu, a * std::sqrt(1 - e * e) * std::sin(E), 1e-9) << dt;
    }
    EXPECT_NEAR(comet.getPeriod(), 360.0 / n, 1e-9);
    // Elements in AU, bounding radius in kilometres.
    EXPECT_NEAR(comet.getBoundingRadius(), q * (1 + e) / (1 - e) * kAu, 1e-3);
    EXPECT_TRUE(comet.isPeriodic());
}

TEST(CometOrbitTest, RotationByTheAngles) {
    // Node 90: the perihelion (argument 0) lies on the frame's +Y, which is -z.
    CometOrbit comet(1.0, 0.5, 30, 90, 0, 0.0, 1.0);
    // The inclination of 30 has no effect here, as the perihelion lies on the line of nodes.
    const Vector3D p = comet.positionAtTime(0.0);
    EXPECT_NEAR(p.x, 0.0, 1e-6);
    EXPECT_NEAR(p.z, -kAu, 1e-6);
    // Argument 90 with inclination 90: towards the pole.
    CometOrbit polar(1.0, 0.5, 90, 0, 90, 0.0, 1.0);
    EXPECT_NEAR(polar.positionAtTime(0.0).y, kAu, 1e-6);
}

TEST(CometOrbitTest, HyperbolicComet) {
    const double q = 1.2, e = 2.5;
    CometOrbit comet(q, e, 0, 0, 0, 0.0, kRadPerDayInDeg);
    EXPECT_NEAR(comet.positionAtTime(0.0).x, q * kAu, 1e-3);
    // Negative for a hyperbola: 1.2 / -1.5 = -0.8. The bracket 1 - e cosh H is negative too, so
    // the distance stays positive.
    const double a = q / (1 - e);
    for (double M : {0.3, -4.0, 80.0, 1e5}) {
        const double H = SolveHyperbolic(e, M);
        const Vector3D p = comet.positionAtTime(M);
        EXPECT_NEAR(p.magnitude() / kAu, a * (1 - e * std::cosh(H)), 1e-8 * p.magnitude() / kAu) << M;
    }
}

TEST(CometOrbitTest, NonFiniteInputIsRefused) {
    std::vector<std::string> lines;
    const int id = Engine::Debug::AddListener(
        [&](const std::string& message, const std::string&, Engine::LogType) { lines.push_back(message); });
    // Valid elements, so only the date can cause the refusal.
    CometOrbit hyperbolic(1.0, 1.5, 0, 0, 0, 0.0, 1.0);
    for (double jd : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        const Vector3D p = hyperbolic.positionAtTime(jd);
        EXPECT_EQ(p.x, 0.0);
        EXPECT_EQ(p.y, 0.0);
        EXPECT_EQ(p.z, 0.0);
    }
    // Here the date is finite and the mean motion is not.
    CometOrbit bad(1.0, 1.5, 0, 0, 0, 0.0, std::numeric_limits<double>::infinity());
    EXPECT_EQ(bad.positionAtTime(1.0).magnitude(), 0.0);
    Engine::Debug::RemoveListener(id);
    // Two refused dates and one refused element set give one message apiece.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "CometOrbit.positionAtTime: non-finite date or elements");
}
