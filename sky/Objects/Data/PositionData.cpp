/*
 * Samples a sky object at one Julian date, asking every value of the same navigator so that all
 * fields describe one moment.
 */
#include "sky/Objects/Data/PositionData.h"

#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/SolarBodyAccess.h"

namespace Morvane::Sky {

MathLib::Vector3D PositionData::GetPosition(SkyObject& obj, double jdUtc, INavigator& navigator) {
    return obj.GetPosition(jdUtc, navigator.Center(jdUtc));
}

PositionData PositionData::GetPositionData(SkyObject& skyObject, double jdUtc, INavigator& navigator) {
    const double altitude = skyObject.GetAltitude(jdUtc, navigator);
    double corrected = altitude;
    // For other objects corrected stays equal to altitude, so callers can read CorrectedAltitude
    // without checking the kind.
    if (SolarBodyAccess::IsPlanetBody(skyObject))
        corrected += SolarBodyAccess::RefractionCorrection(*SolarBodyAccess::AsSolar(skyObject), jdUtc, navigator);
    return {jdUtc, GetPosition(skyObject, jdUtc, navigator), altitude, corrected,
            skyObject.GetAzimuth(jdUtc, navigator)};
}

} // namespace Morvane::Sky
