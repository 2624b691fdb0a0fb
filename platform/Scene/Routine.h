#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/Time/AsyncOperation.h"

namespace Engine {

class Component;
class Routine;
class RoutineHandle;

// What a routine may wait for (co_await one of these inside a routine).
struct WaitForNextFrame {};
inline constexpr WaitForNextFrame NextFrame{};
struct WaitForEndOfFrame {};
inline constexpr WaitForEndOfFrame EndOfFrame{};
// Scaled time (Time::time), so timeScale stretches it and 0 stops it.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
};
// Real time (Time::realtimeSinceStartup), which runs on while paused.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

namespace detail {

struct RoutineState;

enum class RoutineWait { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Condition, Async };

// Suspends the routine and records what it waits for; the scheduler resumes it.
struct WaitAwaiter {
    WaitAwaiter(RoutineWait k) : kind(k) {}
    RoutineWait kind;
    double seconds = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
    bool ready = false;

    bool await_ready() const noexcept { return ready; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Suspend(h, h.promise().state);
    }
    void await_resume() const noexcept {}
    void Suspend(std::coroutine_handle<> h, RoutineState* state);
};

struct ChildAwaiter;

} // namespace detail

// A frame-stepped routine: a C++20 coroutine started on a component with
// Component::StartRoutine. Nothing runs until it is started; its first step
// runs inside the start call. co_await another Routine to run it to its end.
class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        detail::WaitAwaiter await_transform(WaitForNextFrame);
        detail::WaitAwaiter await_transform(WaitForEndOfFrame);
        detail::WaitAwaiter await_transform(WaitForSeconds w);
        detail::WaitAwaiter await_transform(WaitForSecondsRealtime w);
        detail::WaitAwaiter await_transform(WaitUntil w);
        detail::WaitAwaiter await_transform(WaitWhile w);
        detail::WaitAwaiter await_transform(std::shared_ptr<AsyncOperation> op);
        detail::WaitAwaiter await_transform(const RoutineHandle& other);
        detail::ChildAwaiter await_transform(Routine&& child);
        detail::ChildAwaiter await_transform(Routine& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;

    friend struct detail::ChildAwaiter;
    friend class RoutineScheduler;
};

namespace detail {
struct ChildAwaiter {
    Routine* child;
    bool await_ready() const noexcept { return !child->handle_ || child->handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Routine::promise_type> parent);
    void await_resume() const noexcept {}
};
} // namespace detail

// Names a started routine; empty when the start failed. Stop it through its owner.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return !state_.expired(); }

private:
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    std::weak_ptr<detail::RoutineState> state_;
    friend class RoutineScheduler;
    friend struct Routine::promise_type;
};

} // namespace Engine
