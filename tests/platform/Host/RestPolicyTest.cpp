#include "platform/Host/RestPolicy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using Engine::FrameDemand;
using Engine::RestPolicy;

namespace {

constexpr double kFull = 60.0;

// A host loop on a clock that moves only when the host waits or a frame works:
// each frame waits as the policy says, takes `work` seconds and asks what
// `ask` answers for its start time.
struct FakeHost {
    double now = 1000.0;
    double work = 0.004;
    RestPolicy policy;
    std::vector<double> starts;

    explicit FakeHost(RestPolicy::Options o = {}) : policy(o, [this] { return now; }) {}

    void Frame(const std::function<FrameDemand::Asked(double start)>& ask = {}) {
        now += policy.Wait(kFull);
        policy.FrameBegan();
        starts.push_back(now);
        now += work;
        policy.FrameEnded(ask ? ask(starts.back()) : FrameDemand::Asked{}, kFull);
    }
    // Frames until the clock has run `seconds` further; the count.
    int RunFor(double seconds, const std::function<FrameDemand::Asked(double start)>& ask = {}) {
        const double end = now + seconds - 1e-6;
        const size_t before = starts.size();
        while (now < end) Frame(ask);
        return static_cast<int>(starts.size() - before);
    }
    double LastGap() const { return starts[starts.size() - 1] - starts[starts.size() - 2]; }
};

FrameDemand::Asked FullRate() {
    FrameDemand::Asked a;
    a.fullRate = true;
    return a;
}

FrameDemand::Asked Drifting(double pixelsPerSecond) {
    FrameDemand::Asked a;
    a.drift = pixelsPerSecond;
    return a;
}

} // namespace

TEST(RestPolicy, ActivityKeepsTheFullRateThroughTheGraceThenTheWindowRests) {
    struct Case {
        std::string name;
        std::function<void(FakeHost&)> activity;
    };
    const std::vector<Case> cases = {
        {"input", [](FakeHost& h) { h.policy.NoteInput(); }},
        {"a frame that animates", [](FakeHost& h) { h.Frame([](double) { return FullRate(); }); }},
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.RunFor(5.0);
        ASSERT_NEAR(host.LastGap(), 1.0 / host.policy.options().restRate, 1e-9) << c.name << ": never rested";
        c.activity(host);
        // Within the grace every frame may come at once; the pacer spaces them.
        const double grace = host.policy.options().grace;
        host.Frame();
        EXPECT_EQ(host.policy.Wait(kFull), 0.0) << c.name;
        const double graceEnds = host.starts.back() + grace;
        while (host.now < graceEnds - 2 * host.work) {
            EXPECT_EQ(host.policy.Wait(kFull), 0.0) << c.name << " at " << host.now - graceEnds;
            host.Frame();
        }
        // Past it, one frame a rest period.
        host.RunFor(2.0);
        EXPECT_EQ(host.RunFor(10.0), std::lround(10.0 * host.policy.options().restRate)) << c.name;
        EXPECT_NEAR(host.LastGap(), 1.0 / host.policy.options().restRate, 1e-9) << c.name;
    }
}

TEST(RestPolicy, InputWakesARestingWindowAtOnce) {
    FakeHost host;
    host.RunFor(5.0);
    host.now += 0.3; // a key in the middle of a rest
    EXPECT_GT(host.policy.Wait(kFull), 0.5);
    host.policy.NoteInput();
    EXPECT_EQ(host.policy.Wait(kFull), 0.0);
}

// The rule for motion nothing reports as animation: the rate at which it moves
// driftStep pixels a frame, between the rest rate and the full rate.
TEST(RestPolicy, ADriftRaisesTheRateAsFarAsItsPixelsPerSecondNeed) {
    const RestPolicy::Options o;
    const double slowest = o.restRate * o.driftStep; // the most a rest lets drift
    struct Case {
        double drift;
        double rate;
    };
    for (const Case& c : {Case{0.0, o.restRate}, Case{slowest / 10, o.restRate}, Case{slowest, o.restRate},
                          Case{4 * slowest, 4 * o.restRate}, Case{5.0, 5.0 / o.driftStep},
                          Case{kFull * o.driftStep * 0.9, kFull * 0.9}, Case{kFull * o.driftStep * 3, kFull}}) {
        FakeHost host(o);
        host.RunFor(5.0, [&](double) { return Drifting(c.drift); });
        EXPECT_NEAR(host.policy.Rate(kFull), c.rate, 1e-9) << c.drift << " px/s";
        if (c.rate < kFull) {
            EXPECT_NEAR(host.LastGap(), 1.0 / c.rate, 1e-9) << c.drift << " px/s";
        }
    }
}

TEST(RestPolicy, ANeedOrAWaitThatEndsBringsItsFrameEarlierThanTheRest) {
    FakeHost host;
    host.RunFor(5.0);
    // A frame asks for 4 per second, then a timer ends 0.3 s after the next one.
    host.Frame([](double) {
        FrameDemand::Asked a;
        a.rate = 4;
        return a;
    });
    host.Frame();
    EXPECT_NEAR(host.LastGap(), 0.25, 1e-9);
    host.Frame([](double) {
        FrameDemand::Asked a;
        a.dueIn = 0.3;
        return a;
    });
    const double end = host.now;
    host.Frame();
    EXPECT_NEAR(host.starts.back(), end + 0.3, 1e-9);
    // A need lasts for the frame that asked: the rest comes back.
    host.Frame();
    EXPECT_NEAR(host.LastGap(), 1.0 / host.policy.options().restRate, 1e-9);
}

TEST(RestPolicy, RestedTellsTheFrameWhoseStepARestStretched) {
    FakeHost host;
    host.RunFor(5.0);
    EXPECT_TRUE(host.policy.Rested());
    // Woken by input, the frame still follows a rest; the next ones do not.
    host.now += 0.2;
    host.policy.NoteInput();
    EXPECT_TRUE(host.policy.Rested());
    host.Frame();
    EXPECT_FALSE(host.policy.Rested());
    host.Frame();
    EXPECT_FALSE(host.policy.Rested());
}

TEST(RestPolicy, WithoutATargetRateTheGraceRunsUnpacedAndTheRestStillHolds) {
    FakeHost host;
    host.policy.NoteInput();
    host.policy.FrameBegan();
    host.policy.FrameEnded({}, -1);
    EXPECT_EQ(host.policy.Wait(-1), 0.0);
    host.now += host.policy.options().grace + 0.1;
    host.policy.FrameBegan();
    host.policy.FrameEnded({}, -1);
    EXPECT_NEAR(host.policy.Wait(-1), 1.0 / host.policy.options().restRate, 1e-9);
    EXPECT_TRUE(host.policy.Rested());
}
