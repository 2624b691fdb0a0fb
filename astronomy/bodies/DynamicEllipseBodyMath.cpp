/*
 * Places a body on a Kepler ellipse whose elements can change with the date. GetPosition writes
 * the hooks' values into the private orbit _work before evaluating it, so a query changes state
 * and the order of hooks decides which wins. Revolution boundaries, when there are at least two,
 * replace the epoch and period.
 */
#include "astronomy/bodies/DynamicEllipseBodyMath.h"

#include <algorithm>
#include <cmath>

#include "astronomy/AstroConstants.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

DynamicEllipseBodyMath::DynamicEllipseBodyMath(const EllipticalOrbit& orbit, std::shared_ptr<ReferenceFrame> orbitFrame)
    : _work(orbit) {
    // GetPosition dereferences this frame, so it must not be null.
    _orbitFrame = std::move(orbitFrame);
    orbitSize = _work.getBoundingRadius() * AstroConstants::EarthRadiusKMInverse;
}

std::size_t DynamicEllipseBodyMath::EpochIndex(double jd) const {
    return TrajectoryMath::EpochIndex(
        _epoches.size(), [&](std::size_t i) { return _epoches[i]; }, jd);
}

Vector3D DynamicEllipseBodyMath::GetPosition(double jd) {
    if (GetInclination) {
        _work.inclination = GetInclination(jd);
        // The angles take effect only through the plane rotation, which must be rebuilt after a
        // change.
        _work.RefreshPlaneRotation();
    }
    if (GetAscendingNode) {
        _work.ascendingNode = GetAscendingNode(jd);
        _work.RefreshPlaneRotation();
    }
    if (GetPlaneRotation) _work.orbitPlaneRotation = GetPlaneRotation(jd);
    if (GetPericenter) _work.pericenterDistance = GetPericenter(jd);
    if (GetArgPeriapsis) {
        _work.argOfPeriapsis = GetArgPeriapsis(jd);
        // The argument of pericentre acts only through the plane rotation; a
        // plane-rotation hook, when set, has the last word.
        if (GetPlaneRotation) _work.orbitPlaneRotation = GetPlaneRotation(jd);
        else _work.RefreshPlaneRotation();
    }
    if (GetEccentricity) _work.eccentricity = GetEccentricity(jd);
    if (GetMeanAnomalyInEpoch) _work.meanAnomalyAtEpoch = GetMeanAnomalyInEpoch(jd);
    if (_epoches.size() >= 2) {
        const std::size_t k = EpochIndex(jd);
        // The last boundary has no successor, so it borrows the previous length: with boundaries
        // 0, 10 and 21, index 2 gives epoch 21 and period 11.
        const std::size_t k1 = std::min(k, _epoches.size() - 2);
        _work.epoch = _epoches[k];
        _work.period = _epoches[k1 + 1] - _epoches[k1];
    }
    Vector3D p = TrajectoryMath::OrbitToModel(_work.positionAtTime(jd), *_orbitFrame, jd);
    if (GetCorrection) p += GetCorrection(jd);
    return p;
}

double DynamicEllipseBodyMath::OrbitPeriod(double jd) {
    if (_epoches.size() < 2) return _work.period;
    const std::size_t k1 = std::min(EpochIndex(jd), _epoches.size() - 2);
    return _epoches[k1 + 1] - _epoches[k1];
}

double DynamicEllipseBodyMath::OrbitSize(double jd) {
    const double q = PericenterAt(jd);
    const double e = EccentricityAt(jd);
    // Apocentre distance: q = 7000 km and e = 0.5 give 21000 km. Needs e below 1.
    return q * (1 + e) / (1 - e) * AstroConstants::EarthRadiusKMInverse;
}

// _work.period must be the period at fromJD, and GetPosition overwrites it once two boundaries
// exist.
double DynamicEllipseBodyMath::CalculateDynamicPeriods(double fromJD, double toJD) {
    _epoches.assign(1, fromJD);
    const double e0 = EccentricityAt(fromJD);
    const double a0 = PericenterAt(fromJD) / (1 - e0);
    while (toJD > fromJD) {
        const double e = EccentricityAt(fromJD);
        const double a = PericenterAt(fromJD) / (1 - e);
        // Four times the starting semi-major axis gives eight times the period.
        const double P = _work.period * std::pow(a / a0, 1.5);
        // A period that is not positive would never reach toJD.
        if (!(P > 0) || toJD - fromJD < P / 2) break;
        fromJD += P;
        _epoches.push_back(fromJD);
    }
    return fromJD;
}

} // namespace Morvane::Astronomy
