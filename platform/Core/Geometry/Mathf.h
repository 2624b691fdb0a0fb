/*
 * Stateless scalar functions; the velocity that SmoothDamp needs between calls is kept by the
 * caller. Many build on one another: Clamp01 bounds blend factors, Repeat underlies PingPong and
 * DeltaAngle, and DeltaAngle lets LerpAngle and MoveTowardsAngle take the short way round. Angles
 * are in degrees.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

// Single-precision scalar helpers with the engine's names and rules.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, not the gap between 1 and the next value.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends would divide by zero, so they give 0.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // Relative tolerance with a floor of a few float epsilons, as the engine compares.
    static bool Approximately(float a, float b) {
        // The relative part vanishes near zero, so 0 and 1e-7 differ; the floor lets 0 match 0
        // under the strict comparison.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // t wrapped into [0, length).
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        // From 350 to 10 d is 20; from 10 to 350 it is 340, returned as -20.
        return d > 180.0f ? d - 360.0f : d;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float d = DeltaAngle(current, target);
        if (-maxDelta < d && d < maxDelta) return target;
        // Heads for the equivalent of target nearest to current: from 350 to 10 by 5 aims at 370
        // and returns 355. The result is not wrapped.
        return MoveTowards(current, current + d, maxDelta);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // Flattens the slope at both ends: t = 0.25 becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring; deltaTime is passed in (no hidden frame clock here).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
        smoothTime = std::max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // Approximates exp(-x) without calling it: x = 1 gives about 0.3683 against 0.3679.
        float expo = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float originalTo = target;
        float maxChange = maxSpeed * smoothTime;
        // Limiting the distance limits the speed. The working target moves to match, so originalTo
        // keeps the real goal for the overshoot test.
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * expo;
        float output = target + (change + temp) * expo;
        if ((originalTo - current > 0.0f) == (output > originalTo)) {
            output = originalTo;
            velocity = (output - originalTo) / deltaTime;
        }
        return output;
    }
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
    // 5 gives 8, 8 stays 8, and 0 or less gives 1. Stopping at 2^30 keeps the shift within int, so
    // larger inputs also get 2^30.
    static int NextPowerOfTwo(int v) {
        int p = 1;
        while (p < v && p < (1 << 30)) p <<= 1;
        return p;
    }
};

} // namespace Engine
