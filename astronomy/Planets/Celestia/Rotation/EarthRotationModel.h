#pragma once
#include "astronomy/Planets/Celestia/Rotation/RotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

// The older Earth model: a uniform sidereal spin and the P03 long-period
// precession of equator and ecliptic, clamped to 5000 centuries from J2000.
class EarthRotationModel : public RotationModel {
public:
    static constexpr double P03LP_VALID_CENTURIES = 5000.0;

    EarthRotationModel() = default;

    QuaternionD ComputeSpin(double jdTdb) override;
    QuaternionD ComputeEquatorOrientation(double jdTdb) override;
    double Period() const override { return 0.9972695583333334; }
    bool IsPeriodic() const override { return true; }
};

} // namespace Morvane::Astronomy::Planets::Celestia
