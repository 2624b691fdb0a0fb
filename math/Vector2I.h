/*
 * Holds a pair of 32-bit integers whose arithmetic goes through Add, Sub and Mul. These compute in
 * unsigned, because signed overflow is undefined in C++, and cast the result back. Engine float
 * vectors enter through Truncate, and equality is exact.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Core/Geometry/Vector3.h"

namespace Morvane::MathLib {

// Integer pair; arithmetic wraps on overflow like 32-bit two's complement.
struct Vector2I {
    int32_t x = 0, y = 0;

    constexpr Vector2I() = default;
    constexpr Vector2I(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    // Implicit but not always exact: a float cannot hold each integer above 2^24, so 16777217
    // becomes 16777216.
    constexpr operator Engine::Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // Truncates toward zero; z is ignored. Out-of-range values saturate.
    explicit Vector2I(const Engine::Vector2& v) : x(Truncate(v.x)), y(Truncate(v.y)) {}
    explicit Vector2I(const Engine::Vector3& v) : x(Truncate(v.x)), y(Truncate(v.y)) {}

    static constexpr Vector2I zero() { return {0, 0}; }
    static constexpr Vector2I one() { return {1, 1}; }
    static constexpr Vector2I up() { return {0, 1}; }
    static constexpr Vector2I down() { return {0, -1}; }
    static constexpr Vector2I left() { return {-1, 0}; }
    static constexpr Vector2I right() { return {1, 0}; }

    static int32_t Truncate(float f) {
        // Only NaN differs from itself. It would slip past both range tests below and reach the
        // cast, which is undefined for it.
        if (!(f == f)) return 0;
        // INT32_MAX has no exact float, so the test uses 2^31; the next float down, 2147483520,
        // still casts correctly.
        if (f >= 2147483648.0f) return INT32_MAX;
        if (f <= -2147483648.0f) return INT32_MIN;
        return static_cast<int32_t>(f);
    }
    static constexpr int32_t Add(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static constexpr int32_t Sub(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }
    // Keeps the low 32 bits: 65536 * 65536 gives 0.
    static constexpr int32_t Mul(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    }

    static constexpr Vector2I Scale(const Vector2I& a, const Vector2I& b) { return {Mul(a.x, b.x), Mul(a.y, b.y)}; }

    friend constexpr Vector2I operator+(const Vector2I& a, const Vector2I& b) { return {Add(a.x, b.x), Add(a.y, b.y)}; }
    friend constexpr Vector2I operator-(const Vector2I& a, const Vector2I& b) { return {Sub(a.x, b.x), Sub(a.y, b.y)}; }
    // Subtracting from 0 through Sub lets INT32_MIN negate to itself instead of overflowing.
    friend constexpr Vector2I operator-(const Vector2I& a) { return {Sub(0, a.x), Sub(0, a.y)}; }
    friend constexpr Vector2I operator*(const Vector2I& v, int32_t n) { return {Mul(v.x, n), Mul(v.y, n)}; }
    friend constexpr Vector2I operator*(int32_t n, const Vector2I& v) { return v * n; }
    friend constexpr bool operator==(const Vector2I& a, const Vector2I& b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(const Vector2I& a, const Vector2I& b) { return !(a == b); }

    bool Equals(const Vector2I& o) const { return *this == o; }
    int32_t GetHashCode() const { return x ^ y; }
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
};

} // namespace Morvane::MathLib
