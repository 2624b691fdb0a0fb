#pragma once
#include <optional>

#include "math/QuaternionD.h"

namespace Morvane::StarSpotter {

// Smooths an attitude against tremor, harder the narrower the view; passes it
// through while the camera picture is shown.
class RotationStabilization {
public:
    using Q = MathLib::QuaternionD;
    const Q& Update(bool realityOn, const Q& rotation, float cameraFOV);
    const Q& Rotation() const { return dstRotation; }
    void Reset() { avgRotation.reset(); }
    // The blend weight for a field of view: 0 below half a degree, 1 from 15 on.
    static double Coverage(float cameraFOV);

    std::optional<Q> avgRotation;
    Q dstRotation = Q::identity();
};

} // namespace Morvane::StarSpotter
