/*
 * Builds a one-shot or repeating timer out of Delay waits, one at a time. Start replaces an
 * earlier run with fresh state, and Stop marks the state as not running and cancels its wait.
 */
#include "platform/Time/Timer.h"

#include "platform/Time/Time.h"

namespace Engine {

void Timer::Start(double intervalSeconds, std::function<void()> tick, bool repeat) {
    Stop();
    state_ = std::make_shared<State>();
    state_->running = true;
    state_->repeat = repeat;
    state_->interval = intervalSeconds;
    state_->tick = std::move(tick);
    state_->due = Time::realtimeSinceStartupAsDouble() + (intervalSeconds > 0.0 ? intervalSeconds : 0.0);
    Schedule(state_);
}

void Timer::Schedule(const std::shared_ptr<State>& state) {
    // The wait does not own the state, so it does nothing once the state is gone.
    std::weak_ptr<State> weak = state;
    state->pending = Delay::At(state->due, [weak] {
        auto s = weak.lock();
        if (!s || !s->running) return;
        s->pending = 0;
        if (s->repeat) {
            // Counted from the last deadline, not from now, so lateness does not add up: due at 10
            // with interval 1 and run at 10.3, the next is due at 11.
            s->due += s->interval > 0.0 ? s->interval : 0.0;
            // Scheduled before the tick runs, so that the tick can stop it.
            Schedule(s);
        } else {
            s->running = false;
        }
        // A copy, so a tick that restarts or stops its timer keeps running safely.
        auto tick = s->tick;
        if (tick) tick();
    });
}

void Timer::Stop() {
    if (!state_) return;
    state_->running = false;
    if (state_->pending) Delay::Cancel(state_->pending);
    state_->pending = 0;
    state_.reset();
}

} // namespace Engine
