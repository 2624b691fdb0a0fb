#include "sky/Objects/Lines/OrbitTrajectoryObject.h"

#include "astronomy/OrbitCache.h"
#include "common/Initializer/ServiceInitializer.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Lines/Trajectory.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>

namespace Morvane::Sky {

using MathLib::Vector3D;

void OrbitTrajectoryObject::GetLocalNearFar(const Vector3D& objectPos, const IViewer& viewer, double space,
                                            double& near, double& farMinusNear) {
    const double d = (objectPos - viewer.Position()).magnitude();
    near = std::max(viewer.Near(), d * viewer.UniversalCos() - space);
    farMinusNear = d + space - near;
}

std::shared_ptr<SolarOrbit> OrbitTrajectoryObject::TrajectoryOrbit(double jd) { return baseObject_->OrbitByJd(jd); }

std::shared_ptr<SolarObject> OrbitTrajectoryObject::TrajectoryParent(double) {
    if (!objects_) objects_ = ServiceInitializer::Instance<IObjects>();
    return objects_ ? objects_->Earth() : nullptr;
}

Vector3D OrbitTrajectoryObject::TrajectoryPosition(double jd, bool) {
    const auto o = TrajectoryOrbit(jd);
    if (!o || !o->orbit) return Vector3D::zero();
    return o->orbit->GetPositionFromCache(baseObject_->CalculationTime(jd));
}

double OrbitTrajectoryObject::TrajectoryPeriod(double jd) {
    const auto o = TrajectoryOrbit(jd);
    return o && o->orbit ? std::min(o->orbit->OrbitPeriod(jd), Trajectory::MaxPeriod) : 0.0;
}

double OrbitTrajectoryObject::TrajectorySize(double jd, bool) {
    const auto o = TrajectoryOrbit(jd);
    return o && o->orbit ? std::min(o->orbit->OrbitSize(jd), Trajectory::MaxSize) : 0.0;
}

void OrbitTrajectoryObject::TrajectoryLocalNearFar(const Vector3D& objectPos, double jd, const IViewer& viewer,
                                                   double& near, double& farMinusNear) {
    GetLocalNearFar(objectPos, viewer, 2 * TrajectorySize(jd, false), near, farMinusNear);
}

} // namespace Morvane::Sky
