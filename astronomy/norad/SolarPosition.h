#pragma once
#include "math/Vector3D.h"

namespace Morvane::Astronomy::Norad {

// The Sun's geocentric position in the propagator's inertial frame (km), by
// the low-precision solar formula of the almanacs: good to about 0.01 degree
// from 1950 to 2050, enough for shadows and terminators.
class SolarPosition {
public:
    SolarPosition() = delete;

    static MathLib::Vector3D Eci(double jdUtc);
};

} // namespace Morvane::Astronomy::Norad
