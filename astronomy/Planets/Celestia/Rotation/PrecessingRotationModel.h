#pragma once
#include "astronomy/Planets/Celestia/Rotation/UniformRotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

// A uniform spin whose pole's node regresses with a precession period
// (days; 0 keeps the pole fixed).
class PrecessingRotationModel : public UniformRotationModel {
public:
    PrecessingRotationModel(double period, double offset, double epoch, double inclination, double ascendingNode,
                            double precPeriod);

    QuaternionD ComputeEquatorOrientation(double t) override;

private:
    double precessionPeriod;
};

} // namespace Morvane::Astronomy::Planets::Celestia
