#include "sky/Objects/Data/PositionData.h"

#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/SolarBodyAccess.h"

namespace Morvane::Sky {

MathLib::Vector3D PositionData::GetPosition(SkyObject& obj, double jd, INavigator& navigator) {
    return obj.GetPosition(jd, navigator.Center(jd));
}

PositionData PositionData::GetPositionData(SkyObject& skyObject, double jd, INavigator& navigator) {
    const double altitude = skyObject.GetAltitude(jd, navigator);
    double corrected = altitude;
    if (SolarBodyAccess::IsPlanetBody(skyObject))
        corrected += SolarBodyAccess::RefractionCorrection(*SolarBodyAccess::AsSolar(skyObject), jd, navigator);
    return {jd, GetPosition(skyObject, jd, navigator), altitude, corrected, skyObject.GetAzimuth(jd, navigator)};
}

} // namespace Morvane::Sky
