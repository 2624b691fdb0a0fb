/*
 * Checks when a component's routines, written as coroutines, start, wait, resume and end. Tests
 * hand a routine to StartRoutine, drive frames by hand with player.Step, and then compare the hook
 * log or counters that the routine writes through pointers. Routines and the owner's hooks write
 * to the same log, so one list shows both what ran and in which order. SetUp has already run one
 * frame, so a routine started straight away reports frame 1 and its first resume comes in frame 2.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestUtil.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Routine.h"
#include "platform/Time/AsyncOperation.h"
#include "platform/Time/Time.h"

using namespace Engine;

namespace {

// Gives a test an owner whose first frame is over and an empty log. The log lives outside the
// fixture, behind free functions, so it is drained both before and after a test.
class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        TakeLog();
        owner = SceneObject::Create("R")->AddComponent<Recorder>();
        owner->label = "hook";
        // Without this frame the owner's first-frame lines would land in the first log a test
        // compares. TakeLog returns the lines and empties the log, so the call after it drops
        // them.
        player.Step(0.1); // started
        TakeLog();
    }
    void TearDown() override { TakeLog(); }
    HeadlessPlayer player;
    Recorder* owner = nullptr;
};

void Note(const std::string& s) { HookLog().push_back(s); }

// Counts live instances, to see that a stopped routine's locals unwind.
struct Guard {
    // Returns to 0 only when each coroutine frame holding a Guard has been destroyed. It is
    // static, so a frame leaked by one test would also upset the counts in later ones.
    static inline int alive = 0;
    Guard() { ++alive; }
    ~Guard() { --alive; }
};

// Has n waits and so ends n frames after its start: with n = 2 from frame 1 it logs step0 in 1,
// step1 in 2 and end in 3.
Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Note("step" + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
        co_await NextFrame;
    }
    Note("end@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCallThenOnePerFrameAfterUpdate) {
    auto h = owner->StartRoutine(Frames(2));
    EXPECT_EQ(TakeLog(), V({"step0@1"}));
    EXPECT_TRUE(h.IsRunning());
    player.Step(0.1);
    // The position matters as much as the text: a NextFrame wait resumes after Update and before
    // LateUpdate.
    EXPECT_EQ(TakeLog(), V({"hook.Update", "step1@2", "hook.LateUpdate"}));
    player.Step(0.1);
    EXPECT_EQ(TakeLog(), V({"hook.Update", "end@3", "hook.LateUpdate"}));
    EXPECT_FALSE(h.IsRunning());
}

Routine EndOfFrameTwice() {
    co_await EndOfFrame;
    Note("eof1@" + std::to_string(Time::frameCount()));
    co_await EndOfFrame;
    Note("eof2@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRenderingOfTheSameFrame) {
    struct Marker : FrameRenderer {
        void RenderFrame() override { Note("render"); }
    } renderer;
    player.SetRenderer(&renderer);
    // Started before the frame: resumes at the end of the next frame run.
    owner->StartRoutine(EndOfFrameTwice());
    player.Step(0.1);
    EXPECT_EQ(TakeLog(), V({"hook.Update", "hook.LateUpdate", "render", "eof1@2"}));
    player.Step(0.1);
    // The second wait begins at the end of frame 2 and is not met by that same frame end, so eof2
    // comes one frame later.
    EXPECT_EQ(TakeLog(), V({"hook.Update", "hook.LateUpdate", "render", "eof2@3"}));
    // The renderer is a local and dies before the fixture's player, so the player has to let go of
    // it here.
    player.SetRenderer(nullptr);
}

// Reports the unscaled clock although the wait is scaled, so that both kinds of wait are measured
// on one clock.
Routine WaitScaled(double s, double* at) {
    co_await WaitForSeconds(s);
    *at = Time::unscaledTimeAsDouble();
}
Routine WaitReal(double s, double* at) {
    co_await WaitForSecondsRealtime(s);
    *at = Time::unscaledTimeAsDouble();
}

// A scaled wait lasts its seconds divided by the time scale: at 0.5 the 1 s wait needs 20 frames
// of 0.1 s, or 2.0 s, and at 2.0 it needs 5 frames, or 0.5 s.
TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealWaitsDoNot) {
    struct Case {
        float scale;
        double scaledAt; // unscaled time since start of the wait when each resumes
        double realAt;
    };
    // 0.1 s frames; 1 s waits.
    for (Case c : {Case{1.0f, 1.0, 1.0}, Case{0.5f, 2.0, 1.0}, Case{2.0f, 0.5, 1.0}}) {
        Time::SetTimeScale(c.scale);
        double start = Time::unscaledTimeAsDouble();
        // -1 means not resumed yet; the loop below ends once both values have been written.
        double scaled = -1, real = -1;
        owner->StartRoutine(WaitScaled(1.0, &scaled));
        owner->StartRoutine(WaitReal(1.0, &real));
        // 30 frames make 3 s, more than the slowest case of 2.0 s. A wait that never ends then
        // fails the checks below and does not hang the test.
        for (int i = 0; i < 30 && (scaled < 0 || real < 0); ++i) player.Step(0.1);
        EXPECT_NEAR(scaled - start, c.scaledAt, 1e-6) << "timeScale " << c.scale;
        EXPECT_NEAR(real - start, c.realAt, 1e-6) << "timeScale " << c.scale;
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsAndPausesCountForRealWaits) {
    Time::SetTimeScale(0.0f);
    double scaled = -1, real = -1;
    owner->StartRoutine(WaitScaled(0.5, &scaled));
    owner->StartRoutine(WaitReal(5.0, &real));
    // Ten frames give 1.0 s of real time, short of the 5.0 s wait. The 10 s pause below carries
    // the real clock past it, while the scaled wait gains nothing from either.
    player.Steps(10, 0.1);
    EXPECT_LT(scaled, 0);
    EXPECT_LT(real, 0);
    player.SimulatePause(10.0);
    player.Step(0.1);
    EXPECT_GE(real, 0);
    EXPECT_LT(scaled, 0);
    Time::SetTimeScale(1.0f);
    // The whole 0.5 s is still owed: four frames make 0.4 s and the fifth completes it.
    player.Steps(4, 0.1);
    EXPECT_LT(scaled, 0);
    player.Step(0.1);
    EXPECT_GE(scaled, 0);
}

// The lambdas keep copies of the pointers, so the caller's variables must outlive the waits.
Routine Conditions(bool* flag, int* counter) {
    co_await WaitUntil([flag] { return *flag; });
    Note("until@" + std::to_string(Time::frameCount()));
    // The condition counts its own calls, so the counter shows how often it was checked. Calls 1
    // and 2 give true and keep waiting; call 3 gives false and ends the wait.
    co_await WaitWhile([counter] { return ++*counter < 3; });
    Note("while@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, ConditionWaitsAreCheckedOncePerFrame) {
    bool flag = false;
    int counter = 0;
    owner->StartRoutine(Conditions(&flag, &counter));
    player.Steps(3, 0.1);
    // Three frames log an Update and a LateUpdate each, which makes 6; a line from the routine
    // would be a seventh.
    EXPECT_TRUE(TakeLog().size() == 6u); // hooks only
    flag = true;
    player.Step(0.1); // frame 5
    auto log = TakeLog();
    // Index 1 is the slot between the Update and LateUpdate lines.
    EXPECT_EQ(log[1], "until@5");
    EXPECT_EQ(counter, 1); // checked once at the await
    player.Steps(2, 0.1);  // frames 6, 7: 2, 3
    log = TakeLog();
    EXPECT_EQ(log.back(), "hook.LateUpdate");
    EXPECT_EQ(log[log.size() - 2], "while@7");
}

// Taken by value, so the coroutine frame shares ownership of the operation for as long as it
// waits.
Routine AwaitOperation(std::shared_ptr<AsyncOperation> op) {
    co_await op;
    Note("done@" + std::to_string(Time::frameCount()) + " " + std::to_string(op->progress()));
}

TEST_F(RoutineTest, AsyncOperationWaitResumesInTheFrameAfterCompletion) {
    auto op = std::make_shared<AsyncOperation>();
    owner->StartRoutine(AwaitOperation(op));
    player.Steps(2, 0.1);
    // Progress alone resumes nothing. Complete does, and it also raises progress from 0.5 to the
    // logged 1.000000.
    op->SetProgress(0.5f);
    player.Step(0.1);
    EXPECT_EQ(TakeLog().size(), 6u);
    op->Complete();
    player.Step(0.1);
    EXPECT_EQ(TakeLog(), V({"hook.Update", "done@5 1.000000", "hook.LateUpdate"}));
    // An operation already done does not suspend.
    owner->StartRoutine(AwaitOperation(op));
    EXPECT_EQ(TakeLog(), V({"done@5 1.000000"}));
}

// With frames = 0 the loop never waits, so start and end are logged in one go.
Routine Child(int frames) {
    Note("child start@" + std::to_string(Time::frameCount()));
    for (int i = 0; i < frames; ++i) co_await NextFrame;
    Note("child end@" + std::to_string(Time::frameCount()));
}

Routine Parent() {
    Note("parent start");
    co_await Child(2);
    Note("parent after child@" + std::to_string(Time::frameCount()));
    co_await Child(0);
    Note("parent end@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto h = owner->StartRoutine(Parent());
    EXPECT_EQ(TakeLog(), V({"parent start", "child start@1"}));
    player.Step(0.1);
    EXPECT_EQ(TakeLog(), V({"hook.Update", "hook.LateUpdate"}));
    EXPECT_TRUE(h.IsRunning());
    player.Step(0.1);
    // All that is left runs within frame 3: the first child ends, the parent goes on at once, and
    // Child(0) starts and ends without a wait. Nesting costs no extra frame.
    EXPECT_EQ(TakeLog(), V({"hook.Update", "child end@3", "parent after child@3", "child start@3", "child end@3",
                            "parent end@3", "hook.LateUpdate"}));
    EXPECT_FALSE(h.IsRunning());
}

// Has no end of its own and must be stopped from outside. The count is 1 from the start call plus
// 1 for each frame after it.
Routine Guarded(int* steps) {
    Guard g;
    for (;;) {
        ++*steps;
        co_await NextFrame;
    }
}

// Suspended in a child that never ends, so a stop has to unwind two coroutine frames, the inner
// one included.
Routine NestedGuarded(int* steps) {
    Guard g;
    co_await Guarded(steps);
    Note("never");
}

TEST_F(RoutineTest, StopByHandleEndsTheRoutineSilentlyAndUnwindsItsLocals) {
    int steps = 0;
    auto h = owner->StartRoutine(NestedGuarded(&steps));
    EXPECT_EQ(Guard::alive, 2);
    player.Steps(2, 0.1);
    EXPECT_EQ(steps, 3);
    owner->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Guard::alive, 0);
    player.Steps(3, 0.1);
    EXPECT_EQ(steps, 3);
    // rfind from position 0 matches only a prefix, so a line that does not begin with "hook."
    // fails, "never" among them.
    for (auto& line : TakeLog()) EXPECT_EQ(line.rfind("hook.", 0), 0u) << line;
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatName) {
    int a = 0, b = 0;
    owner->StartRoutine("Blink", Guarded(&a));
    owner->StartRoutine("Other", Guarded(&b));
    player.Step(0.1);
    // The string_view selects the stop by name, not the one by handle. Blink stays at 1 + 1 = 2
    // steps, while Other goes on for two more frames to 4.
    owner->StopRoutine(std::string_view("Blink"));
    player.Steps(2, 0.1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    owner->StopAllRoutines();
    player.Step(0.1);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(Guard::alive, 0);
}

TEST_F(RoutineTest, RoutinesStopWhenTheOwnerIsDisabledDeactivatedOrDestroyed) {
    enum Way { Disable, Deactivate, Destroy };
    for (Way way : {Disable, Deactivate, Destroy}) {
        SceneObject* o = SceneObject::Create("Owner");
        auto* c = o->AddComponent<Recorder>();
        int steps = 0;
        auto h = c->StartRoutine(Guarded(&steps));
        player.Step(0.1);
        EXPECT_EQ(steps, 2);
        if (way == Disable) c->SetEnabled(false);
        if (way == Deactivate) o->SetActive(false);
        if (way == Destroy) Object::Destroy(o);
        player.Steps(3, 0.1);
        EXPECT_FALSE(h.IsRunning()) << way;
        EXPECT_LE(steps, 3) << way; // a deferred destroy lets the frame of the call finish
        // Taken after the stop; turning the owner back on below must not revive the routine, so
        // the count has to stay at this value.
        int seen = steps;
        if (way == Disable) c->SetEnabled(true);
        if (way == Deactivate) o->SetActive(true);
        player.Steps(2, 0.1);
        EXPECT_EQ(steps, seen) << way;
        EXPECT_EQ(Guard::alive, 0) << way;
        // Removes the owner that was only switched off, so the next round runs without it.
        if (way != Destroy) Object::DestroyImmediate(o);
    }
}

TEST_F(RoutineTest, StartOnAnInactiveComponentIsRefused) {
    LogCapture log;
    owner->SetEnabled(false);
    int steps = 0;
    // The Routine object is made before StartRoutine can refuse it. Steps and Guard::alive at 0
    // show that its body does not begin until it is started.
    auto h = owner->StartRoutine(Guarded(&steps));
    EXPECT_FALSE(h);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(Guard::alive, 0);
    EXPECT_EQ(log.warnings.size(), 1u);
}

// Takes the handle by pointer because the first step runs inside StartRoutine, before the caller
// has a handle to store. The first NextFrame wait lets that assignment happen; reading *self
// earlier would find it still empty.
Routine StopsItself(Component* owner, RoutineHandle* self) {
    Note("a");
    co_await NextFrame;
    owner->StopRoutine(*self);
    Note("b"); // runs on to the next wait, as a stop inside a step does
    co_await NextFrame;
    Note("never");
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    RoutineHandle h;
    h = owner->StartRoutine(StopsItself(owner, &h));
    player.Steps(3, 0.1);
    auto log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b"), 1);
    EXPECT_FALSE(h.IsRunning());
}

Routine Throws() {
    co_await NextFrame;
    throw std::runtime_error("bad step");
}

// The throw comes in frame 2, inside player.Step and not in the start call. The step has to catch
// and log it and still run the second routine, which reaches 1 + 2 = 3 steps.
TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    LogCapture log;
    int steps = 0;
    auto bad = owner->StartRoutine(Throws());
    auto good = owner->StartRoutine(Guarded(&steps));
    player.Steps(2, 0.1);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    EXPECT_EQ(steps, 3);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("bad step"), std::string::npos);
}

Routine WaitOther(RoutineHandle other) {
    co_await other;
    Note("other ended@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutine) {
    auto first = owner->StartRoutine(Child(2));
    owner->StartRoutine(WaitOther(first));
    player.Steps(3, 0.1);
    auto log = TakeLog();
    auto end = std::find(log.begin(), log.end(), "child end@3");
    auto waited = std::find(log.begin(), log.end(), "other ended@3");
    ASSERT_NE(end, log.end());
    ASSERT_NE(waited, log.end());
    // The asserts above rule out end iterators, so this compares real positions: the waiter goes
    // on in the frame the child ends, but after it.
    EXPECT_LT(end, waited);
}

} // namespace
