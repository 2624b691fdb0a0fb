#pragma once
#include "math/QuaternionD.h"

namespace Morvane::Astronomy::Planets::Celestia {

using MathLib::QuaternionD;

// How a body is turned at a TDB Julian date: the spin about its pole (y up)
// and the orientation of its equator. Products a * b apply b first.
class RotationModel {
public:
    virtual ~RotationModel() = default;
    virtual QuaternionD ComputeSpin(double jdTdb) = 0;
    virtual QuaternionD ComputeEquatorOrientation(double jdTdb) = 0;
    // Days.
    virtual double Period() const = 0;
    virtual bool IsPeriodic() const { return true; }
};

} // namespace Morvane::Astronomy::Planets::Celestia
