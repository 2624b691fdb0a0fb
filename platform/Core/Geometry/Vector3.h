/*
 * Provides 3D vector arithmetic, products, projections, angles and interpolation, written inline
 * and passing vectors mostly by value. Degenerate input is handled case by case: normalising a
 * tiny vector gives zero, Angle gives 0, and Slerp falls back to a linear blend. Lerp and Slerp
 * limit t before calling their unclamped versions. It also completes Vector2 by defining the
 * constructor that needs the full Vector3 type.
 */
#pragma once
#include "platform/Core/Geometry/Mathf.h"
#include "platform/Core/Geometry/Vector2.h"

#include <cmath>

namespace Engine {

// Three floats in the engine's left-handed frame: +x right, +y up, +z forward.
// == is approximate: equal when the squared distance is below kEpsilon^2
// (kEpsilon = 1e-5), the engine's rule; compare members for exact equality.
struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    static constexpr float kEpsilon = 1e-5f;
    // Floor for the product of two lengths in Angle. It is far below kEpsilon, so short vectors
    // still get a real angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Explicit, so a 2D vector does not silently turn into a 3D one with z = 0.
    explicit constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    // Works as the starting value of a running Min, since any finite component replaces it;
    // negativeInfinity does the same for Max.
    static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 negativeInfinity() { return {-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity}; }

    // Not range checked: an index other than 0 or 1 yields z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        // Tiny vectors become zero rather than unit length. Quaternion::LookRotation and
        // FromToRotation detect this by testing the squared length against 0.5, which lies between
        // the two possible outcomes, 0 and about 1.
        return m > kEpsilon ? Vector3{x / m, y / m, z / m} : zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny, float nz) {
        x = nx;
        y = ny;
        z = nz;
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    // A tolerance on distance, so it is not transitive, and a NaN component makes the comparison
    // false.
    friend bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
    friend bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: right x up gives forward (0, 0, 1), while up x right gives back. The length
    // is zero for parallel inputs, which callers use to detect them.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
    // Expects a unit normal; its sign does not matter, because it enters the product twice.
    static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - 2.0f * Dot(normal, dir) * normal; }
    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < kEpsilonNormalSqrt) return 0.0f;
        // The clamp keeps rounding on parallel vectors from taking acos out of its domain and
        // returning NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle with the sign of the rotation about `axis`.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // Only the sign of the dot product with axis is used, so axis needs no particular length.
        // Right to up crosses to +z, giving 90 about forward and -90 about back.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) has
    // dot 6 and sq 4, so the result is (3, 0, 0).
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = Dot(onNormal, onNormal);
        if (sq < Mathf::Epsilon) return zero();
        return onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        float sq = Dot(planeNormal, planeNormal);
        // Without a usable normal nothing is removed. Project returns zero in the same case, so
        // the two results still add up to v.
        if (sq < Mathf::Epsilon) return v;
        return v - planeNormal * (Dot(v, planeNormal) / sq);
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 d = target - current;
        float sq = d.sqrMagnitude();
        // Arriving returns target itself, which avoids overshoot, and the zero test keeps the
        // division below defined. With a negative delta the point moves away from target.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + d * (maxDistanceDelta / std::sqrt(sq));
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sq = v.sqrMagnitude();
        // Scales by the ratio of lengths, which keeps the direction. The root is taken only when
        // the limit is exceeded.
        if (sq > maxLength * maxLength) return v * (maxLength / std::sqrt(sq));
        return v;
    }
    // Critically damped spring towards target; deltaTime is explicit.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime) {
        // The axes are damped independently, each with its own component of velocity, and maxSpeed
        // is passed to each axis rather than applied to the length of the whole vector.
        return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, deltaTime),
                Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, deltaTime),
                Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, maxSpeed, deltaTime)};
    }
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Rotates a towards b through the angle between them, interpolating the length.
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t) {
        float la = a.magnitude(), lb = b.magnitude();
        // A zero-length end has no direction to turn from or to, and dividing by its length would
        // fail.
        if (la < kEpsilon || lb < kEpsilon) return LerpUnclamped(a, b, t);
        Vector3 na = a / la, nb = b / lb;
        float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
        float theta = std::acos(dot) * t;
        // The part of nb at right angles to na. Together they span the plane of the turn, so cos
        // and sin of theta can be applied to them directly.
        Vector3 rel = nb - na * dot;
        if (rel.sqrMagnitude() < 1e-12f) {
            // Both point the same way, so only the length changes and a linear blend is enough.
            if (dot > 0.0f) return LerpUnclamped(a, b, t);
            // Opposite: turn about any axis perpendicular to a.
            rel = Cross(na, std::fabs(na.x) < 0.9f ? right() : up());
        }
        rel.Normalize();
        // Direction and length are blended separately. From (1, 0, 0) to (0, 3, 0) at t = 0.5,
        // theta is 45 degrees and the length 2, giving about (1.414, 1.414, 0).
        return (na * std::cos(theta) + rel * std::sin(theta)) * (la + (lb - la) * t);
    }
};

// Defined here because reading v.x needs the complete Vector3, and marked inline so that several
// source files can include it without duplicate definitions. z is dropped.
inline Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

} // namespace Engine
