#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Sdk/LocalNotifications.h"

struct sd_bus;

namespace Engine::Sdk {

// Wakes the closed app for its notifications through the user's service
// manager: a timer with one OnCalendar instant per pending notification and
// the service it starts, `<program> --deliver-reminders`, as unit files in
// $XDG_CONFIG_HOME/systemd/user, which the manager (org.freedesktop.systemd1
// on the session bus, over sd-bus) reloads and restarts. The timer is
// persistent and wanted by timers.target, so an instant passed while the
// machine was off runs at the next login, and one passed while it slept runs
// on wake. Nothing pending: the timer is stopped and its files removed. Any
// thread; the bus is used under one lock.
class SystemdUserTimer : public NotificationTimer {
public:
    static constexpr const char* kService = "org.freedesktop.systemd1";
    static constexpr const char* kPath = "/org/freedesktop/systemd1";
    static constexpr const char* kManager = "org.freedesktop.systemd1.Manager";
    // The earliest ones; each run sets the timer again for what is left.
    static constexpr std::size_t kMaxInstants = 64;

    struct Options {
        std::string program;    // empty: this program
        std::string unitFolder; // empty: $XDG_CONFIG_HOME/systemd/user
        std::string unitName;   // empty: DefaultUnitName()
    };

    // None, with one log line, when no user service manager is on the session bus.
    static std::shared_ptr<SystemdUserTimer> Connect(const Options& options = {});
    ~SystemdUserTimer() override;
    SystemdUserTimer(const SystemdUserTimer&) = delete;
    SystemdUserTimer& operator=(const SystemdUserTimer&) = delete;

    bool Arm(const std::vector<int64_t>& fireUtcMs) override;

    // "noctilo-reminders"; under $NOCTILO_HOME with the data folder's hash, so
    // each data folder has a timer of its own.
    static std::string DefaultUnitName();
    const std::string& unitName() const { return options_.unitName; }
    std::string timerPath() const;
    std::string servicePath() const;
    // Where timers.target.wants links the timer.
    std::string wantsPath() const;

private:
    SystemdUserTimer(sd_bus* bus, Options options);
    bool Call(const char* method, const std::string& unit);
    bool WriteUnits(const std::vector<int64_t>& fireUtcMs);
    bool RemoveUnits();

    sd_bus* bus_;
    Options options_;
    std::mutex busMutex_;
};

} // namespace Engine::Sdk
