/*
 * Pins the clock to fixed instants and the TZ variable to known zones, then checks what the clock
 * reports. Both are process-wide state, so each test puts back what it changed before it ends.
 */
#include "platform/Time/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Clock, FixedTimeAndAdvance) {
    Engine::Clock::SetUtcNowMs(1'700'000'000'000);
    EXPECT_EQ(Engine::Clock::UtcNowMs(), 1'700'000'000'000);
    Engine::Clock::AdvanceMs(1500);
    EXPECT_EQ(Engine::Clock::UtcNowMs(), 1'700'000'001'500);
    Engine::Clock::Reset();
    EXPECT_GT(Engine::Clock::UtcNowMs(), 1'700'000'000'000);
}

TEST(Clock, ZoneFromTzVariable) {
    const char* old = std::getenv("TZ");
    // Copied at once, because setenv may overwrite or move the text that getenv points to.
    std::string saved = old ? old : "";
    setenv("TZ", ":/usr/share/zoneinfo/Asia/Kathmandu", 1);
    EXPECT_EQ(Engine::Clock::DetectSystemZoneId(), "Asia/Kathmandu");
    setenv("TZ", "America/St_Johns", 1);
    EXPECT_EQ(Engine::Clock::DetectSystemZoneId(), "America/St_Johns");
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    Engine::Clock::SetLocalZoneId("Pacific/Kiritimati");
    EXPECT_EQ(Engine::Clock::LocalZoneId(), "Pacific/Kiritimati");
    Engine::Clock::Reset();
}

} // namespace
