#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/Utils/Singleton.h"

namespace Morvane::Initializer {

using AppRestartedHandler = std::function<void()>;

// Restarts the application: Restart asks the application to quit; once the
// quit hooks have run and every setting is saved, the host calls
// RunPendingRestart, which starts the program again with the arguments it
// was started with (here: it replaces the process image).
class AppRestartManager : public Singleton<AppRestartManager> {
public:
    // Runs the executor with the program's arguments after the quit hooks.
    using Executor = std::function<void(const std::vector<std::string>& argv)>;

    // Raised inside Restart, before the quit is asked for.
    static int SubscribeRestarting(AppRestartedHandler handler);
    static void UnsubscribeRestarting(int id);

    // The arguments the program was started with; set by main.
    static void SetCommandLine(std::vector<std::string> argv);
    // Main thread (or a lone process): needs no scene object.
    static void Restart();
    static bool RestartPending();
    // Called by the host after the player has quit; returns only when no
    // restart is pending or the new program could not be started (logged).
    static void RunPendingRestart();
    // Replaces the process image by default; tests look instead.
    static void SetExecutor(Executor executor);
    static void ResetRestartForTests();
};

} // namespace Morvane::Initializer
