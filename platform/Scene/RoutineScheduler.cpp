#include "platform/Scene/RoutineScheduler.h"

#include <algorithm>

#include "platform/Core/Debug.h"
#include "platform/Scene/Component.h"
#include "platform/Time/FrameDemand.h"
#include "platform/Time/Time.h"

namespace Engine {

namespace {
// Frames a little closer than maximumDeltaTime, so a late one is not capped.
constexpr double kScaledWaitMargin = 1.2;
} // namespace

using detail::RoutineState;
using detail::RoutineWait;

RoutineHandle RoutineScheduler::Start(Component& owner, std::string name, Routine routine) {
    if (!routine.handle_) return {};
    auto s = std::make_shared<RoutineState>();
    s->owner = &owner;
    s->ownerRef = &owner;
    s->name = std::move(name);
    s->root = std::move(routine);
    s->root.handle_.promise().state = s.get();
    s->current = s->root.handle_;
    routines_.push_back(s);
    RoutineHandle handle{s};
    Resume(*s);
    if (s->done || s->stopped) Sweep();
    return handle;
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.wait = RoutineWait::None;
    s.condition = nullptr;
    s.operation.reset();
    s.running = true;
    s.current.resume();
    s.running = false;
    if (s.done || s.stopped) Halt(s);
}

// Destroys the coroutine frames; locals of a stopped routine unwind here and
// nothing after its last suspension runs.
void RoutineScheduler::Halt(RoutineState& s) {
    s.stopped = s.stopped || !s.done;
    if (s.running) return; // finishes when control comes back to the scheduler
    s.root = Routine();
    s.condition = nullptr;
    s.operation.reset();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto s = handle.state_.lock();
    if (!s || s->done || s->stopped) return;
    s->stopped = true;
    Halt(*s);
}

void RoutineScheduler::StopNamed(const Component& owner, std::string_view name) {
    for (auto& s : std::vector(routines_))
        if (s->owner == &owner && s->name == name && !s->stopped && !s->done) {
            s->stopped = true;
            Halt(*s);
        }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& s : std::vector(routines_))
        if (s->owner == &owner && !s->stopped && !s->done) {
            s->stopped = true;
            Halt(*s);
        }
}

bool RoutineScheduler::Ready(RoutineState& s) const {
    if (s.running || s.stopped || s.done || !s.ownerRef) return false;
    // Frame-stepped waits never resume in the frame they began.
    if (s.wait == RoutineWait::EndOfFrame || Time::frameCount() <= s.frame) return false;
    switch (s.wait) {
    case RoutineWait::None:
    case RoutineWait::NextFrame: return true;
    case RoutineWait::ScaledTime: return Time::timeAsDouble() + 1e-9 >= s.until;
    case RoutineWait::RealTime: return Time::realtimeSinceStartupAsDouble() + 1e-9 >= s.until;
    case RoutineWait::Condition: return !s.condition || s.condition();
    case RoutineWait::Async: return !s.operation || s.operation->isDone();
    case RoutineWait::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::RunFramePhase() {
    auto snapshot = routines_;
    for (auto& s : snapshot) {
        bool ready = false;
        try {
            ready = Ready(*s);
        } catch (const std::exception& e) {
            Debug::LogException(std::string("Routine.Wait: ") + e.what());
            s->stopped = true;
            Halt(*s);
        }
        if (ready) Resume(*s);
    }
    Sweep();
}

void RoutineScheduler::RunEndOfFramePhase() {
    std::vector<std::shared_ptr<RoutineState>> waiting;
    for (auto& s : routines_)
        if (s->wait == RoutineWait::EndOfFrame && !s->stopped && !s->done) waiting.push_back(s);
    for (auto& s : waiting)
        if (s->wait == RoutineWait::EndOfFrame && !s->stopped && !s->done && s->ownerRef) Resume(*s);
    Sweep();
    // What the waiting routines ask of a resting host. One stepping by frames
    // animates or works every frame; a timed wait wants a frame when it ends,
    // and scaled time keeps step with real time only while frames come closer
    // than maximumDeltaTime.
    for (const auto& s : routines_) {
        if (s->stopped || s->done || !s->ownerRef) continue;
        switch (s->wait) {
        case RoutineWait::NextFrame:
        case RoutineWait::EndOfFrame: FrameDemand::KeepFullRate(); break;
        case RoutineWait::ScaledTime:
            if (Time::timeScale() > 0) {
                FrameDemand::DueIn((s->until - Time::timeAsDouble()) / Time::timeScale());
                FrameDemand::NeedRate(kScaledWaitMargin / Time::maximumDeltaTime());
            }
            break;
        case RoutineWait::RealTime: FrameDemand::DueIn(s->until - Time::realtimeSinceStartupAsDouble()); break;
        default: break;
        }
    }
}

void RoutineScheduler::Sweep() {
    std::erase_if(routines_,
                  [](const std::shared_ptr<RoutineState>& s) { return (s->done || s->stopped) && !s->running; });
}

void RoutineScheduler::Clear() {
    auto all = std::move(routines_);
    routines_.clear();
    for (auto& s : all) {
        s->stopped = true;
        Halt(*s);
    }
}

} // namespace Engine
