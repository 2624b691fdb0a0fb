/*
 * Sends Show and Close as calls to the desktop's notification server and turns the server's
 * signals back into LocalNotifications::Tapped and Dismissed. Two maps link the app's ids with the
 * ids the server assigns: Show fills them, and Close or a closing signal clears them. The poll
 * thread and the callers share one bus connection under busMutex_, while mapMutex_ guards the
 * maps. mapMutex_ may be taken with the bus locked but not the other way round, because OnSignal
 * already runs under the bus lock.
 */
#include "platform/Sdk/DesktopNotifications.h"

#include "platform/Core/Debug.h"

#include <chrono>
#include <cstring>

#include <systemd/sd-bus.h>

namespace Engine::Sdk {

namespace {
constexpr uint64_t kCallTimeoutUs = 2'000'000;
constexpr uint64_t kPollTimeoutUs = 20'000;

std::string ErrorText(const sd_bus_error& error, int r) {
    if (error.message) return error.message;
    return std::strerror(-r);
}
} // namespace

// The bus's C callbacks, with access to the instance.
struct DesktopNotificationsSignals {
    static int Invoked(sd_bus_message* m, void* self, sd_bus_error*) {
        uint32_t serverId = 0;
        const char* action = nullptr;
        if (sd_bus_message_read(m, "us", &serverId, &action) < 0) return 0;
        static_cast<DesktopNotifications*>(self)->OnSignal(true, serverId, action ? action : "");
        return 0;
    }
    static int Closed(sd_bus_message* m, void* self, sd_bus_error*) {
        uint32_t serverId = 0, reason = 0;
        if (sd_bus_message_read(m, "uu", &serverId, &reason) < 0) return 0;
        static_cast<DesktopNotifications*>(self)->OnSignal(false, serverId, {});
        return 0;
    }
};

std::shared_ptr<DesktopNotifications> DesktopNotifications::Connect(const Options& options) {
    sd_bus* bus = nullptr;
    const int r = sd_bus_open_user(&bus);
    if (r < 0) {
        Debug::LogWarning(std::string("DesktopNotifications.Connect: no session bus: ") + std::strerror(-r));
        return nullptr;
    }
    return std::shared_ptr<DesktopNotifications>(new DesktopNotifications(bus, options));
}

DesktopNotifications::DesktopNotifications(sd_bus* bus, Options options) : bus_(bus), options_(std::move(options)) {
    // Both matches are set before the poll thread starts, so no lock is needed yet. No slot is
    // asked for, so they last as long as the bus connection.
    sd_bus_match_signal(bus_, nullptr, nullptr, kPath, kService, "ActionInvoked", &DesktopNotificationsSignals::Invoked,
                        this);
    sd_bus_match_signal(bus_, nullptr, nullptr, kPath, kService, "NotificationClosed",
                        &DesktopNotificationsSignals::Closed, this);
    poll_ = std::thread([this] { Poll(); });
}

DesktopNotifications::~DesktopNotifications() {
    stop_ = true;
    // Joined before the bus is released, because the thread uses bus_ and its callbacks use this
    // object; one sd_bus_wait delays the join by at most 20 ms.
    if (poll_.joinable()) poll_.join();
    sd_bus_flush_close_unref(bus_);
}

void DesktopNotifications::Poll() {
    while (!stop_) {
        {
            std::lock_guard lock(busMutex_);
            while (sd_bus_process(bus_, nullptr) > 0) {
            }
            sd_bus_wait(bus_, kPollTimeoutUs);
        }
        // A Show or Close waiting for the bus goes first.
        while (waiters_ > 0 && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::unique_lock<std::mutex> DesktopNotifications::LockBus() {
    // Counted before blocking: std::mutex promises no fairness, so without the count Poll could
    // retake the lock again and again ahead of this caller.
    ++waiters_;
    std::unique_lock lock(busMutex_);
    --waiters_;
    return lock;
}

bool DesktopNotifications::Show(int id, const std::string& title, const std::string& text) {
    auto lock = LockBus();
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    // 0 asks the server for a new notification; the server id of an earlier one with the same app
    // id asks it to replace that one.
    uint32_t replaces = 0;
    {
        std::lock_guard maps(mapMutex_);
        if (auto it = byId_.find(id); it != byId_.end()) replaces = it->second;
    }
    // Each step runs only if those before it succeeded, so r ends up as the first error.
    int r = sd_bus_message_new_method_call(bus_, &call, kService, kPath, kService, "Notify");
    if (r >= 0)
        r = sd_bus_message_append(call, "susss", options_.appName.c_str(), replaces, options_.icon.c_str(),
                                  title.c_str(), text.c_str());
    // The "default" action is a click on the notification itself.
    if (r >= 0) r = sd_bus_message_append(call, "as", 2, "default", "Open");
    if (r >= 0) r = sd_bus_message_append(call, "a{sv}", 1, "desktop-entry", "s", options_.desktopEntry.c_str());
    // -1 leaves the time on screen to the server.
    if (r >= 0) r = sd_bus_message_append(call, "i", int32_t(-1));
    if (r >= 0) r = sd_bus_call(bus_, call, kCallTimeoutUs, &error, &reply);
    uint32_t serverId = 0;
    if (r >= 0) r = sd_bus_message_read(reply, "u", &serverId);
    if (r < 0)
        Debug::LogWarning("DesktopNotifications.Show: " + std::to_string(id) + " not shown: " + ErrorText(error, r));
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    if (r < 0) return false;
    // The bus lock is still held, so the poll thread cannot dispatch a signal about serverId
    // before the maps know it.
    std::lock_guard maps(mapMutex_);
    byId_[id] = serverId;
    byServerId_[serverId] = id;
    return true;
}

void DesktopNotifications::Close(int id) {
    uint32_t serverId = 0;
    {
        std::lock_guard maps(mapMutex_);
        auto it = byId_.find(id);
        if (it == byId_.end()) return;
        serverId = it->second;
        // Removed before the call, so the NotificationClosed signal that follows finds no entry
        // and OnSignal stops there.
        byId_.erase(it);
        byServerId_.erase(serverId);
    }
    auto lock = LockBus();
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int r =
        sd_bus_call_method(bus_, kService, kPath, kService, "CloseNotification", &error, nullptr, "u", serverId);
    if (r < 0) Debug::LogWarning("DesktopNotifications.Close: " + std::to_string(id) + ": " + ErrorText(error, r));
    sd_bus_error_free(&error);
}

// Bus thread, inside sd_bus_process.
void DesktopNotifications::OnSignal(bool invoked, uint32_t serverId, const std::string& action) {
    int id = 0;
    {
        std::lock_guard maps(mapMutex_);
        auto it = byServerId_.find(serverId);
        if (it == byServerId_.end()) return; // another program's notification
        id = it->second;
        if (!invoked) {
            byServerId_.erase(it);
            byId_.erase(id);
        }
    }
    // mapMutex_ is released by now but the bus is still locked. Both calls take the lock of
    // LocalNotifications, which therefore must not hold it while calling Show or Close.
    if (!invoked) LocalNotifications::Dismissed(id);
    else if (action == "default") LocalNotifications::Tapped(id);
}

} // namespace Engine::Sdk
