#pragma once
#include <cmath>

namespace Morvane::Interface::Glide {

// The share of an approach of `distance` still left after `t` seconds: an
// exponential decay until 10 units remain, then its tangent, so the last 10
// units go at a constant 40 units per second. Under 10 units the constant part
// starts at once, which makes the first step jump part of the way.
inline float RemainingShare(float t, float distance) {
    const float e = 0.25f * std::log(std::abs(distance) / 10);
    return t <= e ? std::exp(-4 * t) : std::exp(-4 * e) * (1 - 4 * (t - e));
}

// Below this share an approach has arrived.
inline constexpr float kArrived = 1e-5f;

} // namespace Morvane::Interface::Glide
