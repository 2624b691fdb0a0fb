#pragma once
#include "math/Vector3D.h"

#include <string>
#include <string_view>

#include "platform/Core/Geometry/Quaternion.h"

namespace Morvane::MathLib {

// Double-precision rotation (x, y, z, w), w the scalar part. Composition is the
// Hamilton product (a * b applies b first); q * v rotates v as q (v, 0) conj(q).
// Euler angles follow the engine: roll about z first, then pitch about x, then
// yaw about y. Nothing keeps it normalized.
struct QuaternionD {
    double x = 0.0, y = 0.0, z = 0.0, w = 0.0;

    constexpr QuaternionD() = default;
    constexpr QuaternionD(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr QuaternionD(const Engine::Quaternion& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    explicit constexpr operator Engine::Quaternion() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
    }

    static constexpr QuaternionD identity() { return {0, 0, 0, 1}; }

    QuaternionD normalized() const {
        double k = 1.0 / std::sqrt(x * x + y * y + z * z + w * w);
        return {x * k, y * k, z * k, w * k};
    }

    friend constexpr QuaternionD operator*(const QuaternionD& a, const QuaternionD& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3D operator*(const QuaternionD& q, const Vector3D& v) {
        // t = q (v, 0), then the vector part of t conj(q).
        double tx = q.w * v.x + q.y * v.z - q.z * v.y;
        double ty = q.w * v.y + q.z * v.x - q.x * v.z;
        double tz = q.w * v.z + q.x * v.y - q.y * v.x;
        double tw = -q.x * v.x - q.y * v.y - q.z * v.z;
        return {-tw * q.x + tx * q.w - ty * q.z + tz * q.y, -tw * q.y + ty * q.w - tz * q.x + tx * q.z,
                -tw * q.z + tz * q.w - tx * q.y + ty * q.x};
    }
    friend constexpr Vector3D operator*(const Vector3D& v, const QuaternionD& q) { return q * v; }
    friend constexpr Vector3D operator*(const QuaternionD& q, const Engine::Vector3& v) { return q * Vector3D(v); }
    friend constexpr QuaternionD operator*(const QuaternionD& q, double s) {
        return {q.x * s, q.y * s, q.z * s, q.w * s};
    }
    friend constexpr QuaternionD operator*(double s, const QuaternionD& q) { return q * s; }
    friend constexpr QuaternionD operator+(const QuaternionD& a, const QuaternionD& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr QuaternionD operator-(const QuaternionD& a, const QuaternionD& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }

    static constexpr double Dot(const QuaternionD& a, const QuaternionD& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // In [0, pi].
    static double Angle(const QuaternionD& a, const QuaternionD& b);
    static QuaternionD AngleAxis(double angle, const Vector3D& axis);
    void GetAxisAngle(Vector3D& axis, double& angle) const;
    void GetAxisAngleAbs(Vector3D& axis, double& angle) const;
    static QuaternionD LookRotation(const Vector3D& forward, const Vector3D& up);
    static QuaternionD LookRotation(const Vector3D& forward) { return LookRotation(forward, Vector3D::up()); }
    static QuaternionD FromToRotation(const Vector3D& u, const Vector3D& v);
    static QuaternionD Slerp(const QuaternionD& from, const QuaternionD& to, double t);
    static QuaternionD SlerpAbs(const QuaternionD& qa, const QuaternionD& qb, double t);
    // Both the conjugate: callers pass unit quaternions.
    static constexpr QuaternionD Inverse(const QuaternionD& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr QuaternionD Conjugate(const QuaternionD& q) { return {-q.x, -q.y, -q.z, q.w}; }
    // The true inverse, divided by the squared norm.
    QuaternionD Inverse() const {
        double n = x * x + y * y + z * z + w * w;
        return {-x / n, -y / n, -z / n, w / n};
    }

    // Degrees through the engine's single-precision conversion, each in [0, 360).
    Vector3D eulerAngles() const;
    void eulerAngles(const Vector3D& degrees);
    // Degrees in double precision, the exact inverse of EulerRad: (-180, 180], pitch in [-90, 90].
    Vector3D eulerAnglesD() const;
    void eulerAnglesD(const Vector3D& degrees) { *this = EulerDeg(degrees.x, degrees.y, degrees.z); }
    static QuaternionD EulerRad(double pitch, double yaw, double roll);
    static QuaternionD EulerDeg(double pitch, double yaw, double roll);
    static QuaternionD XRotation(double r) { return {std::sin(r / 2), 0, 0, std::cos(r / 2)}; }
    static QuaternionD YRotation(double r) { return {0, std::sin(r / 2), 0, std::cos(r / 2)}; }
    static QuaternionD ZRotation(double r) { return {0, 0, std::sin(r / 2), std::cos(r / 2)}; }

    // Right- to left-handed: through the engine's Euler angles (single precision).
    static QuaternionD Rh2Lh(const QuaternionD& q);
    static constexpr QuaternionD Rh2Lh2(const QuaternionD& q) { return {q.x, -q.y, -q.z, q.w}; }

    static QuaternionD SetVertical(const QuaternionD& q, const Vector3D& UP);
    static QuaternionD SetUp(const QuaternionD& q, const Vector3D& up) {
        return LookRotation(q * Vector3D::forward(), up);
    }

    std::string ToString() const;
    std::string ToString(std::string_view format) const;
};

} // namespace Morvane::MathLib
