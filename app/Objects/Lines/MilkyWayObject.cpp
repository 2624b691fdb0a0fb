/*
 * Places a fixed object at the galactic centre and works out the matching plane rotation.
 */
#include "app/Objects/Lines/MilkyWayObject.h"

#include "math/Vector3D.h"
#include "sky/Objects/Stars/StarQuad.h"

#include <numbers>

namespace Morvane::Noctilo {

MilkyWayObject::MilkyWayObject() {
    name = "MilkyWay";
    ra(static_cast<float>(Ra));
    dec(static_cast<float>(Dec));
}

MathLib::QuaternionD MilkyWayObject::PlaneRotationInEclipticSystem() {
    const MathLib::Vector3D v(Sky::StarQuad::Direction(Ra, Dec));
    // The angle is Angle's -60.2 degrees in radians, so the two must change together; it tilts the
    // y axis about z.
    const MathLib::Vector3D up =
        MathLib::QuaternionD::AngleAxis(-1.0506882230163919, MathLib::Vector3D(0, 0, 1)) * MathLib::Vector3D(0, 1, 0);
    return MathLib::QuaternionD::LookRotation(v, up);
}

} // namespace Morvane::Noctilo
