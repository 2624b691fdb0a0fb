#pragma once
#include <functional>

namespace Engine {

// The thread that runs the frame loop, and the queue other threads use to get
// work onto it. The queue is drained once per frame in the completion step.
class MainThread {
public:
    static bool IsCurrent();
    // The player calls this on the thread that will run frames.
    static void SetCurrent();
    // Thread-safe; runs in the next completion step, in posting order. A post
    // from another thread wakes a resting host (FrameDemand::Wake).
    static void Post(std::function<void()> action);
    // Runs what was posted before the call (later posts wait a frame). Returns the count.
    static int RunPending();
    // Whether anything waits for the next completion step.
    static bool HasPending();
    static void Clear();
};

} // namespace Engine
