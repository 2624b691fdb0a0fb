/*
 * Checks that reminders falling due in LocalNotifications reach a desktop notification server over
 * D-Bus, and that cancels and clicks find their way between the two. A test moves the fake clock,
 * and CheckDue, or the thread that Start runs, hands due reminders to the connected delivery; the
 * fake server records the calls for comparison. Tests that expect calls start the server before
 * they connect. What crosses the bus in the background is awaited with WaitFor.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "FakeNotificationServer.h"
#include "PrivateBusNotificationsTest.h"
#include "platform/Host/Player.h"
#include "platform/Sdk/DesktopNotifications.h"
#include "platform/Sdk/LocalNotifications.h"
#include "platform/Time/Clock.h"

using namespace Engine;
using Engine::Sdk::DesktopNotifications;
using Engine::Sdk::LocalNotifications;
using TestSupport::FakeNotificationServer;

namespace {

// Polls about every 2 ms of real time for up to 10 s, whatever the fake clock says, and returns
// false on giving up. The condition is tested before the time, so one that already holds succeeds
// at once.
bool WaitFor(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class DesktopNotificationsTest : public TestSupport::PrivateBusNotificationsTest {
protected:
    // Returns void because gtest's ASSERT macros leave the function they stand in with a plain
    // return.
    void Connect() {
        delivery_ = DesktopNotifications::Connect({});
        ASSERT_TRUE(delivery_);
        LocalNotifications::SetDelivery(delivery_);
    }
    // Reduces each call to "method id", such as "Notify 100", so one comparison covers names, ids
    // and order.
    std::vector<std::string> Methods() {
        std::vector<std::string> out;
        for (auto& c : server_->Calls()) out.push_back(c.method + " " + std::to_string(c.id));
        return out;
    }

    // Members are destroyed in reverse order and before the base's bus_: first the player, then
    // this reference to the delivery, then the server. The bus daemon is thus still running when
    // the server disconnects.
    std::unique_ptr<FakeNotificationServer> server_;
    std::shared_ptr<DesktopNotifications> delivery_;
    HeadlessPlayer player_;

    void StartServer() {
        server_ = std::make_unique<FakeNotificationServer>(bus_.address);
        ASSERT_TRUE(server_->ok);
    }
};

TEST_F(DesktopNotificationsTest, ADueReminderReachesNotifyOnceWithTheAppsNameActionAndEntry) {
    StartServer();
    Connect();
    Send(1, kNoon + 5000);
    Send(2, kNoon + 5000);
    LocalNotifications::Cancel(2); // cancelled before: never shown
    Clock::SetUtcNowMs(kNoon + 4999);
    EXPECT_EQ(LocalNotifications::CheckDue(), 0);
    // One millisecond earlier gave 0, so a reminder is due from its exact instant on; the second
    // check here gives 0 because it has already been shown.
    Clock::SetUtcNowMs(kNoon + 5000);
    EXPECT_EQ(LocalNotifications::CheckDue(), 1);
    EXPECT_EQ(LocalNotifications::CheckDue(), 0);
    auto calls = server_->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "Notify");
    EXPECT_EQ(calls[0].appName, "Noctilo");
    EXPECT_EQ(calls[0].summary, "Reminder 1");
    EXPECT_EQ(calls[0].body, "Soon");
    EXPECT_EQ(calls[0].desktopEntry, "noctilo");
    EXPECT_EQ(calls[0].actions, (std::vector<std::string>{"default", "Open"}));
    // Cancelled once shown: taken down, and the server's closing is understood.
    LocalNotifications::Cancel(1);
    // The close is handled on the server's thread, so it is waited for. Cancelling 2 while it was
    // still pending sent nothing, which is why only two calls are expected.
    EXPECT_TRUE(WaitFor([&] { return server_->Calls().size() == 2; }));
    EXPECT_EQ(Methods(), (std::vector<std::string>{"Notify 100", "CloseNotification 100"}));
    EXPECT_TRUE(LocalNotifications::ShownIds().empty());
}

TEST_F(DesktopNotificationsTest, AClickRecordsTheIntentAndBringsTheAppForward) {
    StartServer();
    Connect();
    Send(7, kNoon, R"({"CalendarEvent_v2":"{}"})");
    ASSERT_EQ(LocalNotifications::CheckDue(), 1);
    SceneObject::Create("R")->AddComponent<Recorder>();
    player_.Step();
    // Drains what the new object's first step logged, so a Pause(false) found later comes from the
    // click.
    TakeLog();
    server_->Click(100, "other"); // not the notification itself
    server_->Click(100);
    ASSERT_TRUE(WaitFor([] { return LocalNotifications::GetLastIntent().has_value(); }));
    EXPECT_EQ(LocalNotifications::GetLastIntent()->Id, 7);
    EXPECT_EQ(LocalNotifications::GetLastIntent()->IntentData, R"({"CalendarEvent_v2":"{}"})");
    // The hook is looked for only after a step of the player, while the intent is already there
    // before it.
    player_.Step();
    const auto hooks = TakeLog();
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "R.Pause(false)"), hooks.end());
}

TEST_F(DesktopNotificationsTest, TheInstantHoldsAcrossBerlinsChangesAndAZoneChange) {
    StartServer();
    Connect();
    // 03:30 CEST just after the spring change; 02:30 CEST and 02:30 CET in the autumn fold.
    const std::vector<int64_t> instants = {1774747800000, 1792888200000, 1792891800000};
    for (const char* zone : {"Europe/Berlin", "America/Sao_Paulo"}) {
        LocalNotifications::ResetForTests();
        LocalNotifications::SetDelivery(delivery_);
        Clock::SetLocalZoneId("Europe/Berlin");
        int id = 10;
        // Ids are 11, 12 and 13 in both passes. They are scheduled under Berlin time and read back
        // under the pass's zone, so a stored local time would shift in the second pass.
        for (auto t : instants) Send(++id, t);
        Clock::SetLocalZoneId(zone);
        LocalNotifications::ResetForTests(); // read back from the file after a restart
        LocalNotifications::SetDelivery(delivery_);
        for (auto t : instants) {
            // The first pass moves the clock back from July to March; only the stored instant and
            // the current clock decide what is due.
            Clock::SetUtcNowMs(t - 1);
            EXPECT_EQ(LocalNotifications::CheckDue(), 0) << zone << " " << t;
            Clock::SetUtcNowMs(t);
            EXPECT_EQ(LocalNotifications::CheckDue(), 1) << zone << " " << t;
        }
    }
    // Two zones times three instants.
    EXPECT_EQ(server_->Calls().size(), 6u);
}

// The firing thread waits through a sleep of three hours; on wake the clock has
// jumped past the reminder's instant.
TEST_F(DesktopNotificationsTest, AReminderDueDuringASleepIsShownOnWakeWithItsOriginalTime) {
    StartServer();
    Connect();
    Clock::SetLocalZoneId("Europe/Berlin");
    // 12:10 UTC is 14:10 in Berlin in July. The clock later jumps to 15:00 UTC, 2 h 50 min late,
    // so the body gains a line with the original local time.
    Send(3, kNoon + 10 * 60'000);
    LocalNotifications::Start();
    Clock::SetUtcNowMs(kNoon + 3 * 3'600'000);
    ASSERT_TRUE(WaitFor([&] { return !server_->Calls().empty(); }));
    LocalNotifications::Stop();
    const auto calls = server_->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].summary, "Reminder 3");
    EXPECT_EQ(calls[0].body, "Soon\nDue 2026-07-02 14:10");
    EXPECT_TRUE(LocalNotifications::PendingIds().empty());
}

TEST_F(DesktopNotificationsTest, WithoutAServerOrABusDueOnesAreLogLinesOnly) {
    for (bool busThere : {true, false}) {
        std::optional<ScopedEnv> noBus;
        // The optional limits the override to this pass; the first pass keeps the fixture's
        // private bus, on which no server was started.
        if (!busThere) noBus.emplace("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home_.path() + "/no-bus");
        LocalNotifications::ResetForTests();
        delivery_ = DesktopNotifications::Connect({});
        // Connect needs a bus but no server on it: it gives a delivery in the first pass and null
        // in the second.
        EXPECT_EQ(delivery_ != nullptr, busThere);
        LocalNotifications::SetDelivery(delivery_);
        Clock::SetUtcNowMs(kNoon);
        Send(4, kNoon);
        Send(5, kNoon);
        struct Lines {
            int shown = 0;
            int id;
        } lines;
        lines.id = Debug::AddListener([&](const std::string& m, const std::string&, LogType) {
            lines.shown += m.rfind("LocalNotifications.Show: ", 0) == 0;
        });
        // Both count as shown although nothing could display them.
        EXPECT_EQ(LocalNotifications::CheckDue(), 2);
        Debug::RemoveListener(lines.id);
        EXPECT_EQ(lines.shown, 2) << busThere;
    }
}

} // namespace
