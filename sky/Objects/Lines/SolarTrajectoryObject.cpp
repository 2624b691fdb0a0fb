/*
 * Describes a body's path about a parent, which is its own at the date unless the caller has
 * chosen another. Positions are relative to that parent and TrajectoryFocus supplies the place of
 * the parent for the viewer, so focus plus position puts the path into the scene. The size comes
 * through ReferenceObject, and so does the period unless the body has a single orbit and no chosen
 * parent.
 */
#include "sky/Objects/Lines/SolarTrajectoryObject.h"

#include "common/Initializer/ServiceInitializer.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Lines/Trajectory.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Scene/IViewer.h"

#include "astronomy/OrbitCache.h"

#include <algorithm>

namespace Morvane::Sky {

using MathLib::Vector3D;

SolarTrajectoryObject::SolarTrajectoryObject(SolarObject* solar, IObjects* objects)
    : solar_(solar), objects_(objects) {}

// Looked up on first need when the constructor was given none. The result can still be null, so
// callers test it.
IObjects* SolarTrajectoryObject::Objects() {
    if (!objects_) objects_ = ServiceInitializer::Instance<IObjects>();
    return objects_;
}

std::shared_ptr<SolarOrbit> SolarTrajectoryObject::TrajectoryOrbit(double jdUtc) { return solar_->OrbitByJd(jdUtc); }

std::shared_ptr<SolarObject> SolarTrajectoryObject::TrajectoryParent(double jdUtc) {
    return userParent_ ? userParent_ : solar_->Parent(jdUtc);
}

Vector3D SolarTrajectoryObject::TrajectoryPosition(double jdUtc, bool) {
    Vector3D v = solar_->LocalPosition(jdUtc);
    const auto own = solar_->Parent(jdUtc);
    const auto chosen = TrajectoryParent(jdUtc);
    if (own == chosen) return v;
    // Around a parent other than its own: through the common origin.
    if (own) v = v + own->GetPosition(jdUtc, Vector3D::zero());
    // With a local position of 5, the own parent at 100 and the chosen one at 30, the result is 5
    // + 100 - 30 = 75.
    if (chosen) return v - chosen->GetPosition(jdUtc, Vector3D::zero());
    return v;
}

Vector3D SolarTrajectoryObject::TrajectoryFocus(double jdUtc, const IViewer& viewer, bool) {
    auto* objects = Objects();
    const bool earth = objects && objects->Earth().get() == solar_;
    // The Earth skips the parent and falls through to minus the viewer's zero point, as does a
    // body without a parent.
    if (!earth) {
        if (const auto parent = TrajectoryParent(jdUtc)) {
            if (const auto navigator = DezOdirBase::Navigator()) return parent->GetPosition(jdUtc, *navigator);
            return parent->GetPosition(jdUtc, viewer.ZeroPoint());
        }
    }
    return -viewer.ZeroPoint();
}

SolarObject* SolarTrajectoryObject::ReferenceObject(double jdUtc) {
    const auto type = solar_->type();
    if (type == SkyObjectType::Mission || userParent_ || type == SkyObjectType::Satellite ||
        type == SkyObjectType::SatelliteGroup)
        return solar_;
    // The dates are compared exactly, which serves repeated calls for one and the same date.
    // hasSO_ is needed because the initial lastSOJD_ of 0 is itself a date that can be asked for;
    // hasPeriod_ does the same for the period.
    if (hasSO_ && lastSOJD_ == jdUtc) return lastSOValue_;
    auto* objects = Objects();
    const auto sun = objects ? objects->Sun() : nullptr;
    const auto chosen = TrajectoryParent(jdUtc);
    SolarObject* reference = solar_;
    for (auto parent = solar_->Parent(jdUtc); parent && parent != chosen && parent != sun;
         parent = parent->Parent(jdUtc))
        reference = parent.get();
    lastSOValue_ = reference;
    lastSOJD_ = jdUtc;
    hasSO_ = true;
    return reference;
}

double SolarTrajectoryObject::TrajectoryPeriod(double jdUtc) {
    const auto& orbits = solar_->Orbits();
    // With one orbit there is no change of orbit to bridge, so the period is read straight from
    // its cache, and a missing cache gives 0.
    if (orbits.size() == 1 && !userParent_) {
        const auto& cache = orbits.front()->orbit;
        return cache ? std::min(cache->OrbitPeriod(jdUtc), Trajectory::MaxPeriod) : 0.0;
    }
    if (hasPeriod_ && lastPeriodJD_ == jdUtc) return lastPeriodValue_;
    lastPeriodValue_ = std::min(ReferenceObject(jdUtc)->Period(jdUtc), Trajectory::MaxPeriod);
    lastPeriodJD_ = jdUtc;
    hasPeriod_ = true;
    return lastPeriodValue_;
}

double SolarTrajectoryObject::TrajectorySize(double jdUtc, bool) {
    return std::min(ReferenceObject(jdUtc)->OrbitSize(jdUtc), Trajectory::MaxSize);
}

double SolarTrajectoryObject::TrajectoryObjectSize(double, const IViewer&, bool) {
    return solar_->SurfaceRadiusAtMaximalZoom();
}

// Takes the viewer's whole depth range; the object's position and the date play no part.
void SolarTrajectoryObject::TrajectoryLocalNearFar(const Vector3D&, double, const IViewer& viewer, double& near,
                                                   double& farMinusNear) {
    near = viewer.Near();
    farMinusNear = viewer.FarMNear();
}

} // namespace Morvane::Sky
