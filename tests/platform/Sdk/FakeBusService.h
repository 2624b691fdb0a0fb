#pragma once
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include <systemd/sd-bus.h>

namespace TestSupport {

// A service on a private bus, written with sd-bus as the clients are: Serve
// connects, answers one object's calls through a handler, takes the
// well-known name and processes the bus on a thread of its own. A derived
// service calls StopServing first in its destructor, so no call reaches a
// half-destroyed object.
class FakeBusService {
public:
    FakeBusService(const FakeBusService&) = delete;
    FakeBusService& operator=(const FakeBusService&) = delete;

    bool ok = false;

protected:
    FakeBusService() = default;
    ~FakeBusService() {
        StopServing();
        sd_bus_flush_close_unref(bus_);
    }

    void Serve(const std::string& address, const char* name, const char* path, sd_bus_message_handler_t handler,
               void* userdata) {
        if (sd_bus_new(&bus_) < 0) return;
        sd_bus_set_address(bus_, address.c_str());
        sd_bus_set_bus_client(bus_, 1);
        if (sd_bus_start(bus_) < 0) return;
        sd_bus_add_object(bus_, nullptr, path, handler, userdata);
        ok = sd_bus_request_name(bus_, name, 0) >= 0;
        thread_ = std::thread([this] {
            while (!stop_) {
                {
                    std::lock_guard lock(mutex_);
                    while (sd_bus_process(bus_, nullptr) > 0) {
                    }
                    sd_bus_wait(bus_, 10'000);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1)); // lets the test's thread in
            }
        });
    }
    void StopServing() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

    sd_bus* bus_ = nullptr;
    std::mutex mutex_; // the bus, for calls from the test's thread

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace TestSupport
