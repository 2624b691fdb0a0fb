/*
 * Computes angles in radians, point-to-segment distance, and the hash and text forms of 3D
 * vectors. SignedAngle takes its size from Angle and its sign from the side of the axis on which
 * the cross product falls.
 */
#include "math/Vector3D.h"

#include "math/NumberText.h"

#include <algorithm>

namespace Morvane::MathLib {

double Vector3D::Angle(const Vector3D& from, const Vector3D& to) {
    double la = from.magnitude(), lb = to.magnitude();
    if (la == 0 || lb == 0) return 0;
    Vector3D ua = from * (1.0 / la), ub = to * (1.0 / lb);
    double d = (ua - ub).magnitude();
    // The chord keeps small angles accurate where acos loses them.
    if (d < 0.5) return 2.0 * std::asin(d / 2.0);
    return std::acos(std::clamp(Dot(ua, ub), -1.0, 1.0));
}

double Vector3D::SignedAngle(const Vector3D& from, const Vector3D& to, const Vector3D& axis) {
    // Right to up about forward gives side 1, so +pi/2. A side of 0 counts as positive, so
    // opposite vectors give +pi.
    float side = static_cast<float>(Dot(axis, Cross(from, to)));
    return Angle(from, to) * (side < 0 ? -1.0 : 1.0);
}

double Vector3D::DistanceToSegment(const Vector3D& p, const Vector3D& a, const Vector3D& b) {
    Vector3D w = p - a, s = b - a;
    double t = Dot(w, s), l = Dot(s, s);
    // t / l is the position along the segment. When a equals b both are 0 and this line returns,
    // which keeps the division below from being 0 / 0.
    if (t >= l) return (p - b).magnitude();
    if (t <= 0) return w.magnitude();
    return (w - s * (t / l)).magnitude();
}

int32_t Vector3D::GetHashCode() const { return NumberText::Hash(x) ^ NumberText::Hash(y) ^ NumberText::Hash(z); }

std::string Vector3D::ToString() const { return ToString("F4"); }

std::string Vector3D::ToString(std::string_view format) const {
    return "(" + NumberText::Format(x, format) + ", " + NumberText::Format(y, format) + ", " +
           NumberText::Format(z, format) + ")";
}

} // namespace Morvane::MathLib
