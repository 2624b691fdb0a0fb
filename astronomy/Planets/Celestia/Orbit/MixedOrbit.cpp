/*
 * Uses a given orbit model from begin up to end and continues it outside by two-body conics. The
 * constructor samples the model at both ends, turns position and velocity into orbital elements
 * and keeps the two fits; later queries pick one of the three by date. Where a fit could not be
 * made, the model itself answers.
 */
#include "astronomy/Planets/Celestia/Orbit/MixedOrbit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astronomy/AstroConstants.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy::Planets::Celestia {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGravitationalConstant = 6.672e-20; // km^3 kg^-1 s^-2
// Below this the eccentricity or the sine of the inclination is taken as 0,
// where the pericentre or the node has no direction of its own.
constexpr double kDegenerate = 1e-12;

bool Finite(const Vector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

MixedOrbit::MixedOrbit(std::unique_ptr<Orbit> orbit, double t0, double t1, double mass)
    : primary(std::move(orbit)), begin(t0), end(t1) {
    // One minute in days, hence the division by 60 to get km/s. The model is also asked one minute
    // after t1, so it must still answer there. The parameter orbit has been moved from, so only
    // primary may be used here.
    const double step = 1.0 / 1440.0;
    const Vector3D p0 = primary->positionAtTime(t0);
    const Vector3D v0 = (primary->positionAtTime(t0 + step) - p0) / 60.0;
    const Vector3D p1 = primary->positionAtTime(t1);
    const Vector3D v1 = (primary->positionAtTime(t1 + step) - p1) / 60.0;
    beforeApprox = StateVectorToOrbit(p0, v0, mass, t0);
    afterApprox = StateVectorToOrbit(p1, v1, mass, t1);

    boundingRadius = primary->getBoundingRadius();
    if (beforeApprox) {
        boundingRadius = std::max(boundingRadius, beforeApprox->getBoundingRadius());
    }
    if (afterApprox) {
        boundingRadius = std::max(boundingRadius, afterApprox->getBoundingRadius());
    }
}

Orbit& MixedOrbit::Select(double jd) {
    if (jd < begin) {
        return beforeApprox ? static_cast<Orbit&>(*beforeApprox) : *primary;
    }
    // The end itself belongs to the later fit, whose epoch is t1 and which was made from the
    // position sampled there.
    if (jd < end) {
        return *primary;
    }
    return afterApprox ? static_cast<Orbit&>(*afterApprox) : *primary;
}

Vector3D MixedOrbit::positionAtTime(double jd) { return Select(jd).positionAtTime(jd); }

Vector3D MixedOrbit::velocityAtTime(double jd) { return Select(jd).velocityAtTime(jd); }

double MixedOrbit::getPeriod() const { return primary->getPeriod(); }

std::optional<EllipticalOrbit> MixedOrbit::StateVectorToOrbit(const Vector3D& R, const Vector3D& v, double mass,
                                                              double t) {
    const double GM = mass * kGravitationalConstant;
    const double r = R.magnitude();
    const Vector3D L = Vector3D::Cross(R, v);
    const double h = L.magnitude();
    // Written as !(GM > 0) so that a NaN is rejected as well.
    if (!Finite(R) || !Finite(v) || !std::isfinite(t) || !(GM > 0) || !std::isfinite(GM)) {
        Engine::Debug::LogError("MixedOrbit.StateVectorToOrbit: non-finite state or no positive mass");
        return std::nullopt;
    }
    if (!(r > 0) || !(h > 0)) {
        Engine::Debug::LogError("MixedOrbit.StateVectorToOrbit: state without angular momentum has no conic");
        return std::nullopt;
    }
    // Lh is the orbit normal, U points outward and W along the motion across U. The divisions rely
    // on the checks of h and r above.
    const Vector3D Lh = L / h;
    const Vector3D U = R / r;
    const Vector3D W = Vector3D::Cross(Lh, U);

    // Vis-viva: positive for an ellipse, negative for a hyperbola. With v² = 1.5 GM/r and v at
    // right angles to R, a = 2r and ex = 0.5, so e = 0.5 and the pericentre distance a(1 - e) is
    // r.
    const double inverseA = 2.0 / r - v.sqrMagnitude() / GM;
    if (inverseA == 0 || !std::isfinite(inverseA)) {
        Engine::Debug::LogError("MixedOrbit.StateVectorToOrbit: parabolic state has no semi-major axis");
        return std::nullopt;
    }
    const double a = 1.0 / inverseA;
    const double ex = 1.0 - r / a;
    double e = 0;
    double M = 0;
    double period = 0;
    const double rv = Vector3D::Dot(R, v);
    if (a > 0) {
        // ex is e cos E and ey is e sin E, so both e and E follow without solving Kepler's
        // equation.
        const double ey = rv / std::sqrt(a * GM);
        e = std::sqrt(ex * ex + ey * ey);
        const double E = std::atan2(ey, ex);
        M = E - e * std::sin(E);
        period = 2.0 * kPi * std::sqrt(a * a * a / GM) / 86400.0;
    } else {
        // Hyperbola: ex = e cosh H and ey = e sinh H.
        const double ey = rv / std::sqrt(-a * GM);
        e = std::sqrt(ex * ex - ey * ey);
        const double H = std::atanh(ey / ex);
        M = e * std::sinh(H) - H;
        // A hyperbola does not repeat; this is 2π over its mean motion, in days.
        period = 2.0 * kPi * std::sqrt(-a * a * a / GM) / 86400.0;
    }

    // With Y-up axes the normal's y is cos i, and its x and z are sin i times the sine and cosine
    // of the node. The clamp keeps rounding from pushing acos out of its range.
    const double cosI = std::clamp(Lh.y, -1.0, 1.0);
    const double i = cosI < 1.0 ? std::acos(cosI) : 0.0;
    const bool planar = std::sqrt(Lh.x * Lh.x + Lh.z * Lh.z) < kDegenerate;
    const double node = planar ? 0.0 : std::atan2(Lh.x, Lh.z);

    Vector3D P;
    Vector3D Q;
    if (e >= kDegenerate) {
        const double k = h / GM;
        // The radial and transverse speeds give the sine and cosine of the true anomaly. P then
        // points to the pericentre and Q 90° ahead of it in the motion.
        const double sNu = Vector3D::Dot(v, U) * k / e;
        const double cNu = (Vector3D::Dot(v, W) * k - 1.0) / e;
        P = U * cNu - W * sNu;
        Q = U * sNu + W * cNu;
    } else {
        // A circle has no pericentre: put it at the ascending node (the x axis
        // for an orbit in the reference plane) and count the anomaly from there.
        P = planar ? Vector3D(1, 0, 0) : Vector3D(std::cos(node), 0, -std::sin(node));
        Q = Vector3D::Cross(Lh, P);
        // True and mean anomaly are equal on a circle. This replaces the M from above, which was
        // counted from a direction set by rounding noise.
        M = std::atan2(Vector3D::Dot(U, Q), Vector3D::Dot(U, P));
        e = 0;
    }
    double omega = 0;
    if (!planar) {
        // P.y and Q.y are sin i times the sine and cosine of omega.
        omega = std::atan2(P.y, Q.y);
    } else if (Lh.y > 0) {
        // In the reference plane the node is undefined (taken as 0) and the
        // pericentre is given by its longitude instead.
        omega = std::atan2(-P.z, P.x);
    } else {
        omega = std::atan2(P.z, P.x);
    }

    // a(1 - e) is positive for a hyperbola too, where a < 0 and e > 1.
    return EllipticalOrbit(a * (1.0 - e), e, i * AstroConstants::RadToDeg, node * AstroConstants::RadToDeg,
                           omega * AstroConstants::RadToDeg, M * AstroConstants::RadToDeg, period, t, false);
}

} // namespace Morvane::Astronomy::Planets::Celestia
