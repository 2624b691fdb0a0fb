/*
 * Stores four doubles with arithmetic, length, dot product and tolerant equality. Building one
 * from a smaller vector is implicit and sets the absent components to 0, while going back drops w
 * and needs a cast. Normalizing and dividing both scale by a reciprocal, and equality borrows
 * Vector3D's squared-distance threshold.
 */
#pragma once
#include "math/Vector3D.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Core/Geometry/Vector3.h"

namespace Morvane::MathLib {

// Double-precision 4-vector; angles in radians, as for Vector3D.
struct Vector4D {
    double x = 0.0, y = 0.0, z = 0.0, w = 0.0;

    constexpr Vector4D() = default;
    constexpr Vector4D(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4D(const Vector3D& v, double w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr Vector4D(const Vector3D& v) : x(v.x), y(v.y), z(v.z), w(0) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
    explicit constexpr operator Vector3D() const { return {x, y, z}; }
    constexpr Vector4D(const Engine::Vector3& v) : x(v.x), y(v.y), z(v.z), w(0) {}
    constexpr Vector4D(const Engine::Vector2& v) : x(v.x), y(v.y), z(0), w(0) {}
    explicit constexpr operator Engine::Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static constexpr Vector4D zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4D one() { return {1, 1, 1, 1}; }

    // w weighs as much as the other components, so (1, 1, 1, 1) has length 2.
    double sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    double magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4D normalized() const { return Normalize(*this); }

    static double Magnitude(const Vector4D& v) { return v.magnitude(); }
    static double SqrMagnitude(const Vector4D& v) { return v.sqrMagnitude(); }
    static Vector4D Normalize(const Vector4D& v) {
        double m = v.magnitude();
        // A zero or NaN length fails the test and returns v unchanged, so the result is not always
        // of unit length.
        return m > 0 ? v * (1.0 / m) : v;
    }
    static double Dot(const Vector4D& a, const Vector4D& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static double Distance(const Vector4D& a, const Vector4D& b) { return (a - b).magnitude(); }
    static double Angle(const Vector4D& from, const Vector4D& to);
    static double DistanceToSegment(const Vector4D& point, const Vector4D& a, const Vector4D& b);

    friend constexpr Vector4D operator+(const Vector4D& a, const Vector4D& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4D operator-(const Vector4D& a, const Vector4D& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4D operator-(const Vector4D& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4D operator*(const Vector4D& v, double s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4D operator*(double s, const Vector4D& v) { return v * s; }
    // One division and four products, so the last bit can differ from dividing each component.
    // With s of 0 the reciprocal is infinite and a zero component becomes NaN.
    friend constexpr Vector4D operator/(const Vector4D& v, double s) { return v * (1.0 / s); }
    // Differences add up over the components: 0.000006 in one alone still counts as equal, but in
    // all four the squared distance is 1.44e-10 and the vectors differ.
    friend bool operator==(const Vector4D& a, const Vector4D& b) {
        return (a - b).sqrMagnitude() < Vector3D::kEqualSqr;
    }
    friend bool operator!=(const Vector4D& a, const Vector4D& b) {
        return (a - b).sqrMagnitude() >= Vector3D::kEqualSqr;
    }

    bool Equals(const Vector4D& o) const { return *this == o; }
    int32_t GetHashCode() const;
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
};

} // namespace Morvane::MathLib
