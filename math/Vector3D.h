#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Core/Geometry/Vector3.h"

namespace Morvane::MathLib {

// Double-precision 3-vector in the engine's left-handed frame (+x right,
// +y up, +z forward). Angles are radians.
struct Vector3D {
    double x = 0.0, y = 0.0, z = 0.0;

    // Squared distance below which two double vectors count as equal (the
    // single-precision square of 1e-5, widened).
    static constexpr double kEqualSqr = 9.999999439624929e-11;

    constexpr Vector3D() = default;
    constexpr Vector3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    // Widening from the engine's vectors (implicit, as a float always fits).
    constexpr Vector3D(const Engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vector3D(const Engine::Vector2& v) : x(v.x), y(v.y), z(0) {}
    // Narrowing rounds each component to float.
    explicit constexpr operator Engine::Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    explicit constexpr operator Engine::Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static constexpr Vector3D zero() { return {0, 0, 0}; }
    static constexpr Vector3D one() { return {1, 1, 1}; }
    static constexpr Vector3D up() { return {0, 1, 0}; }
    static constexpr Vector3D down() { return {0, -1, 0}; }
    static constexpr Vector3D left() { return {-1, 0, 0}; }
    static constexpr Vector3D right() { return {1, 0, 0}; }
    static constexpr Vector3D forward() { return {0, 0, 1}; }
    static constexpr Vector3D back() { return {0, 0, -1}; }

    double sqrMagnitude() const { return x * x + y * y + z * z; }
    double magnitude() const { return std::sqrt(sqrMagnitude()); }
    // No small-length threshold: only a zero (or NaN) length is left alone.
    Vector3D normalized() const {
        double m = magnitude();
        return m > 0 ? Vector3D{x / m, y / m, z / m} : *this;
    }
    // Perpendicular to this vector; zero only for 0 and multiples of (1, -1, 1).
    Vector3D orthogonal() const { return {y + z, z - x, -x - y}; }

    static double Magnitude(const Vector3D& v) { return v.magnitude(); }
    static double SqrMagnitude(const Vector3D& v) { return v.sqrMagnitude(); }
    static Vector3D Normalize(const Vector3D& v) {
        double m = v.magnitude();
        return m > 0 ? v * (1.0 / m) : v;
    }
    static double Dot(const Vector3D& a, const Vector3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3D Cross(const Vector3D& a, const Vector3D& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static double Distance(const Vector3D& a, const Vector3D& b) { return (a - b).magnitude(); }
    static double SqrDistance(const Vector3D& a, const Vector3D& b) { return (a - b).sqrMagnitude(); }
    static Vector3D Scale(const Vector3D& a, const Vector3D& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static double Angle(const Vector3D& from, const Vector3D& to);
    static double SignedAngle(const Vector3D& from, const Vector3D& to, const Vector3D& axis);
    static double DistanceToSegment(const Vector3D& point, const Vector3D& a, const Vector3D& b);

    friend constexpr Vector3D operator+(const Vector3D& a, const Vector3D& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3D operator-(const Vector3D& a, const Vector3D& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3D operator-(const Vector3D& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3D operator*(const Vector3D& v, double s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3D operator*(double s, const Vector3D& v) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3D operator/(const Vector3D& v, double s) { return v * (1.0 / s); }
    Vector3D& operator+=(const Vector3D& o) { return *this = *this + o; }
    Vector3D& operator-=(const Vector3D& o) { return *this = *this - o; }
    Vector3D& operator*=(double s) { return *this = *this * s; }
    Vector3D& operator/=(double s) { return *this = *this / s; }
    // Tolerant: equal below kEqualSqr, unequal from it on; NaN is neither.
    friend bool operator==(const Vector3D& a, const Vector3D& b) { return SqrDistance(a, b) < kEqualSqr; }
    friend bool operator!=(const Vector3D& a, const Vector3D& b) { return SqrDistance(a, b) >= kEqualSqr; }

    bool Equals(const Vector3D& o) const { return *this == o; }
    int32_t GetHashCode() const;
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
};

} // namespace Morvane::MathLib
