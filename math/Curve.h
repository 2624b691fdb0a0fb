#pragma once
#include <cstdint>

namespace Morvane::MathLib {

// Easing curves of the animated values; an unknown number eases linearly.
enum class Curve : int32_t {
    NonLinear = 0,
    Linear = 1,
    InOutQuad = 2,
    InOutCubic = 3,
    InQuad = 4,
    OutQuad = 5,
    InCubic = 6,
    OutCubic = 7,
};

} // namespace Morvane::MathLib
