/*
 * Builds, converts and interpolates rotations in double precision. Angles are radians except in
 * the Euler conversions that work in degrees, some of which pass through the engine's float
 * quaternion. SlerpAbs and SetVertical are composed from the other operations, the first by
 * scaling the angle of a relative rotation, the second by turning an existing rotation about its
 * own forward axis. Unit length is mostly assumed rather than checked.
 */
#include "math/QuaternionD.h"

#include "math/NumberText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::MathLib {

namespace {
constexpr double kDeg2Rad = 0.017453292519943295;
constexpr double kRad2Deg = 57.29577951308232;
} // namespace

double QuaternionD::Angle(const QuaternionD& a, const QuaternionD& b) {
    // q and -q are the same rotation, hence the absolute value. The cap keeps rounding above 1
    // from making acos return NaN.
    return 2.0 * std::acos(std::min(std::fabs(Dot(a, b)), 1.0));
}

QuaternionD QuaternionD::AngleAxis(double angle, const Vector3D& axis) {
    double m = axis.magnitude();
    // Written as a negation so that a NaN length also yields identity. Dividing by m below lets
    // the axis have any nonzero length.
    if (!(m > 0)) return identity();
    double s = std::sin(angle / 2) / m;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2)};
}

void QuaternionD::GetAxisAngle(Vector3D& axis, double& angle) const {
    double s = x * x + y * y + z * z;
    if (!(s > 0)) {
        axis = Vector3D::forward();
        angle = 0;
        return;
    }
    double r = std::sqrt(s);
    axis = {x / r, y / r, z / r};
    // acos is undefined beyond 1, which rounding can reach; the axis is still valid here.
    if (w <= -1 || w >= 1) {
        angle = 0;
        return;
    }
    angle = 2.0 * std::acos(w);
    // Folds the angle into (-pi, pi]: w = -0.5 gives 4pi/3, which becomes -2pi/3. GetAxisAngleAbs
    // then reports 2pi/3 about the opposite axis.
    if (angle > std::numbers::pi) angle -= 2.0 * std::numbers::pi;
}

void QuaternionD::GetAxisAngleAbs(Vector3D& axis, double& angle) const {
    GetAxisAngle(axis, angle);
    if (angle < 0) {
        angle = -angle;
        axis = -axis;
    }
}

QuaternionD QuaternionD::LookRotation(const Vector3D& f, const Vector3D& u) {
    // u need not be perpendicular to f, but f enters the matrix as it is and must be a unit
    // vector.
    Vector3D r = Vector3D::Cross(u, f).normalized();
    Vector3D up = Vector3D::Cross(f, r);
    double m00 = r.x, m01 = r.y, m02 = r.z;
    double m10 = up.x, m11 = up.y, m12 = up.z;
    double m20 = f.x, m21 = f.y, m22 = f.z;
    double trace = m00 + m11 + m22;
    // Each branch takes the root of a component that is safely large, so no divisor nears zero.
    // Looking along -z with y up has trace -1, takes the m11 branch with s = 2 and gives (0, 1, 0,
    // 0).
    if (trace > 0) {
        double s = std::sqrt(trace + 1);
        return {(m12 - m21) / (2 * s), (m20 - m02) / (2 * s), (m01 - m10) / (2 * s), s / 2};
    }
    if (m00 >= m11 && m00 >= m22) {
        double s = std::sqrt(1 + m00 - m11 - m22);
        return {s / 2, (m01 + m10) / (2 * s), (m02 + m20) / (2 * s), (m12 - m21) / (2 * s)};
    }
    if (m11 > m22) {
        double s = std::sqrt(1 + m11 - m00 - m22);
        return {(m10 + m01) / (2 * s), s / 2, (m21 + m12) / (2 * s), (m20 - m02) / (2 * s)};
    }
    double s = std::sqrt(1 + m22 - m00 - m11);
    return {(m20 + m02) / (2 * s), (m21 + m12) / (2 * s), s / 2, (m01 - m10) / (2 * s)};
}

QuaternionD QuaternionD::FromToRotation(const Vector3D& u, const Vector3D& v) {
    Vector3D c = Vector3D::Cross(u, v);
    // For unit vectors c has length sin and k is 1 + cos, which normalized give the half angle: at
    // 90 degrees, k / d = 1 / 1.414 = 0.7071.
    double k = Vector3D::Dot(u, v) + 1;
    double d = std::sqrt(c.sqrMagnitude() + k * k);
    if (!(d > 0)) return identity();
    return {c.x / d, c.y / d, c.z / d, k / d};
}

QuaternionD QuaternionD::Slerp(const QuaternionD& from, const QuaternionD& to, double t) {
    double c = Dot(from, to);
    QuaternionD b = to;
    // Negating one end keeps its rotation but takes the shorter arc.
    if (c < 0) {
        b = {-to.x, -to.y, -to.z, -to.w};
        c = -c;
    }
    double wa, wb;
    // Nearly equal rotations would divide by a vanishing sine. Linear weights serve there, and
    // also when rounding lifts c above 1.
    if (1 - c > 1e-06) {
        double theta = std::acos(c), s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    } else {
        wa = 1 - t;
        wb = t;
    }
    return from * wa + b * wb;
}

QuaternionD QuaternionD::SlerpAbs(const QuaternionD& qa, const QuaternionD& qb, double t) {
    // For unit inputs qa * d is qb, so t = 0 returns qa and t = 1 returns the rotation qb.
    QuaternionD d = Conjugate(qa) * qb;
    Vector3D axis;
    double angle;
    d.GetAxisAngleAbs(axis, angle);
    return qa * AngleAxis(angle * t, axis);
}

Vector3D QuaternionD::eulerAnglesD() const {
    // Near a pitch of 90 degrees rounding can push the sine past 1.
    double pitch = std::asin(std::clamp(2 * (w * x - y * z), -1.0, 1.0));
    double yaw = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    double roll = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    return {pitch * kRad2Deg, yaw * kRad2Deg, roll * kRad2Deg};
}

Vector3D QuaternionD::eulerAngles() const { return Vector3D(static_cast<Engine::Quaternion>(*this).eulerAngles()); }

void QuaternionD::eulerAngles(const Vector3D& degrees) {
    *this = Engine::Quaternion::Euler(static_cast<float>(degrees.x), static_cast<float>(degrees.y),
                                      static_cast<float>(degrees.z));
}

QuaternionD QuaternionD::Rh2Lh(const QuaternionD& q) {
    Engine::Vector3 e = static_cast<Engine::Quaternion>(q).eulerAngles();
    // Negating yaw and roll flips the signs of y and z, as Rh2Lh2 does directly.
    return Engine::Quaternion::Euler(e.x, -e.y, -e.z);
}

QuaternionD QuaternionD::EulerRad(double pitch, double yaw, double roll) {
    double sp = std::sin(pitch / 2), cp = std::cos(pitch / 2);
    double sy = std::sin(yaw / 2), cy = std::cos(yaw / 2);
    double sr = std::sin(roll / 2), cr = std::cos(roll / 2);
    // The product yaw * pitch * roll written out.
    QuaternionD q{sp * cy * cr + cp * sy * sr, cp * sy * cr - sp * cy * sr, cp * cy * sr - sp * sy * cr,
                  cp * cy * cr + sp * sy * sr};
    return q.normalized();
}

QuaternionD QuaternionD::EulerDeg(double pitch, double yaw, double roll) {
    return EulerRad(pitch * kDeg2Rad, yaw * kDeg2Rad, roll * kDeg2Rad);
}

QuaternionD QuaternionD::SetVertical(const QuaternionD& q, const Vector3D& UP) {
    Vector3D up = q * Vector3D::up();
    Vector3D f = q * Vector3D::forward();
    // Without its part along f, UP is perpendicular to forward, so the correction leaves forward
    // unchanged.
    Vector3D p = UP - f * Vector3D::Dot(UP, f);
    Vector3D n = p.normalized();
    // An upside-down pose stays upside down: its down side is aligned instead, so the turn is at
    // most 90 degrees.
    double s = Vector3D::Dot(up, n) > 0 ? 1.0 : -1.0;
    return FromToRotation(up * s, n) * q;
}

std::string QuaternionD::ToString() const { return ToString("F4"); }

std::string QuaternionD::ToString(std::string_view format) const {
    return "(" + NumberText::Format(x, format) + ", " + NumberText::Format(y, format) + ", " +
           NumberText::Format(z, format) + ", " + NumberText::Format(w, format) + ")";
}

} // namespace Morvane::MathLib
