#pragma once
#include <functional>
#include <memory>

#include "platform/Time/Delay.h"

namespace Engine {

// A one-shot or repeating timer on the player's real clock (see Delay): its
// ticks run on the main thread in the frame's completion step, a repeating
// one at whole intervals from its start, without drift. Owned by one
// object; stopping or destroying it drops the pending tick. Main thread.
class Timer {
public:
    Timer() = default;
    ~Timer() { Stop(); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Replaces any running schedule.
    void Start(double intervalSeconds, std::function<void()> tick, bool repeat = false);
    void Stop();
    bool IsRunning() const { return state_ && state_->running; }

private:
    struct State {
        bool running = false;
        bool repeat = false;
        double interval = 0.0;
        double due = 0.0; // real seconds since start
        Delay::Id pending = 0;
        std::function<void()> tick;
    };
    static void Schedule(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
};

} // namespace Engine
