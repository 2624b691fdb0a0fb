/*
 * Places an observer on a solar body and answers where they stand and which way is up and north.
 * Lengths come out in Earth radii, while the location gives degrees and metres. Positions and
 * rotations that depend on time are passed on to the body; the local vectors depend on the current
 * location alone, and without one they fall back to longitude 0, latitude 0.
 */
#include "sky/Objects/LocationObserver.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/norad/GravityModel.h"
#include "math/MathEx.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <cmath>

// Beside the solar objects rather than its header: only the body calls need
// them, and the object base below them must not include the solar folder.
namespace Morvane::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {
constexpr int kEarthId = 3; // the catalogue's Earth
} // namespace

LocationObserver::LocationObserver(std::shared_ptr<SolarObject> homeBody, std::shared_ptr<const Location> location)
    : solarObject_(std::move(homeBody)) {
    CurrentLocation(std::move(location));
}

void LocationObserver::CurrentLocation(std::shared_ptr<const Location> location) {
    // The new location is stored before the event is raised, so handlers that query the observer
    // already see it.
    currentLocation_ = std::move(location);
    LocationChanged.Raise();
}

Vector3D LocationObserver::GetCenterVsopPosition(double jdUtc) const {
    return solarObject_->GetPosition(jdUtc, Vector3D::zero());
}

double LocationObserver::GetDistanceFromHorizon() const {
    double metres = currentLocation_ ? currentLocation_->Altitude : 0;
    return metres / 1000 / Astronomy::AstroConstants::EarthRadiusKM;
}

double LocationObserver::GetDistanceFromCenter() const { return solarObject_->Radius + GetDistanceFromHorizon(); }

QuaternionD LocationObserver::GetRotationEquatorialToVsop(double jdUtc) const {
    return solarObject_->RotationEquatorialToVSOP(jdUtc);
}

QuaternionD LocationObserver::GetBaseObjectLocalRotation(double jdUtc) const {
    return solarObject_->LocalRotation(jdUtc);
}

Vector3D LocationObserver::GetLocalDirection() const {
    if (!currentLocation_) return Vector3D::right();
    return MathLib::MathEx::LonLatDegToDecart(currentLocation_->Longitude, currentLocation_->Latitude);
}

// The unit tangent pointing north, which is the derivative of the local direction by latitude. At
// a pole it stays defined, with the longitude choosing its heading; with no location it is +y.
Vector3D LocationObserver::GetLocalForward() const {
    double lat = currentLocation_ ? currentLocation_->Latitude * MathLib::MathEx::Deg2Rad : 0;
    double lon = currentLocation_ ? currentLocation_->Longitude * MathLib::MathEx::Deg2Rad : 0;
    return {-std::sin(lat) * std::cos(lon), std::cos(lat), -std::sin(lat) * std::sin(lon)};
}

Vector3D LocationObserver::GetEllipsoidPosition() const {
    const Vector3D up = GetLocalDirection();
    // Only the Earth is treated as flattened; other bodies, and an observer without a location,
    // use a sphere.
    if (!currentLocation_ || !solarObject_ || solarObject_->id() != kEarthId) return up * GetDistanceFromCenter();
    const auto wgs84 = Astronomy::Norad::GravityModel::Wgs84();
    const double f = wgs84.flattening, e2 = f * (2 - f);
    const double s = std::sin(currentLocation_->Latitude * MathLib::MathEx::Deg2Rad);
    // The distance along the normal to the polar axis. At the equator s = 0 and n is the
    // equatorial radius; at a pole the subtraction below leaves n * (1 - e2), which equals the
    // equatorial radius times (1 - f).
    const double n = wgs84.radiusEarthKm / std::sqrt(1 - e2 * s * s);
    const double heightKm = currentLocation_->Altitude / 1000;
    // (N + h) along the normal, less N e^2 sin(lat) along the axis: the point whose normal is the zenith.
    return (up * (n + heightKm) - Vector3D::up() * (n * e2 * s)) * Astronomy::AstroConstants::EarthRadiusKMInverse;
}

} // namespace Morvane::Sky
