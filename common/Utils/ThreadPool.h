#pragma once
#include <functional>

namespace Morvane {

// The process's pool of worker threads for short background jobs.
class ThreadPool {
public:
    // Runs the job on some pool thread, soon. Callable from any thread.
    static void QueueUserWorkItem(std::function<void()> job);
    static int WorkerCount();
};

} // namespace Morvane
