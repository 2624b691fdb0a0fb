#pragma once
#include "astronomy/Planets/Celestia/Rotation/IAURotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

// IAU model with linear pole drift (degrees per century, clamped to +-50
// centuries) and a uniform meridian (degrees per day).
class IAUPrecessingRotationModel : public IAURotationModel {
public:
    IAUPrecessingRotationModel(double poleRa, double poleRaRate, double poleDec, double poleDecRate,
                               double meridianAtEpoch, double rotationRate);

    void Pole(double d, double& ra, double& dec) override;
    double Meridian(double d) override;

private:
    double _poleRa, _poleRaRate, _poleDec, _poleDecRate, _meridianAtEpoch, _rotationRate;
};

} // namespace Morvane::Astronomy::Planets::Celestia
