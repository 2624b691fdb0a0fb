/*
 * Turns a date into a position or velocity on a Keplerian orbit. The date gives a mean anomaly, a
 * solver picked by the eccentricity turns that into an eccentric anomaly, and closed formulas give
 * coordinates in the orbit plane with the pericentre on +x. The stored plane rotation and a swap
 * to Y-up axes then place the result in space. That rotation is kept apart from the angles it is
 * built from, so a changed angle has no effect until the rotation is rebuilt. Exactly parabolic
 * orbits bypass the iteration and solve a cubic directly.
 */
#include "astronomy/Planets/Celestia/Orbit/EllipticalOrbit.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "astronomy/AstroConstants.h"
#include "platform/Core/Debug.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Astronomy::Planets::Celestia {

namespace {

constexpr double kPi = std::numbers::pi;

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// Fixed-point step for E = M + e sin E. A pass multiplies the error by at most e, so it suits
// small eccentricities.
double Func1(double e, double M, double x) { return M + e * std::sin(x); }

// Newton step for the same equation. Its divisor shrinks to 1 - e at x = 0, so it gets touchy as e
// nears 1.
double Func2(double e, double M, double x) { return x + (M + e * std::sin(x) - x) / (1.0 - e * std::cos(x)); }

double LaguerreConwayStep(double f, double f1, double f2, double x) {
    // Laguerre's method for degree 5: 16 is (5 - 1)^2 and 20 is 5 * 4. Sign(f1) makes both parts
    // of the divisor add up instead of cancelling, and fabs keeps the square root real.
    return x - 5.0 * f / (f1 + Sign(f1) * std::sqrt(std::fabs(16.0 * f1 * f1 - 20.0 * f * f2)));
}

double LaguerreConway(double e, double M, double x) {
    return LaguerreConwayStep(x - e * std::sin(x) - M, 1.0 - e * std::cos(x), e * std::sin(x), x);
}

double LaguerreConwayHyp(double e, double M, double x) {
    return LaguerreConwayStep(e * std::sinh(x) - x - M, e * std::cosh(x) - 1.0, e * std::sinh(x), x);
}

std::string Number(double v) { return Engine::DotNetFormat::ToString(v); }

// Root s of s^3 + 3s = 2W, the tangent of half the true anomaly on a parabola.
double HalfAngleTangent(double W) {
    // Solved for |W| and mirrored, which avoids the cancellation in W + sqrt(W^2 + 1) for W < 0.
    const double w = std::fabs(W);
    // With s = Y - 1/Y, s^3 + 3s equals Y^3 - 1/Y^3 = 2w. For W = 2, Y is about 1.618 and s is 1,
    // and 1 + 3 = 4 = 2W.
    const double Y = std::cbrt(w + std::sqrt(w * w + 1.0));
    return std::copysign(Y - 1.0 / Y, W);
}

} // namespace

const EllipticalOrbit::ProcessFunc EllipticalOrbit::SolveKeplerFunc1 = &Func1;
const EllipticalOrbit::ProcessFunc EllipticalOrbit::SolveKeplerFunc2 = &Func2;
const EllipticalOrbit::ProcessFunc EllipticalOrbit::SolveKeplerLaguerreConway = &LaguerreConway;
const EllipticalOrbit::ProcessFunc EllipticalOrbit::SolveKeplerLaguerreConwayHyp = &LaguerreConwayHyp;

EllipticalOrbit::EllipticalOrbit(double pericenterDistance_, double eccentricity_, double inclination_,
                                 double ascendingNode_, double argOfPeriapsis_, double meanAnomalyAtEpoch_,
                                 double period_, double epoch_, bool doLog)
    : pericenterDistance(pericenterDistance_), eccentricity(eccentricity_), inclination(inclination_),
      ascendingNode(ascendingNode_), argOfPeriapsis(argOfPeriapsis_), meanAnomalyAtEpoch(meanAnomalyAtEpoch_),
      period(period_), epoch(epoch_), orbitPlaneRotation(QuaternionD::identity()) {
    if (doLog) {
        Engine::Debug::Log("EllipticalOrbit\nPericenter " + Number(pericenterDistance) + "\nEcc " +
                           Number(eccentricity) + "\nInc " + Number(inclination) + "\nAsc " + Number(ascendingNode) +
                           "\nArgOfP " + Number(argOfPeriapsis) + "\nMA " + Number(meanAnomalyAtEpoch) + "\nPeriod " +
                           Number(period) + "\nEpoch " + Number(epoch));
    }
    RefreshPlaneRotation();
}

void EllipticalOrbit::RefreshPlaneRotation() {
    orbitPlaneRotation = PlaneRotation(inclination, ascendingNode, argOfPeriapsis);
}

QuaternionD EllipticalOrbit::PlaneRotation(double inclination, double ascendingNode, double argOfPeriapsis) {
    // The rightmost turn acts first: pericentre within the plane, then the tilt about x, then the
    // node about z. The order matters, as rotations do not commute.
    return QuaternionD::AngleAxis(ascendingNode * AstroConstants::DegToRad, Vector3D(0, 0, 1)) *
           QuaternionD::AngleAxis(inclination * AstroConstants::DegToRad, Vector3D(1, 0, 0)) *
           QuaternionD::AngleAxis(argOfPeriapsis * AstroConstants::DegToRad, Vector3D(0, 0, 1));
}

// Unlike the inclination of the other overload, tilt is in radians.
QuaternionD EllipticalOrbit::PlaneRotation(const Vector3D& ellipseAxis, double tilt) {
    return QuaternionD::AngleAxis(kPi / 2, Vector3D(-1, 0, 0)) * QuaternionD::AngleAxis(tilt, ellipseAxis) *
           QuaternionD::FromToRotation(Vector3D(-1, 0, 0), ellipseAxis);
}

QuaternionD EllipticalOrbit::PlaneRotation(const Vector3D& ellipseAxis, const Vector3D& ellipseUp) {
    const QuaternionD q1 = QuaternionD::FromToRotation(Vector3D(-1, 0, 0), ellipseAxis);
    const Vector3D u = q1 * Vector3D(0, 0, 1);
    // The second turn keeps the ellipse axis in place only if ellipseUp is perpendicular to it.
    return QuaternionD::AngleAxis(kPi / 2, Vector3D(-1, 0, 0)) * QuaternionD::FromToRotation(u, ellipseUp) * q1;
}

void EllipticalOrbit::SetPlaneRotation(const Vector3D& ellipseAxis, double tilt) {
    // The angle elements stay as they were, so a later RefreshPlaneRotation discards this
    // orientation.
    orbitPlaneRotation = PlaneRotation(ellipseAxis, tilt);
}

void EllipticalOrbit::SetPlaneRotation(const Vector3D& ellipseAxis, const Vector3D& ellipseUp) {
    orbitPlaneRotation = PlaneRotation(ellipseAxis, ellipseUp);
}

std::pair<double, double> EllipticalOrbit::solve_iteration_fixed(ProcessFunc f, double M, double x0, int n) const {
    double x = x0;
    double previous = x0;
    for (int i = 0; i < n; ++i) {
        previous = x;
        x = f(eccentricity, M, x);
    }
    return {x, x - previous};
}

std::pair<double, double> EllipticalOrbit::solve_iteration(ProcessFunc f, double x0, double maxErr, int maxIter) const {
    double x = x0;
    double change = std::numeric_limits<double>::infinity();
    // The infinite start value lets the first step run for a finite maxErr. The negated test also
    // keeps going on NaN, so maxIter is what ends the loop then.
    for (int i = 0; i < maxIter && !(std::fabs(change) < maxErr); ++i) {
        const double next = f(eccentricity, x0, x);
        change = next - x;
        x = next;
    }
    return {x, change};
}

double EllipticalOrbit::eccentricAnomaly(double M) const {
    const double e = eccentricity;
    if (e == 0) {
        return M;
    }
    if (e < 0.2) {
        // The start M is off by at most e, so five passes leave at most e^6, about 0.000064
        // radians at e = 0.2.
        return solve_iteration_fixed(SolveKeplerFunc1, M, M, 5).first;
    }
    if (e < 0.9) {
        return solve_iteration_fixed(SolveKeplerFunc2, M, M, 6).first;
    }
    if (e < 1.0) {
        // The start is moved towards the root, which lies above M where sin M is positive: e =
        // 0.95 and M = 1 start at 1.8075.
        return solve_iteration_fixed(SolveKeplerLaguerreConway, M, M + 0.85 * e * Sign(std::sin(M)), 8).first;
    }
    if (e == 1.0) {
        // No eccentric anomaly exists here; M passes through unchanged and positionAtE and
        // velocityAtE read it as W.
        return M;
    }
    // For large x, e sinh x is about e * exp(x) / 2, hence the logarithm. The 1.85 keeps it
    // positive for small M, and M = 0 starts on the root 0.
    return solve_iteration_fixed(SolveKeplerLaguerreConwayHyp, M, Sign(M) * std::log(2.0 * std::fabs(M) / e + 1.85), 30)
        .first;
}

Vector3D EllipticalOrbit::ToYUp(double x, double y) const {
    const Vector3D p = orbitPlaneRotation * Vector3D(x, y, 0);
    return Vector3D(p.x, p.z, -p.y);
}

Vector3D EllipticalOrbit::ParabolicPosition(double W) const {
    const double s = HalfAngleTangent(W);
    const double q = pericenterDistance;
    // s = 0 gives the pericentre (q, 0) and s = 1 the point (0, 2q), a quarter turn further on.
    return ToYUp(q * (1.0 - s * s), 2.0 * q * s);
}

Vector3D EllipticalOrbit::ParabolicVelocity(double W) const {
    // From s^3 + 3s = 2W with dW/dt = n.
    const double s = HalfAngleTangent(W);
    const double q = pericenterDistance;
    const double sDot = 2.0 * (2.0 * kPi / period) / (3.0 * (1.0 + s * s));
    return ToYUp(-2.0 * q * s * sDot, 2.0 * q * sDot);
}

Vector3D EllipticalOrbit::positionAtE(double E) const {
    const double e = eccentricity;
    if (e == 1.0) {
        return ParabolicPosition(E);
    }
    // Negative for e > 1, which the hyperbolic branch offsets with its minus signs: q = 1 and e =
    // 2 give a = -1, and E = 0 gives x = 1 = q. The parabola must have returned before this
    // division.
    const double a = pericenterDistance / (1.0 - e);
    if (e < 1.0) {
        return ToYUp(a * (std::cos(E) - e), a * std::sqrt(1.0 - e * e) * std::sin(E));
    }
    return ToYUp(-a * (e - std::cosh(E)), -a * std::sqrt(e * e - 1.0) * std::sinh(E));
}

Vector3D EllipticalOrbit::velocityAtE(double E) const {
    const double e = eccentricity;
    if (e == 1.0) {
        return ParabolicVelocity(E);
    }
    const double a = pericenterDistance / (1.0 - e);
    const double n = 2.0 * kPi / period;
    if (e < 1.0) {
        // Kepler's equation differentiated: n = (1 - e cos E) dE/dt.
        const double dE = n / (1.0 - e * std::cos(E));
        return ToYUp(-a * std::sin(E) * dE, a * std::sqrt(1.0 - e * e) * std::cos(E) * dE);
    }
    const double dE = n / (e * std::cosh(E) - 1.0);
    return ToYUp(a * std::sinh(E) * dE, -a * std::sqrt(e * e - 1.0) * std::cosh(E) * dE);
}

double EllipticalOrbit::MeanAnomalyAt(double t) const {
    // Not reduced to one turn, so the eccentric anomaly grows with the revolutions. On open orbits
    // period only sets the mean motion, 2 pi / period.
    return meanAnomalyAtEpoch * AstroConstants::DegToRad + (t - epoch) * 2.0 * kPi / period;
}

Vector3D EllipticalOrbit::positionAtTime(double t) { return positionAtE(eccentricAnomaly(MeanAnomalyAt(t))); }

Vector3D EllipticalOrbit::velocityAtTime(double t) { return velocityAtE(eccentricAnomaly(MeanAnomalyAt(t))); }

double EllipticalOrbit::getBoundingRadius() const {
    const double e = eccentricity;
    if (e < 1.0) {
        // The apocentre distance: q = 1 and e = 0.5 give 3.
        return pericenterDistance * (1.0 + e) / (1.0 - e);
    }
    return std::numeric_limits<double>::infinity();
}

Vector3D EllipticalOrbit::ellipseCenter() const {
    const double e = eccentricity;
    return ToYUp(-pericenterDistance * e / (1.0 - e), 0.0);
}

} // namespace Morvane::Astronomy::Planets::Celestia
