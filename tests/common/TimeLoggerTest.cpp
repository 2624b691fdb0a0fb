/*
 * Runs one stopwatch record through a window of three frames, with a headless player stepping the
 * frame count by hand, and checks when the callback fires.
 */
#include "common/Utils/TimeLogger.h"

#include <gtest/gtest.h>

#include "platform/Host/Player.h"
#include "platform/Time/Time.h"

using Morvane::TimeLogger;

namespace {

TEST(TimeLogger, WindowCompletesAfterItsFramesAndStartsAgain) {
    Engine::HeadlessPlayer player;
    TimeLogger::Instance().Start("TimePicker", 300); // records nothing
    TimeLogger::StopwatchInfo info(3);
    EXPECT_EQ(info.startFrame, Engine::Time::frameCount());
    EXPECT_FALSE(info.IsRunning());
    int completions = 0;
    auto count = [&](const TimeLogger::StopwatchInfo& record) {
        ++completions;
        EXPECT_FALSE(record.IsRunning());
    };
    // The window of three includes its starting frame, so it closes at start + 2 and the first two
    // stops call nothing.
    info.Start();
    info.Stop(count);
    player.Step();
    info.Start();
    info.Stop(count);
    EXPECT_EQ(completions, 0);
    player.Step(); // two frames after the start: a window of 3 calls is complete
    info.Start();
    info.Stop(count);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(info.startFrame, Engine::Time::frameCount());
    // Completion has already opened a new window on this frame, with the time cleared.
    EXPECT_EQ(info.Elapsed().count(), 0);
    info.Start();
    info.Start(); // already running: unchanged
    EXPECT_TRUE(info.IsRunning());
}

} // namespace
