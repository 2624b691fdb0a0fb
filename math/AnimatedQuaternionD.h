/*
 * Turns one double-precision rotation into another by spherical interpolation, widening the
 * single-precision fraction that the base class supplies.
 */
#pragma once
#include "math/AnimatedEntity.h"
#include "math/QuaternionD.h"

namespace Morvane::MathLib {

class AnimatedQuaternionD : public AnimatedEntity<QuaternionD> {
public:
    AnimatedQuaternionD() = default;
    QuaternionD Interpolate(const QuaternionD& a, const QuaternionD& b, float f) const override {
        return QuaternionD::Slerp(a, b, static_cast<double>(f));
    }
};

} // namespace Morvane::MathLib
