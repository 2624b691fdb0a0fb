#pragma once
#include <cmath>

#include "astronomy/Planets/Celestia/Rotation/IAURotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Shared helpers of the IAU models of individual moons: sines and cosines of
// degrees, and the unclamped centuries of the periodic arguments.
class IAUMoonRotationModel : public IAURotationModel {
public:
    using IAURotationModel::IAURotationModel;

protected:
    static double sinD(double x) { return std::sin(x * (3.141592653589793 / 180.0)); }
    static double cosD(double x) { return std::cos(x * (3.141592653589793 / 180.0)); }
    static double Centuries(double d) { return d / 36525.0; }
};

} // namespace Morvane::Astronomy::Planets::Celestia
