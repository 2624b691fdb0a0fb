/*
 * Drives delays and timers through a headless player whose steps move time by a given number of
 * seconds, so no test waits in real time. Callbacks write to locals of the test, and the checks
 * between steps tell in which step each one ran. Each test creates the player before it schedules
 * anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/Host/Player.h"
#include "platform/Time/Delay.h"
#include "platform/Time/Timer.h"

using namespace Engine;

namespace {

TEST(DelayTest, ActionsRunOnThePlayersClockInDeadlineOrder) {
    HeadlessPlayer player;
    std::vector<std::string> ran;
    Delay::After(0.5, [&] { ran.push_back("b"); });
    Delay::After(0.2, [&] { ran.push_back("a"); });
    const auto cancelled = Delay::After(0.3, [&] { ran.push_back("cancelled"); });
    EXPECT_TRUE(Delay::Cancel(cancelled));
    EXPECT_FALSE(Delay::Cancel(cancelled));
    player.Step(0.1);
    EXPECT_TRUE(ran.empty());
    // One long frame passes both deadlines: the earlier runs first.
    player.Step(0.5);
    // Time stands at 0.6, past 0.2 and 0.5, and the cancelled wait at 0.3 has left no trace.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Delay::PendingCount(), 0u);
}

TEST(DelayTest, AWaitScheduledByAnActionRunsInALaterStepAndOperationsComplete) {
    HeadlessPlayer player;
    int inner = 0;
    // The outer action runs in the first step and the inner one in the second, so an action that
    // reschedules itself cannot hold a step forever.
    Delay::After(0, [&] { Delay::After(0, [&] { ++inner; }); });
    auto operation = Delay::Start(1.0);
    player.Step(0.1);
    EXPECT_EQ(inner, 0) << "a zero wait from inside a step waits for the next one";
    player.Step(0.1);
    EXPECT_EQ(inner, 1);
    EXPECT_FALSE(operation->isDone());
    // 0.2 of the 1.0 seconds had passed; this step brings the sum to 1.05.
    player.Step(0.85);
    EXPECT_TRUE(operation->isDone());
}

TEST(DelayTest, AWaitScheduledOnAnotherThreadRunsOnTheMainThread) {
    HeadlessPlayer player;
    std::thread::id ranOn;
    std::thread([&] { Delay::After(0.05, [&] { ranOn = std::this_thread::get_id(); }); }).join();
    player.Step(0.1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(TimerTest, RepeatsUntilStoppedAndADestroyedTimerNeverTicks) {
    HeadlessPlayer player;
    int ticks = 0;
    Timer repeating;
    repeating.Start(
        0.5, [&] { ++ticks; }, true);
    player.Steps(8, 0.25); // 2 s: ticks at 0.5, 1, 1.5 and 2 without drift
    EXPECT_EQ(ticks, 4);
    repeating.Stop();
    EXPECT_FALSE(repeating.IsRunning());
    player.Steps(5, 0.1);
    EXPECT_EQ(ticks, 4);

    int late = 0;
    {
        Timer once;
        once.Start(0.1, [&] { ++late; });
    }
    // The timer left its scope before its 0.1 seconds were up, and its tick has to go with it.
    player.Steps(3, 0.1);
    EXPECT_EQ(late, 0);

    Timer single;
    single.Start(0.1, [&] { ++late; });
    player.Steps(5, 0.1);
    EXPECT_EQ(late, 1);
    EXPECT_FALSE(single.IsRunning());
}

} // namespace
