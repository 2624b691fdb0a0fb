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

std::shared_ptr<SolarOrbit> RelativeTrajectoryObject::SatelliteOrbit(double jd) const {
    if (!IsSatelliteKind(*skyObject_)) return nullptr;
    auto* solar = dynamic_cast<SolarObject*>(skyObject_);
    return solar ? solar->OrbitByJd(jd) : nullptr;
}

Vector3D RelativeTrajectoryObject::TrajectoryPosition(double jd, bool) {
    Vector3D p;
    if (dynamic_cast<StaticObject*>(skyObject_)) {
        p = skyObject_->GetPosition(jd, *navigator_);
        // Beyond 2^16 units single precision smears the path: keep the direction only.
        if (p.sqrMagnitude() > 4294967296.0) p = p.normalized() * kFarLength;
    } else if (IsSatelliteKind(*skyObject_)) {
        const Vector3D z = navigator_->Position(jd);
        p = skyObject_->GetPosition(jd, z) - z;
    } else {
        p = skyObject_->GetPosition(jd, *navigator_) - navigator_->Position(jd);
    }
    return QuaternionD::Inverse(navigator_->LookRotation(jd)) * p;
}

Vector3D RelativeTrajectoryObject::TrajectoryFocus(double jd, const IViewer&, bool) { return navigator_->Position(jd); }

QuaternionD RelativeTrajectoryObject::TrajectoryRotation(double jd) { return navigator_->LookRotation(jd); }

double RelativeTrajectoryObject::TrajectoryPeriod(double jd) {
    const auto orbit = SatelliteOrbit(jd);
    if (orbit && orbit->orbit) return std::min(orbit->orbit->OrbitPeriod(jd), 1.0);
    return 1.0;
}

double RelativeTrajectoryObject::TrajectorySize(double jd, bool scaled) {
    const Vector3D p = TrajectoryPosition(jd, scaled);
    const Vector3D up =
        (QuaternionD::Inverse(navigator_->LookRotation(jd)) * navigator_->PlanetLocalRotation(jd) * Vector3D::up())
            .normalized();
    const double size = (p - up * Vector3D::Dot(p, up)).magnitude();
    const auto orbit = SatelliteOrbit(jd);
    if (orbit && orbit->orbit) return std::max(size, orbit->orbit->OrbitSize(jd));
    return size;
}

double RelativeTrajectoryObject::TrajectoryObjectSize(double jd, const IViewer& viewer, bool) {
    auto* solar = dynamic_cast<SolarObject*>(skyObject_);
    return solar ? viewer.SurfaceRadius(*solar, jd) : 0.0;
}

void RelativeTrajectoryObject::TrajectoryLocalNearFar(const Vector3D& objectPos, double jd, const IViewer& viewer,
                                                      double& near, double& farMinusNear) {
    OrbitTrajectoryObject::GetLocalNearFar(objectPos, viewer, 2 * TrajectorySize(jd, false), near, farMinusNear);
}

} // namespace Morvane::Sky
