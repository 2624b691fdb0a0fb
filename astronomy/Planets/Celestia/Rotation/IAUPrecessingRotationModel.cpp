/*
 * Models a body whose pole drifts linearly and whose meridian turns at a constant rate.
 */
#include "astronomy/Planets/Celestia/Rotation/IAUPrecessingRotationModel.h"

#include <cmath>

namespace Morvane::Astronomy::Planets::Celestia {

IAUPrecessingRotationModel::IAUPrecessingRotationModel(double poleRa, double poleRaRate, double poleDec,
                                                       double poleDecRate, double meridianAtEpoch, double rotationRate)
    : IAURotationModel(std::abs(360.0 / rotationRate)), _poleRa(poleRa), _poleRaRate(poleRaRate), _poleDec(poleDec),
      _poleDecRate(poleDecRate), _meridianAtEpoch(meridianAtEpoch), _rotationRate(rotationRate) {
    // A negative rate marks retrograde spin, while the period above stays positive: -1.5 degrees
    // per day gives 240 days. The rate must not be zero, as it is a divisor.
    _flipped = rotationRate < 0;
}

void IAUPrecessingRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    ra = _poleRa + T * _poleRaRate;
    dec = _poleDec + T * _poleDecRate;
}

double IAUPrecessingRotationModel::Meridian(double d) {
    double w = _meridianAtEpoch + _rotationRate * d;
    // floor, unlike truncation, also lifts negative angles into one turn: -10 becomes 350.
    return w - std::floor(w / 360.0) * 360.0;
}

} // namespace Morvane::Astronomy::Planets::Celestia
