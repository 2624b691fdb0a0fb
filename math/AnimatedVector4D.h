/*
 * Blends two Vector4D values linearly, widening the base class's single-precision fraction to
 * double before it scales the difference.
 */
#pragma once
#include "math/AnimatedEntity.h"
#include "math/Vector4D.h"

namespace Morvane::MathLib {

class AnimatedVector4D : public AnimatedEntity<Vector4D> {
public:
    AnimatedVector4D() = default;
    Vector4D Interpolate(const Vector4D& a, const Vector4D& b, float f) const override {
        return a + (b - a) * static_cast<double>(f);
    }
};

} // namespace Morvane::MathLib
