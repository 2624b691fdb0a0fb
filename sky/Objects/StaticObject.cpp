/*
 * Answers position queries for an object fixed on the sky: ra, dec, magnitude and field of view
 * come from its own getters, while azimuth, altitude and longitude relate the stored Direction to
 * the navigator's orientation at the given time. The setters refresh the stored vectors through
 * Place; the default constructor does not, so a coordinate must be set before Direction is used.
 */
#include "sky/Objects/StaticObject.h"

#include "sky/Objects/INavigator.h"
#include "sky/Utils/SkyUtils.h"

namespace Morvane::Sky {

using MathLib::Vector3D;

Vector3D StaticObject::GetDirection(const Vector3D&, double, INavigator&) { return Direction; }

float StaticObject::GetRa(double, INavigator&, bool) { return ra(); }

float StaticObject::GetDec(double, INavigator&, bool) { return dec(); }

double StaticObject::TargetFov(const Vector3D&, double, INavigator&) { return targetFov(); }

double StaticObject::GetAzimuth(double jdUtc, INavigator& navigator) {
    return WrapAzimuth(SkyUtils::Azimuth(Direction, navigator.LookRotation(jdUtc)));
}

double StaticObject::GetAltitude(double jdUtc, INavigator& navigator) {
    return SkyUtils::Altitude(Direction, navigator.Up(jdUtc));
}

double StaticObject::GetLongitude(double jdUtc, INavigator& navigator) {
    return SkyUtils::Longitude(Direction, navigator.PlanetLocalRotation(jdUtc));
}

double StaticObject::GetMagnitude(SolarObject*, double, INavigator&) { return magnitude(); }

void StaticObject::ra(float value) {
    ra_ = value;
    Place();
}

void StaticObject::dec(float value) {
    dec_ = value;
    Place();
}

// fakeDistance is constant here, so a new distance moves the object only where a subclass
// overrides fakeDistance.
void StaticObject::distance(float value) {
    distance_ = value;
    Place();
}

void StaticObject::Place() {
    Vector3D v = SkyUtils::RaDecToWorld(ra(), dec());
    Position = v;
    Direction = v.normalized();
    Position = Position * fakeDistance();
    RealPosition = Position;
}

} // namespace Morvane::Sky
