/*
 * Gives a sky object's path relative to the observer, turned into the observer's own frame.
 * TrajectoryPosition takes the look rotation out, while TrajectoryRotation and TrajectoryFocus
 * supply the rotation and origin that carry the path back into the world. A sample is turned back
 * by the look rotation of its own date but drawn with that of the current date, and this is what
 * makes the apparent motion across the sky visible.
 */
#include "sky/Objects/Lines/RelativeTrajectoryObject.h"

#include "astronomy/OrbitCache.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Lines/OrbitTrajectoryObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/StaticObject.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>

namespace Morvane::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

bool IsSatelliteKind(const SkyObject& o) {
    return o.type() == SkyObjectType::Satellite || o.type() == SkyObjectType::SatelliteGroup;
}

} // namespace

std::shared_ptr<SolarOrbit> RelativeTrajectoryObject::SatelliteOrbit(double jdUtc) const {
    if (!IsSatelliteKind(*skyObject_)) return nullptr;
    auto* solar = dynamic_cast<SolarObject*>(skyObject_);
    return solar ? solar->OrbitByJd(jdUtc) : nullptr;
}

Vector3D RelativeTrajectoryObject::TrajectoryPosition(double jdUtc, bool) {
    Vector3D p;
    if (dynamic_cast<StaticObject*>(skyObject_)) {
        // The observer's position is not subtracted for a fixed object. The length is tested
        // squared, 65536 * 65536 = 4294967296, so that literal has to follow kFarLength.
        p = skyObject_->GetPosition(jdUtc, *navigator_);
        // Beyond 2^16 units single precision smears the path: keep the direction only.
        if (p.sqrMagnitude() > 4294967296.0) p = p.normalized() * kFarLength;
    } else if (IsSatelliteKind(*skyObject_)) {
        // The same z goes into the call and the subtraction, so both refer to one observer
        // position.
        const Vector3D z = navigator_->Position(jdUtc);
        p = skyObject_->GetPosition(jdUtc, z) - z;
    } else {
        p = skyObject_->GetPosition(jdUtc, *navigator_) - navigator_->Position(jdUtc);
    }
    return QuaternionD::Inverse(navigator_->LookRotation(jdUtc)) * p;
}

Vector3D RelativeTrajectoryObject::TrajectoryFocus(double jdUtc, const IViewer&, bool) {
    return navigator_->Position(jdUtc);
}

QuaternionD RelativeTrajectoryObject::TrajectoryRotation(double jdUtc) { return navigator_->LookRotation(jdUtc); }

double RelativeTrajectoryObject::TrajectoryPeriod(double jdUtc) {
    const auto orbit = SatelliteOrbit(jdUtc);
    // The path covers one day at most: an orbit of 0.06 days gives 0.06, one of 27 days gives 1.
    if (orbit && orbit->orbit) return std::min(orbit->orbit->OrbitPeriod(jdUtc), 1.0);
    return 1.0;
}

double RelativeTrajectoryObject::TrajectorySize(double jdUtc, bool scaled) {
    const Vector3D p = TrajectoryPosition(jdUtc, scaled);
    const Vector3D up = (QuaternionD::Inverse(navigator_->LookRotation(jdUtc)) *
                         navigator_->PlanetLocalRotation(jdUtc) * Vector3D::up())
                            .normalized();
    // This is the distance from the planet's axis, seen in the observer's frame. With p = (3, 4,
    // 0) and up = (0, 1, 0) the part along up is removed and 3 remains, the radius of the circle
    // drawn by the daily turn.
    const double size = (p - up * Vector3D::Dot(p, up)).magnitude();
    const auto orbit = SatelliteOrbit(jdUtc);
    if (orbit && orbit->orbit) return std::max(size, orbit->orbit->OrbitSize(jdUtc));
    return size;
}

double RelativeTrajectoryObject::TrajectoryObjectSize(double jdUtc, const IViewer& viewer, bool) {
    auto* solar = dynamic_cast<SolarObject*>(skyObject_);
    return solar ? viewer.SurfaceRadius(*solar, jdUtc) : 0.0;
}

void RelativeTrajectoryObject::TrajectoryLocalNearFar(const Vector3D& objectPos, double jdUtc, const IViewer& viewer,
                                                      double& near, double& farMinusNear) {
    OrbitTrajectoryObject::GetLocalNearFar(objectPos, viewer, 2 * TrajectorySize(jdUtc, false), near, farMinusNear);
}

} // namespace Morvane::Sky
