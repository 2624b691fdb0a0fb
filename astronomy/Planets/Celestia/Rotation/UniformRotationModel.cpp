/*
 * Converts the angles to radians once and turns the body at a constant rate.
 */
#include "astronomy/Planets/Celestia/Rotation/UniformRotationModel.h"

#include <cmath>

#include "astronomy/AstroConstants.h"

namespace Morvane::Astronomy::Planets::Celestia {

// The orientation reads inclination and ascendingNode, which works because both are declared, and
// so initialized, before it.
UniformRotationModel::UniformRotationModel(double period_, double offset_, double epoch_, double inclination_,
                                           double ascendingNode_)
    : period(period_), offset(offset_ * AstroConstants::DegToRad), epoch(epoch_),
      inclination(inclination_ * AstroConstants::DegToRad), ascendingNode(ascendingNode_ * AstroConstants::DegToRad),
      _equatorOrientation(QuaternionD::XRotation(-inclination) * QuaternionD::YRotation(-ascendingNode)) {}

QuaternionD UniformRotationModel::ComputeSpin(double t) {
    double f = (t - epoch) / period;
    // The 0.5 puts the body half a turn round at the epoch: with f = 0 the angle is -pi - offset.
    return QuaternionD::YRotation(-2.0 * 3.141592653589793 * (f - std::floor(f) + 0.5) - offset);
}

QuaternionD UniformRotationModel::ComputeEquatorOrientation(double /*t*/) { return _equatorOrientation; }

} // namespace Morvane::Astronomy::Planets::Celestia
