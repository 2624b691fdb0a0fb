/*
 * Answers the trajectory queries for a body by looking up its orbit at the asked date and reading
 * position, period and size from that orbit's cache. A date without an orbit or a cache gives a
 * zero position, period and size, and the depth range is built from the size.
 */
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

// With d = 100, a cosine of 0.5 and space = 10, near is 100 * 0.5 - 10 = 40 unless the viewer's
// own near plane is farther out. The far end is 100 + 10 = 110, so farMinusNear is 70.
void OrbitTrajectoryObject::GetLocalNearFar(const Vector3D& objectPos, const IViewer& viewer, double space,
                                            double& near, double& farMinusNear) {
    const double d = (objectPos - viewer.Position()).magnitude();
    near = std::max(viewer.Near(), d * viewer.UniversalCos() - space);
    farMinusNear = d + space - near;
}

std::shared_ptr<SolarOrbit> OrbitTrajectoryObject::TrajectoryOrbit(double jdUtc) {
    return baseObject_->OrbitByJd(jdUtc);
}

std::shared_ptr<SolarObject> OrbitTrajectoryObject::TrajectoryParent(double) {
    if (!objects_) objects_ = ServiceInitializer::Instance<IObjects>();
    return objects_ ? objects_->Earth() : nullptr;
}

Vector3D OrbitTrajectoryObject::TrajectoryPosition(double jdUtc, bool) {
    const auto o = TrajectoryOrbit(jdUtc);
    if (!o || !o->orbit) return Vector3D::zero();
    return o->orbit->GetPositionFromCache(baseObject_->CalculationTime(jdUtc));
}

double OrbitTrajectoryObject::TrajectoryPeriod(double jdUtc) {
    const auto o = TrajectoryOrbit(jdUtc);
    // The cap bounds the stretch of time that a very long orbit makes the path cover.
    return o && o->orbit ? std::min(o->orbit->OrbitPeriod(jdUtc), Trajectory::MaxPeriod) : 0.0;
}

double OrbitTrajectoryObject::TrajectorySize(double jdUtc, bool) {
    const auto o = TrajectoryOrbit(jdUtc);
    return o && o->orbit ? std::min(o->orbit->OrbitSize(jdUtc), Trajectory::MaxSize) : 0.0;
}

void OrbitTrajectoryObject::TrajectoryLocalNearFar(const Vector3D& objectPos, double jdUtc, const IViewer& viewer,
                                                   double& near, double& farMinusNear) {
    GetLocalNearFar(objectPos, viewer, 2 * TrajectorySize(jdUtc, false), near, farMinusNear);
}

} // namespace Morvane::Sky
