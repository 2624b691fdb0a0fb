#pragma once
#include "math/QuaternionD.h"
#include "sky/Objects/StaticObject.h"

namespace Morvane::Noctilo {

// The centre of the Milky Way as a fixed deep-sky object, and the orientation
// of the galactic plane for the sky's Milky Way panel. It has no size and no
// magnitude of its own; callers that list it treat it by its class.
class MilkyWayObject : public Sky::StaticObject {
public:
    static constexpr double Angle = -60.2;    // degrees
    static constexpr double Ra = 17.76112;    // hours
    static constexpr double Dec = -29.007805; // degrees

    MilkyWayObject();

    Sky::SkyObjectType type() const override { return Sky::SkyObjectType::DeepSpace; }
    double fakeDistance() const override { return 30.0; }

    // Looking at the centre with the plane's up turned by Angle about the view.
    static MathLib::QuaternionD PlaneRotationInEclipticSystem();
};

} // namespace Morvane::Noctilo
