#pragma once
#include "astronomy/ReferenceFrame.h"

namespace Morvane::Astronomy {

// The Earth's mean equator of J2000.0, tilted by the obliquity about x.
class J2000EquatorFrame : public ReferenceFrame {
public:
    static const MathLib::QuaternionD& J2000EquatorFrameRotation();
    MathLib::QuaternionD getOrientation(double /*tjd*/) override { return J2000EquatorFrameRotation(); }
};

} // namespace Morvane::Astronomy
