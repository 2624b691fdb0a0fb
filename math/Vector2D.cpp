/*
 * Measures angles between 2D vectors in degrees, hashes and formats them, and defines the
 * constants the header's accessors copy. SignedAngle takes its size from Angle and its sign from
 * the cross product.
 */
#include "math/Vector2D.h"

#include "math/NumberText.h"

#include <algorithm>
#include <limits>

namespace Morvane::MathLib {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
// The engine's single-precision radians-to-degrees factor, widened.
constexpr double kRad2DegF = static_cast<double>(57.29578f);
} // namespace

const Vector2D Vector2D::zeroVector{0, 0};
const Vector2D Vector2D::oneVector{1, 1};
const Vector2D Vector2D::upVector{0, 1};
const Vector2D Vector2D::downVector{0, -1};
const Vector2D Vector2D::leftVector{-1, 0};
const Vector2D Vector2D::rightVector{1, 0};
const Vector2D Vector2D::positiveInfinityVector{kInf, kInf};
const Vector2D Vector2D::negativeInfinityVector{-kInf, -kInf};

double Vector2D::Angle(const Vector2D& from, const Vector2D& to) {
    // den is the product of both lengths; returning early on a tiny one keeps a zero vector out of
    // the division.
    double den = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (den < 1.0000000036274937e-15) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    return std::acos(std::clamp(Dot(from, to) / den, -1.0, 1.0)) * kRad2DegF;
}

double Vector2D::SignedAngle(const Vector2D& from, const Vector2D& to) {
    double c = from.x * to.y - from.y * to.x;
    // From (1, 0) to (0, 1) c is 1, giving about +90; swapped, about -90.
    double sign = c > 0 ? 1.0 : (c < 0 ? -1.0 : 0.0);
    return Angle(from, to) * sign;
}

int32_t Vector2D::GetHashCode() const {
    return NumberText::Hash(x) ^ static_cast<int32_t>(static_cast<uint32_t>(NumberText::Hash(y)) << 2);
}

std::string Vector2D::ToString(std::string_view format) const {
    return "(" + NumberText::Format(x, format) + ", " + NumberText::Format(y, format) + ")";
}

} // namespace Morvane::MathLib
