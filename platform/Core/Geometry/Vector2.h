/*
 * Provides 2D vector arithmetic, interpolation and angle helpers, written inline and passing
 * vectors by value. Operations that depend on length build on sqrMagnitude, and several compare
 * squared lengths to put off the square root. Lerp limits t and leaves the blending to
 * LerpUnclamped. The constructor from Vector3 is only declared here, so code that uses it must
 * include Vector3.h.
 */
#pragma once
#include "platform/Core/Geometry/Mathf.h"

#include <cmath>

namespace Engine {

// A forward declaration is enough for the reference parameter below, and including Vector3.h here
// would be circular, as that header includes this one.
struct Vector3;

// Two floats. == is approximate: equal when the squared distance is below
// kEpsilon^2 (kEpsilon = 1e-5), the engine's rule; use exact compares on x/y.
struct Vector2 {
    float x = 0.0f, y = 0.0f;
    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    explicit Vector2(const Vector3& v);

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }

    // There is no range check: an index other than 0 yields y.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // A length of kEpsilon or less gives the zero vector instead of a division by almost
        // nothing, so callers must not count on a unit result.
        return m > kEpsilon ? Vector2{x / m, y / m} : zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny) {
        x = nx;
        y = ny;
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // Being a tolerance, this is not transitive: x values 0, 0.8e-5 and 1.6e-5 match their
    // neighbours, but the outer two differ. That makes it unsuitable for hashing or ordering.
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
    friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return a * b; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    // A quarter turn counter-clockwise with y up: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(Vector2 d) { return {-d.y, d.x}; }
    // The normal must have unit length, or the result is scaled wrongly. (1, -1) against (0, 1)
    // has dot -1 and gives (1, 1).
    static Vector2 Reflect(Vector2 dir, Vector2 normal) { return dir - 2.0f * Dot(dir, normal) * normal; }
    // Unsigned angle in degrees.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can take the cosine of parallel vectors slightly past 1, where acos returns
        // NaN, hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when `to` lies counter-clockwise of `from`.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the 2D cross product: (1, 0) to (0, -1) gives -1, so the result is
        // -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        // sq is above zero whenever this runs, so the division is defined. (3, 4) limited to 2 is
        // scaled by 2/5 to (1.2, 1.6).
        if (sq > maxLength * maxLength) return v * (maxLength / std::sqrt(sq));
        return v;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 d = target - current;
        float sq = d.sqrMagnitude();
        // Returning target itself avoids overshoot and rounding drift, and the zero test avoids
        // dividing by zero below. A negative delta skips the second test and moves away from the
        // target.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + d * (maxDistanceDelta / std::sqrt(sq));
    }
};

} // namespace Engine
