/*
 * Converts between world space and viewport, screen or centred pixel coordinates, and adds a
 * random value and a smoothing step. No camera position is passed, so world vectors are relative
 * to the camera. The inverse projections build a ray at depth 1 and rotate it by q, so they return
 * a point on the line of sight and not the original distance.
 */
#include "common/EngineLib/EngineMathEx.h"

#include "math/MathEx.h"

#include "platform/Core/Geometry/Mathf.h"
#include "platform/Core/Random.h"
#include "platform/Core/Screen.h"
#include "platform/Time/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Morvane {

using MathLib::QuaternionD;
using MathLib::Vector3D;

double EngineMathEx::ScreenWidth() { return Engine::Screen::width(); }

double EngineMathEx::ScreenHeight() { return Engine::Screen::height(); }

Vector3D EngineMathEx::WorldToViewportPoint(const Vector3D& world, const QuaternionD& q, double t) {
    Vector3D s = MathLib::MathEx::WorldToSquarePoint(world, q, t);
    // A negative z is handed back with x and y unconverted, so callers have to test z first;
    // converted points carry z = 1.
    if (s.z < 0) return s;
    // Square coordinates count in half screen heights, hence height / width for x: on 1920 x 1080,
    // s.x = 1.7778 gives (1 + 1) / 2 = 1, the right edge.
    return {(s.x * ScreenHeight() / ScreenWidth() + 1) / 2, (s.y + 1) / 2, 1};
}

Vector3D EngineMathEx::ViewportToWorldPoint(const Vector3D& v, const QuaternionD& q, double t) {
    return q * Vector3D{(2 * v.x - 1) * ScreenWidth() / ScreenHeight() * t, (2 * v.y - 1) * t, 1};
}

Vector3D EngineMathEx::WorldToScreenPoint(const Vector3D& world, const QuaternionD& q, double t) {
    Vector3D s = MathLib::MathEx::WorldToSquarePoint(world, q, t);
    if (s.z < 0) return s;
    double w = ScreenWidth(), h = ScreenHeight();
    return {w / 2 + s.x * h / 2, h / 2 + s.y * h / 2, 1};
}

Vector3D EngineMathEx::ScreenToWorldPoint(const Vector3D& p, const QuaternionD& q, double t) {
    double w = ScreenWidth(), h = ScreenHeight();
    return q * Vector3D{(2 * p.x - w) / h * t, (2 * p.y / h - 1) * t, 1};
}

Vector3D EngineMathEx::WorldToScreenCenteredPoint(const Vector3D& world, const QuaternionD& q, double t) {
    return MathLib::MathEx::WorldToScreenCenteredPoint(world, q, t, ScreenHeight());
}

Vector3D EngineMathEx::ScreenCenteredToWorldPoint(const Vector3D& p, const QuaternionD& q, double t) {
    double h = ScreenHeight();
    return q * Vector3D{2 * p.x / h * t, 2 * p.y / h * t, 1};
}

double EngineMathEx::DistanceFromScreenBorders(const Vector3D& p) {
    if (p.z <= 0) return 3.4028234663852886e38;
    double w = ScreenWidth(), h = ScreenHeight();
    // The larger overshoot decides: on 1920 x 1080 the centred point (1230, 0) gives max(270,
    // -540) / 540 = 0.5.
    return std::max(std::fabs(p.x) - w / 2, std::fabs(p.y) - h / 2) / (h / 2);
}

bool EngineMathEx::CheckIsOnScreen(const Engine::Vector3& p) {
    float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    return std::fabs(p.x) < w / 2 && std::fabs(p.y) < h / 2;
}

float EngineMathEx::SRandomValue() { return 2.0f * Engine::Random::value() - 1.0f; }

bool EngineMathEx::SmoothDamp(float& val, float target, float& speed, float time) {
    if (val == target) {
        speed = 0;
        return true;
    }
    // The gap relative to the larger magnitude; toward 0 it is the distance itself
    // (taken unsigned, so a negative value eases in rather than snapping).
    float k = target == 0 ? std::fabs(val) : std::fabs(val - target) / std::max(std::fabs(val), std::fabs(target));
    if (k > 0.01f) {
        val = Engine::Mathf::SmoothDamp(val, target, speed, k * time, std::numeric_limits<float>::infinity(),
                                        Engine::Time::deltaTime());
    } else {
        // The snap still returns false and leaves speed alone; the next call with the same target
        // finds equality, clears speed and returns true.
        val = target;
    }
    return false;
}

} // namespace Morvane
