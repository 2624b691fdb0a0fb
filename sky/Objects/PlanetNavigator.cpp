#include "sky/Objects/PlanetNavigator.h"

#include "sky/Objects/LocationObserver.h"

namespace Morvane::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

PlanetNavigator::PlanetNavigator(std::shared_ptr<LocationObserver> observer)
    : observer_(std::move(observer)),
      centerCache_([](PlanetNavigator* n, double jd) { return n->observer_->GetCenterVsopPosition(jd); }),
      forwardCache_([](PlanetNavigator* n, double jd) { return n->Rotated(jd, n->observer_->GetLocalForward()); }),
      upCache_([](PlanetNavigator* n, double jd) { return n->Rotated(jd, n->observer_->GetLocalDirection()); }),
      northPoleCache_([](PlanetNavigator* n, double jd) { return n->Rotated(jd, Vector3D::up()); }),
      positionCache_([](PlanetNavigator* n, double jd) { return n->Up(jd) * n->observer_->GetDistanceFromCenter(); }),
      ellipsoidCache_(
          [](PlanetNavigator* n, double jd) { return n->Rotated(jd, n->observer_->GetEllipsoidPosition()); }) {
    Subscribe();
}

PlanetNavigator::PlanetNavigator(std::shared_ptr<SolarObject> homeBody, std::shared_ptr<const Location> location)
    : PlanetNavigator(std::make_shared<LocationObserver>(std::move(homeBody), std::move(location))) {}

PlanetNavigator::PlanetNavigator(const PlanetNavigator& other) : PlanetNavigator(other.observer_) { jd_ = other.jd_; }

PlanetNavigator::PlanetNavigator(const PlanetNavigator& other, double jd) : PlanetNavigator(other) { jd_ = jd; }

// Unsubscribing keeps a shared observer from calling a navigator that is gone.
PlanetNavigator::~PlanetNavigator() { observer_->LocationChanged.Unsubscribe(subscription_); }

void PlanetNavigator::Subscribe() {
    subscription_ = observer_->LocationChanged.Subscribe([this] { LocationChanged(); });
}

void PlanetNavigator::LocationChanged() {
    centerCache_.Invalidate();
    forwardCache_.Invalidate();
    upCache_.Invalidate();
    northPoleCache_.Invalidate();
    positionCache_.Invalidate();
    ellipsoidCache_.Invalidate();
}

Vector3D PlanetNavigator::Rotated(double jd, const Vector3D& bodyFixed) {
    return observer_->GetBaseObjectLocalRotation(jd) * bodyFixed;
}

Vector3D PlanetNavigator::Position(double jd) { return positionCache_.CachedData(this, jd); }

Vector3D PlanetNavigator::EllipsoidPosition(double jd) { return ellipsoidCache_.CachedData(this, jd); }

Vector3D PlanetNavigator::Center(double jd) { return centerCache_.CachedData(this, jd); }

Vector3D PlanetNavigator::Forward(double jd) { return forwardCache_.CachedData(this, jd); }

Vector3D PlanetNavigator::Up(double jd) { return upCache_.CachedData(this, jd); }

Vector3D PlanetNavigator::NorthPolePosition(double jd) { return northPoleCache_.CachedData(this, jd); }

QuaternionD PlanetNavigator::LookRotation(double jd) { return QuaternionD::LookRotation(Forward(jd), Up(jd)); }

QuaternionD PlanetNavigator::PlanetLocalRotation(double jd) { return observer_->GetBaseObjectLocalRotation(jd); }

} // namespace Morvane::Sky
