/*
 * Lets callers that know just the general sky object ask solar questions without including the
 * solar classes. AsSolar or IsPlanetBody tells what an object is, and the other functions forward
 * to the body.
 */
#include "sky/Objects/SolarBodyAccess.h"

#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Sky {

// Gives null for an object that is not a solar body, so the result needs a test before it is used.
SolarObject* SolarBodyAccess::AsSolar(SkyObject& obj) { return dynamic_cast<SolarObject*>(&obj); }

// The Sun and the moons pass as well, being built on the same class; small bodies and missions do
// not.
bool SolarBodyAccess::IsPlanetBody(SkyObject& obj) { return dynamic_cast<PlanetSolarObject*>(&obj) != nullptr; }

double SolarBodyAccess::RefractionCorrection(SolarObject& body, double jdUtc, INavigator& navigator) {
    return body.GetRefractionCorrection(jdUtc, navigator);
}

MathLib::QuaternionD SolarBodyAccess::LocalRotation(SolarObject& body, double jdUtc) {
    return body.LocalRotation(jdUtc);
}

double SolarBodyAccess::AngularSize(SolarObject& body, double jdUtc, INavigator& navigator) {
    return body.AngularSize(jdUtc, navigator);
}

double SolarBodyAccess::SpinPeriod(SolarObject& body, double jdUtc) { return body.SpinPeriod(jdUtc); }

double SolarBodyAccess::Period(SolarObject& body, double jdUtc) { return body.Period(jdUtc); }

bool SolarBodyAccess::IsMoon(SolarObject& body) { return body.IsMoon; }

std::shared_ptr<SolarObject> SolarBodyAccess::Parent(SolarObject& body, double jdUtc) { return body.Parent(jdUtc); }

SkyObject& SolarBodyAccess::AsSkyObject(SolarObject& body) { return body; }

} // namespace Morvane::Sky
