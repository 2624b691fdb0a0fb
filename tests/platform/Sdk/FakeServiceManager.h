#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <systemd/sd-bus.h>

#include "tests/platform/Sdk/FakeBusService.h"

namespace TestSupport {

// The user's service manager as a timer's owner sees it, on a private bus:
// records Reload, RestartUnit and StopUnit; on Reload it reads the OnCalendar
// lines of every timer in the unit folder, as the real manager loads them; a
// StopUnit of a timer it never started answers NoSuchUnit, as systemd does.
class FakeServiceManager : public FakeBusService {
public:
    explicit FakeServiceManager(const std::string& address, std::string unitFolder = {})
        : unitFolder_(std::move(unitFolder)) {
        Serve(address, "org.freedesktop.systemd1", "/org/freedesktop/systemd1", &FakeServiceManager::Handle, this);
    }
    ~FakeServiceManager() { StopServing(); }

    // "Reload", "RestartUnit noctilo-reminders.timer", ...
    std::vector<std::string> Calls() {
        std::lock_guard lock(stateMutex_);
        return calls_;
    }
    // The instants of each timer as the last Reload found them.
    std::map<std::string, std::vector<std::string>> Loaded() {
        std::lock_guard lock(stateMutex_);
        return loaded_;
    }

private:
    static int Handle(sd_bus_message* m, void* userdata, sd_bus_error*) {
        auto* self = static_cast<FakeServiceManager*>(userdata);
        const char* iface = "org.freedesktop.systemd1.Manager";
        std::lock_guard lock(self->stateMutex_);
        if (sd_bus_message_is_method_call(m, iface, "Reload")) {
            self->calls_.push_back("Reload");
            self->loaded_ = self->ReadTimers();
            return sd_bus_reply_method_return(m, "");
        }
        for (const char* method : {"RestartUnit", "StopUnit"}) {
            if (!sd_bus_message_is_method_call(m, iface, method)) continue;
            const char *unit = nullptr, *mode = nullptr;
            sd_bus_message_read(m, "ss", &unit, &mode);
            self->calls_.push_back(std::string(method) + " " + unit);
            const bool started = self->started_.count(unit) > 0;
            if (std::string(method) == "RestartUnit") self->started_.insert(unit);
            else self->started_.erase(unit);
            if (std::string(method) == "StopUnit" && !started)
                return sd_bus_reply_method_errorf(m, "org.freedesktop.systemd1.NoSuchUnit", "Unit %s not loaded.",
                                                  unit);
            return sd_bus_reply_method_return(m, "o", "/org/freedesktop/systemd1/job/1");
        }
        return 0;
    }
    std::map<std::string, std::vector<std::string>> ReadTimers() const {
        std::map<std::string, std::vector<std::string>> timers;
        std::error_code ec;
        if (unitFolder_.empty()) return timers;
        for (const auto& entry : std::filesystem::directory_iterator(unitFolder_, ec)) {
            if (entry.path().extension() != ".timer") continue;
            auto& instants = timers[entry.path().filename().string()];
            std::ifstream in(entry.path());
            const std::string key = "OnCalendar=";
            for (std::string line; std::getline(in, line);)
                if (line.rfind(key, 0) == 0) instants.push_back(line.substr(key.size()));
        }
        return timers;
    }

    std::string unitFolder_;
    std::mutex stateMutex_;
    std::vector<std::string> calls_;
    std::set<std::string> started_;
    std::map<std::string, std::vector<std::string>> loaded_;
};

} // namespace TestSupport
