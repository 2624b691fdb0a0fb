// The parts of MathEx that work on the engine's single-precision types.
#include "math/MathEx.h"

#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"

#include <cmath>

namespace Morvane::MathLib {

bool MathEx::go_to(Engine::Vector3& value, const Engine::Vector3& target, const Engine::Vector3& speed) {
    // Returns true on the call that lands, unlike the scalar overloads. Otherwise speed is added
    // unchanged, so the caller must aim it at the target and keep it aimed.
    if ((target - value).magnitude() <= speed.magnitude()) {
        value = target;
        return true;
    }
    value += speed;
    return false;
}

bool MathEx::go_to(Engine::Color& value, const Engine::Color& target, float step) {
    Engine::Color c = target - value;
    float e = std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a);
    // For a non-negative step this also catches e = 0 before the division below. Alpha weighs as
    // much as the other channels; a distance of 0.5 with step 0.2 covers 40% of the gap.
    if (step >= e) {
        value = target;
        return true;
    }
    value = value + c * (step / e);
    return false;
}

void MathEx::normalize(Engine::Vector2& v) {
    float m = v.magnitude();
    // A zero vector has no direction and is left as it is.
    if (m != 0) v = v / m;
}

float MathEx::SqrDistance(const Engine::Vector3& a, const Engine::Vector3& b) { return (a - b).sqrMagnitude(); }

float MathEx::Distance(const Engine::Vector3& a, const Engine::Vector3& b) { return (a - b).magnitude(); }

Engine::Vector2 MathEx::DecartToLonLatRad(const Engine::Vector3& pos) {
    double lon, lat;
    DecartToLonLatRad(Vector3D(pos), lon, lat);
    return {static_cast<float>(lon), static_cast<float>(lat)};
}

Engine::Vector2 MathEx::DecartToLonLatDeg(const Engine::Vector3& pos) {
    double lon, lat;
    DecartToLonLatDeg(Vector3D(pos), lon, lat);
    return {static_cast<float>(lon), static_cast<float>(lat)};
}

Engine::Vector2 MathEx::OldDecartToLonLatDeg(const Engine::Vector3& pos) {
    double lon, lat;
    OldDecartToLonLatRad(Vector3D(pos), lon, lat);
    // The conversion to degrees happens in double, before narrowing.
    return {static_cast<float>(lon * Rad2Deg), static_cast<float>(lat * Rad2Deg)};
}

namespace {
// Tangent points of a line from C touching the circle (A, R), on either side.
std::array<Engine::Vector3, 2> TangentPair(const Engine::Vector3& A, const Engine::Vector3& C, const Engine::Vector3& S,
                                           float R) {
    using Engine::Vector3;
    float c = (A - C).magnitude();
    Vector3 n = (A - C).normalized();
    // The double cross product leaves the part of S - A perpendicular to n, so S picks the plane
    // and the side of the first point. S must lie off the line through A and C.
    Vector3 p = Vector3::Cross(n, Vector3::Cross(n, (A - S).normalized())).normalized();
    // The results are offsets from the centre A, not positions. C must be at least R away for the
    // root below: R = 3, c = 5 gives 1.8 toward C and 2.4 sideways, which is length 3 again.
    Vector3 base = n * -(R * R / c);
    Vector3 side = p * (R * std::sqrt(c * c - R * R) / c);
    return {base + side, base - side};
}
} // namespace

Engine::Vector3 MathEx::CircleTangent(const Engine::Vector3& A, const Engine::Vector3& C, const Engine::Vector3& S,
                                      float R) {
    return TangentPair(A, C, S, R)[0];
}

std::array<Engine::Vector3, 2> MathEx::CircleTangents(const Engine::Vector3& A, const Engine::Vector3& C,
                                                      const Engine::Vector3& S, float R) {
    return TangentPair(A, C, S, R);
}

std::array<Engine::Vector3, 2> MathEx::CircleTangent(const Engine::Vector3& C, const Engine::Vector3& S, float R,
                                                     float R2) {
    using Engine::Vector3;
    Vector3 n = (S - C).normalized();
    // k is perpendicular to both n and the z axis, so p is z with its part along n removed.
    // Normalizing drops the size of R; its sign decides which point comes first.
    Vector3 k = Vector3::Cross(n, Vector3{n.x, n.y, n.z - R});
    Vector3 p = Vector3::Cross(n, k).normalized();
    float L = (S - C).magnitude() / 2;
    // Same construction as TangentPair with S as the centre, 2 * L as the distance and R2 as the
    // squared radius; the results are offsets from S.
    Vector3 base = n * -(R2 / (2 * L));
    Vector3 side = p * (std::sqrt(R2 * (4 * L * L - R2)) / (2 * L));
    return {base + side, base - side};
}

} // namespace Morvane::MathLib
