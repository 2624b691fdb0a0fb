#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "common/Utils/Dispatcher.h"
#include "common/Utils/Singleton.h"
#include "platform/Host/Player.h"

namespace TestSupport {

// A headless frame loop with the Dispatcher created as at start-up; one
// Frame() is one frame of the player. Leaves the Dispatcher and every
// singleton (none made, none marked as quit) as a fresh process has them.
class MainLoop {
public:
    MainLoop() : player_(std::make_unique<Engine::HeadlessPlayer>()) {
        Morvane::Dispatcher::ResetForTests();
        dispatcher_ = Morvane::Dispatcher::Instance();
    }
    ~MainLoop() {
        player_.reset();
        Morvane::Dispatcher::ResetForTests();
        Morvane::ResetAllSingletonsForTests();
    }
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    void Frame(double dt = 1.0 / 60.0) { player_->Step(dt); }
    Morvane::Dispatcher* dispatcher() const { return dispatcher_; }
    Engine::HeadlessPlayer& player() { return *player_; }
    // Ends the player, destroying every object as at application end.
    void Shutdown() { player_.reset(); }

    // Runs frames until the condition holds; false after a generous time, so
    // that a broken queue fails the test instead of hanging it.
    bool FramesUntil(const std::function<bool()>& condition) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    std::unique_ptr<Engine::HeadlessPlayer> player_;
    Morvane::Dispatcher* dispatcher_ = nullptr;
};

} // namespace TestSupport
