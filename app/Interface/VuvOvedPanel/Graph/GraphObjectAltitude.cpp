/*
 * Maps a date and the object's corrected altitude to a point of the curve, with a window length
 * that depends on the kind of object.
 */
#include "app/Interface/VuvOvedPanel/Graph/GraphObjectAltitude.h"

#include "astronomy/OrbitCache.h"
#include "sky/Objects/Lines/Trajectory.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"

#include <algorithm>

namespace Morvane::Noctilo {

GraphObjectAltitude::GraphObjectAltitude(std::shared_ptr<Sky::SkyObject> skyObject,
                                         std::shared_ptr<Sky::INavigator> navigator, Engine::Vector2 graphSize,
                                         double length)
    : GraphObjectBase(std::move(skyObject), std::move(navigator), graphSize), length_(length) {}

MathLib::Vector3D GraphObjectAltitude::TrajectoryPosition(double jdUtc, bool) {
    const double altitude = SkyObject && Navigator ? SkyObject->GetCorrectedAltitude(jdUtc, *Navigator) : 0.0;
    // The horizon lies at y = 0. On a 300 by 180 plot with a 1.5 day window, a day is 200 pixels
    // wide and an altitude of 45° gives y = 45. The period is never zero, so the division holds.
    return MathLib::Vector3D(GraphSize.x * jdUtc / TrajectoryPeriod(jdUtc), altitude * GraphSize.y / 180.0, 0);
}

double GraphObjectAltitude::SatellitePeriod(double orbitPeriod, double length) {
    const double period = std::min(length * orbitPeriod, Sky::Trajectory::MaxPeriod);
    // Clamping last keeps the result in range whatever the orbit: 1.5 orbits of 0.0625 day give
    // 0.09375 day (2.25 hours), while a missing orbit, passed as 0, gives one hour.
    return std::clamp(period, kMinSatellitePeriod, kMaxSatellitePeriod);
}

double GraphObjectAltitude::TrajectoryPeriod(double jdUtc) {
    const auto type = SkyObject ? SkyObject->type() : Sky::SkyObjectType::None;
    if (type != Sky::SkyObjectType::Satellite && type != Sky::SkyObjectType::SatelliteGroup) return kBodyPeriod;
    const double orbitPeriod = Orbit && Orbit->orbit ? Orbit->orbit->OrbitPeriod(jdUtc) : 0.0;
    return SatellitePeriod(orbitPeriod, length_);
}

} // namespace Morvane::Noctilo
