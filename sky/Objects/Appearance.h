#pragma once
#include <cmath>
#include <cstddef>
#include <functional>

namespace Morvane::Sky {

// One passage of an object (or of any function of time) above zero: rise,
// culmination and set as Julian dates (UTC), 0 where a time was not found.
// The all-zero record means no passage. Times closer than a millisecond count
// as equal, since every search resolves only to a second.
struct Appearance {
    static constexpr double Tolerance = 1.1574074074074074e-8; // one millisecond, in days

    double rise = 0;
    double set = 0;
    double max = 0;

    constexpr Appearance() = default;
    constexpr Appearance(double riseJd, double setJd, double maxJd) : rise(riseJd), set(setJd), max(maxJd) {}

    bool IsEmpty() const { return rise == 0 && set == 0 && max == 0; }

    friend bool operator==(const Appearance& a, const Appearance& b) {
        return std::fabs(a.rise - b.rise) < Tolerance && std::fabs(a.set - b.set) < Tolerance &&
               std::fabs(a.max - b.max) < Tolerance;
    }

    // Combined in the order rise, max, set.
    std::size_t GetHashCode() const {
        std::size_t h = std::hash<double>{}(rise);
        h = h * 31 + std::hash<double>{}(max);
        return h * 31 + std::hash<double>{}(set);
    }
};

} // namespace Morvane::Sky
