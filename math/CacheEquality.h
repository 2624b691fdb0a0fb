#pragma once
#include <cmath>
#include <type_traits>

namespace Morvane::MathLib {

// The equality the caches test parameters and results with: exact for
// numbers (NaN equal to NaN), the type's own == otherwise (tolerant for the
// double vectors).
template <typename T>
bool CacheEqual(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

} // namespace Morvane::MathLib
