#pragma once
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Morvane::Sky {

// Where and how the observer stands at a Julian date (UTC), in the world frame
// (J2000 ecliptic, left-handed, +y to the ecliptic pole, Earth radii). An
// implementation may cache by date, so one navigator serves one thread.
class INavigator {
public:
    virtual ~INavigator() = default;
    // Observer's offset from the centre of the home body.
    virtual MathLib::Vector3D Position(double jdUtc) = 0;
    // The same observer on the home body's reference ellipsoid rather than
    // on its sphere; what near objects (satellites) are seen from.
    virtual MathLib::Vector3D EllipsoidPosition(double jdUtc) { return Position(jdUtc); }
    // Heliocentric position of the home body's centre.
    virtual MathLib::Vector3D Center(double jdUtc) = 0;
    // Unit vector of local north.
    virtual MathLib::Vector3D Forward(double jdUtc) = 0;
    // Unit vector of the local zenith.
    virtual MathLib::Vector3D Up(double jdUtc) = 0;
    // The observer's frame: forward is local north, up is the zenith.
    virtual MathLib::QuaternionD LookRotation(double jdUtc) = 0;
    // From the home body's body-fixed frame to the world frame.
    virtual MathLib::QuaternionD PlanetLocalRotation(double jdUtc) = 0;
};

} // namespace Morvane::Sky
