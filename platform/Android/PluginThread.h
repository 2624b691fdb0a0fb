#pragma once
#include <functional>
#include <thread>

namespace Engine::Android {

// The thread on which the stand-ins answer, as the device's plug-ins answer
// on threads of their own. Work runs in posting order.
class PluginThread {
public:
    static void Post(std::function<void()> work);
    // Blocks until everything posted before the call has run; for tests.
    static void WaitIdle();
    static bool IsCurrent();
};

} // namespace Engine::Android
