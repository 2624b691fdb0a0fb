// The user timer that wakes the closed app, against a private session bus with
// a stand-in for the user's service manager and unit files in a fresh
// XDG_CONFIG_HOME: the real user's services are never touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

#include "FakeServiceManager.h"
#include "PrivateBusNotificationsTest.h"
#include "platform/Sdk/LocalNotifications.h"
#include "platform/Sdk/SystemdUserTimer.h"
#include "platform/Time/Clock.h"

using namespace Engine;
using Engine::Sdk::LocalNotifications;
using Engine::Sdk::SystemdUserTimer;
using TestSupport::FakeServiceManager;

namespace {

// Instants here are in milliseconds, the unit Clock::SetUtcNowMs takes, so kNoon + 2 * kMinute is
// 12:02:00.
constexpr int64_t kMinute = 60'000;

// Gives an empty string when the file can't be opened, so a unit file that was not written fails
// the find checks below instead of throwing.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// config_ is declared before configEnv_ because the variable takes its value from the folder's
// path. Members are destroyed in reverse, so the variable is restored before the folder goes.
class SystemdUserTimerTest : public TestSupport::PrivateBusNotificationsTest {
protected:
    // Only builds the path and creates nothing, which lets the last test check that the folder was
    // not made.
    std::string UnitFolder() const { return config_.path() + "/systemd/user"; }

    TempFolder config_;
    ScopedEnv configEnv_{"XDG_CONFIG_HOME", config_.path()};
};

TEST_F(SystemdUserTimerTest, SchedulingInstallsTheTimerAndChangesAndCancelsFollowIt) {
    // The manager must be on the bus before Connect, which gives no timer without one. It reads
    // units from the same folder the timer writes to.
    FakeServiceManager manager(bus_.address, UnitFolder());
    ASSERT_TRUE(manager.ok);
    auto timer = SystemdUserTimer::Connect({"/opt/noctilo 2/noctilo", "", ""});
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->unitName(), SystemdUserTimer::DefaultUnitName());
    EXPECT_EQ(timer->timerPath(), UnitFolder() + "/" + timer->unitName() + ".timer");
    // From here Send and Cancel reach the manager through this timer.
    LocalNotifications::SetTimer(timer);
    const std::string unit = timer->unitName() + ".timer";

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> instants; // as the manager loaded them; empty: no timer
    };
    // The steps run in order on one timer, so each expected list depends on the ones before it.
    // Sending id 1 again moves its instant from 12:02 to 12:45 rather than adding a third, and the
    // lists are in time order, not in order of sending.
    const std::vector<Step> steps = {
        {"scheduled two minutes ahead", [] { Send(1, kNoon + 2 * kMinute); }, {"2026-07-02 12:02:00 UTC"}},
        // A part second rounds up: the run never comes before the instant.
        {"a second one",
         [] { Send(2, kNoon + 30 * kMinute + 500); },
         {"2026-07-02 12:02:00 UTC", "2026-07-02 12:30:01 UTC"}},
        {"the first one moved",
         [] { Send(1, kNoon + 45 * kMinute); },
         {"2026-07-02 12:30:01 UTC", "2026-07-02 12:45:00 UTC"}},
        {"the second one cancelled", [] { LocalNotifications::Cancel(2); }, {"2026-07-02 12:45:00 UTC"}},
        {"the last one cancelled", [] { LocalNotifications::Cancel(1); }, {}},
    };
    // Number of manager calls already looked at; the slice after it holds just what the current
    // step caused.
    std::size_t calls = 0;
    for (const auto& step : steps) {
        step.change();
        const auto made = manager.Calls();
        // Stops the test when a change did not reach the manager at all, before the new calls are
        // compared.
        ASSERT_GT(made.size(), calls) << step.what;
        const std::vector<std::string> added(made.begin() + static_cast<std::ptrdiff_t>(calls), made.end());
        calls = made.size();
        if (step.instants.empty()) {
            // With no instant left the timer is stopped first and the reload comes after, when the
            // manager has no unit loaded.
            EXPECT_EQ(added, (std::vector<std::string>{"StopUnit " + unit, "Reload"})) << step.what;
            EXPECT_TRUE(manager.Loaded().empty()) << step.what;
            EXPECT_FALSE(std::filesystem::exists(timer->timerPath()));
            EXPECT_FALSE(std::filesystem::exists(timer->servicePath()));
            // is_symlink looks at the link itself; exists would follow it and report a dangling
            // link as gone.
            EXPECT_FALSE(std::filesystem::is_symlink(timer->wantsPath()));
            continue;
        }
        // The reload has to come first: systemd restarts a unit from the definition it has loaded,
        // so the other order would arm the old instants.
        EXPECT_EQ(added, (std::vector<std::string>{"Reload", "RestartUnit " + unit})) << step.what;
        EXPECT_EQ(manager.Loaded(), (std::map<std::string, std::vector<std::string>>{{unit, step.instants}}))
            << step.what;
        EXPECT_EQ(std::filesystem::read_symlink(timer->wantsPath()), timer->timerPath());
    }
    // Nothing left to change: the manager hears nothing more.
    LocalNotifications::Cancel(1);
    // Id 1 is already cancelled, so the call count stays where the last step left it.
    EXPECT_EQ(manager.Calls().size(), calls);
}

TEST_F(SystemdUserTimerTest, TheServiceRunsThisDataFoldersDeliveryAndTheTimerCatchesUp) {
    FakeServiceManager manager(bus_.address, UnitFolder());
    auto timer = SystemdUserTimer::Connect({"/opt/50% off/$HOME/noctilo", "", ""});
    ASSERT_TRUE(timer);
    // Arms the timer directly, without a notification, since just the text of the unit files
    // matters here.
    ASSERT_TRUE(timer->Arm({kNoon}));
    const std::string service = Read(timer->servicePath());
    // The line breaks at both ends make find match a whole line rather than part of a longer one.
    EXPECT_NE(service.find("\nType=oneshot\n"), std::string::npos) << service;
    // systemd expands % specifiers and $ variables in ExecStart, so both are doubled to stay
    // literal, and the quotes keep the space in the path from splitting it into two arguments.
    EXPECT_NE(service.find("\nExecStart=\"/opt/50%% off/$$HOME/noctilo\" --deliver-reminders\n"), std::string::npos)
        << service;
    // The manager starts the service with its own environment, so the unit itself must name the
    // data folder.
    EXPECT_NE(service.find("\nEnvironment=\"NOCTILO_HOME=" + home_.path() + "\"\n"), std::string::npos) << service;
    const std::string text = Read(timer->timerPath());
    // Persistent makes systemd run a start missed while the timer was inactive, and AccuracySec
    // narrows its default window of one minute.
    for (const char* line : {"\nPersistent=true\n", "\nAccuracySec=1s\n", "\nWantedBy=timers.target\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    EXPECT_NE(text.find("\nUnit=" + timer->unitName() + ".service\n"), std::string::npos) << text;
    // Another data folder has a timer of its own.
    const std::string here = SystemdUserTimer::DefaultUnitName();
    TempFolder other;
    // The name held in here was taken before this override, so the two names come from different
    // data folders.
    ScopedEnv elsewhere("NOCTILO_HOME", other.path());
    EXPECT_NE(SystemdUserTimer::DefaultUnitName(), here);
    EXPECT_EQ(SystemdUserTimer::DefaultUnitName().rfind("noctilo-reminders-", 0), 0u);
}

TEST_F(SystemdUserTimerTest, WithoutAUserServiceManagerRemindersStayInTheAppWithOneLogLine) {
    // Two ways to be without a manager: a bus on which none answers, then an address with no bus
    // behind it.
    for (bool busThere : {true, false}) {
        // Filled in the second round only; the optional ends with the round, so the real address
        // of the private bus comes back.
        std::optional<ScopedEnv> noBus;
        if (!busThere) noBus.emplace("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home_.path() + "/no-bus");
        LogCapture log;
        auto timer = SystemdUserTimer::Connect();
        EXPECT_FALSE(timer) << busThere;
        ASSERT_EQ(log.warnings.size(), 1u) << busThere;
        EXPECT_NE(log.warnings[0].find("reminders come only while the app is open"), std::string::npos)
            << log.warnings[0];
        // The timer is null here, and sending a notification must still work and write no unit
        // files.
        LocalNotifications::SetTimer(timer);
        Send(3, kNoon + kMinute);
        EXPECT_FALSE(std::filesystem::exists(UnitFolder())) << busThere;
        Clock::SetUtcNowMs(kNoon + kMinute);
        EXPECT_EQ(LocalNotifications::CheckDue(), 1) << "shown in the app: " << busThere;
        // Back to noon, so that the next round's reminder lies a minute ahead again.
        Clock::SetUtcNowMs(kNoon);
    }
}

} // namespace
