/*
 * Checks frame spacing on a simulated clock, so no test really waits. FakeTime gives the pacer one
 * callback that reads `now` and one that logs a sleep and moves `now` on by it, while the tests
 * add a frame's own work to `now` by hand. What BeginFrame returns is compared with the time since
 * the previous frame, and the sleep log shows how that time was filled. The last test needs no
 * clock and runs SDL window events through WindowHost::HiddenAfter.
 */
#include "platform/Host/FramePacer.h"
#include "platform/Host/WindowHost.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

using Engine::FramePacer;

namespace {

// A clock that moves only when the pacer sleeps or a frame does work.
struct FakeTime {
    double now = 100.0;
    std::vector<double> sleeps;
    // Both callbacks capture `this`, so the FakeTime must outlive the pacer it made.
    FramePacer Pacer() {
        return FramePacer([this] { return now; },
                          [this](double s) {
                              sleeps.push_back(s);
                              now += s;
                          });
    }
};

TEST(FramePacer, SpacesFramesToTheTargetRateWithoutDrift) {
    FakeTime t;
    FramePacer pacer = t.Pacer();
    // The first call has no frame before it: it returns 0 and adds no sleep, which is why 601
    // calls log 600 sleeps.
    EXPECT_EQ(pacer.BeginFrame(60), 0.0);
    double total = 0;
    for (int i = 0; i < 600; ++i) {
        t.now += 0.002; // the frame's own work
        total += pacer.BeginFrame(60);
    }
    // Ten seconds of frames, each step one period, the sleeps fill the gaps.
    EXPECT_NEAR(total, 10.0, 1e-9);
    EXPECT_NEAR(t.now, 100.0 + 10.0, 1e-9);
    ASSERT_EQ(t.sleeps.size(), 600u);
    EXPECT_NEAR(t.sleeps.back(), 1.0 / 60 - 0.002, 1e-9);
}

TEST(FramePacer, TheLoadingRateOfTenAppliesAndAChangeTakesEffectAtOnce) {
    FakeTime t;
    FramePacer pacer = t.Pacer();
    pacer.BeginFrame(10);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(pacer.BeginFrame(10), 0.1, 1e-9);
    // The first 60 Hz step is already short, so the wait follows the rate passed now, not a
    // deadline left over from rate 10.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(pacer.BeginFrame(60), 1.0 / 60, 1e-9);
}

TEST(FramePacer, NoTargetMeansNoSleep) {
    FakeTime t;
    FramePacer pacer = t.Pacer();
    for (int i = 0; i < 10; ++i) {
        t.now += 0.001;
        pacer.BeginFrame(-1);
    }
    EXPECT_TRUE(t.sleeps.empty());
}

TEST(FramePacer, ASlowFrameDoesNotCauseABurstAfterwards) {
    FakeTime t;
    FramePacer pacer = t.Pacer();
    pacer.BeginFrame(60);
    pacer.BeginFrame(60);
    t.now += 0.5; // one frame took half a second
    EXPECT_NEAR(pacer.BeginFrame(60), 0.5, 1e-9);
    t.sleeps.clear();
    // The next frames are a full period apart again, not back to back.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(pacer.BeginFrame(60), 1.0 / 60, 1e-9);
    EXPECT_EQ(t.sleeps.size(), 3u);
}

TEST(FramePacer, IdleSleepsLongAndTheNextFrameStartsAFreshRhythm) {
    FakeTime t;
    FramePacer pacer = t.Pacer();
    pacer.BeginFrame(60);
    for (int i = 0; i < 20; ++i) pacer.Idle();
    EXPECT_EQ(t.sleeps.size(), 20u);
    for (double s : t.sleeps) EXPECT_EQ(s, FramePacer::kHiddenSleep);
    t.sleeps.clear();
    // The step covers the whole idle time, since all 20 sleeps moved the clock.
    EXPECT_NEAR(pacer.BeginFrame(60), 20 * FramePacer::kHiddenSleep, 1e-9);
    EXPECT_TRUE(t.sleeps.empty()); // due at once, not a period late
    EXPECT_NEAR(pacer.BeginFrame(60), 1.0 / 60, 1e-9);
}

TEST(WindowHostVisibility, HiddenOrMinimisedUntilShownOrRestored) {
    struct Case {
        int event;
        bool before, after;
    };
    // Focus loss is tried with both earlier states because it must leave either one as it was.
    for (const Case& c : {Case{SDL_WINDOWEVENT_MINIMIZED, false, true}, Case{SDL_WINDOWEVENT_HIDDEN, false, true},
                          Case{SDL_WINDOWEVENT_RESTORED, true, false}, Case{SDL_WINDOWEVENT_SHOWN, true, false},
                          Case{SDL_WINDOWEVENT_EXPOSED, true, false}, Case{SDL_WINDOWEVENT_MAXIMIZED, true, false},
                          Case{SDL_WINDOWEVENT_FOCUS_LOST, true, true}, Case{SDL_WINDOWEVENT_FOCUS_LOST, false, false},
                          Case{SDL_WINDOWEVENT_SIZE_CHANGED, true, true}})
        EXPECT_EQ(Engine::WindowHost::HiddenAfter(c.event, c.before), c.after) << c.event;
}

} // namespace
