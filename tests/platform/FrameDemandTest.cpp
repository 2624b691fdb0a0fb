// What a frame of the player asks of a resting host: routines stepping by
// frames, timed waits, delays and posted work, read after the frame.
#include "platform/Time/FrameDemand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/Host/Player.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Routine.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Delay.h"
#include "platform/Time/MainThread.h"
#include "platform/Time/Time.h"

using namespace Engine;

namespace {

// Stands for no deadline, like the infinity that dueIn holds when nothing is timed.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Runs `update` in its next Update.
class OnUpdate : public Component {
public:
    std::function<void(OnUpdate&)> update;
    void Update() override {
        // The function is taken out before it is called, so it runs once, and one that it sets for
        // the next frame is not wiped.
        if (auto u = std::exchange(update, nullptr)) u(*this);
    }
};

// Each of these routines parks on one kind of wait. Their arguments are kept in the coroutine,
// except that Until holds a reference, so its flag must outlive it.
Routine Forever() {
    for (;;) co_await NextFrame;
}
Routine AtEndOfFrames() {
    for (;;) co_await EndOfFrame;
}
Routine AfterScaled(double s) { co_await WaitForSeconds(s); }
Routine AfterReal(double s) { co_await WaitForSecondsRealtime(s); }
Routine Until(bool& flag) {
    co_await WaitUntil([&flag] { return flag; });
}

std::atomic<int> gWakes{0};
void CountWake() { ++gWakes; }

class FrameDemandTest : public ::testing::Test {
protected:
    // Demands, delays and posted work are global, and leftovers of another test would show up in
    // the first reading.
    void SetUp() override {
        FrameDemand::Reset();
        Delay::Clear();
        MainThread::Clear();
    }
    void TearDown() override {
        FrameDemand::Reset();
        Delay::Clear();
    }
};

} // namespace

TEST_F(FrameDemandTest, AFrameTellsWhatItsRoutinesDelaysAndPostsAskOfTheRate) {
    struct Case {
        std::string name;
        std::function<void(OnUpdate&)> start;
        bool fullRate;
        double dueIn; // seconds after the frame; kNever for none
        bool scaledRate = false;
    };
    // Static, so that a lambda without captures can name it and the waiting routine's reference
    // stays valid.
    static bool never = false;
    // Due times are in real seconds: a scaled wait of 2 at half speed falls due after 4. A wait on
    // a condition has no time to report, so it asks for neither the full rate nor a deadline.
    const std::vector<Case> cases = {
        {"nothing", [](OnUpdate&) {}, false, kNever},
        {"a routine stepping by frames", [](OnUpdate& c) { c.StartRoutine(Forever()); }, true, kNever},
        {"a routine stepping at frame ends", [](OnUpdate& c) { c.StartRoutine(AtEndOfFrames()); }, true, kNever},
        {"a wait on a condition", [](OnUpdate& c) { c.StartRoutine(Until(never)); }, false, kNever},
        {"a real-time wait", [](OnUpdate& c) { c.StartRoutine(AfterReal(2.0)); }, false, 2.0},
        {"a scaled wait at half speed",
         [](OnUpdate& c) {
             Time::SetTimeScale(0.5f);
             c.StartRoutine(AfterScaled(2.0));
         },
         false, 4.0, true},
        {"a delay", [](OnUpdate&) { Delay::After(0.7, [] {}); }, false, 0.7},
        {"work posted for the next frame", [](OnUpdate&) { MainThread::Post([] {}); }, false, 0.0},
    };
    for (const Case& c : cases) {
        HeadlessPlayer player;
        auto* script = SceneObject::Create("Script")->AddComponent<OnUpdate>();
        // This step gets the new script through its first frame, and the Take drops what that
        // frame asked, so the next step is measured on its own.
        player.Step();
        FrameDemand::Take();
        script->update = c.start;
        player.Step();
        const FrameDemand::Asked asked = FrameDemand::Take();
        EXPECT_EQ(asked.fullRate, c.fullRate) << c.name;
        if (std::isinf(c.dueIn)) EXPECT_TRUE(std::isinf(asked.dueIn)) << c.name << ": " << asked.dueIn;
        else EXPECT_NEAR(asked.dueIn, c.dueIn, 1e-6) << c.name;
        // Scaled time only keeps pace with frames closer than maximumDeltaTime.
        if (c.scaledRate) EXPECT_GT(asked.rate, 1.0 / Time::maximumDeltaTime()) << c.name;
        else EXPECT_EQ(asked.rate, 0.0) << c.name;
        // The answers were for that frame only.
        const FrameDemand::Asked cleared = FrameDemand::Take();
        EXPECT_FALSE(cleared.fullRate);
        EXPECT_TRUE(std::isinf(cleared.dueIn));
        // The time scale is global and one row changes it, so it goes back to 1 before the next
        // row.
        Time::SetTimeScale(1.0f);
        MainThread::Clear();
        Delay::Clear();
    }
}

TEST_F(FrameDemandTest, WorkFromAnotherThreadWakesTheHostWorkOfTheFrameDoesNot) {
    HeadlessPlayer player;
    gWakes = 0;
    FrameDemand::SetWaker(&CountWake);
    MainThread::Post([] {});
    Delay::After(1.0, [] {});
    EXPECT_EQ(gWakes, 0) << "the frame's own work is read after the frame";
    std::thread([] {
        MainThread::Post([] {});
        Delay::After(1.0, [] {});
    }).join();
    // One wake for the post and one for the delay, both made off the player's thread.
    EXPECT_EQ(gWakes, 2);
    FrameDemand::SetWaker(nullptr);
    std::thread([] { MainThread::Post([] {}); }).join();
    EXPECT_EQ(gWakes, 2) << "no waker, no call";
    MainThread::Clear();
}

TEST_F(FrameDemandTest, TheStrongestAskOfAFrameCounts) {
    // Each kind of demand is merged on its own: the highest rate and drift win, but the earliest
    // due time, with a negative one raised to 0. The weaker rate and drift come second here, so
    // simply keeping the last call would fail.
    FrameDemand::NeedRate(3);
    FrameDemand::NeedRate(2);
    FrameDemand::Drift(4);
    FrameDemand::Drift(1);
    FrameDemand::DueIn(0.5);
    FrameDemand::DueIn(2);
    FrameDemand::DueIn(-1); // overdue: now
    const FrameDemand::Asked asked = FrameDemand::Take();
    EXPECT_EQ(asked.rate, 3.0);
    EXPECT_EQ(asked.drift, 4.0);
    EXPECT_EQ(asked.dueIn, 0.0);
}
