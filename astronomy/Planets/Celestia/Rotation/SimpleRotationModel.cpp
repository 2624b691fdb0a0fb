#include "astronomy/Planets/Celestia/Rotation/SimpleRotationModel.h"

#include <cmath>

namespace Morvane::Astronomy::Planets::Celestia {

namespace {
constexpr double Deg2Rad = 3.141592653589793 / 180.0;
}

const QuaternionD& SimpleRotationModel::equatorial2ecliptic()
{
    static const QuaternionD rotation = QuaternionD::XRotation(-0.4090928022894658);
    return rotation;
}

SimpleRotationModel::SimpleRotationModel(double northPoleRA, double northPoleDec, double period)
    : SimpleRotationModel(northPoleRA, northPoleDec, period, false)
{
}

SimpleRotationModel::SimpleRotationModel(double northPoleRA, double northPoleDec, double period, bool ecliptic)
    : _period(period), _ecliptic(ecliptic)
{
    QuaternionD q1 = QuaternionD::ZRotation((northPoleDec - 90.0) * Deg2Rad);
    QuaternionD q2 = QuaternionD::YRotation(northPoleRA * Deg2Rad);
    _orientation = _ecliptic ? q2 * q1 : equatorial2ecliptic() * q2 * q1;
}

QuaternionD SimpleRotationModel::ComputeSpin(double t)
{
    double f = (t - 2451545.0) / _period;
    return QuaternionD::YRotation(-2.0 * 3.141592653589793 * (f - std::floor(f)));
}

} // namespace Morvane::Astronomy::Planets::Celestia
