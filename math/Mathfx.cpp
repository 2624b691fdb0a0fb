/*
 * Corrects and blends angles, converts rotations and points, and tests segments for crossing, all
 * in single precision. The angle functions first wrap their inputs or differences into one turn
 * through R, then add or subtract a full turn where the direct way exceeds half a turn. The two
 * segment tests solve the same pair of equations, but only LineIntersection filters by bounding
 * box and reports the point. Nothing is stored between calls.
 */
#include "math/Mathfx.h"

#include "math/MathEx.h"

#include "platform/Core/Geometry/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Morvane::MathLib {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

float Mathfx::R(float a, float period) { return MathEx::CircleRemainder(a, period); }

Quaternion Mathfx::Rh2Lh(const Quaternion& q) {
    Vector3 e = q.eulerAngles();
    return Quaternion::Euler(e.x, -e.y, -e.z);
}

Quaternion Mathfx::QuaternionFromMatrix(const Engine::Matrix4x4& m) {
    // The diagonal yields only magnitudes; the signs come from differences of mirrored elements,
    // with w taken as non-negative. The max calls keep rounding from putting a negative under the
    // root.
    auto signedBy = [](float v, float diff) { return v * diff < 0 ? -v : v; };
    float w = std::sqrt(std::max(0.0f, 1 + m.m00 + m.m11 + m.m22)) / 2;
    float x = std::sqrt(std::max(0.0f, 1 + m.m00 - m.m11 - m.m22)) / 2;
    float y = std::sqrt(std::max(0.0f, 1 - m.m00 + m.m11 - m.m22)) / 2;
    float z = std::sqrt(std::max(0.0f, 1 - m.m00 - m.m11 + m.m22)) / 2;
    return {signedBy(x, m.m21 - m.m12), signedBy(y, m.m02 - m.m20), signedBy(z, m.m10 - m.m01), w};
}

float Mathfx::CorrectFromAngle(float from, float to) {
    // a and b are the turns up and down from from to to. For from = 6 and to = 0.2, a is about
    // 0.48, so the result is -0.28, which is 6 less a full turn.
    float a = R(to - from, TWO_PI), b = R(from - to, TWO_PI);
    return std::fabs(a) < std::fabs(b) ? to - a : to + b;
}

float Mathfx::CorrectFromAngle2(float from, float to) {
    float d = R(to, TWO_PI) - R(from, TWO_PI);
    // From 350 to 10 degrees d is -340, which becomes +20. An exact half turn keeps its sign.
    if (std::fabs(d) <= PI) return d;
    return d > 0 ? d - TWO_PI : d + TWO_PI;
}

float Mathfx::FindNearestAngle(float from, float to) {
    float a = R(to, TWO_PI), b = R(from, TWO_PI);
    if (std::fabs(a - b) <= PI) return to;
    // The shift applies to the unwrapped to, one turn at most: 350 and 10 degrees give 370. Both
    // inputs should already lie within [0, 2 pi) for the result to be near from.
    return a - b > 0 ? to - TWO_PI : to + TWO_PI;
}

float Mathfx::RotateDirection(float from, float to) {
    float a = R(to, TWO_PI), b = R(from, TWO_PI);
    if (std::fabs(a - b) > PI) a += a - b > 0 ? -TWO_PI : TWO_PI;
    // Equal angles give -1.
    return a > b ? 1.0f : -1.0f;
}

float Mathfx::RecalcMediumAngleInDegrees(float a1, float a2, float coef) {
    float a = R(a1 * 0.017453292f, TWO_PI), b = R(a2 * 0.017453292f, TWO_PI);
    // Lifts a above b, then b if the gap exceeds half a turn, so the mean follows the short arc.
    // For 10 and 350 degrees a becomes 370, and coef 0.5 gives 360, wrapped to 0. coef is the
    // weight of a1.
    if (a < b) a += TWO_PI;
    if (a - b > PI) b += TWO_PI;
    float m = a * coef + (1 - coef) * b;
    return R(m, TWO_PI) * 57.29578f;
}

Vector3 Mathfx::TransformPoint(const Vector3& point, const Vector3& position, const Quaternion& rotation,
                               const Vector3& lossyScale) {
    return position + rotation * Vector3::Scale(point, lossyScale);
}

Vector3 Mathfx::InverseTransformPoint(const Vector3& point, const Vector3& position, const Quaternion& rotation,
                                      const Vector3& lossyScale) {
    Vector3 l = Quaternion::Inverse(rotation) * (point - position);
    return {l.x / lossyScale.x, l.y / lossyScale.y, l.z / lossyScale.z};
}

bool Mathfx::FasterLineSegmentIntersection(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4) {
    float a = (p2.y - p1.y) * (p3.x - p4.x) - (p2.x - p1.x) * (p3.y - p4.y);
    // Parallel segments return false, even when they overlap on one line.
    if (a == 0) return false;
    float b = (p1.x - p3.x) * (p3.y - p4.y) - (p1.y - p3.y) * (p3.x - p4.x);
    float c = (p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x);
    // b / a and c / a are the positions along p1-p2 and p3-p4. Comparing with a by its sign tests
    // 0 to 1 without dividing; touching ends count.
    if (a > 0) return 0 <= b && b <= a && 0 <= c && c <= a;
    return a <= b && b <= 0 && a <= c && c <= 0;
}

namespace {
// The bounding-box test on one axis: can [p1, p2] overlap the second segment?
bool RangesMayOverlap(float p1, float p2, float p3, float p4) {
    float lo = std::min(p1, p2), hi = std::max(p1, p2);
    float b = p3 - p4;
    if (b > 0) return !(hi < p4 || p3 < lo);
    return !(hi < p3 || p4 < lo);
}
} // namespace

bool Mathfx::LineIntersection(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4,
                              Vector2& intersection) {
    // Cheap rejection before the products below. intersection is left untouched whenever the
    // result is false.
    if (!RangesMayOverlap(p1.x, p2.x, p3.x, p4.x) || !RangesMayOverlap(p1.y, p2.y, p3.y, p4.y)) return false;
    float ax = p2.x - p1.x, bx = p3.x - p4.x, ay = p2.y - p1.y, by = p3.y - p4.y;
    float cx = p1.x - p3.x, cy = p1.y - p3.y;
    float f = ay * bx - ax * by;
    float d = by * cx - bx * cy;
    if (f > 0) {
        if (d < 0 || d > f) return false;
    } else if (d > 0 || d < f) {
        return false;
    }
    // Must precede the division by f; parallel segments whose d is 0 get this far.
    if (f == 0) return false;
    float e = ax * cy - ay * cx;
    if (f > 0) {
        if (e < 0 || e > f) return false;
    } else if (e > 0 || e < f) {
        return false;
    }
    // The exact crossing: p1 + (d / f) * (p2 - p1).
    intersection = {p1.x + d * ax / f, p1.y + d * ay / f};
    return true;
}

} // namespace Morvane::MathLib
