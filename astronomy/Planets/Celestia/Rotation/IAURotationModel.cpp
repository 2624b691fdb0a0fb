/*
 * Turns the pole and meridian angles supplied by a subclass into quaternions, passing it days from
 * J2000.
 */
#include "astronomy/Planets/Celestia/Rotation/IAURotationModel.h"

#include <algorithm>
#include <cmath>

#include "astronomy/AstroConstants.h"

namespace Morvane::Astronomy::Planets::Celestia {

void IAURotationModel::ClampCenturies(double& t) {
    t = std::clamp(t, -IauSecularTermValidCenturies, IauSecularTermValidCenturies);
}

QuaternionD IAURotationModel::ComputeSpin(double t) {
    double W = Meridian(t - AstroConstants::J2000);
    double a = _flipped ? W + 180.0 : -(W + 180.0);
    // Brings the angle into one turn: W = 200 gives -380 and then 340, or 380 and then 20 when
    // flipped.
    a -= std::floor(a / 360.0) * 360.0;
    return QuaternionD::YRotation(a * AstroConstants::DegToRad);
}

QuaternionD IAURotationModel::ComputeEquatorOrientation(double t) {
    double ra = 0, dec = 0;
    Pole(t - AstroConstants::J2000, ra, dec);
    QuaternionD q = QuaternionD::XRotation(-(90.0 - dec) * AstroConstants::DegToRad);
    // The half turn about X points the model's axis the opposite way, matching the reversed spin
    // angle in ComputeSpin.
    if (_flipped) q = QuaternionD::XRotation(3.141592653589793) * q;
    return q * QuaternionD::YRotation(-(ra + 90.0) * AstroConstants::DegToRad);
}

} // namespace Morvane::Astronomy::Planets::Celestia
