#pragma once
#include "math/QuaternionD.h"

namespace Morvane::Astronomy {

// Orientation of the plane in which an orbit or a rotation is expressed.
class ReferenceFrame {
public:
    virtual ~ReferenceFrame() = default;
    virtual MathLib::QuaternionD getOrientation(double jdTdb) = 0;
};

} // namespace Morvane::Astronomy
