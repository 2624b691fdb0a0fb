/*
 * Holds the frame clocks and a live real clock. BeginFrame moves the frame values, and the getters
 * return that stored snapshot until the next call. Realtime readings are computed on request, from
 * an installed source or the steady clock. The source has a lock because Delay reads the real
 * clock from other threads; the frame values have none.
 */
#include "platform/Time/Time.h"

#include "platform/Core/Application.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace Engine {
namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double levelLoadTime = 0.0;
    int64_t frameCount = 0;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::function<double()> realtimeSource;
    std::mutex realtimeMutex;
};

TimeState& S() {
    static TimeState s;
    return s;
}

} // namespace

float Time::deltaTime() { return S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
// Summed as double and narrowed only here. From 131072 seconds (about 36 hours) a float moves in
// steps of 1/64 second, so long sessions need the double version.
float Time::time() { return static_cast<float>(S().time); }
double Time::timeAsDouble() { return S().time; }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
double Time::unscaledTimeAsDouble() { return S().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }

double Time::realtimeSinceStartupAsDouble() {
    auto& s = S();
    std::function<double()> source;
    {
        std::lock_guard lock(s.realtimeMutex);
        // Copied so that the source runs without the lock and can be replaced meanwhile.
        source = s.realtimeSource;
    }
    if (source) return source();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
}

// Subtracted as doubles first, which keeps a short level time precise late in a long session.
float Time::timeSinceLevelLoad() { return static_cast<float>(S().time - S().levelLoadTime); }
int64_t Time::frameCount() { return S().frameCount; }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
float Time::maximumDeltaTime() { return S().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { S().maximumDeltaTime = std::max(0.0f, seconds); }
int Time::targetFrameRate() { return Application::targetFrameRate(); }
void Time::SetTargetFrameRate(int rate) { Application::SetTargetFrameRate(rate); }

void Time::BeginFrame(double realStepSeconds) {
    auto& s = S();
    double step = std::max(0.0, realStepSeconds);
    s.unscaledDeltaTime = static_cast<float>(step);
    // The cap comes before the scale: a 0.5 s step with the default maximum of 1/3 and a timeScale
    // of 2 gives a deltaTime of about 0.667, while unscaledDeltaTime stays 0.5.
    double capped = std::min(step, static_cast<double>(s.maximumDeltaTime));
    s.deltaTime = static_cast<float>(capped * s.timeScale);
    // Adds the rounded float, so the total matches the deltaTime values that were handed out.
    s.time += s.deltaTime;
    s.unscaledTime += s.unscaledDeltaTime;
    ++s.frameCount;
}

void Time::MarkLevelLoaded() { S().levelLoadTime = S().time; }

void Time::SetRealtimeSource(std::function<double()> source) {
    auto& s = S();
    std::lock_guard lock(s.realtimeMutex);
    s.realtimeSource = std::move(source);
}

void Time::Reset() {
    auto& s = S();
    s.deltaTime = s.unscaledDeltaTime = 0.0f;
    s.time = s.unscaledTime = s.levelLoadTime = 0.0;
    s.frameCount = 0;
    s.timeScale = 1.0f;
    s.maximumDeltaTime = 1.0f / 3.0f;
    s.start = std::chrono::steady_clock::now();
    std::lock_guard lock(s.realtimeMutex);
    s.realtimeSource = nullptr;
}

} // namespace Engine
