#pragma once
#include "astronomy/Planets/Celestia/Rotation/RotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Uniform spin from an epoch about a pole fixed by inclination and node.
class UniformRotationModel : public RotationModel {
public:
    // Period in days; offset, inclination and node in degrees; epoch a Julian date.
    UniformRotationModel(double period, double offset, double epoch, double inclination, double ascendingNode);

    QuaternionD ComputeSpin(double t) override;
    QuaternionD ComputeEquatorOrientation(double t) override;
    double Period() const override { return period; }

protected:
    double period;
    double offset; // radians
    double epoch;
    double inclination;   // radians
    double ascendingNode; // radians

private:
    // Fixed by inclination and node, so turned once instead of at every call.
    QuaternionD _equatorOrientation;
};

} // namespace Morvane::Astronomy::Planets::Celestia
