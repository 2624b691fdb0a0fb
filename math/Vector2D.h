/*
 * Holds a pair of doubles with arithmetic, products and comparisons, and converts to and from the
 * 3D and engine vectors. Lengths and distances come down to sqrMagnitude, and normalized runs
 * Normalize on a copy. Conversions to and from Vector3D are implicit, while rounding to floats
 * must be spelled out. Equality is a distance test that shares its threshold with Vector3D.
 */
#pragma once
#include "math/Vector3D.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::MathLib {

// Double-precision 2-vector. Unlike the 3- and 4-vectors its angles are in
// degrees and it normalizes to zero below the engine's 1e-5 length.
struct Vector2D {
    double x = 0.0, y = 0.0;

    static constexpr double kNormalizeEpsilon = 9.999999747378752e-06;

    constexpr Vector2D() = default;
    constexpr Vector2D(double x_, double y_) : x(x_), y(y_) {}
    // Drops z without a cast, so (1, 2, 3) passed where a Vector2D is expected becomes (1, 2).
    constexpr Vector2D(const Vector3D& v) : x(v.x), y(v.y) {}
    constexpr operator Vector3D() const { return {x, y, 0}; }
    constexpr Vector2D(const Engine::Vector2& v) : x(v.x), y(v.y) {}
    explicit constexpr operator Engine::Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static const Vector2D zeroVector, oneVector, upVector, downVector, leftVector, rightVector, positiveInfinityVector,
        negativeInfinityVector;
    static Vector2D zero() { return zeroVector; }
    static Vector2D one() { return oneVector; }
    static Vector2D up() { return upVector; }
    static Vector2D down() { return downVector; }
    static Vector2D left() { return leftVector; }
    static Vector2D right() { return rightVector; }
    static Vector2D positiveInfinity() { return positiveInfinityVector; }
    static Vector2D negativeInfinity() { return negativeInfinityVector; }

    double sqrMagnitude() const { return x * x + y * y; }
    double magnitude() const { return std::sqrt(sqrMagnitude()); }
    double SqrMagnitude() const { return sqrMagnitude(); }
    Vector2D normalized() const {
        Vector2D v = *this;
        v.Normalize();
        return v;
    }
    void Normalize() {
        // The length is taken before either component changes. (3, 4) has length 5 and becomes
        // (0.6, 0.8); a NaN length fails the comparison below and so also ends as zero.
        double m = magnitude();
        if (m > kNormalizeEpsilon) {
            x /= m;
            y /= m;
        } else {
            x = 0;
            y = 0;
        }
    }

    static double Magnitude(const Vector2D& v) { return v.magnitude(); }
    static double SqrMagnitude(const Vector2D& v) { return v.sqrMagnitude(); }
    static double Dot(const Vector2D& a, const Vector2D& b) { return a.x * b.x + a.y * b.y; }
    static double SqrDistance(const Vector2D& a, const Vector2D& b) { return (a - b).sqrMagnitude(); }
    static double Distance(const Vector2D& a, const Vector2D& b) { return (a - b).magnitude(); }
    static double Angle(const Vector2D& from, const Vector2D& to);
    static double SignedAngle(const Vector2D& from, const Vector2D& to);
    // Expects a unit normal, as a longer one scales the correction by its squared length.
    // Direction (1, -1) on normal (0, 1) has dot -1 and gives (1, 1).
    static Vector2D Reflect(const Vector2D& direction, const Vector2D& normal) {
        return direction - 2.0 * Dot(direction, normal) * normal;
    }
    // A quarter turn counter-clockwise with +y up: (1, 0) becomes (0, 1).
    static Vector2D Perpendicular(const Vector2D& v) { return {-v.y, v.x}; }
    // fmin and fmax return the other operand when one is NaN, so a NaN component gives way to a
    // number.
    static Vector2D Min(const Vector2D& a, const Vector2D& b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2D Max(const Vector2D& a, const Vector2D& b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }

    friend constexpr Vector2D operator+(const Vector2D& a, const Vector2D& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2D operator-(const Vector2D& a, const Vector2D& b) { return {a.x - b.x, a.y - b.y}; }
    // Works per component and is not the dot product: (2, 3) * (4, 5) is (8, 15).
    friend constexpr Vector2D operator*(const Vector2D& a, const Vector2D& b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2D operator/(const Vector2D& a, const Vector2D& b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2D operator-(const Vector2D& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2D operator*(const Vector2D& v, double s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2D operator*(double s, const Vector2D& v) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2D operator/(const Vector2D& v, double s) { return {v.x / s, v.y / s}; }
    Vector2D& operator+=(const Vector2D& o) { return *this = *this + o; }
    Vector2D& operator-=(const Vector2D& o) { return *this = *this - o; }
    // Tolerant and so not transitive: (0, 0) equals (0.000008, 0), which equals (0.000016, 0), but
    // the first and last differ.
    friend bool operator==(const Vector2D& a, const Vector2D& b) { return SqrDistance(a, b) < Vector3D::kEqualSqr; }
    // Not the negation of ==: a NaN distance, as between two positiveInfinityVector values, makes
    // both operators false.
    friend bool operator!=(const Vector2D& a, const Vector2D& b) { return SqrDistance(a, b) >= Vector3D::kEqualSqr; }

    bool Equals(const Vector2D& o) const { return *this == o; }
    int32_t GetHashCode() const;
    std::string ToString(std::string_view format) const;
};

} // namespace Morvane::MathLib
