#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Time/AsyncOperation.h"

namespace Engine {

// Waits on the player's real clock (Time::realtimeSinceStartup) that never
// block anyone: an action runs on the main thread in the first completion
// step at or after its deadline, so a headless player steps the waits as it
// steps its clock. Scheduling and cancelling are safe from any thread.
class Delay {
public:
    using Id = uint64_t;

    // Runs the action once, seconds of real time from now; negative is now.
    static Id After(double seconds, std::function<void()> action);
    // Runs the action once when the real clock reaches this deadline (seconds since start).
    static Id At(double realtimeDeadline, std::function<void()> action);
    // An operation that completes at the deadline.
    static std::shared_ptr<AsyncOperation> Start(double seconds);
    // False when the wait already ran or was cancelled.
    static bool Cancel(Id id);
    static bool IsPending(Id id);
    static std::size_t PendingCount();
    // Real-clock seconds until the earliest pending wait is due (0 when one is
    // overdue); infinity when none is pending.
    static double SecondsToNext();

    // For the player: runs the actions that were due when it was called, in
    // deadline order; what they schedule waits for a later step. Returns the count.
    static int RunDue();
    static void Clear();
};

} // namespace Engine
