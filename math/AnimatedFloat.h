/*
 * Blends two floats linearly for the animation base: 2 to 6 at 0.25 gives 3.
 */
#pragma once
#include "math/AnimatedEntity.h"

namespace Morvane::MathLib {

class AnimatedFloat : public AnimatedEntity<float> {
public:
    AnimatedFloat() = default;
    float Interpolate(const float& a, const float& b, float f) const override { return (b - a) * f + a; }
};

} // namespace Morvane::MathLib
