#pragma once
#include <cstdint>
#include <functional>

namespace Engine {

// Frame clocks. The player advances them once per frame, before any component
// runs; between frames they stand still (except realtimeSinceStartup).
class Time {
public:
    // Scaled step of this frame: the real step capped at maximumDeltaTime, times timeScale.
    static float deltaTime();
    // Real step of this frame, uncapped and unscaled.
    static float unscaledDeltaTime();
    // Scaled seconds since start (sum of deltaTime).
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    // Real seconds since start, pauses included; live, not per frame.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    // Scaled seconds since the last scene load in Single mode.
    static float timeSinceLevelLoad();
    // 1 in the first frame; 0 before it.
    static int64_t frameCount();

    static float timeScale();
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Same value as Application::targetFrameRate; -1 means "as fast as the host goes".
    static int targetFrameRate();
    static void SetTargetFrameRate(int rate);

    // For the player and hosts.
    static void BeginFrame(double realStepSeconds);
    static void MarkLevelLoaded();
    // Replaces the real clock (seconds since start); null restores the monotonic clock.
    static void SetRealtimeSource(std::function<double()> source);
    static void Reset();
};

} // namespace Engine
