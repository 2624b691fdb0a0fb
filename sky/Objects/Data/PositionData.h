#pragma once
#include "math/Vector3D.h"

namespace Morvane::Sky {

class INavigator;
class SkyObject;

// A sky object at one moment: its position from the centre of the
// observer's planet (scene units), altitude and azimuth in degrees, and the
// altitude with refraction for planet bodies (the plain altitude otherwise).
struct PositionData {
    double Jd = 0;
    MathLib::Vector3D Position;
    double Altitude = 0;
    double CorrectedAltitude = 0;
    double Azimuth = 0;

    PositionData() = default;
    PositionData(double jdUtc, const MathLib::Vector3D& position, double alt, double azm)
        : Jd(jdUtc), Position(position), Altitude(alt), CorrectedAltitude(alt), Azimuth(azm) {}
    PositionData(double jdUtc, const MathLib::Vector3D& position, double alt, double correctedAlt, double azm)
        : Jd(jdUtc), Position(position), Altitude(alt), CorrectedAltitude(correctedAlt), Azimuth(azm) {}

    // The object at jdUtc relative to the navigator's centre.
    static MathLib::Vector3D GetPosition(SkyObject& obj, double jdUtc, INavigator& navigator);
    static PositionData GetPositionData(SkyObject& skyObject, double jdUtc, INavigator& navigator);
};

} // namespace Morvane::Sky
