/*
 * Drives an UpdateManager through simulated frames, clock jumps and pauses, and checks which
 * subscribed handlers ran and in what order. The handlers append to one shared log, which a test
 * takes and empties after the frames it cares about. A network success or a pause only makes
 * handlers due; they run in the next frame, so a test must step at least one before it looks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../LogCapture.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Service/IInternetChecker.h"
#include "common/Service/UpdateManager.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Clock.h"

namespace {

using namespace Morvane::Service;
using Morvane::ServiceInitializer;

// Hands out its event by reference, so the manager and the tests subscribe to the very event that
// Succeed raises.
class FakeChecker : public IInternetChecker {
public:
    Morvane::Event<>& InternetAvailableAction() override { return action; }
    void Succeed() { action.Raise(); }
    Morvane::Event<> action;
};

// A subscriber with two methods, counting calls.
struct Provider {
    void Refresh() { log->push_back(name + ".Refresh"); }
    void Other() { log->push_back(name + ".Other"); }
    std::string name;
    std::vector<std::string>* log;
};

class UpdateManagerTest : public ::testing::Test {
protected:
    // 2026-06-15 10:00 UTC, noon in Berlin.
    static constexpr int64_t kStart = 1'781'517'600'000LL;

    // Zone, time and checker are in place before AddComponent, because the component wakes there
    // and must find the checker and the test's own time.
    void SetUp() override {
        ServiceInitializer::ClearAll();
        Engine::Clock::SetLocalZoneId("Europe/Berlin");
        Engine::Clock::SetUtcNowMs(kStart);
        checker = std::make_shared<FakeChecker>();
        ServiceInitializer::RegisterInstance<IInternetChecker>(checker);
        manager = Engine::SceneObject::Create("Timer")->AddComponent<UpdateManager>();
    }
    // Puts the registry and the process-wide clock back, so that no zone or fixed time reaches the
    // next test.
    void TearDown() override {
        ServiceInitializer::ClearAll();
        Engine::Clock::Reset();
    }
    // One frame is one second by default, so the frame counts below read as seconds.
    void Frames(int n, double dt = 1.0) { player.Steps(n, dt); }
    // Empties the log in place; the providers keep pointing at the same vector.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    Engine::HeadlessPlayer player;
    std::shared_ptr<FakeChecker> checker;
    UpdateManager* manager = nullptr;
    std::vector<std::string> log;
    Provider a{"A", &log}, b{"B", &log};
};

TEST_F(UpdateManagerTest, HandlersOfEventsDueTogetherRunOnceAfterTheFrame) {
    auto refresh = RequestUpdateEventHandler::Of(&a, &Provider::Refresh);
    manager->Subscribe(UpdateEvent::NetworkAvailable, refresh);
    manager->Subscribe(UpdateEvent::HourPassed, refresh);
    manager->Subscribe(UpdateEvent::HourPassed, RequestUpdateEventHandler::Of(&a, &Provider::Other));
    Frames(1);
    checker->Succeed();
    EXPECT_TRUE(Take().empty()); // never at the moment
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Refresh"}));

    // Network and hour due in the same frame: each method once.
    Frames(3597, 1.0);
    // The frames so far add up to 3599 s, one short of the hour. The jump of 600 s makes the hour
    // due, and at 4199 s the network event of second 1 is more than ten minutes old, so a new
    // success counts.
    Take();
    player.AdvanceClocks(10 * 60);
    checker->Succeed();
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Refresh", "A.Other"}));
}

// The first success counts at 0 s. The one at 541 s falls inside the ten minutes and is dropped,
// so the log holds one call; the one at 602 s counts again.
TEST_F(UpdateManagerTest, NetworkCountsOncePerTenMinutes) {
    manager->Subscribe(UpdateEvent::NetworkAvailable, RequestUpdateEventHandler::Of(&a, &Provider::Refresh));
    checker->Succeed();
    Frames(1);
    Frames(9 * 60);
    checker->Succeed();
    Frames(1);
    EXPECT_EQ(Take().size(), 1u);
    Frames(60);
    checker->Succeed();
    Frames(1);
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(UpdateManagerTest, SharesTheCheckerWithOtherListeners) {
    // One listener came before the manager woke, one after.
    Engine::Object::DestroyImmediate(manager->sceneObject());
    int before = 0, after = 0;
    checker->action.Subscribe([&] { ++before; });
    manager = Engine::SceneObject::Create("Timer")->AddComponent<UpdateManager>();
    checker->action.Subscribe([&] { ++after; });
    manager->Subscribe(UpdateEvent::NetworkAvailable, RequestUpdateEventHandler::Of(&a, &Provider::Refresh));
    checker->Succeed();
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Refresh"}));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // Gone, the manager takes only its own subscription with it.
    Engine::Object::DestroyImmediate(manager->sceneObject());
    manager = nullptr;
    checker->Succeed();
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
}

TEST_F(UpdateManagerTest, ForegroundRulesForDefaultAndCustomSpans) {
    manager->Subscribe(UpdateEvent::BackgroundEntered,
                       RequestUpdateEventHandler::Named(&a, "bg", [&] { log.push_back("bg"); }));
    manager->Subscribe(UpdateEvent::ForegroundEnteredDefault,
                       RequestUpdateEventHandler::Named(&a, "fg", [&] { log.push_back("fg"); }));
    manager->Subscribe(UpdateEvent::ForegroundEnteredAfterDefaultDeltaTime,
                       RequestUpdateEventHandler::Named(&a, "fg5", [&] { log.push_back("fg5"); }));
    auto custom = RequestUpdateEventHandler::Of(&b, &Provider::Refresh);
    // One handler is registered under two spans. The span is part of the subscription, so the
    // later unsubscribe with 20 minutes leaves the 30-minute one, which 25 minutes away does not
    // reach.
    manager->SubscribeToForegroundEnteredAfterCustomDeltaTime(custom, 30 * 60);
    manager->SubscribeToForegroundEnteredAfterCustomDeltaTime(custom, 20 * 60);
    Frames(1);

    struct Case {
        double away;
        std::vector<std::string> expected;
    };
    // The second row sits exactly on the default limit of 5 minutes, which counts as reached. At
    // 25 minutes only the 20-minute custom span is met, at 31 both are.
    std::vector<Case> cases = {
        {4 * 60, {"bg", "fg"}},
        {5 * 60, {"bg", "fg", "fg5"}},
        {25 * 60, {"bg", "fg", "fg5", "B.Refresh"}},
        {31 * 60, {"bg", "fg", "fg5", "B.Refresh"}}, // two spans, one handler: once
    };
    for (auto& c : cases) {
        player.SimulatePause(c.away);
        EXPECT_TRUE(log.empty());
        Frames(1);
        EXPECT_EQ(Take(), c.expected) << c.away;
    }
    manager->UnsubscribeFromForegroundEnteredAfterCustomDeltaTime(custom, 20 * 60);
    player.SimulatePause(25 * 60);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"bg", "fg", "fg5"}));
}

TEST_F(UpdateManagerTest, ThreeHoursAwayGiveOneHourPassed) {
    manager->Subscribe(UpdateEvent::HourPassed, RequestUpdateEventHandler::Of(&a, &Provider::Refresh));
    Frames(10);
    player.SimulatePause(3 * 3600);
    Frames(5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Refresh"}));
    // The next hour runs from the event after the pause. Counted from the start, this stretch ends
    // at 10 + 10800 + 5 + 3590 = 14405 s, past the fourth full hour, and yet nothing is due; 20 s
    // more complete an hour since the return.
    Frames(3590, 1.0);
    EXPECT_TRUE(Take().empty());
    Frames(20, 1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Refresh"}));
}

TEST_F(UpdateManagerTest, HoursFollowRealTimeAcrossADaylightSavingChange) {
    // 2026-10-25 00:30 UTC is 02:30 summer time; at 01:00 UTC Berlin goes back to 02:00.
    Engine::Clock::SetUtcNowMs(1'792'888'200'000LL);
    auto* fresh = Engine::SceneObject::Create("Timer2")->AddComponent<UpdateManager>();
    fresh->Subscribe(UpdateEvent::HourPassed, RequestUpdateEventHandler::Of(&b, &Provider::Refresh));
    // The local clock reads 02:30 again after 3600 s, so a difference of local times would be
    // zero; the event still comes between 3599 and 3601 s.
    Frames(3599, 1.0);
    EXPECT_TRUE(Take().empty());
    Frames(2, 1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.Refresh"}));
}

TEST_F(UpdateManagerTest, DayPassedComesAtLocalMidnight) {
    // 2026-06-15 23:59:00 in Berlin is 21:59:00 UTC.
    Engine::Clock::SetUtcNowMs(1'781'560'740'000LL);
    auto* fresh = Engine::SceneObject::Create("Timer2")->AddComponent<UpdateManager>();
    fresh->Subscribe(UpdateEvent::DayPassed, RequestUpdateEventHandler::Of(&b, &Provider::Refresh));
    // 59 frames reach 23:59:59 and two more 00:00:01. The hour after that shows that one midnight
    // gives one event.
    Frames(59, 1.0);
    EXPECT_TRUE(Take().empty());
    Frames(2, 1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.Refresh"}));
    Frames(3600, 1.0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(UpdateManagerTest, AFailingHandlerIsLoggedAndTheOthersRun) {
    TestSupport::LogCapture capture;
    manager->Subscribe(UpdateEvent::BackgroundEntered,
                       RequestUpdateEventHandler::Named(&a, "Broken", [] { throw std::runtime_error("no"); }));
    manager->Subscribe(UpdateEvent::BackgroundEntered, RequestUpdateEventHandler::Of(&b, &Provider::Refresh));
    player.SimulatePause(1);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.Refresh"}));
    // The literal is split after \x81 because a hex escape takes in every hex digit that follows,
    // and the next letter, a, is one.
    EXPECT_EQ(capture.CountStartingWith("UpdateManager.CallMethodsSubscribedToEvents(): \xD1\x81"
                                        "an't invoke delegate "
                                        "Broken. Exception = no"),
              1u);
    Frames(1);
    EXPECT_TRUE(Take().empty()); // not retried
}

} // namespace
