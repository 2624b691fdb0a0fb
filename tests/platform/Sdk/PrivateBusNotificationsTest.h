/*
 * Prepares tests that deliver notifications over a real but private bus. The bus is started when
 * the fixture is constructed, before SetUp, so clients connecting later find its address in the
 * environment. SetUp then resets the static notification state, fixes the clock and allows sending
 * on one channel; TearDown undoes the state and the clock.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../EngineTestUtil.h"
#include "../TempFolder.h"
#include "FakeNotificationServer.h"
#include "platform/Sdk/LocalNotifications.h"
#include "platform/Time/Clock.h"

namespace TestSupport {

// A fresh data folder with notifications allowed on the app's main channel,
// the clock at noon and a private session bus; skipped without dbus-daemon.
class PrivateBusNotificationsTest : public ::testing::Test {
protected:
    static constexpr int64_t kNoon = 1782993600000; // 2026-07-02T12:00:00Z

    void SetUp() override {
        if (!PrivateSessionBus::Installed()) GTEST_SKIP() << "dbus-daemon is not installed";
        // A missing daemon skips the test, but one that is installed and won't start fails it.
        ASSERT_FALSE(bus_.address.empty()) << "dbus-daemon did not start";
        using Engine::Sdk::LocalNotifications;
        LocalNotifications::ResetForTests();
        Engine::Clock::SetUtcNowMs(kNoon);
        // Set directly, so no request has to be answered and no player is needed here.
        LocalNotifications::SetPermissionStatus(LocalNotifications::PermissionStatus::Allowed);
        LocalNotifications::Channel main;
        main.Id = "app-main_channel";
        LocalNotifications::RegisterChannel(main);
    }
    void TearDown() override {
        Engine::Sdk::LocalNotifications::ResetForTests();
        Engine::Clock::Reset();
    }
    // "Reminder <id>", "Soon".
    static void Send(int id, int64_t utcMs, std::string intent = "{}") {
        Engine::Sdk::LocalNotifications::Notification n;
        n.Title = "Reminder " + std::to_string(id);
        n.Text = "Soon";
        n.FireTimeUtcMs = utcMs;
        n.IntentData = std::move(intent);
        ASSERT_TRUE(Engine::Sdk::LocalNotifications::Send(id, n, "app-main_channel"));
    }

    TempFolder home_;
    // Takes its value from home_, so it must stay declared after it.
    ScopedEnv env_{"NOCTILO_HOME", home_.path()};
    PrivateSessionBus bus_;
};

} // namespace TestSupport
