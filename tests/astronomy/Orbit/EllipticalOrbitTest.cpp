/*
 * Checks EllipticalOrbit from its single solver steps up to positions, velocities, copying and
 * logging. The eccentricity picks the way to solve for the anomaly, the anomaly gives a point in
 * the orbital plane, and a stored rotation turns that point into the Y-up frame. The tests follow
 * the same path, comparing with formulas written out here or with residuals of Kepler's equation.
 * Changing an angle afterwards needs RefreshPlaneRotation before positions follow it.
 */
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/Planets/Celestia/Orbit/EllipticalOrbit.h"
#include "platform/Core/Debug.h"

using namespace Morvane::Astronomy::Planets::Celestia;

namespace {

constexpr double kPi = std::numbers::pi;

// With all angles zero the pericentre lies on +x and is passed at time 1000. The orbit stays in
// the plane y = 0.
EllipticalOrbit Flat(double q, double e, double period = 100.0) {
    return EllipticalOrbit(q, e, 0, 0, 0, 0, period, 1000.0);
}

// Central difference of the position, per day.
Vector3D NumericVelocity(EllipticalOrbit& orbit, double t) {
    // The step weighs the error of the difference formula, which falls with h squared, against
    // rounding, which grows as h shrinks.
    const double h = 1e-4;
    return (orbit.positionAtTime(t + h) - orbit.positionAtTime(t - h)) / (2 * h);
}

} // namespace

TEST(EllipticalOrbitTest, SolverStepsFollowTheirFormulas) {
    // Eccentricity, mean anomaly and the current estimate; a step function returns the next
    // estimate.
    const double e = 0.5, M = 1.0, x = 0.8;
    EXPECT_DOUBLE_EQ(EllipticalOrbit::SolveKeplerFunc1(e, M, x), M + e * std::sin(x));
    EXPECT_DOUBLE_EQ(EllipticalOrbit::SolveKeplerFunc2(e, M, x), x + (M + e * std::sin(x) - x) / (1 - e * std::cos(x)));
    // The function and its first two derivatives, for a Laguerre-Conway step of degree 5: 16 is 4
    // squared and 20 is 5 times 4. The absolute value keeps the square root real.
    const double f = x - e * std::sin(x) - M, f1 = 1 - e * std::cos(x), f2 = e * std::sin(x);
    EXPECT_DOUBLE_EQ(EllipticalOrbit::SolveKeplerLaguerreConway(e, M, x),
                     x - 5 * f / (f1 + std::sqrt(std::fabs(16 * f1 * f1 - 20 * f * f2))));
    const double eh = 1.5;
    const double g = eh * std::sinh(x) - x - M, g1 = eh * std::cosh(x) - 1, g2 = eh * std::sinh(x);
    EXPECT_DOUBLE_EQ(EllipticalOrbit::SolveKeplerLaguerreConwayHyp(eh, M, x),
                     x - 5 * g / (g1 + std::sqrt(std::fabs(16 * g1 * g1 - 20 * g * g2))));
}

TEST(EllipticalOrbitTest, EccentricityChoosesTheSolver) {
    struct Case {
        double e;
        EllipticalOrbit::ProcessFunc f;
        int steps;
        // Whether the iteration starts off M, moved by 0.85 e towards the sign of sin M. For e =
        // 0.9 and M = 0.4 it starts at 0.4 + 0.765 = 1.165.
        bool shiftedStart;
        double residual; // how far a fixed number of steps gets
    };
    // The rows stand on both sides of the limits 0.2 and 0.9. Plain fixed-point steps converge
    // slowly as e grows, hence the loose residual just below 0.2.
    const Case cases[] = {
        {0.1, EllipticalOrbit::SolveKeplerFunc1, 5, false, 1e-4},
        {0.1999, EllipticalOrbit::SolveKeplerFunc1, 5, false, 1e-2},
        {0.2, EllipticalOrbit::SolveKeplerFunc2, 6, false, 1e-12},
        {0.8999, EllipticalOrbit::SolveKeplerFunc2, 6, false, 1e-6},
        {0.9, EllipticalOrbit::SolveKeplerLaguerreConway, 8, true, 1e-12},
        {0.99, EllipticalOrbit::SolveKeplerLaguerreConway, 8, true, 1e-12},
    };
    for (const Case& c : cases) {
        EllipticalOrbit orbit = Flat(1.0, c.e);
        for (double M : {0.4, 2.5, -1.3, 7.0}) {
            const double start = c.shiftedStart ? M + 0.85 * c.e * (std::sin(M) > 0 ? 1 : -1) : M;
            const double E = orbit.eccentricAnomaly(M);
            // Exact equality is meant: the same function, start and step count give the same
            // double, which shows which solver was chosen. The next check measures how good the
            // answer is.
            EXPECT_EQ(E, orbit.solve_iteration_fixed(c.f, M, start, c.steps).first) << c.e << " " << M;
            EXPECT_NEAR(E - c.e * std::sin(E), M, c.residual) << c.e << " " << M;
        }
    }
    // The boundary is sharp: just below 0.2 the fixed point gives a different answer.
    EXPECT_NE(Flat(1.0, 0.1999).eccentricAnomaly(2.5),
              Flat(1.0, 0.1999).solve_iteration_fixed(EllipticalOrbit::SolveKeplerFunc2, 2.5, 2.5, 6).first);
}

// With a sign of 0 the start is exactly 0, where the equation already holds, so no step moves it.
// A start on either side might only come close to 0.
TEST(EllipticalOrbitTest, SignOfZeroStartsAtZero) { EXPECT_EQ(Flat(1.0, 0.95).eccentricAnomaly(0.0), 0.0); }

TEST(EllipticalOrbitTest, CircleHasTheMeanAnomaly) {
    EllipticalOrbit orbit = Flat(7000.0, 0.0, 0.1);
    EXPECT_EQ(orbit.eccentricAnomaly(1.234), 1.234);
    // With a period of 0.1 day these times cover the epoch, parts of a turn and 17 whole turns.
    for (double t : {1000.0, 1000.013, 1000.05, 1001.7}) {
        const Vector3D p = orbit.positionAtTime(t);
        EXPECT_NEAR(p.magnitude(), 7000.0, 1e-9);
        EXPECT_NEAR(p.y, 0.0, 1e-9);
    }
    EXPECT_DOUBLE_EQ(orbit.getBoundingRadius(), 7000.0);
}

TEST(EllipticalOrbitTest, PericentreAtEpochFollowsThePlaneRotation) {
    // Node, then inclination, then argument of pericentre.
    EllipticalOrbit flat(2.0, 0.3, 0, 0, 0, 0, 10, 50);
    const Vector3D p = flat.positionAtTime(50);
    EXPECT_NEAR(p.x, 2.0, 1e-12);
    EXPECT_NEAR(p.y, 0.0, 1e-12);
    EXPECT_NEAR(p.z, 0.0, 1e-12);

    // i = 90, w = 90: the pericentre points to the reference plane's pole (Y up).
    EllipticalOrbit polar(2.0, 0.3, 90, 0, 90, 0, 10, 50);
    const Vector3D q = polar.positionAtTime(50);
    EXPECT_NEAR(q.x, 0.0, 1e-12);
    EXPECT_NEAR(q.y, 2.0, 1e-12);
    EXPECT_NEAR(q.z, 0.0, 1e-12);

    // Node 90 alone turns the pericentre to +Y of the frame, which is -z.
    EllipticalOrbit turned(2.0, 0.3, 30, 90, 0, 0, 10, 50);
    const Vector3D r = turned.positionAtTime(50);
    EXPECT_NEAR(r.x, 0.0, 1e-12);
    EXPECT_NEAR(r.z, -2.0, 1e-12);

    // Rewriting an angle takes effect only through RefreshPlaneRotation.
    flat.argOfPeriapsis = 90;
    EXPECT_NEAR(flat.positionAtTime(50).x, 2.0, 1e-12);
    flat.RefreshPlaneRotation();
    // The date is the same as before the refresh, so a position kept by date alone would fail
    // here.
    EXPECT_NEAR(flat.positionAtTime(50).z, -2.0, 1e-12);
}

TEST(EllipticalOrbitTest, EllipseCentreAndBounds) {
    EllipticalOrbit orbit = Flat(1.0, 0.5);
    // The semi-major axis is 1 / (1 - 0.5) = 2, so the centre lies at 1 - 2 = -1 and the apocentre
    // at distance 3.
    const Vector3D c = orbit.ellipseCenter();
    EXPECT_DOUBLE_EQ(c.x, -1.0);
    EXPECT_DOUBLE_EQ(orbit.getBoundingRadius(), 3.0);
    EXPECT_DOUBLE_EQ(orbit.getPeriod(), 100.0);
    // From eccentricity 1 upwards the path is open and has no farthest point.
    EXPECT_TRUE(std::isinf(Flat(1.0, 1.0).getBoundingRadius()));
    EXPECT_TRUE(std::isinf(Flat(1.0, 1.5).getBoundingRadius()));
    EXPECT_TRUE(orbit.isPeriodic());
    // Apocentre half a period after the pericentre.
    EXPECT_NEAR(orbit.positionAtTime(1050.0).x, -3.0, 1e-9);
}

TEST(EllipticalOrbitTest, ParabolicOrbitIsNotAtTheCentre) {
    const double q = 5.0;
    const double period = 2 * kPi; // one radian of mean anomaly per day
    EllipticalOrbit orbit(q, 1.0, 0, 0, 0, 0, period, 0.0);
    // A parabola has no eccentric anomaly, so the mean anomaly comes back unchanged and the
    // position is solved separately.
    EXPECT_EQ(orbit.eccentricAnomaly(0.7), 0.7);
    const Vector3D p0 = orbit.positionAtTime(0.0);
    EXPECT_NEAR(p0.x, q, 1e-12);
    EXPECT_NEAR(p0.z, 0.0, 1e-12);
    // At W = 1 the tangent of half the true anomaly is Y - 1/Y with Y = (1 + sqrt 2)^(1/3).
    const double Y = std::cbrt(1 + std::sqrt(2.0));
    const double s = Y - 1 / Y;
    // Here s is about 0.596072, which gives x = 3.2235, z = -5.9607 and a distance of 6.7765.
    const Vector3D p1 = orbit.positionAtTime(1.0);
    EXPECT_NEAR(p1.x, q * (1 - s * s), 1e-12);
    EXPECT_NEAR(p1.z, -2 * q * s, 1e-12);
    // Symmetric before the pericentre, and r = q (1 + s^2).
    const Vector3D pm = orbit.positionAtTime(-1.0);
    EXPECT_NEAR(pm.x, p1.x, 1e-12);
    EXPECT_NEAR(pm.z, -p1.z, 1e-12);
    EXPECT_NEAR(p1.magnitude(), q * (1 + s * s), 1e-12);
    // Far from the pericentre the solution stays accurate on both sides.
    const Vector3D far = orbit.positionAtTime(-1e6);
    // For a large negative W, a direct W + sqrt(W^2 + 1) subtracts nearly equal numbers and loses
    // digits; comparing the two sides would show that.
    const Vector3D farAfter = orbit.positionAtTime(1e6);
    EXPECT_NEAR(far.x, farAfter.x, 1e-6 * std::fabs(far.x));
}

TEST(EllipticalOrbitTest, HyperbolicOrbit) {
    const double q = 2.0, e = 1.5;
    EllipticalOrbit orbit(q, e, 0, 0, 0, 0, 2 * kPi, 0.0);
    EXPECT_NEAR(orbit.positionAtTime(0.0).x, q, 1e-12);
    for (double M : {0.5, 3.0, -20.0, 300.0}) {
        const double H = orbit.eccentricAnomaly(M);
        // The tolerance grows with M, because the terms of the equation do: at M = 300 it is 3e-7.
        EXPECT_NEAR(e * std::sinh(H) - H, M, 1e-9 * std::max(1.0, std::fabs(M)));
        const Vector3D p = orbit.positionAtTime(M); // one radian per day
        // This is -4 here, and at H = 0 the formula below gives -4 * (1 - 1.5) = 2, the pericentre
        // distance.
        const double a = q / (1 - e);
        EXPECT_NEAR(p.magnitude(), a * (1 - e * std::cosh(H)), 1e-9 * p.magnitude());
    }
}

TEST(EllipticalOrbitTest, VelocityIsTheRateOfThePosition) {
    // One value for the circle, two for ellipses with different solvers, then the parabola and a
    // hyperbola.
    for (double e : {0.0, 0.3, 0.95, 1.0, 1.5}) {
        EllipticalOrbit orbit(3.0, e, 20, 40, 60, 10, 30, 5.0);
        for (double t : {5.0, 7.3, 12.0}) {
            const Vector3D v = orbit.velocityAtTime(t);
            const Vector3D n = NumericVelocity(orbit, t);
            // Relative for fast motion, with a floor of 1e-6 for slow motion.
            EXPECT_LT(Vector3D::Distance(v, n), 1e-6 * std::max(1.0, n.magnitude())) << e << " " << t;
        }
    }
}

// The angles are non-zero, so a copy that lost the plane rotation would give another position.
TEST(EllipticalOrbitTest, CopyKeepsTheElements) {
    EllipticalOrbit a(1.0, 0.2, 10, 20, 30, 40, 50, 60);
    EllipticalOrbit b(a);
    const Vector3D pa = a.positionAtTime(77);
    const Vector3D pb = b.positionAtTime(77);
    EXPECT_EQ(pa.x, pb.x);
    EXPECT_EQ(pa.y, pb.y);
    EXPECT_EQ(pa.z, pb.z);
}

TEST(EllipticalOrbitTest, AxisFormsOfThePlaneRotationAreRotations) {
    const QuaternionD q1 = EllipticalOrbit::PlaneRotation(Vector3D(0, 0, 1), 0.3);
    const QuaternionD q2 = EllipticalOrbit::PlaneRotation(Vector3D(0, 0, 1), Vector3D(0, 1, 0));
    // Only the length is checked, sqrt(1 + 4 + 9); a quaternion that isn't of unit length would
    // change it.
    for (const QuaternionD& q : {q1, q2}) {
        const Vector3D v = q * Vector3D(1, 2, 3);
        EXPECT_NEAR(v.magnitude(), std::sqrt(14.0), 1e-12);
    }
}

TEST(EllipticalOrbitTest, LogsItsElementsWhenAsked) {
    std::vector<std::string> lines;
    const int id = Engine::Debug::AddListener(
        [&](const std::string& message, const std::string&, Engine::LogType) { lines.push_back(message); });
    // Built while the listener is active, so the single line counted below also proves that
    // logging is off by default.
    EllipticalOrbit quiet(1.0, 0.5, 10, 20, 30, 40, 50, 60);
    EllipticalOrbit logged(9235.60428, 0.0151, 1.082, 16.946, 157.116, 271.138, 0.31891023, 2455198, true);
    Engine::Debug::RemoveListener(id);
    ASSERT_EQ(lines.size(), 1u);
    // The numbers must appear with all their digits and no padding, as in 0.31891023 and 2455198.
    EXPECT_EQ(lines[0], "EllipticalOrbit\nPericenter 9235.60428\nEcc 0.0151\nInc 1.082\nAsc 16.946\nArgOfP 157.116\n"
                        "MA 271.138\nPeriod 0.31891023\nEpoch 2455198");
}

TEST(EllipticalOrbitTest, IterationUntilConvergedOrBounded) {
    EllipticalOrbit orbit = Flat(1.0, 0.5);
    const double M = 2.0;
    // Starts at M and returns the last estimate with its last change. It stops once the change is
    // below the tolerance or the step limit is reached.
    const auto [x, change] = orbit.solve_iteration(EllipticalOrbit::SolveKeplerFunc2, M, 1e-14, 50);
    EXPECT_NEAR(x - 0.5 * std::sin(x), M, 1e-14);
    EXPECT_LT(std::fabs(change), 1e-14);
    // One step only: the first Newton estimate and its change from the start.
    const auto [once, step] = orbit.solve_iteration(EllipticalOrbit::SolveKeplerFunc2, M, 1e-14, 1);
    EXPECT_DOUBLE_EQ(once, EllipticalOrbit::SolveKeplerFunc2(0.5, M, M));
    EXPECT_DOUBLE_EQ(step, once - M);
    // This form takes its start from the caller and has no tolerance. From 2 the steps give about
    // 2.4546 and 2.3171, so the last change is about -0.1376.
    const auto [fixed, last] = orbit.solve_iteration_fixed(EllipticalOrbit::SolveKeplerFunc1, M, M, 2);
    const double first = EllipticalOrbit::SolveKeplerFunc1(0.5, M, M);
    EXPECT_DOUBLE_EQ(fixed, EllipticalOrbit::SolveKeplerFunc1(0.5, M, first));
    EXPECT_DOUBLE_EQ(last, fixed - first);
}
