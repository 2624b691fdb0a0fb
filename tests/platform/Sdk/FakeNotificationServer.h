/*
 * Gives tests a real D-Bus daemon of their own and a notification server on it that records what
 * clients ask for. PrivateSessionBus must exist first: it starts the daemon and yields the address
 * that FakeNotificationServer connects to. Calls then arrive in Handle on the serving thread,
 * which stores them for the test's thread to copy out, while Click sends a signal the other way.
 * The bus connection and the recorded calls have separate mutexes.
 */
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <systemd/sd-bus.h>

#include "tests/platform/Sdk/FakeBusService.h"

namespace TestSupport {

// A private session bus: dbus-daemon on a socket in a fresh folder, named in
// DBUS_SESSION_BUS_ADDRESS while the object lives. `address` is empty when
// dbus-daemon is not installed or did not start.
class PrivateSessionBus {
public:
    static bool Installed() { return std::filesystem::exists("/usr/bin/dbus-daemon"); }

    PrivateSessionBus() {
        if (!Installed()) return;
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/noctilo-bus-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder_ = pattern;
        int out[2];
        if (pipe(out) != 0) return;
        const std::string listen = "--address=unix:path=" + folder_ + "/bus";
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            // The daemon prints its address to descriptor 1, which is now the pipe. With --nofork
            // it stays the direct child, so pid_ is the process to stop.
            execl("/usr/bin/dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
                  listen.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl failed. _exit ends the child without running the test
            // program's exit handlers or flushing its copied buffers.
            _exit(127);
        }
        // The parent's write end must be closed before reading; otherwise a child that dies
        // without printing would never cause end of file, and the loop below would hang. With it
        // closed, such a failure leaves the address empty.
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        address = line;
        const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        hadOld_ = old != nullptr;
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (old) old_ = old;
        if (!address.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }
    ~PrivateSessionBus() {
        // The guard matters: after a failed fork pid_ is -1, and kill with -1 signals every
        // process the user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Reaps the child and waits until it is gone before its folder is removed.
            waitpid(pid_, nullptr, 0);
        }
        if (hadOld_) setenv("DBUS_SESSION_BUS_ADDRESS", old_.c_str(), 1);
        else unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // With an error code remove_all reports failure without throwing out of the destructor.
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    std::string address;

private:
    pid_t pid_ = -1;
    std::string folder_, old_;
    bool hadOld_ = false;
};

// A notification server on the bus: it records Notify and CloseNotification,
// answers Notify with ids from 100 on, and sends ActionInvoked when a test clicks.
class FakeNotificationServer : public FakeBusService {
public:
    struct Call {
        std::string method;
        uint32_t id = 0;
        std::string appName, summary, body, desktopEntry;
        std::vector<std::string> actions;
    };

    // The fields are already initialised when Serve starts the thread that uses them through
    // userdata.
    explicit FakeNotificationServer(const std::string& address) {
        Serve(address, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
              &FakeNotificationServer::Handle, this);
    }
    ~FakeNotificationServer() { StopServing(); }

    // Returns a copy, so the test can inspect it while further calls arrive.
    std::vector<Call> Calls() {
        std::lock_guard lock(callsMutex_);
        return calls_;
    }
    // A click on the notification the server numbered so.
    void Click(uint32_t id, const char* action = "default") {
        // The serving thread holds this mutex while it processes and waits, up to 10 ms at a time,
        // so a click may be delayed briefly.
        std::lock_guard lock(mutex_);
        sd_bus_emit_signal(bus_, "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked",
                           "us", id, action);
        sd_bus_flush(bus_);
    }

private:
    // Runs inside sd_bus_process with mutex_ already held, so it uses bus_ directly; locking
    // mutex_ here would deadlock.
    static int Handle(sd_bus_message* m, void* userdata, sd_bus_error*) {
        auto* self = static_cast<FakeNotificationServer*>(userdata);
        const char* iface = "org.freedesktop.Notifications";
        Call call;
        if (sd_bus_message_is_method_call(m, iface, "Notify")) {
            const char *app, *icon, *summary, *body;
            uint32_t replaces;
            sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body);
            // The pointers read above belong to the message; the strings of Call keep copies.
            call = {"Notify", 0, app, summary, body, "", {}};
            sd_bus_message_enter_container(m, 'a', "s");
            const char* action;
            while (sd_bus_message_read(m, "s", &action) > 0) call.actions.push_back(action);
            sd_bus_message_exit_container(m);
            sd_bus_message_enter_container(m, 'a', "{sv}");
            while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
                const char* key;
                sd_bus_message_read(m, "s", &key);
                const char* value = nullptr;
                // A hint that isn't a string desktop-entry is skipped whole, since an entry must
                // be consumed before its container can be left.
                if (std::string(key) == "desktop-entry" && sd_bus_message_read(m, "v", "s", &value) > 0)
                    call.desktopEntry = value;
                else sd_bus_message_skip(m, "v");
                sd_bus_message_exit_container(m);
            }
            sd_bus_message_exit_container(m);
            // A replacement keeps its id and uses up no new one: two new notifications get 100 and
            // 101, replacing 100 answers 100, and the next new one gets 102.
            call.id = replaces ? replaces : self->nextId_++;
            self->Add(call);
            return sd_bus_reply_method_return(m, "u", call.id);
        }
        if (sd_bus_message_is_method_call(m, iface, "CloseNotification")) {
            uint32_t id = 0;
            sd_bus_message_read(m, "u", &id);
            self->Add({"CloseNotification", id, "", "", "", "", {}});
            // Sent before the reply, so the client receives NotificationClosed ahead of the
            // method's return.
            sd_bus_emit_signal(self->bus_, "/org/freedesktop/Notifications", iface, "NotificationClosed", "uu", id,
                               uint32_t(3));
            return sd_bus_reply_method_return(m, "");
        }
        // Zero tells sd-bus that the message was not handled here.
        return 0;
    }
    void Add(Call call) {
        std::lock_guard lock(callsMutex_);
        calls_.push_back(std::move(call));
    }

    std::mutex callsMutex_;
    std::vector<Call> calls_;
    // Touched only by Handle on the serving thread, so it needs no lock.
    uint32_t nextId_ = 100;
};

} // namespace TestSupport
