/*
 * Four-component float arithmetic kept in the header, with no state beyond the components. The
 * binary operators take their arguments by value and build a new vector, and the compound forms
 * assign that result back, so each formula exists once. Length-based methods go through
 * sqrMagnitude, while Project and MoveTowards compare squared lengths before they divide. Equality
 * is a distance test, not a bitwise one.
 */
#pragma once
#include "platform/Core/Geometry/Mathf.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"

#include <cmath>

namespace Engine {

// Four floats. == is approximate: equal when the squared distance is below
// kEpsilon^2 (kEpsilon = 1e-5), the engine's rule.
struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    // The conversions are explicit because they change the data: going up fills the lacking
    // components with 0 (or the given w), and going down drops z or w.
    explicit constexpr Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    explicit constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    explicit operator Vector3() const { return {x, y, z}; }
    explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    // There is no range check: every index other than 0, 1 and 2 refers to w.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Lengths of kEpsilon or less give zero instead of a division by almost nothing. (0, 3, 0, 4)
    // has length 5 and becomes (0, 0.6, 0, 0.8).
    Vector4 normalized() const {
        float m = magnitude();
        return m > kEpsilon ? Vector4{x / m, y / m, z / m, w / m} : zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny, float nz, float nw) {
        x = nx;
        y = ny;
        z = nz;
        w = nw;
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    Vector4& operator+=(Vector4 o) { return *this = *this + o; }
    Vector4& operator-=(Vector4 o) { return *this = *this - o; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }
    // Comparing squares saves the root. The relation is not transitive: with x of 0, 0.8e-5 and
    // 1.6e-5, neighbours are equal but the ends are not, so it does not suit hashing or sorting. A
    // NaN component makes the vector unequal even to itself.
    friend bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
    friend bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside 0 to 1 extrapolates: from 2 to 10, t = 0.25 gives 4 and t = 1.5 gives 14. Lerp
    // clamps t first, so its 1.5 gives 10.
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 Min(Vector4 a, Vector4 b) {
        // fmin and fmax return the other operand when one is NaN, so a NaN survives only where
        // both inputs have it.
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z), std::fmin(a.w, b.w)};
    }
    static Vector4 Max(Vector4 a, Vector4 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z), std::fmax(a.w, b.w)};
    }
    static Vector4 Project(Vector4 a, Vector4 b) {
        float sq = Dot(b, b);
        // For a = (3, 4, 0, 0) and b = (2, 0, 0, 0), sq is 4 and the dot product 6, so b is scaled
        // by 1.5 to (3, 0, 0, 0). The test keeps a zero b from dividing by 0.
        return sq < Mathf::Epsilon ? zero() : b * (Dot(a, b) / sq);
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        Vector4 d = target - current;
        float sq = d.sqrMagnitude();
        // Returning target itself lets callers arrive exactly, without rounding. The sq == 0 test
        // stands apart because a negative delta fails the second test and would then divide by
        // zero.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        // From the origin to (3, 4, 0, 0) with a delta of 2, sq is 25, the factor 2 / 5 = 0.4 and
        // the result (1.2, 1.6, 0, 0). A negative delta moves away from target.
        return current + d * (maxDistanceDelta / std::sqrt(sq));
    }
};

} // namespace Engine
