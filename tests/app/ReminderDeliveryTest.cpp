// `noctilo --deliver-reminders` as the user timer starts it while the app is
// closed: a fresh data folder, no display, and a private session bus with a
// notification server and a stand-in for the user's service manager.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Sdk/LocalNotifications.h"
#include "platform/Sdk/SystemdUserTimer.h"
#include "platform/Time/Clock.h"
#include "tests/catalogs/CatalogTestSupport.h"
#include "tests/platform/EngineTestUtil.h"
#include "tests/platform/Sdk/FakeNotificationServer.h"
#include "tests/platform/Sdk/FakeServiceManager.h"
#include "tests/platform/TempFolder.h"

namespace {

using Engine::Sdk::LocalNotifications;
using TestSupport::FakeNotificationServer;
using TestSupport::FakeServiceManager;
using TestSupport::PrivateSessionBus;

std::string RunDelivery(int& status) {
    return CatalogTestSupport::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY '" NOCTILO_BINARY "' --deliver-reminders",
                                        status);
}

TEST(ReminderDeliveryProcess, ShowsWhatIsDueMarksItDeliveredSetsTheTimerForTheRestAndEndsWithoutAWindow) {
    if (!PrivateSessionBus::Installed()) GTEST_SKIP() << "dbus-daemon is not installed";
    TempFolder home, config;
    ScopedEnv homeEnv("NOCTILO_HOME", home.path());
    ScopedEnv configEnv("XDG_CONFIG_HOME", config.path());
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address.empty()) << "dbus-daemon did not start";
    FakeNotificationServer desktop(bus.address);
    ASSERT_TRUE(desktop.ok);
    FakeServiceManager manager(bus.address, config.path() + "/systemd/user");
    ASSERT_TRUE(manager.ok);

    // What the app left in the schedule when it was closed: one due a little
    // while ago, one in two hours. The child runs on the real clock.
    Engine::Clock::Reset();
    const int64_t now = Engine::Clock::UtcNowMs();
    LocalNotifications::ResetForTests();
    LocalNotifications::SetPermissionStatus(LocalNotifications::PermissionStatus::Allowed);
    LocalNotifications::Channel main;
    main.Id = "app-main_channel";
    LocalNotifications::RegisterChannel(main);
    LocalNotifications::Notification eclipse;
    eclipse.Title = "10:05";
    eclipse.Text = "The total solar eclipse begins";
    eclipse.FireTimeUtcMs = now - 5000;
    ASSERT_TRUE(LocalNotifications::Send(5, eclipse, "app-main_channel"));
    LocalNotifications::Notification later = eclipse;
    later.Title = "12:05";
    later.FireTimeUtcMs = now + 2 * 3'600'000;
    ASSERT_TRUE(LocalNotifications::Send(6, later, "app-main_channel"));
    LocalNotifications::ResetForTests();

    int status = -1;
    std::string out = RunDelivery(status);
    EXPECT_EQ(status, 0) << out;
    auto calls = desktop.Calls();
    ASSERT_EQ(calls.size(), 1u) << out;
    EXPECT_EQ(calls[0].method, "Notify");
    EXPECT_EQ(calls[0].summary, "10:05");
    EXPECT_EQ(calls[0].body, "The total solar eclipse begins") << "on time: no late note";
    EXPECT_EQ(calls[0].appName, "Noctilo");
    EXPECT_NE(out.find("ReminderDelivery.DeliverDue: 1 shown"), std::string::npos) << out;
    // No window: no frames ran and no display was asked for.
    EXPECT_EQ(out.find("Noctilo: ran"), std::string::npos) << out;
    EXPECT_EQ(out.find("WindowHost"), std::string::npos) << out;

    // Marked delivered in the schedule the app reads at its next start.
    EXPECT_EQ(LocalNotifications::PendingIds(), std::vector<int>{6});
    std::vector<std::string> ops;
    std::ifstream record(LocalNotifications::recordPath());
    for (std::string line; std::getline(record, line);) ops.push_back(nlohmann::json::parse(line)["op"]);
    EXPECT_EQ(ops, (std::vector<std::string>{"scheduled", "scheduled", "shown"}));
    // The timer now waits for the one left.
    LocalNotifications::ResetForTests();
    const std::string unit = Engine::Sdk::SystemdUserTimer::DefaultUnitName() + ".timer";
    const auto loaded = manager.Loaded();
    ASSERT_EQ(loaded.count(unit), 1u) << out;
    ASSERT_EQ(loaded.at(unit).size(), 1u);
    const std::time_t laterSeconds = static_cast<std::time_t>((later.FireTimeUtcMs + 999) / 1000);
    char expected[48];
    std::tm tm{};
    gmtime_r(&laterSeconds, &tm);
    std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M:%S UTC", &tm);
    EXPECT_EQ(loaded.at(unit)[0], expected);

    // A second run finds nothing due: shown once.
    out = RunDelivery(status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(desktop.Calls().size(), 1u) << out;
}

TEST(ReminderDeliveryProcess, TheHelpNamesTheOption) {
    int status = -1;
    const std::string out = CatalogTestSupport::RunShell("'" NOCTILO_BINARY "' --help", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("--deliver-reminders"), std::string::npos) << out;
}

} // namespace
