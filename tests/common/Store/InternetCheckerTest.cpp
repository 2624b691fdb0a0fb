/*
 * Drives the InternetChecker frame by frame and counts two things: the pings it starts and the
 * times it raises its action. In the fixture tests a factory supplies fake pings that read a
 * hand-moved clock, so minutes pass without waiting; the last test uses a real ping of the
 * loopback address. Checker, factory and network override are static state, so they are set before
 * a test and put back after it.
 */
#include <gtest/gtest.h>

#include "../MainLoop.h"
#include "common/Network/Reachability.h"
#include "common/Store/InternetChecker.h"
#include "platform/Http/Ping.h"

namespace {

using Morvane::Network::NetworkReachability;
using Morvane::Network::Reachability;
using Morvane::Store::InternetChecker;

// A ping whose answer the test decides: done after `after` seconds of frames, with `ms`.
struct FakePing : InternetChecker::IPing {
    // The finish time is fixed at creation: made at 0.05 with 0.1 to wait, the ping is done once
    // the clock reaches 0.15.
    FakePing(double* clock, double after, int ms) : clock_(clock), doneAt_(*clock + after), ms_(ms) {}
    bool isDone() const override { return *clock_ >= doneAt_; }
    // -1 means no measured time, both while the ping runs and, if a test asks for it, after it has
    // ended.
    int time() const override { return isDone() ? ms_ : -1; }
    double* clock_;
    double doneAt_;
    int ms_;
};

class InternetCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        InternetChecker::ResetForTests();
        Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        // answerAfter and answerMs are read when a ping is created, so changing them affects later
        // pings and not one already running.
        InternetChecker::SetPingFactory([this](const std::string& address) {
            addresses.push_back(address);
            return std::make_unique<FakePing>(&clock, answerAfter, answerMs);
        });
        checker = InternetChecker::Instance();
        checker->SetPingAddress("127.0.0.1");
        checker->InternetAvailableAction().Subscribe([this] { ++available; });
    }
    void TearDown() override {
        // The factory captures this fixture and must not outlive it.
        InternetChecker::SetPingFactory(nullptr);
        Reachability::SetOverride(std::nullopt);
        InternetChecker::ResetForTests();
    }
    void Step(double dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame, so a ping due at the new time is already done when
            // the checker looks.
            clock += dt;
            loop.Frame(dt);
        }
    }

    TestSupport::MainLoop loop;
    InternetChecker* checker = nullptr;
    std::vector<std::string> addresses;
    double clock = 0, answerAfter = 0.1;
    int answerMs = 12;
    int available = 0;
};

TEST_F(InternetCheckerTest, FirstFramePingsAndAnAnswerRaisesOnce) {
    Step(0.05);
    EXPECT_EQ(addresses, std::vector<std::string>{"127.0.0.1"});
    Step(0.05, 4);
    EXPECT_EQ(available, 1);
    Step(1.0, 50); // nothing more within the minute
    EXPECT_EQ(addresses.size(), 1u);
    // The first ping went out at 0.05. The frames above end at 50.25 and these at 62.25, past the
    // minute.
    Step(1.0, 12);
    EXPECT_EQ(addresses.size(), 2u);
}

TEST_F(InternetCheckerTest, SlowPingRaisesNothingAndWaitsAMinute) {
    answerAfter = 2.5;
    // The ping starts at 0.1 and would answer at 2.6, but by 4.0 it has been given up and its
    // answer does not count.
    Step(0.1, 40);
    EXPECT_EQ(available, 0);
    EXPECT_EQ(addresses.size(), 1u);
    EXPECT_FALSE(checker->IsPinging());
    // This ends at 61, over a minute after the ping began, and still nothing is sent, so the wait
    // runs from a later moment than the start. At 64 it is over.
    Step(1.0, 57);
    EXPECT_EQ(addresses.size(), 1u);
    Step(1.0, 3);
    EXPECT_EQ(addresses.size(), 2u);
}

TEST_F(InternetCheckerTest, PingWithoutMeasuredRoundTripIsNoSuccess) {
    answerMs = -1;
    Step(0.1, 5);
    EXPECT_EQ(addresses.size(), 1u);
    EXPECT_EQ(available, 0);
}

TEST_F(InternetCheckerTest, TwoForcedChecksStartOnePing) {
    Step(0.1, 5);
    ASSERT_EQ(addresses.size(), 1u);
    // Keeps the second ping running over the next two frames, so the third ForceCheck meets one in
    // progress.
    answerAfter = 1.0;
    checker->ForceCheck();
    checker->ForceCheck();
    Step(0.1);
    checker->ForceCheck();
    Step(0.1);
    EXPECT_EQ(addresses.size(), 2u);
}

TEST_F(InternetCheckerTest, OfflineDeviceChecksOnTheFirstFrameWithANetworkAndAfterResume) {
    Reachability::SetOverride(NetworkReachability::NotReachable);
    Step(1.0, 90);
    EXPECT_TRUE(addresses.empty());
    Reachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    Step(0.1);
    EXPECT_EQ(addresses.size(), 1u);
    // Lets that ping finish. Less than a second passes before the next one, so the resume brings
    // it and not the minute.
    Step(0.1, 3);
    loop.player().Pause();
    loop.player().Resume();
    Step(0.1);
    EXPECT_EQ(addresses.size(), 2u);
}

TEST(InternetCheckerLoopback, RealPingOfLoopbackRaisesTheAction) {
    TestSupport::MainLoop loop;
    InternetChecker::ResetForTests();
    Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    // No factory is installed here, so the checker makes its own ping.
    auto* checker = InternetChecker::Instance();
    checker->SetPingAddress("127.0.0.1");
    int available = 0;
    checker->InternetAvailableAction().Subscribe([&] { ++available; });
    EXPECT_TRUE(loop.FramesUntil([&] { return available == 1; }));
    Reachability::SetOverride(std::nullopt);
    InternetChecker::ResetForTests();
}

} // namespace
