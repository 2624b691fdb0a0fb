#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Sdk/LocalNotifications.h"

struct sd_bus;

namespace Engine::Sdk {

// Shows local notifications through the desktop's notification server
// (org.freedesktop.Notifications on the session bus) over sd-bus, which needs
// no GLib main loop: a thread of its own polls the bus and hands a click on a
// notification ("default" action) and its closing to LocalNotifications. Any
// thread; the bus connection is used under one lock.
class DesktopNotifications : public NotificationDelivery {
public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";

    struct Options {
        std::string appName = "Noctilo";
        std::string icon = "noctilo";
        std::string desktopEntry = "noctilo"; // the desktop file's name without ".desktop"
    };

    // None, with a log line, when there is no session bus.
    static std::shared_ptr<DesktopNotifications> Connect(const Options& options);
    ~DesktopNotifications() override;

    // Notify; false when no server answers.
    bool Show(int id, const std::string& title, const std::string& text) override;
    // CloseNotification of what Show put up.
    void Close(int id) override;

private:
    DesktopNotifications(sd_bus* bus, Options options);
    void Poll();
    std::unique_lock<std::mutex> LockBus();
    void OnSignal(bool invoked, uint32_t serverId, const std::string& action);

    sd_bus* bus_;
    Options options_;
    std::mutex busMutex_; // sd-bus objects belong to one thread at a time
    std::mutex mapMutex_;
    std::map<uint32_t, int> byServerId_;
    std::map<int, uint32_t> byId_;
    std::atomic<bool> stop_{false};
    std::atomic<int> waiters_{0};
    std::thread poll_;
    friend struct DesktopNotificationsSignals;
};

} // namespace Engine::Sdk
