/*
 * Moves a 3D vector along a straight line: (0, 0, 0) to (4, 8, 12) at 0.25 gives (1, 2, 3).
 */
#pragma once
#include "math/AnimatedEntity.h"

#include "platform/Core/Geometry/Vector3.h"

namespace Morvane::MathLib {

class AnimatedVector3 : public AnimatedEntity<Engine::Vector3> {
public:
    AnimatedVector3() = default;
    Engine::Vector3 Interpolate(const Engine::Vector3& a, const Engine::Vector3& b, float f) const override {
        return a + (b - a) * f;
    }
};

} // namespace Morvane::MathLib
