/*
 * Computes angles, segment distances, hashes and text for 4D vectors, with w counted as a full
 * fourth component.
 */
#include "math/Vector4D.h"

#include "math/NumberText.h"

#include <algorithm>

namespace Morvane::MathLib {

double Vector4D::Angle(const Vector4D& from, const Vector4D& to) {
    double la = from.magnitude(), lb = to.magnitude();
    if (la == 0 || lb == 0) return 0;
    Vector4D ua = from * (1.0 / la), ub = to * (1.0 / lb);
    double d = (ua - ub).magnitude();
    // The chord between unit vectors is 2 * sin(angle / 2), inverted here. The switch to acos
    // comes at about 0.505 radians.
    if (d < 0.5) return 2.0 * std::asin(d / 2.0);
    return std::acos(std::clamp(Dot(ua, ub), -1.0, 1.0));
}

double Vector4D::DistanceToSegment(const Vector4D& p, const Vector4D& a, const Vector4D& b) {
    Vector4D w = p - a, s = b - a;
    double t = Dot(w, s), l = Dot(s, s);
    // For p (3, 4, 0, 0) and a segment from the origin to (10, 0, 0, 0), t is 30 and l is 100, so
    // the nearest point is (3, 0, 0, 0) and the distance 4.
    if (t >= l) return (p - b).magnitude();
    if (t <= 0) return w.magnitude();
    return (w - s * (t / l)).magnitude();
}

int32_t Vector4D::GetHashCode() const {
    return NumberText::Hash(x) ^ NumberText::Hash(y) ^ NumberText::Hash(z) ^ NumberText::Hash(w);
}

std::string Vector4D::ToString() const { return ToString("F4"); }

std::string Vector4D::ToString(std::string_view format) const {
    return "(" + NumberText::Format(x, format) + ", " + NumberText::Format(y, format) + ", " +
           NumberText::Format(z, format) + ", " + NumberText::Format(w, format) + ")";
}

} // namespace Morvane::MathLib
