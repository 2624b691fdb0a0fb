#pragma once
#include "astronomy/Planets/Celestia/Rotation/RotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

// A fixed pole and a uniform spin counted from J2000.0.
class SimpleRotationModel : public RotationModel {
public:
    // Pole in J2000 equatorial coordinates (degrees), period in days.
    SimpleRotationModel(double northPoleRA, double northPoleDec, double period);
    // Pole in ecliptic coordinates when ecliptic is true.
    SimpleRotationModel(double northPoleRA, double northPoleDec, double period, bool ecliptic);

    QuaternionD ComputeSpin(double t) override;
    QuaternionD ComputeEquatorOrientation(double /*t*/) override { return _orientation; }
    double Period() const override { return _period; }

    static const QuaternionD& equatorial2ecliptic();

private:
    double _period;
    QuaternionD _orientation;
    bool _ecliptic;
};

} // namespace Morvane::Astronomy::Planets::Celestia
