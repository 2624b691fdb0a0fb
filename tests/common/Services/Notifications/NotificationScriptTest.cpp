#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/Services/Notifications/NotificationScript.h"
#include "platform/Android/StandInSettings.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"

namespace {

using Morvane::Notifications::NotificationScript;

// Of the taps that arrive while nobody listens, only the first is kept, and it goes to the first
// listener added.
TEST(NotificationScript, TheFirstTapBeforeAnyListenerIsReplayedOnceToTheFirstOne) {
    TestSupport::SettingsHome home;
    TestSupport::MainLoop loop;
    // Joining the thread puts both taps in before the frame below, so number 5 is certain to come
    // ahead of number 6.
    std::thread([] {
        NotificationScript::LocalNotificationReceived(R"({"object":{"type":2,"number":5}})");
        NotificationScript::LocalNotificationReceived(R"({"object":{"type":2,"number":6}})");
    }).join();
    loop.Frame();
    std::vector<std::string> first, second;
    auto* n = NotificationScript::Instance();
    n->AddLocalNotificationReceived(
        [&](const Morvane::Json& info, const std::string&) { first.push_back(info.dump()); });
    n->AddLocalNotificationReceived(
        [&](const Morvane::Json& info, const std::string&) { second.push_back(info.dump()); });
    // Tap 5 was delivered while the listener was being added, since no frame has run since. Tap 6
    // is lost, and the second listener gets nothing because the kept tap is used up.
    EXPECT_EQ(first, (std::vector<std::string>{R"({"object":{"type":2,"number":5}})"}));
    EXPECT_TRUE(second.empty());
    NotificationScript::LocalNotificationReceived(R"({"newsId":"n1"})");
    loop.Frame();
    // With listeners in place a tap goes to both: one replayed plus one new makes 2 for the first,
    // and 1 for the second.
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second.size(), 1u);
}

TEST(NotificationScript, RegisteringAsksOnceAndTakesTheDesktopsAnswer) {
    for (int answer : {Engine::Android::StandInSettings::Granted, Engine::Android::StandInSettings::Denied}) {
        // A new home for each pass, so that having asked in the granted pass does not carry over
        // into the denied one.
        TestSupport::SettingsHome home;
        Engine::Android::StandInSettings::ResetForTests();
        // Without this the permission could already be held and the prepared answer would not be
        // tested.
        Engine::Android::StandInSettings::SetPermissionsPreGranted(false);
        Engine::Android::StandInSettings::SetPermissionAnswer(NotificationScript::PermissionName, answer);
        TestSupport::MainLoop loop;
        auto* n = NotificationScript::Instance();
        int changes = 0;
        n->OnRegisterNotificationStateChanged.Subscribe([&] { ++changes; });
        EXPECT_FALSE(n->IsAskedForRegistration());
        EXPECT_FALSE(n->IsRegisteredNotifications());
        n->RegisterForNotifications();
        n->RegisterForNotifications();
        EXPECT_TRUE(n->IsAskedForRegistration());
        EXPECT_TRUE(loop.FramesUntil([&] { return changes == 2; }));
        // A denial still counts as asked; only the registered state depends on the answer.
        EXPECT_EQ(n->IsRegisteredNotifications(), answer == Engine::Android::StandInSettings::Granted);
        Engine::Android::StandInSettings::ResetForTests();
    }
}

} // namespace
