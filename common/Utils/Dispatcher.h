#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "common/Utils/Singleton.h"
#include "platform/Scene/Routine.h"

namespace Morvane {

// The one road from any thread to the main thread. Actions posted from any
// thread run at the next per-frame run, each thread's in the order it posted
// them; an action posted during a run waits for the next frame. It also runs
// routines for code that is not a scene component. Created once by the
// service registry; posts before that are errors, posts after its end are
// dropped quietly.
class Dispatcher : public Singleton<Dispatcher> {
public:
    using Action = std::function<void()>;
    using RoutinePtr = std::shared_ptr<Engine::Routine>;

    // Any thread.
    static void Add(Action action);
    // Whether actions wait for the next per-frame run. Any thread.
    static bool HasPending();
    // Starts the routine on the Dispatcher at the next per-frame run. Any thread.
    static void Add(RoutinePtr routine);
    // Cancels a pending start, or stops a running routine at the next per-frame run. Any thread.
    static void Remove(const RoutinePtr& routine);
    // Takes the routine's entry out of the table; true when there was one.
    static bool RemoveRoutine(const RoutinePtr& routine, std::optional<Engine::RoutineHandle>* handle = nullptr);

    // The main thread, once the Dispatcher was created; empty before.
    static std::optional<std::thread::id> CurrentThreadId();
    static void CurrentThreadId(std::optional<std::thread::id> id);

    static bool StartInContext(const Action&) { return false; }
    static bool StartInContext(const RoutinePtr&) { return false; }
    static bool StopInContext(const RoutinePtr&) { return false; }

    static void LogInstanceError();

    // Clears the queue, the routine table and the thread id; for tests.
    static void ResetForTests();
    // Counts the times posted actions were dropped unrun (each reset): a post made before the
    // count changed will never run. Any thread.
    static std::uint64_t DropCount();

    // Called by Singleton before it creates the component.
    static void OnBeforeCreate();

    void Awake() override;
    void Update() override;

private:
    static void StartPending(const RoutinePtr& routine);
};

} // namespace Morvane
