#pragma once
#include "platform/Core/Geometry/Vector3.h"

namespace Engine {

// Unit quaternion rotation. Angles are in degrees; Euler angles are applied
// z first, then x, then y (Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right)
// * AngleAxis(z, forward)). A positive angle turns clockwise when looking along
// the axis (left-handed frame): a 90 degree turn about up takes forward to right.
struct Quaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
    // Rotations whose dot product exceeds 1 - kEpsilon count as equal.
    static constexpr float kEpsilon = 1e-6f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    void Set(float nx, float ny, float nz, float nw) {
        x = nx;
        y = ny;
        z = nz;
        w = nw;
    }

    friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
    friend Vector3 operator*(const Quaternion& q, Vector3 v);
    friend bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 1.0f - kEpsilon; }
    friend bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
    Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }

    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations (0..180).
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Each angle in [0, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 e) { *this = Euler(e); }
    // Rotation whose forward axis is `forward` and whose up axis is as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    void SetLookRotation(Vector3 forward, Vector3 up = Vector3::up()) { *this = LookRotation(forward, up); }
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    void SetFromToRotation(Vector3 from, Vector3 to) { *this = FromToRotation(from, to); }
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

} // namespace Engine
