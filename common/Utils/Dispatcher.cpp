#include "common/Utils/Dispatcher.h"

#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <vector>

#include "platform/Core/Debug.h"
#include "platform/Scene/World.h"

namespace Morvane {
namespace {

// Guards the queue; held only to append, or to take the whole batch.
std::mutex gActionsLock;
std::vector<Dispatcher::Action> gActions;
std::atomic<std::uint64_t> gDropCount{0};

struct RoutineEntry {
    Dispatcher::RoutinePtr routine;
    std::optional<Engine::RoutineHandle> handle; // empty while the start is pending
};
// Re-entrant: the starting action holds it while the routine's first step
// runs, and that step may add or remove routines.
std::recursive_mutex gRoutinesLock;
std::map<const Engine::Routine*, RoutineEntry> gRoutines;

std::atomic<std::thread::id> gCurrentThreadId{};

// The component whose per-frame run is under way (main thread only).
Dispatcher* gRunning = nullptr;

Engine::Routine Wrapper(Dispatcher::RoutinePtr routine) {
    co_await *routine;
    Dispatcher::RemoveRoutine(routine);
}

} // namespace

void Dispatcher::Add(Action action) {
    if (!action) return;
    if (!HasInstance()) {
        LogInstanceError();
        return;
    }
    std::lock_guard lock(gActionsLock);
    gActions.push_back(std::move(action));
}

bool Dispatcher::HasPending() {
    std::lock_guard lock(gActionsLock);
    return !gActions.empty();
}

void Dispatcher::Add(RoutinePtr routine) {
    if (!routine) return;
    if (!HasInstance()) {
        LogInstanceError();
        return;
    }
    {
        std::lock_guard lock(gRoutinesLock);
        auto& entry = gRoutines[routine.get()];
        entry.routine = routine;
        entry.handle.reset();
    }
    std::lock_guard lock(gActionsLock);
    gActions.push_back([routine] { StartPending(routine); });
}

void Dispatcher::StartPending(const RoutinePtr& routine) {
    std::lock_guard lock(gRoutinesLock);
    auto it = gRoutines.find(routine.get());
    // Removed in between, or already started by an earlier starting action.
    if (it == gRoutines.end() || it->second.handle) return;
    if (!gRunning) return;
    Engine::RoutineHandle handle = gRunning->StartRoutine(Wrapper(routine));
    // A routine that ended inside its first step has already removed its entry.
    it = gRoutines.find(routine.get());
    if (it != gRoutines.end()) it->second.handle = handle;
}

void Dispatcher::Remove(const RoutinePtr& routine) {
    if (!routine) return;
    if (!HasInstance()) {
        LogInstanceError();
        return;
    }
    std::optional<Engine::RoutineHandle> handle;
    if (!RemoveRoutine(routine, &handle) || !handle) return;
    std::lock_guard lock(gActionsLock);
    gActions.push_back([handle = *handle] {
        if (gRunning) gRunning->StopRoutine(handle);
    });
}

bool Dispatcher::RemoveRoutine(const RoutinePtr& routine, std::optional<Engine::RoutineHandle>* handle) {
    // Destroyed after the lock is released: dropping the last reference ends the coroutine.
    RoutinePtr keep;
    std::lock_guard lock(gRoutinesLock);
    auto it = gRoutines.find(routine.get());
    if (it == gRoutines.end()) return false;
    if (handle) *handle = it->second.handle;
    keep = std::move(it->second.routine);
    gRoutines.erase(it);
    return true;
}

std::optional<std::thread::id> Dispatcher::CurrentThreadId() {
    auto id = gCurrentThreadId.load(std::memory_order_acquire);
    if (id == std::thread::id()) return std::nullopt;
    return id;
}

void Dispatcher::CurrentThreadId(std::optional<std::thread::id> id) {
    gCurrentThreadId.store(id.value_or(std::thread::id()), std::memory_order_release);
}

void Dispatcher::LogInstanceError() {
    if (IsDestroyed()) return;
    Engine::Debug::LogError("Instance of Dispatcher hasn't been created. Place Dispatcher in ServiceInitializer.");
}

void Dispatcher::ResetForTests() {
    // Dropped outside the lock: an action's captures may post again as they go.
    for (;;) {
        std::vector<Action> drop;
        {
            std::lock_guard lock(gActionsLock);
            drop.swap(gActions);
        }
        if (drop.empty()) break;
    }
    std::map<const Engine::Routine*, RoutineEntry> drop;
    {
        std::lock_guard lock(gRoutinesLock);
        drop.swap(gRoutines);
    }
    CurrentThreadId(std::nullopt);
    gDropCount.fetch_add(1, std::memory_order_acq_rel);
    Singleton<Dispatcher>::ResetForTests();
}

std::uint64_t Dispatcher::DropCount() { return gDropCount.load(std::memory_order_acquire); }

void Dispatcher::OnBeforeCreate() {
    // Updates before every other component, so posted work runs early in the frame.
    Engine::World::Get().SetExecutionOrder(typeid(Dispatcher), -1000);
}

void Dispatcher::Awake() { CurrentThreadId(std::this_thread::get_id()); }

void Dispatcher::Update() {
    std::vector<Action> batch;
    {
        std::lock_guard lock(gActionsLock);
        if (gActions.empty()) return;
        batch.swap(gActions);
    }
    struct Running {
        explicit Running(Dispatcher* d) : previous(gRunning) { gRunning = d; }
        ~Running() { gRunning = previous; }
        Dispatcher* previous;
    } running(this);
    for (auto& action : batch) {
        // One failing action does not cost the rest of the batch.
        try {
            action();
        } catch (const std::exception& e) {
            Engine::Debug::LogException(std::string("Dispatcher.Update: action failed: ") + e.what());
        } catch (...) {
            Engine::Debug::LogException("Dispatcher.Update: action failed");
        }
    }
}

} // namespace Morvane
