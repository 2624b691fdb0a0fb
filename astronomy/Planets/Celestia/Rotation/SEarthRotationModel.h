#pragma once
#include "astronomy/Planets/Celestia/Rotation/RotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/VondrakPrecessionAngles.h"

namespace Morvane::Astronomy::Planets::Celestia {

// The Earth turned by Greenwich mean sidereal time (IAU 2006, from UTC) with
// its equator tilted by the long-term precession, which is recomputed at
// most once per day of model time.
//
// Belongs to one thread: the precession memo is written on reads.
class SEarthRotationModel : public RotationModel {
public:
    static constexpr double PrecessionUpdateInterval = 1.0;

    SEarthRotationModel() = default;

    QuaternionD ComputeSpin(double tdb) override;
    QuaternionD ComputeEquatorOrientation(double tdb) override;
    double Period() const override { return 0.9972695583333334; }
    bool IsPeriodic() const override { return true; }
    VondrakPrecessionAngles Precession(double tdb);

private:
    VondrakPrecessionAngles _lastAngles;
    double _lastTdb = 0;
    // The memo is empty until the first computation, so dates near JD 0 are computed too.
    bool _hasAngles = false;
};

} // namespace Morvane::Astronomy::Planets::Celestia
