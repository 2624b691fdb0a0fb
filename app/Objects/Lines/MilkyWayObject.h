#pragma once
#include "math/QuaternionD.h"

namespace Morvane::Noctilo {

// The centre of the Milky Way and the orientation of the galactic plane, for the
// sky's Milky Way panel. It becomes a static sky object (a deep-sky kind at fake
// distance 30) once the live sky objects are part of the sky; the plane's
// orientation needs nothing of them.
class MilkyWayObject {
public:
    static constexpr double Angle = -60.2;    // degrees
    static constexpr double Ra = 17.76112;    // hours
    static constexpr double Dec = -29.007805; // degrees
    static constexpr float fakeDistance = 30.0f;

    // Looking at the centre with the plane's up turned by Angle about the view.
    static MathLib::QuaternionD PlaneRotationInEclipticSystem();
};

} // namespace Morvane::Noctilo
