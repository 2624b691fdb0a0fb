/*
 * Lets the equator's node move with time while the spin stays that of UniformRotationModel.
 */
#include "astronomy/Planets/Celestia/Rotation/PrecessingRotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

PrecessingRotationModel::PrecessingRotationModel(double period_, double offset_, double epoch_, double inclination_,
                                                 double ascendingNode_, double precPeriod)
    : UniformRotationModel(period_, offset_, epoch_, inclination_, ascendingNode_), precessionPeriod(precPeriod) {}

QuaternionD PrecessingRotationModel::ComputeEquatorOrientation(double t) {
    double node = ascendingNode;
    // The node falls by one full turn per period, so a quarter period after epoch it is pi/2
    // lower. The test also avoids dividing by zero.
    if (precessionPeriod != 0) node = ascendingNode - 2.0 * 3.141592653589793 / precessionPeriod * (t - epoch);
    return QuaternionD::XRotation(-inclination) * QuaternionD::YRotation(-node);
}

} // namespace Morvane::Astronomy::Planets::Celestia
