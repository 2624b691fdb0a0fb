#pragma once
#include <atomic>

namespace Morvane {

// Counts background work under way (pool jobs, file readers), so an off-screen
// run can wait until what its frames asked for has arrived before it takes its
// picture. Any thread.
class BackgroundActivity {
public:
    // Begin when work is queued; this ends it, on leaving the block that ran it.
    class EndOnExit {
    public:
        EndOnExit() = default;
        ~EndOnExit() { End(); }
        EndOnExit(const EndOnExit&) = delete;
        EndOnExit& operator=(const EndOnExit&) = delete;
    };

    static void Begin() { count().fetch_add(1, std::memory_order_relaxed); }
    static void End() { count().fetch_sub(1, std::memory_order_release); }
    static int Running() { return count().load(std::memory_order_acquire); }

private:
    static std::atomic<int>& count() {
        static std::atomic<int> value{0};
        return value;
    }
};

} // namespace Morvane
