#pragma once
#include <array>

#include "astronomy/Planets/Celestia/Rotation/IAUMoonRotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

// The Moon's IAU pole and prime meridian with their thirteen periodic arguments.
// Not for simultaneous calls: the arguments go through a scratch array.
class IAULunarRotationModel : public IAUMoonRotationModel {
public:
    IAULunarRotationModel() : IAUMoonRotationModel(27.321661714242335) {}

    void Pole(double d, double& ra, double& dec) override;
    double Meridian(double d) override;

private:
    void CalcArgs(double d);
    std::array<double, 14> E{}; // index 0 unused, degrees
};

} // namespace Morvane::Astronomy::Planets::Celestia
