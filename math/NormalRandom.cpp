/*
 * Turns two uniform draws into two normal deviates, keeping their radius and angle terms between
 * calls.
 */
#include "math/NormalRandom.h"

#include <chrono>
#include <cmath>
#include <numbers>

namespace Morvane::MathLib {

NormalRandom::NormalRandom()
    : random(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

// Going through uint32_t stops sign extension: seed -1 becomes 4294967295.
NormalRandom::NormalRandom(int32_t seed) : random(static_cast<uint64_t>(static_cast<uint32_t>(seed))) {}

NormalRandom::NormalRandom(UniformSource uniform) : source(std::move(uniform)) {}

double NormalRandom::NextUniform() {
    if (source) return source();
    // 53 random bits: strictly below 1.
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

double NormalRandom::Next(double variance) {
    if (hasSpare) {
        hasSpare = false;
        // The variance is applied per call, so a spare follows the variance passed now.
        return std::sqrt(rand1 * variance) * std::sin(rand2);
    }
    hasSpare = true;
    double u1 = NextUniform();
    // log(0) is infinite; this floor caps rand1 near 460.5.
    if (u1 < 1e-100) u1 = 1e-100;
    rand1 = -2.0 * std::log(u1);
    rand2 = 2.0 * std::numbers::pi * NextUniform();
    return std::sqrt(rand1 * variance) * std::cos(rand2);
}

} // namespace Morvane::MathLib
