/*
 * Every random value here is derived from NextUInt, which advances one shared four-word state.
 * That state is seeded on first use, from the environment or the clock, and InitState or state(s)
 * replaces it. Adding, dropping or reordering a draw therefore shifts all later results under a
 * fixed seed.
 */
#include "platform/Core/Random.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace Engine {

namespace {
// Each word is made from the one before, wrapping at 2^32. The + 1 matters for seed 0, which gives
// s1 = 1: an all-zero state would produce zeros for ever.
Random::State Seeded(uint32_t seed) {
    Random::State s;
    s.s0 = seed;
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

// NOCTILO_RANDOM_SEED fixes the first state, so a run can be repeated.
uint32_t FirstSeed() {
    if (const char* fixed = std::getenv("NOCTILO_RANDOM_SEED"); fixed && *fixed) {
        char* end = nullptr;
        const unsigned long long value = std::strtoull(fixed, &end, 10);
        // Trailing characters after the number reject the setting and the clock is used. Larger
        // values keep their low 32 bits, so 4294967297 acts as 1.
        if (end && *end == '\0') return static_cast<uint32_t>(value);
    }
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

Random::State& Current() {
    static Random::State s = Seeded(FirstSeed());
    return s;
}
} // namespace

void Random::InitState(int32_t seed) { Current() = Seeded(static_cast<uint32_t>(seed)); }

Random::State Random::state() { return Current(); }

void Random::state(const State& s) { Current() = s; }

uint32_t Random::NextUInt() {
    State& s = Current();
    uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

// The low 23 bits reach at most 8388607, so the quotient can be exactly 1.
float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int32_t Random::Range(int32_t min, int32_t max) {
    if (min >= max) return min;
    // The 64-bit subtraction keeps a wide range from overflowing. Range(-2, 3) has span 5, so a
    // raw 13 gives -2 + 3 = 1.
    uint32_t span = static_cast<uint32_t>(int64_t{max} - min);
    return static_cast<int32_t>(int64_t{min} + NextUInt() % span);
}

Vector3 Random::insideUnitSphere() {
    // Rejection sampling keeps the distribution uniform in the ball.
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        float m = v.magnitude();
        // Very short vectors are drawn again, since dividing by a length near 0 would be inexact
        // or undefined.
        if (m > 1e-4f) return v / m;
    }
}

Quaternion Random::rotation() {
    // Shoemake's uniform rotation from three uniforms.
    float u1 = value(), u2 = value() * 6.2831855f, u3 = value() * 6.2831855f;
    // a and b squared add up to 1, so the quaternion has unit length.
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return {a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}

} // namespace Engine
