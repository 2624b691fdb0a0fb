#pragma once
#include "astronomy/ReferenceFrame.h"

namespace Morvane::Astronomy {

// The ecliptic and equinox of J2000.0: the frame of the planetary theories.
class J2000EclipticFrame : public ReferenceFrame {
public:
    MathLib::QuaternionD getOrientation(double /*tjd*/) override { return MathLib::QuaternionD::identity(); }
};

} // namespace Morvane::Astronomy
