/*
 * Moves a 2D vector along a straight line: (0, 0) to (4, 8) at 0.25 gives (1, 2).
 */
#pragma once
#include "math/AnimatedEntity.h"

#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::MathLib {

class AnimatedVector2 : public AnimatedEntity<Engine::Vector2> {
public:
    AnimatedVector2() = default;
    Engine::Vector2 Interpolate(const Engine::Vector2& a, const Engine::Vector2& b, float f) const override {
        return a + (b - a) * f;
    }
};

} // namespace Morvane::MathLib
