/*
 * Computes a position on a Kepler orbit of any eccentricity from pericenter distance, angles, time
 * of perihelion and mean motion. The eccentricity picks an elliptic, parabolic or hyperbolic
 * solution, which gives x towards the pericenter and y in the orbit plane. A shared rotation then
 * turns these into kilometres on the output axes. Nothing is cached, so each call solves again.
 */
#include "astronomy/Planets/Celestia/Orbit/CometOrbit.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "astronomy/AstroConstants.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy::Planets::Celestia {

namespace {

constexpr double kPi = std::numbers::pi;

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// One Laguerre-Conway step for a polynomial degree of 5, hence 16 = 4 * 4 and 20 = 5 * 4. The root
// takes the sign of f1 so the denominator's terms add up instead of cancelling, and fabs keeps the
// root real.
double LaguerreConwayStep(double f, double f1, double f2, double x) {
    return x - 5.0 * f / (f1 + Sign(f1) * std::sqrt(std::fabs(16.0 * f1 * f1 - 20.0 * f * f2)));
}

} // namespace

// Angles arrive in degrees and mean motion in degrees per day; both are kept in radians. The
// distance stays in astronomical units until a result is returned.
CometOrbit::CometOrbit(double pericenterDistance_, double eccentricity_, double inclination_, double ascendingNode_,
                       double argOfPerhelion_, double timeAtPerihelion_, double meanMotion_)
    : EPSILON(1e-10), ParabolicEccentricityBorder(1.0), pericenterDistance(pericenterDistance_),
      eccentricity(eccentricity_), timeAtPerihelion(timeAtPerihelion_),
      meanMotion(meanMotion_ * AstroConstants::DegToRad), ascendingNode(ascendingNode_ * AstroConstants::DegToRad),
      inclination(inclination_ * AstroConstants::DegToRad), argOfPerhelion(argOfPerhelion_ * AstroConstants::DegToRad) {
}

Vector3D CometOrbit::positionAtTime(double jd) {
    const double e = eccentricity;
    const double q = pericenterDistance;
    const double t = jd - timeAtPerihelion;
    const double n = meanMotion;
    // Non-finite input would keep the hyperbolic solver from ever converging.
    if (!std::isfinite(t) || !std::isfinite(n) || !std::isfinite(e) || !std::isfinite(q)) {
        Engine::Debug::LogError("CometOrbit.positionAtTime: non-finite date or elements");
        return Vector3D(0, 0, 0);
    }

    double x = 0;
    double y = 0;
    if (e < ParabolicEccentricityBorder) {
        double M = std::fmod(n * t, 2.0 * kPi);
        // fmod keeps the sign of its dividend, so dates before perihelion need a turn added: -1
        // becomes about 5.283.
        if (M < 0) {
            M += 2.0 * kPi;
        }
        // E lies ahead of M in the first half of the orbit and behind it in the second, so the
        // first guess is shifted that way.
        double E = M + 0.85 * e * Sign(std::sin(M));
        for (int i = 0; i < 11; ++i) {
            const double next = LaguerreConwayStep(E - e * std::sin(E) - M, 1.0 - e * std::cos(E), e * std::sin(E), E);
            const double change = next - E;
            E = next;
            if (std::fabs(change) < EPSILON) {
                break;
            }
        }
        // At E = 0 this gives x = q and y = 0, the pericenter.
        x = q / (1.0 - e) * (std::cos(E) - e);
        y = q * std::sqrt((1.0 + e) / (1.0 - e)) * std::sin(E);
    } else if (e == ParabolicEccentricityBorder) {
        const double W = n * t;
        // Closed solution of s^3 + 3s = 2W, where s is the tangent of half the true anomaly. W = 2
        // gives Y = 1.618 and s = 1, so x = 0 and y = 2q.
        const double Y = std::cbrt(W + std::sqrt(W * W + 1.0));
        const double s = Y - 1.0 / Y;
        x = q * (1.0 - s * s);
        y = 2.0 * q * s;
    } else {
        const double M = n * t;
        // For large M, e * sinh(E) is close to e * exp(E) / 2, which gives the logarithm; 1.85
        // keeps its argument above 1 near perihelion.
        double E = Sign(M) * std::log(2.0 * std::fabs(M) / e + 1.85);
        for (int i = 0; i < MaxHyperbolicSteps; ++i) {
            const double next =
                LaguerreConwayStep(e * std::sinh(E) - E - M, e * std::cosh(E) - 1.0, e * std::sinh(E), E);
            const double change = next - E;
            E = next;
            // Written as a negation so that a NaN change also ends the loop.
            if (!(std::fabs(change) >= EPSILON)) {
                break;
            }
        }
        x = -q / (1.0 - e) * (e - std::cosh(E));
        y = -q / (1.0 - e) * std::sqrt(e * e - 1.0) * std::sinh(E);
    }

    const double w = argOfPerhelion;
    const double O = ascendingNode;
    const double i = inclination;
    // Turns the orbit plane by the argument of pericenter, then the inclination, then the node.
    const double X = x * (std::cos(w) * std::cos(O) - std::sin(w) * std::sin(O) * std::cos(i)) +
                     y * (-std::cos(w) * std::sin(O) * std::cos(i) - std::sin(w) * std::cos(O));
    const double Yc = x * (std::cos(w) * std::sin(O) + std::sin(w) * std::cos(O) * std::cos(i)) +
                      y * (std::cos(w) * std::cos(O) * std::cos(i) - std::sin(w) * std::sin(O));
    const double Z = x * std::sin(w) * std::sin(i) + y * std::cos(w) * std::sin(i);
    // The output's second axis is the normal of the reference plane and its third is minus Y,
    // which keeps the axes right-handed.
    return Vector3D(X * AstroConstants::KmPerAu, Z * AstroConstants::KmPerAu, -Yc * AstroConstants::KmPerAu);
}

Vector3D CometOrbit::velocityAtTime(double /*jd*/) { return Vector3D(0, 0, 0); }

double CometOrbit::getPeriod() const {
    return eccentricity < 1.0 ? 2.0 * kPi / meanMotion : std::numeric_limits<double>::infinity();
}

double CometOrbit::getBoundingRadius() const {
    const double e = eccentricity;
    // The farthest point of the ellipse: q = 1 and e = 0.5 give 3 astronomical units. Open orbits
    // have no bound.
    return e < 1.0 ? pericenterDistance * (1.0 + e) / (1.0 - e) * AstroConstants::KmPerAu
                   : std::numeric_limits<double>::infinity();
}

bool CometOrbit::isPeriodic() const { return eccentricity < 1.0; }

} // namespace Morvane::Astronomy::Planets::Celestia
