/*
 * Builds a fixed pole orientation once in the constructor and derives the spin from the turns
 * elapsed since J2000.
 */
#include "astronomy/Planets/Celestia/Rotation/SimpleRotationModel.h"

#include <cmath>

#include "astronomy/AstroConstants.h"

namespace Morvane::Astronomy::Planets::Celestia {

const QuaternionD& SimpleRotationModel::equatorial2ecliptic() {
    // About 23.439 degrees. Being local, the constant is built on first use, so models created
    // during static initialization can rely on it.
    static const QuaternionD rotation = QuaternionD::XRotation(-0.4090928022894658);
    return rotation;
}

SimpleRotationModel::SimpleRotationModel(double northPoleRA, double northPoleDec, double period)
    : SimpleRotationModel(northPoleRA, northPoleDec, period, false) {}

SimpleRotationModel::SimpleRotationModel(double northPoleRA, double northPoleDec, double period, bool ecliptic)
    : _period(period), _ecliptic(ecliptic) {
    // A declination of 90 gives no tilt and leaves the pole on the y axis.
    QuaternionD q1 = QuaternionD::ZRotation((northPoleDec - 90.0) * AstroConstants::DegToRad);
    QuaternionD q2 = QuaternionD::YRotation(northPoleRA * AstroConstants::DegToRad);
    _orientation = _ecliptic ? q2 * q1 : equatorial2ecliptic() * q2 * q1;
}

QuaternionD SimpleRotationModel::ComputeSpin(double t) {
    double f = (t - AstroConstants::J2000) / _period;
    // Subtracting the floor keeps the fraction in [0, 1) before J2000 too: -0.25 turns becomes
    // 0.75.
    return QuaternionD::YRotation(-2.0 * 3.141592653589793 * (f - std::floor(f)));
}

} // namespace Morvane::Astronomy::Planets::Celestia
