#include "sky/Objects/SolarBodyAccess.h"

#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Sky {

SolarObject* SolarBodyAccess::AsSolar(SkyObject& obj) { return dynamic_cast<SolarObject*>(&obj); }

bool SolarBodyAccess::IsPlanetBody(SkyObject& obj) { return dynamic_cast<PlanetSolarObject*>(&obj) != nullptr; }

double SolarBodyAccess::RefractionCorrection(SolarObject& body, double jd, INavigator& navigator) {
    return body.GetRefractionCorrection(jd, navigator);
}

MathLib::QuaternionD SolarBodyAccess::LocalRotation(SolarObject& body, double jd) { return body.LocalRotation(jd); }

double SolarBodyAccess::AngularSize(SolarObject& body, double jd, INavigator& navigator) {
    return body.AngularSize(jd, navigator);
}

double SolarBodyAccess::SpinPeriod(SolarObject& body, double jd) { return body.SpinPeriod(jd); }

double SolarBodyAccess::Period(SolarObject& body, double jd) { return body.Period(jd); }

bool SolarBodyAccess::IsMoon(SolarObject& body) { return body.IsMoon; }

std::shared_ptr<SolarObject> SolarBodyAccess::Parent(SolarObject& body, double jd) { return body.Parent(jd); }

SkyObject& SolarBodyAccess::AsSkyObject(SolarObject& body) { return body; }

} // namespace Morvane::Sky
