/*
 * Turns the Earth by sidereal time and tilts its equator by precession angles that are kept
 * between calls.
 */
#include "astronomy/Planets/Celestia/Rotation/SEarthRotationModel.h"

#include <cmath>

#include "astronomy/AstroConstants.h"
#include "astronomy/AstroDate.h"
#include "math/MathEx.h"

namespace Morvane::Astronomy::Planets::Celestia {

QuaternionD SEarthRotationModel::ComputeSpin(double tdb) {
    double u = AstroDate::TDBtoUTCJd(tdb);
    double Tu = (u - AstroConstants::J2000) / 36525.0;
    double T = (tdb - AstroConstants::J2000) / 36525.0;
    double T2 = T * T, T3 = T2 * T, T4 = T3 * T, T5 = T4 * T;
    // Sidereal time in seconds. Julian days begin at noon, so the 0.5 shifts the day fraction to
    // count from midnight. Dividing by 240 below gives degrees, as 86400 / 240 = 360.
    double gmst = 86400.0 * (u - std::floor(u) + 0.5) + 24110.5493771 + 8640184.79447825 * Tu + 307.4771013 * (T - Tu) +
                  0.09277211 * T2 - 0.0000002926 * T3 - 0.00000199708 * T4 - 0.000000002454 * T5;
    double angle = MathLib::MathEx::CircleRemainder(gmst / 240.0 * MathLib::MathEx::Deg2Rad);
    return QuaternionD::YRotation(MathLib::MathEx::PI - angle);
}

VondrakPrecessionAngles SEarthRotationModel::Precession(double tdb) {
    // The distance is measured from the date last computed, not last asked for, so small steps
    // cannot add up to a stale result. Time running backwards is covered by the absolute value.
    if (_hasAngles && std::abs(tdb - _lastTdb) <= PrecessionUpdateInterval) return _lastAngles;
    _lastAngles = VondrakPrecessionAngles::Calculate(tdb);
    _lastTdb = tdb;
    _hasAngles = true;
    return _lastAngles;
}

QuaternionD SEarthRotationModel::ComputeEquatorOrientation(double tdb) {
    VondrakPrecessionAngles a = Precession(tdb);
    // The rightmost turn is applied first: psi, then omega, then chi.
    return QuaternionD::YRotation(-a.chi) * QuaternionD::XRotation(a.omega) * QuaternionD::YRotation(a.psi);
}

} // namespace Morvane::Astronomy::Planets::Celestia
