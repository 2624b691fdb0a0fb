#pragma once
#include "math/QuaternionD.h"

#include <memory>

namespace Morvane::Sky {

class INavigator;
class SkyObject;
class SolarObject;

// What the calculators above the solar bodies read of them, so that they
// depend on this seam rather than on the solar object folder (which itself
// builds on the sky objects and on the top of the sky). Defined beside the
// solar objects; stateless, any thread the objects allow.
class SolarBodyAccess {
public:
    // The object as a solar body, or null for any other kind.
    static SolarObject* AsSolar(SkyObject& obj);
    // True for a planet body (the Sun, planets, moons with a planet model).
    static bool IsPlanetBody(SkyObject& obj);
    // Refraction (degrees) at the upper limb's altitude, added to the centre's.
    static double RefractionCorrection(SolarObject& body, double jdUtc, INavigator& navigator);
    static MathLib::QuaternionD LocalRotation(SolarObject& body, double jdUtc);
    static double AngularSize(SolarObject& body, double jdUtc, INavigator& navigator); // radians
    static double SpinPeriod(SolarObject& body, double jdUtc);                         // days
    static double Period(SolarObject& body, double jdUtc);                             // days
    static bool IsMoon(SolarObject& body);
    static std::shared_ptr<SolarObject> Parent(SolarObject& body, double jdUtc);
    static SkyObject& AsSkyObject(SolarObject& body);
};

} // namespace Morvane::Sky
