/*
 * Builds the fixed tilt, about 23.44 degrees, on first use and shares it afterwards.
 */
#include "astronomy/J2000EquatorFrame.h"

namespace Morvane::Astronomy {

const MathLib::QuaternionD& J2000EquatorFrame::J2000EquatorFrameRotation() {
    static const MathLib::QuaternionD rotation = MathLib::QuaternionD::XRotation(0.4090928022894658);
    return rotation;
}

} // namespace Morvane::Astronomy
