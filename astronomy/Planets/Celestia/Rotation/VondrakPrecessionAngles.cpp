/*
 * Copies the four angles that Precession::PrecessionAnglesVondrak returns by position in a vector
 * into named fields; they arrive in radians, so nothing is rescaled here.
 */
#include "astronomy/Planets/Celestia/Rotation/VondrakPrecessionAngles.h"

#include "astronomy/Precession.h"

namespace Morvane::Astronomy::Planets::Celestia {

VondrakPrecessionAngles VondrakPrecessionAngles::Calculate(double tdb) {
    MathLib::Vector4D a = Precession::PrecessionAnglesVondrak(tdb);
    VondrakPrecessionAngles angles;
    angles.epsilon = a.x;
    angles.chi = a.y;
    angles.omega = a.z;
    angles.psi = a.w;
    return angles;
}

} // namespace Morvane::Astronomy::Planets::Celestia
