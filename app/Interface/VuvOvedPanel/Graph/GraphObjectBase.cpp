/*
 * Supplies the trajectory interface with the answers a flat graph needs, so that derived classes
 * add just the position and the period. The orbit is looked up once in the constructor; orbit,
 * parent and size queries all read that stored copy, and objects without one get null or zero.
 */
#include "app/Interface/VuvOvedPanel/Graph/GraphObjectBase.h"

#include "astronomy/OrbitCache.h"
#include "astronomy/TimeUtils.h"
#include "sky/Objects/Lines/Trajectory.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"

#include <algorithm>

namespace Morvane::Noctilo {

GraphObjectBase::GraphObjectBase(std::shared_ptr<Sky::SkyObject> skyObject, std::shared_ptr<Sky::INavigator> navigator,
                                 Engine::Vector2 graphSize)
    : GraphSize(graphSize), Navigator(std::move(navigator)), SkyObject(std::move(skyObject)) {
    // Tests the member, as the parameter has already been moved from. A null object or one outside
    // the solar system fails the cast and leaves Orbit empty.
    if (auto* solar = dynamic_cast<Sky::SolarObject*>(SkyObject.get()))
        Orbit = solar->OrbitByJd(Astronomy::TimeUtils::GetNowJD());
}

// The date is ignored: every query gets the orbit chosen at construction, so a new one needs a new
// object.
std::shared_ptr<Sky::SolarOrbit> GraphObjectBase::TrajectoryOrbit(double) { return Orbit; }

std::shared_ptr<Sky::SolarObject> GraphObjectBase::TrajectoryParent(double) { return Orbit ? Orbit->parent : nullptr; }

MathLib::Vector3D GraphObjectBase::TrajectoryFocus(double, const Sky::IViewer&, bool) {
    return MathLib::Vector3D::zero();
}

MathLib::QuaternionD GraphObjectBase::TrajectoryRotation(double) { return MathLib::QuaternionD::identity(); }

double GraphObjectBase::TrajectorySize(double jdUtc, bool) {
    if (!Orbit || !Orbit->orbit) return 0;
    // The cap keeps very large orbits within the limit that trajectories use.
    return std::min(Orbit->orbit->OrbitSize(jdUtc), Sky::Trajectory::MaxSize);
}

double GraphObjectBase::TrajectoryObjectSize(double, const Sky::IViewer&, bool) {
    auto* solar = dynamic_cast<Sky::SolarObject*>(SkyObject.get());
    return solar ? solar->Radius : 0.0;
}

void GraphObjectBase::TrajectoryLocalNearFar(const MathLib::Vector3D&, double, const Sky::IViewer&, double& near,
                                             double& farMinusNear) {
    near = -1e10;
    farMinusNear = 1e10;
}

double GraphObjectBase::TrajectoryPositionsDistance(const MathLib::Vector3D& p1, const MathLib::Vector3D& p2) {
    return (p1 - p2).magnitude();
}

} // namespace Morvane::Noctilo
