/*
 * Moves the sleigh one frame at a time: the boost is advanced first, then the clock it speeds up,
 * and the clock's angle gives a point and heading on the loop. These are turned into the
 * observer's frame and stored. The position and direction queries return the stored values,
 * whatever date or viewer they are given.
 */
#include "sky/Objects/Santa/Santa.h"

#include "platform/Core/Random.h"
#include "platform/Core/Screen.h"
#include "platform/Time/Time.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::Sky {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// The half of the loop below the horizon is this much deeper.
constexpr float kLowerAxisScale = 5.0f;

} // namespace

Santa::Santa() : Santa(Engine::Random::Range(0.0f, 360.0f)) {}

Santa::Santa(float azimuth) : ellipseRotation(Engine::Quaternion::AngleAxis(azimuth, Engine::Vector3::up())) {
    name = "Santa";
    id(0);
}

SkyObject::Vector3D Santa::GetPosition(double, const Vector3D&) { return position_; }
SkyObject::Vector3D Santa::GetPosition(double, INavigator&) { return position_; }
SkyObject::Vector3D Santa::GetDirection(const Vector3D&, double, INavigator&) { return Vector3D(direction_); }
SkyObject::Vector3D Santa::GetDirection(const IViewer&, double, INavigator&) { return Vector3D(direction_); }

// On a 1920 x 1080 screen the gap is 2880 / 1080, about 2.67 radii. The inner max keeps a
// zero-sized screen from causing a division by zero.
double Santa::TargetFov(const Vector3D& from, double, INavigator&) {
    const double w = Engine::Screen::width(), h = Engine::Screen::height();
    const double gap = std::max(w, h) * 1.5 / std::max(1.0, std::min(w, h));
    const double distance = (position_ - from).magnitude();
    return 4.0 * std::atan2(gap * surfaceRadius_, distance) * 180.0 / std::numbers::pi;
}

void Santa::Accelerate() {
    if (boostTime_ <= 1e-6f) boostTime_ = kBoostDuration;
}

void Santa::UpdateBoost(float dt) {
    if (boostTime_ < 1e-6f) return;
    float k;
    if (boostTime_ > DECELERATION_TIME) {
        const float rise = 1.0f - (boostTime_ - DECELERATION_TIME) / ACCELERATION_TIME;
        k = rise * rise;
    } else {
        const float fall = 1.0f - boostTime_ / DECELERATION_TIME;
        k = 1.0f - fall * fall;
    }
    boost_ = BOOST_AMPLITUDE * k;
    boostTime_ -= dt;
}

void Santa::Update(const Vector3D& navigatorPosition, const MathLib::QuaternionD& navigatorRotation,
                   const IViewer& viewer, float fade) {
    Update(navigatorPosition, navigatorRotation, viewer.Rotation(), fade, Engine::Time::deltaTime());
}

void Santa::Update(const Vector3D& navigatorPosition, const MathLib::QuaternionD& navigatorRotation,
                   const MathLib::QuaternionD& viewerRotation, float fade, float dt) {
    // At zero fade the pose, clock and boost all stay as they were.
    if (fade <= 1e-6f) return;
    UpdateBoost(dt);
    // A fade short of 1 holds the clock while the boost above keeps counting down. At a boost of
    // 10 the clock runs 11 times as fast.
    if (fade >= 1.0f) santaTime_ += dt * (boost_ + 1.0f);
    float t = santaTime_ * kLoopRate;
    t = std::clamp(t - std::floor(t / kTwoPi) * kTwoPi, 0.0f, kTwoPi);
    const float s = std::sin(t), c = std::cos(t);
    // The axis changes where s is zero, so neither the point nor the heading jumps there.
    const float a = semiAxes.x, b = s < 0 ? semiAxes.y * kLowerAxisScale : semiAxes.y;
    const Engine::Vector3 p = Engine::Vector3(a * c, b * s, 0.0f) + ellipseShift;
    // Along the path's tangent, belly towards the loop's centre.
    const Engine::Quaternion look =
        Engine::Quaternion::LookRotation(Engine::Vector3(-a * s, b * c, 0.0f), Engine::Vector3(a * c, b * s, 0.0f));
    const Engine::Quaternion q = static_cast<Engine::Quaternion>(navigatorRotation) * ellipseRotation;
    const Engine::Vector3 v = q * p;
    Engine::Quaternion r = q * look * modelRotation;
    if (boost_ > 1e-6f) {
        const float u = std::clamp((kBoostDuration - boostTime_) / kBoostDuration, 0.0f, 1.0f);
        float g = 3 * u * u - 2 * u * u * u;
        // A finished roll has g = 1, which becomes 0, the same orientation.
        g -= std::floor(g);
        r = q * look * Engine::Quaternion::AngleAxis(360.0f * g, Engine::Vector3::forward()) * modelRotation;
    }
    if (fade < 1.0f) r = Engine::Quaternion::Lerp(static_cast<Engine::Quaternion>(viewerRotation), r, fade);
    direction_ = v.magnitude() > 1e-5f ? v.normalized() : Engine::Vector3::zero();
    rotation_ = r;
    scale_ = Engine::Vector3(surfaceRadius_, surfaceRadius_, surfaceRadius_);
    // Widened to double before the observer's position is added. The shift of 0.2 becomes 0.2 x 40
    // = 8 Earth radii.
    position_ = Vector3D(v) * kDistanceScale + navigatorPosition;
}

} // namespace Morvane::Sky
