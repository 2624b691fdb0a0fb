/*
 * Implements rotation maths on quaternions: composing, applying to vectors, converting from and to
 * axis-angle, Euler angles and look directions, and blending. The angle conversions work in double
 * and round to float on return. LookRotation goes through an orthonormal basis, and hands over to
 * FromToRotation when up gives no sideways direction. The clamped blends limit t and call their
 * unclamped twins, while RotateTowards turns an angle step into a t for SlerpUnclamped.
 */
#include "platform/Core/Geometry/Quaternion.h"

#include <cmath>

namespace Engine {

namespace {

// fmod keeps the sign of its input, so -30 stays -30 and becomes 330 by adding 360. An input of
// -1e-9 becomes 359.999999999, which as a float is 360, hence the last test that turns it into 0.
double WrapDegrees(double d) {
    d = std::fmod(d, 360.0);
    if (d < 0.0) d += 360.0;
    // Rounding to float can land exactly on 360.
    if (static_cast<float>(d) >= 360.0f) d = 0.0;
    return d;
}

struct DQuat {
    double x, y, z, w;
};

// The same product as the float operator*, kept in double so that eulerAngles can peel off two
// rotations without piling up float rounding.
DQuat Mul(const DQuat& a, const DQuat& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

} // namespace

// The right operand acts first: (a * b) * v equals a * (b * v) for unit quaternions. Swapping the
// operands generally gives another rotation.
Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Expands q into its 3x3 rotation matrix and multiplies. q must have unit length, since nothing
// here divides by it. For a 90 degree turn about up, yy and wy are both 1, so (0, 0, 1) maps to
// (1, 0, 0).
Vector3 operator*(const Quaternion& q, Vector3 v) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. The cap at 1
    // keeps rounding from pushing acos out of its domain.
    float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    // Rotations less than about 0.16 degrees apart report exactly 0, which RotateTowards relies
    // on.
    return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

// Conjugate over squared length, so it also undoes a quaternion that is not of unit length. One
// too short to divide by gives identity.
Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n < Mathf::Epsilon) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

// The axis may have any length, because s divides it out. Dividing by 360 rather than 180 yields
// the half angle in radians: 90 degrees about up gives (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    double m = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (m < 1e-12) return identity();
    double half = angleDegrees * (M_PI / 360.0);
    double s = std::sin(half) / m;
    return {float(axis.x * s), float(axis.y * s), float(axis.z * s), float(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // Taking the sign with w >= 0 keeps the angle within 0..180. A 270 degree turn about up has w
    // = -0.7071 and comes out as 90 degrees about down.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    double w = std::fmin(1.0, double(q.w));
    double s = std::sqrt(std::fmax(0.0, 1.0 - w * w));
    angleDegrees = float(2.0 * std::acos(w) * 180.0 / M_PI);
    // With no turn the axis is undefined and q.x / s would divide by zero, so a fixed axis and an
    // angle of 0 are returned.
    if (s < 1e-7) {
        axis = Vector3::right();
        angleDegrees = 0.0f;
        return;
    }
    axis = Vector3(float(q.x / s), float(q.y / s), float(q.z / s));
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Closed form of AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward), in double.
    double hx = x * (M_PI / 360.0), hy = y * (M_PI / 360.0), hz = z * (M_PI / 360.0);
    double cx = std::cos(hx), sx = std::sin(hx);
    double cy = std::cos(hy), sy = std::sin(hy);
    double cz = std::cos(hz), sz = std::sin(hz);
    return {float(cy * sx * cz + sy * cx * sz), float(sy * cx * cz - cy * sx * sz), float(cy * cx * sz - sy * sx * cz),
            float(cy * cx * cz + sy * sx * sz)};
}

// Reads x and z from matrix entries, then multiplies their inverses onto the right of q so that
// only the y turn is left. x always lands within 90 degrees of level, so angles may differ from
// those given to Euler: (120, 0, 0) comes back as (60, 180, 180), the same rotation.
Vector3 Quaternion::eulerAngles() const {
    Quaternion n = Normalize(*this);
    const DQuat q{n.x, n.y, n.z, n.w};
    // Entries of R = Ry * Rx * Rz: m12 = -sin x, m02 = cos x sin y, m22 = cos x cos y,
    // m10 = cos x sin z, m11 = cos x cos z.
    double m02 = 2.0 * (q.x * q.z + q.w * q.y);
    double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    double m10 = 2.0 * (q.x * q.y + q.w * q.z);
    double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    double m12 = 2.0 * (q.y * q.z - q.w * q.x);
    double ex = std::atan2(-m12, std::sqrt(m02 * m02 + m22 * m22));
    // Near straight up or down z and y turn about nearly the same axis and each is
    // ill-determined; take z (0 at the pole) and solve y from what remains, so the
    // three angles always rebuild the rotation.
    double cosX = std::cos(ex);
    double ez = cosX > 1e-6 ? std::atan2(m10, m11) : 0.0;
    DQuat qzInv{0, 0, -std::sin(ez / 2), std::cos(ez / 2)};
    DQuat qxInv{-std::sin(ex / 2), 0, 0, std::cos(ex / 2)};
    DQuat qy = Mul(Mul(q, qzInv), qxInv);
    double ey = 2.0 * std::atan2(qy.y, qy.w);
    const double r2d = 180.0 / M_PI;
    return {float(WrapDegrees(ex * r2d)), float(WrapDegrees(ey * r2d)), float(WrapDegrees(ez * r2d))};
}

namespace {

// Quaternion from an orthonormal basis given as the matrix columns.
Quaternion FromBasis(Vector3 xa, Vector3 ya, Vector3 za) {
    double m00 = xa.x, m10 = xa.y, m20 = xa.z;
    double m01 = ya.x, m11 = ya.y, m21 = ya.z;
    double m02 = za.x, m12 = za.y, m22 = za.z;
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Each branch takes the root for a component that is large enough to divide by, then gets the
    // others from sums or differences of mirrored entries. A half turn about up has diagonal (-1,
    // 1, -1) and trace -1, so the m11 branch runs with s = 4 and gives qy = 1 and the rest 0.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion::Normalize({float(qx), float(qy), float(qz), float(qw)});
}

} // namespace

// Forward is kept and up gives way: right is up x forward, then up is rebuilt as forward x right.
// Forward (1, 0, 0) with the default up gives right (0, 0, -1). Swapping the operands of either
// product would mirror the basis.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 0.5f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() < 0.5f || b.sqrMagnitude() < 0.5f) return identity();
    float d = Vector3::Dot(a, b);
    // For opposite vectors both the cross product and 1 + d vanish, leaving no axis to normalise.
    if (d < -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // (cross, 1 + dot) points the same way as the half-angle quaternion, so normalising it avoids
    // any trigonometry. From right to up it is (0, 0, 1, 1), which becomes 90 degrees about z.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion qa = Normalize(a), qb = Normalize(b);
    double d = Dot(qa, qb);
    // Negating one end leaves its rotation unchanged but makes the blend take the shorter way
    // round.
    if (d < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    double wa, wb;
    // Close to d = 1 sin(theta) tends to 0 and the division below would break down, so plain
    // linear weights are used and the final Normalize restores unit length.
    if (d > 0.9995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(std::fmin(d, 1.0));
        double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Normalize({float(wa * qa.x + wb * qb.x), float(wa * qa.y + wb * qb.y), float(wa * qa.z + wb * qb.z),
                      float(wa * qa.w + wb * qb.w)});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Cheaper than Slerp, but the turning speed varies over t. The inputs are not normalised first, so
// ends of unequal length weight the blend unevenly.
Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t, wb = t * sign;
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Also prevents a division by zero below, and makes the result land exactly on the target.
    if (angle == 0.0f) return to;
    // 30 degrees out of 90 gives t = 1/3. Only the upper end is capped, so a negative step turns
    // away from the target.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / angle));
}

} // namespace Engine
