#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "common/Utils/Dispatcher.h"

namespace TestSupport {

// Stands in for the frame loop: one call is one per-frame run of the Dispatcher.
class MainLoop {
public:
    static void Frame() { Morvane::Dispatcher::RunActions(); }

    // Runs frames until the condition holds; false after a generous time, so
    // that a broken queue fails the test instead of hanging it.
    static bool FramesUntil(const std::function<bool()>& condition) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

} // namespace TestSupport
