/*
 * Blends two doubles linearly with a single-precision fraction: 2 to 6 at 0.25 gives 3.
 */
#pragma once
#include "math/AnimatedEntity.h"

namespace Morvane::MathLib {

class AnimatedDouble : public AnimatedEntity<double> {
public:
    AnimatedDouble() = default;
    double Interpolate(const double& a, const double& b, float f) const override {
        return (b - a) * static_cast<double>(f) + a;
    }
};

} // namespace Morvane::MathLib
