#include "astronomy/Planets/Celestia/Rotation/IAURotationModel.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Astronomy::Planets::Celestia {

namespace {
constexpr double Deg2Rad = 3.141592653589793 / 180.0;
}

void IAURotationModel::ClampCenturies(double& t)
{
    t = std::clamp(t, -IauSecularTermValidCenturies, IauSecularTermValidCenturies);
}

QuaternionD IAURotationModel::ComputeSpin(double t)
{
    double W = Meridian(t - 2451545.0);
    double a = _flipped ? W + 180.0 : -(W + 180.0);
    a -= std::floor(a / 360.0) * 360.0;
    return QuaternionD::YRotation(a * Deg2Rad);
}

QuaternionD IAURotationModel::ComputeEquatorOrientation(double t)
{
    double ra = 0, dec = 0;
    Pole(t - 2451545.0, ra, dec);
    QuaternionD q = QuaternionD::XRotation(-(90.0 - dec) * Deg2Rad);
    if (_flipped) q = QuaternionD::XRotation(3.141592653589793) * q;
    return q * QuaternionD::YRotation(-(ra + 90.0) * Deg2Rad);
}

} // namespace Morvane::Astronomy::Planets::Celestia
