#pragma once
#include "math/AnimatedEntity.h"

#include "platform/Core/Geometry/Quaternion.h"

namespace Morvane::MathLib {

class AnimatedQuaternion : public AnimatedEntity<Engine::Quaternion> {
public:
    AnimatedQuaternion() = default;
    // The engine's slerp limits f to [0, 1].
    Engine::Quaternion Interpolate(const Engine::Quaternion& a, const Engine::Quaternion& b, float f) const override {
        return Engine::Quaternion::Slerp(a, b, f);
    }
};

} // namespace Morvane::MathLib
