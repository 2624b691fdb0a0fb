#pragma once
#include <cstdint>
#include <string>

#include "math/QuaternionD.h"

namespace Morvane::Sky {

// The satellite row of the older shipped objects database: which model a
// catalogue number wears and how that model is turned before drawing.
struct SatelliteObject {
    std::int32_t noradID = 0;
    std::string modelTag;
    // The axis of the base turn, and its angle in degrees.
    float baseRotationX = 0, baseRotationY = 1, baseRotationZ = 0;
    float baseRotationAngle = 0;

    MathLib::QuaternionD baseRotation() const {
        const MathLib::Vector3D axis(baseRotationX, baseRotationY, baseRotationZ);
        if (axis.magnitude() == 0) return MathLib::QuaternionD::identity();
        return MathLib::QuaternionD::AngleAxis(baseRotationAngle * 0.017453292519943295, axis.normalized());
    }
};

} // namespace Morvane::Sky
