/*
 * Blends all four components linearly with one shared fraction: a component going from 2 to 6
 * reaches 3 at 0.25.
 */
#pragma once
#include "math/AnimatedEntity.h"

#include "platform/Core/Geometry/Vector4.h"

namespace Morvane::MathLib {

class AnimatedVector4 : public AnimatedEntity<Engine::Vector4> {
public:
    AnimatedVector4() = default;
    Engine::Vector4 Interpolate(const Engine::Vector4& a, const Engine::Vector4& b, float f) const override {
        return a + (b - a) * f;
    }
};

} // namespace Morvane::MathLib
