/*
 * Propagates a satellite's element sets and turns the result into scene coordinates. Position does
 * the exact work: it picks an element set, propagates it, undoes precession and swaps axes.
 * GetPosition uses it directly inside the window and outside replays the nearest full period,
 * shifted and turned by values that the constructor sampled. Failed propagations do not throw but
 * overwrite one shared error record, so even position queries change state.
 */
#include "astronomy/bodies/SatelliteBodyMath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "astronomy/Precession.h"

namespace Morvane::Astronomy {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

constexpr double kKmToEarthRadii = 0.0001569612305760477; // 1 / 6371
constexpr double kOneSecond = 1.0 / 86400.0;
// The J2000 obliquity the precession angles start from (84381.406").
constexpr double kObliquityJ2000 = 84381.406 * Precession::ArcSec2Rad;

// Turns of the frame (not of the vector) about x and z.
Vector3D FrameAboutX(const Vector3D& v, double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {v.x, c * v.y + s * v.z, -s * v.y + c * v.z};
}

Vector3D FrameAboutZ(const Vector3D& v, double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {c * v.x + s * v.y, -s * v.x + c * v.y, v.z};
}

} // namespace

// Samples the path at both window ends and one period inwards. The cycle corrections hold how far
// one period carries the satellite from its starting point. The rotations line up the direction of
// travel, measured over one second, so that the replayed path leaves the window along the real
// one.
SatelliteBodyMath::SatelliteBodyMath(const Sgp4Orbit& orbit, double minValidJd, double maxValidJd) : orbit_(orbit) {
    minValidDate = minValidJd;
    maxValidDate = maxValidJd;
    orbitPeriod = orbit_.PeriodMinutes() / 1440.0;
    // In the propagator's Earth radii (6378.137 km for WGS-84), not the scene's 6371 km.
    orbitSize = orbit_.SemiMajorAxisKm() / orbit_.Gravity().radiusEarthKm;
    const double min = minValidDate, max = maxValidDate, T = orbitPeriod;
    posMin_ = Position(min);
    posMax_ = Position(max);
    cycleCorrectionNearMin_ = Position(min + T) - posMin_;
    cycleCorrectionNearMax_ = posMax_ - Position(max - T);
    rotationNearMin_ = QuaternionD::FromToRotation((Position(min + T - kOneSecond) - Position(min + T)).normalized(),
                                                   (posMin_ - Position(min + kOneSecond)).normalized());
    rotationNearMax_ = QuaternionD::FromToRotation((Position(max - T + kOneSecond) - Position(max - T)).normalized(),
                                                   (posMax_ - Position(max - kOneSecond)).normalized());
}

const QuaternionD& SatelliteBodyMath::J2000EquatorFrameRot() {
    static const QuaternionD rotation = QuaternionD::AngleAxis(-0.4090928022894658, Vector3D::right());
    return rotation;
}

Vector3D SatelliteBodyMath::TemeToJ2000(const Vector3D& teme, double jdUtc) {
    // The frame of date is the mean equator of date; undo the precession
    // P = R3(chiA) R1(-omegaA) R3(-psiA) R1(eps0) that carries J2000 into it.
    const MathLib::Vector4D a = Precession::PrecessionAnglesVondrak(jdUtc);
    // Reversing the product means taking its factors from the left with opposite signs; a.y is
    // thus chiA, a.z omegaA and a.w psiA.
    Vector3D v = FrameAboutZ(teme, -a.y);
    v = FrameAboutX(v, a.z);
    v = FrameAboutZ(v, a.w);
    return FrameAboutX(v, -kObliquityJ2000);
}

Vector3D SatelliteBodyMath::Position(double jdUtc) {
    const Sgp4Orbit& orbit = Orbit(jdUtc);
    // The propagator counts minutes from the epoch: half a day later is 720.
    const Norad::PropagationResult r = orbit.Propagate((jdUtc - orbit.EpochJd()) * 24.0 * 60.0);
    // A failed step still carries a position; a later success leaves the record.
    if (!r.Ok()) error_ = ErrorRecord{r.error, jdUtc};
    const Vector3D j2000 = TemeToJ2000(r.position, jdUtc) * kKmToEarthRadii;
    // North (+z) becomes scene +y. The swap has determinant -1, so it also changes handedness,
    // which a rotation alone could not do.
    return J2000EquatorFrameRot() * Vector3D(-j2000.x, j2000.z, -j2000.y);
}

Vector3D SatelliteBodyMath::GetPosition(double jd) {
    const double min = minValidDate, max = maxValidDate, T = orbitPeriod;
    if (jd < min) {
        // floor keeps t within the first period of the window. With min = 100, T = 0.1 and jd =
        // 99.75, n is -3 and t is 100.05, shifted back by three corrections.
        const double n = std::floor((jd - min) / T);
        const double t = min + (jd - min - n * T);
        const Vector3D v = Position(t) + cycleCorrectionNearMin_ * n;
        return posMin_ + rotationNearMin_ * (v - posMin_);
    }
    if (jd > max) {
        // Replays the last period instead, which lies one T before max, hence n + 1: with max =
        // 200, T = 0.1 and jd = 200.25, n is 2, t is 199.95 and three corrections are added.
        const double n = std::floor((jd - max) / T);
        const double t = max - T + (jd - max - n * T);
        const Vector3D v = Position(t) + cycleCorrectionNearMax_ * (n + 1);
        return posMax_ + rotationNearMax_ * (v - posMax_);
    }
    return Position(jd);
}

QuaternionD SatelliteBodyMath::GetSpin(double) {
    throw std::logic_error("SatelliteBodyMath.GetSpin: a satellite has no rotation model");
}

QuaternionD SatelliteBodyMath::GetEquatorOrientation(double) {
    throw std::logic_error("SatelliteBodyMath.GetEquatorOrientation: a satellite has no rotation model");
}

// Picks the last set whose epoch is strictly before the date, or the first set if none is. With
// epochs 10, 20 and 30, date 20 still gets the set of 10. Stopping early relies on the ascending
// order kept by AddTles.
const Norad::Sgp4Orbit& SatelliteBodyMath::Orbit(double jdUtc) const {
    if (!orbits_ || orbits_->empty()) return orbit_;
    const Sgp4Orbit* inForce = &orbits_->front();
    for (const auto& o : *orbits_) {
        if (o.EpochJd() < jdUtc) inForce = &o;
        else break;
    }
    return *inForce;
}

void SatelliteBodyMath::AddTles(const std::vector<Sgp4Orbit>& orbits) {
    if (!orbits_) orbits_.emplace();
    for (const auto& o : orbits) {
        // Inserts before the first later epoch, so a set with an equal epoch lands behind the
        // listed one and is the one Orbit picks.
        const auto at = std::find_if(orbits_->begin(), orbits_->end(),
                                     [&o](const Sgp4Orbit& listed) { return listed.EpochJd() > o.EpochJd(); });
        orbits_->insert(at, o);
    }
    if (!orbits_->empty()) minValidDate = orbits_->front().EpochJd();
}

Norad::GeodeticPoint SatelliteBodyMath::GetCoordGeo(double jdUtc) {
    // The lower bound is applied last and would win if the bounds ever crossed.
    const double jd = std::max(std::min(jdUtc, maxValidDate), minValidDate);
    const Sgp4Orbit& orbit = Orbit(jd);
    const Norad::PropagationResult r = orbit.PropagateToJd(jd);
    if (!r.Ok()) error_ = ErrorRecord{r.error, jd};
    // The raw position is passed on without the J2000 turn, together with its date, because the
    // ground point depends on the Earth's orientation at that moment.
    return Norad::Geodetic::FromEci(r.position, jd, orbit.Gravity());
}

} // namespace Morvane::Astronomy
