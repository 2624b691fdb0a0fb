/*
 * Moves a Vector3D along a straight line, widening the base class's single-precision fraction to
 * double before it scales the difference.
 */
#pragma once
#include "math/AnimatedEntity.h"
#include "math/Vector3D.h"

namespace Morvane::MathLib {

class AnimatedVector3D : public AnimatedEntity<Vector3D> {
public:
    AnimatedVector3D() = default;
    Vector3D Interpolate(const Vector3D& a, const Vector3D& b, float f) const override {
        return a + (b - a) * static_cast<double>(f);
    }
};

} // namespace Morvane::MathLib
