/*
 * Stores an interval as its start and its extent; the upper end is recomputed on each read, so
 * moving the start moves both ends. Equality and the hash use the two stored numbers, while the
 * text shows the two ends.
 */
#pragma once
#include "math/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Morvane {

// Closed interval [Low, Low + Length]. Nothing normalizes a negative length,
// and equality is exact.
template <typename T>
struct ValueRange {
    T _low{};
    T _length{};

    constexpr ValueRange() = default;
    constexpr ValueRange(T low, T length) : _low(low), _length(length) {}
    // Bounds 2 and 5 are stored as low 2 and length 3.
    static constexpr ValueRange CreateFromBounds(T low, T high) { return {low, high - low}; }

    constexpr T Low() const { return _low; }
    void Low(T v) { _low = v; }
    constexpr T Length() const { return _length; }
    void Length(T v) { _length = v; }
    constexpr T High() const { return _low + _length; }

    // Ranges that only touch intersect in a range of length 0.
    bool Intersect(const ValueRange& range, ValueRange& result) const {
        // [0, 5] and [3, 9] give lo 3 and hi 5, stored as low 3 and length 2.
        T lo = std::max(Low(), range.Low()), hi = std::min(High(), range.High());
        if (lo > hi) {
            // The caller's result is overwritten on failure too, so no earlier value survives.
            result = {};
            return false;
        }
        result = {lo, hi - lo};
        return true;
    }

    friend constexpr bool operator==(const ValueRange& a, const ValueRange& b) {
        return a._low == b._low && a._length == b._length;
    }
    friend constexpr bool operator!=(const ValueRange& a, const ValueRange& b) { return !(a == b); }
    bool Equals(const ValueRange& o) const { return *this == o; }
    int32_t GetHashCode() const { return MathLib::NumberText::Hash(_low) ^ MathLib::NumberText::Hash(_length); }
    std::string ToString() const {
        return "(" + MathLib::NumberText::Format(Low()) + " ; " + MathLib::NumberText::Format(High()) + ")";
    }
};

} // namespace Morvane
