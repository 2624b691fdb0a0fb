#include "astronomy/bodies/SatelliteBodyMath.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

SatelliteBodyMath::SatelliteBodyMath(const EllipticalOrbit& elements, std::shared_ptr<ReferenceFrame> orbitFrame)
    : elements_(elements) {
    _orbitFrame = std::move(orbitFrame);
    orbitPeriod = elements_.getPeriod();
    orbitSize = elements_.getBoundingRadius() * AstroConstants::EarthRadiusKMInverse;
}

Vector3D SatelliteBodyMath::GetPosition(double jd) {
    return TrajectoryMath::OrbitToModel(elements_.positionAtTime(jd), *_orbitFrame, jd);
}

} // namespace Morvane::Astronomy
