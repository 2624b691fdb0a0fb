#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Core/Application.h"
#include "platform/Time/Clock.h"
#include "platform/Time/Time.h"

namespace TestSupport {

// Fixes the wall clock and drives frame time by hand.
class ClockFixture : public ::testing::Test {
public:
    // 2024-03-10 12:00:00 UTC.
    static constexpr int64_t kNowMs = 1710072000000;
    static constexpr double kNowJd = 2440587.5 + kNowMs / 86400000.0;

    void SetUp() override {
        Engine::Time::Reset();
        Engine::Clock::SetUtcNowMs(kNowMs);
        Engine::Time::SetTargetFrameRate(60);
    }
    void TearDown() override {
        Engine::Time::Reset();
        Engine::Clock::Reset();
    }
    // One frame of dt seconds; the wall clock moves with it.
    static void Frame(double dt = 1.0 / 60) {
        Engine::Clock::AdvanceMs(static_cast<int64_t>(std::llround(dt * 1000)));
        Engine::Time::BeginFrame(dt);
    }
    static double TimeOfDay(double jd) { return jd + 0.5 - std::floor(jd + 0.5); }
};

} // namespace TestSupport
