#pragma once
#include <functional>

namespace Morvane {

// The one road from any thread to the main thread: posted actions run at the
// next per-frame run, in the order each thread posted them.
class Dispatcher {
public:
    using Action = std::function<void()>;

    static void Add(Action action);
    // The per-frame run: the actions posted before it started, in order.
    static void RunActions();
    static void LogInstanceError();
};

} // namespace Morvane
