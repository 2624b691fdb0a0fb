/*
 * Implements the points where a routine suspends, finishes or fails. Each co_await becomes an
 * awaiter that either continues at once or records its wait in the shared RoutineState, which the
 * scheduler polls to decide when to resume. A child routine runs on its parent's state, so a
 * nested chain looks like one routine whose current handle is the innermost coroutine.
 */
#include "platform/Scene/Routine.h"

#include <exception>

#include "platform/Core/Debug.h"
#include "platform/Scene/RoutineScheduler.h"
#include "platform/Time/Time.h"

namespace Engine {
namespace detail {

void WaitAwaiter::Suspend(std::coroutine_handle<> h, RoutineState* state) {
    state->current = h;
    state->wait = kind;
    // The scheduler compares this with the running frame count, so a wait begun in this frame
    // cannot end in it.
    state->frame = Time::frameCount();
    state->condition = std::move(condition);
    state->operation = std::move(operation);
    // The deadline is fixed at suspension: waiting 2 seconds from time 10.0 sets until to 12.0.
    if (kind == RoutineWait::ScaledTime) state->until = Time::timeAsDouble() + seconds;
    if (kind == RoutineWait::RealTime) state->until = Time::realtimeSinceStartupAsDouble() + seconds;
}

std::coroutine_handle<> ChildAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> parent) {
    auto child = this->child->handle_;
    // The shared state must be set before the child runs, since its own waits are recorded there.
    // Returning the child's handle starts it immediately, without waiting for a frame.
    child.promise().state = parent.promise().state;
    child.promise().parent = parent;
    parent.promise().state->current = child;
    return child;
}

} // namespace detail

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // Control goes back to the parent only if the chain was not stopped. After a child throws,
    // stopped is set, so the parent never runs past its co_await and control returns to the
    // scheduler.
    if (p.state && !p.state->stopped && p.parent) {
        p.state->current = p.parent;
        return p.parent;
    }
    // Only the root has no parent, so a finished child does not mark the whole routine done.
    if (p.state && !p.parent) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrown to recover the message; this is valid because the function runs inside the
        // coroutine's implicit catch block.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Debug::LogException("Routine.Step: " + what);
    if (state) state->stopped = true;
}

using detail::RoutineWait;
using detail::WaitAwaiter;

WaitAwaiter Routine::promise_type::await_transform(WaitForNextFrame) { return {RoutineWait::NextFrame}; }
WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) { return {RoutineWait::EndOfFrame}; }
WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    WaitAwaiter a{RoutineWait::ScaledTime};
    a.seconds = w.seconds;
    return a;
}
WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    WaitAwaiter a{RoutineWait::RealTime};
    a.seconds = w.seconds;
    return a;
}
WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    WaitAwaiter a{RoutineWait::Condition};
    // Tested once before suspending, so a condition that already holds costs no frame. An empty
    // predicate counts as met.
    a.ready = !w.predicate || w.predicate();
    a.condition = std::move(w.predicate);
    return a;
}
WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    WaitAwaiter a{RoutineWait::Condition};
    a.ready = !w.predicate || !w.predicate();
    // Negated so that, as for WaitUntil, the stored condition means "may resume" when true.
    if (w.predicate) a.condition = [p = std::move(w.predicate)] { return !p(); };
    return a;
}
WaitAwaiter Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
    WaitAwaiter a{RoutineWait::Async};
    // A null operation counts as finished. This must be read before op is moved from below.
    a.ready = !op || op->isDone();
    a.operation = std::move(op);
    return a;
}
WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
    WaitAwaiter a{RoutineWait::Condition};
    a.ready = !other.IsRunning();
    // The captured handle is weak, so waiting does not keep the other routine's state alive.
    a.condition = [other] { return !other.IsRunning(); };
    return a;
}
// Only the child's address is kept; a temporary routine lives until the co_await expression ends,
// which covers its whole run.
detail::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) { return {&child}; }
detail::ChildAwaiter Routine::promise_type::await_transform(Routine& child) { return {&child}; }

bool RoutineHandle::IsRunning() const {
    // An expired state means the scheduler has let go of the routine, which reads as not running,
    // as does an empty handle.
    auto s = state_.lock();
    return s && !s->stopped && !s->done;
}

} // namespace Engine
