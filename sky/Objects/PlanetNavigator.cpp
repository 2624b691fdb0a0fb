/*
 * Answers each vector request from a cache keyed by date, computing through the observer on a
 * miss. Body-fixed directions are turned by the home body's rotation, and the standing position is
 * the zenith vector scaled by the distance from the centre. A change of place reaches the caches
 * through the observer's event, to which each navigator subscribes for itself.
 */
#include "sky/Objects/PlanetNavigator.h"

#include "sky/Objects/LocationObserver.h"

namespace Morvane::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

// The lambdas take the navigator as an argument and capture nothing. The position function asks
// Up, so computing a position goes through the zenith cache as well.
PlanetNavigator::PlanetNavigator(std::shared_ptr<LocationObserver> observer)
    : observer_(std::move(observer)),
      centerCache_([](PlanetNavigator* n, double jdUtc) { return n->observer_->GetCenterVsopPosition(jdUtc); }),
      forwardCache_(
          [](PlanetNavigator* n, double jdUtc) { return n->Rotated(jdUtc, n->observer_->GetLocalForward()); }),
      upCache_([](PlanetNavigator* n, double jdUtc) { return n->Rotated(jdUtc, n->observer_->GetLocalDirection()); }),
      northPoleCache_([](PlanetNavigator* n, double jdUtc) { return n->Rotated(jdUtc, Vector3D::up()); }),
      positionCache_(
          [](PlanetNavigator* n, double jdUtc) { return n->Up(jdUtc) * n->observer_->GetDistanceFromCenter(); }),
      ellipsoidCache_(
          [](PlanetNavigator* n, double jdUtc) { return n->Rotated(jdUtc, n->observer_->GetEllipsoidPosition()); }) {
    Subscribe();
}

PlanetNavigator::PlanetNavigator(std::shared_ptr<SolarObject> homeBody, std::shared_ptr<const Location> location)
    : PlanetNavigator(std::make_shared<LocationObserver>(std::move(homeBody), std::move(location))) {}

// Delegating to the observer constructor gives the copy its own subscription; with a copied
// number, its destructor would unsubscribe the other navigator.
PlanetNavigator::PlanetNavigator(const PlanetNavigator& other) : PlanetNavigator(other.observer_) { jd_ = other.jd_; }

PlanetNavigator::PlanetNavigator(const PlanetNavigator& other, double jdUtc) : PlanetNavigator(other) { jd_ = jdUtc; }

// Unsubscribing keeps a shared observer from calling a navigator that is gone.
PlanetNavigator::~PlanetNavigator() { observer_->LocationChanged.Unsubscribe(subscription_); }

void PlanetNavigator::Subscribe() {
    subscription_ = observer_->LocationChanged.Subscribe([this] { LocationChanged(); });
}

// All six are emptied because their key is the date alone: the same date at a new place would
// otherwise return the old vector.
void PlanetNavigator::LocationChanged() {
    centerCache_.Invalidate();
    forwardCache_.Invalidate();
    upCache_.Invalidate();
    northPoleCache_.Invalidate();
    positionCache_.Invalidate();
    ellipsoidCache_.Invalidate();
}

Vector3D PlanetNavigator::Rotated(double jdUtc, const Vector3D& bodyFixed) {
    return observer_->GetBaseObjectLocalRotation(jdUtc) * bodyFixed;
}

Vector3D PlanetNavigator::Position(double jdUtc) { return positionCache_.CachedData(this, jdUtc); }

Vector3D PlanetNavigator::EllipsoidPosition(double jdUtc) { return ellipsoidCache_.CachedData(this, jdUtc); }

Vector3D PlanetNavigator::Center(double jdUtc) { return centerCache_.CachedData(this, jdUtc); }

Vector3D PlanetNavigator::Forward(double jdUtc) { return forwardCache_.CachedData(this, jdUtc); }

Vector3D PlanetNavigator::Up(double jdUtc) { return upCache_.CachedData(this, jdUtc); }

Vector3D PlanetNavigator::NorthPolePosition(double jdUtc) { return northPoleCache_.CachedData(this, jdUtc); }

// Built afresh on each call, from two cached vectors.
QuaternionD PlanetNavigator::LookRotation(double jdUtc) { return QuaternionD::LookRotation(Forward(jdUtc), Up(jdUtc)); }

QuaternionD PlanetNavigator::PlanetLocalRotation(double jdUtc) { return observer_->GetBaseObjectLocalRotation(jdUtc); }

} // namespace Morvane::Sky
