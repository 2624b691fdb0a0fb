#include "common/Initializer/AppRestartManager.h"

#include <cerrno>
#include <cstring>
#include <mutex>

#include <unistd.h>

#include "common/Utils/Event.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"

namespace Morvane::Initializer {

namespace {

struct State {
    std::mutex lock;
    std::vector<std::string> argv;
    bool pending = false;
    AppRestartManager::Executor executor;
    Event<> restarting;
};

State& S() {
    static State s;
    return s;
}

void ExecSelf(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        Engine::Debug::LogError("AppRestartManager.Restart: the program's arguments are unknown");
        return;
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The running binary itself, whatever the current folder or PATH now say.
    ::execv("/proc/self/exe", args.data());
    Engine::Debug::LogError(std::string("AppRestartManager.Restart: cannot start again: ") + std::strerror(errno));
}

} // namespace

int AppRestartManager::SubscribeRestarting(AppRestartedHandler handler) {
    return S().restarting.Subscribe(std::move(handler));
}
void AppRestartManager::UnsubscribeRestarting(int id) { S().restarting.Unsubscribe(id); }

void AppRestartManager::SetCommandLine(std::vector<std::string> argv) {
    std::lock_guard lock(S().lock);
    S().argv = std::move(argv);
}

void AppRestartManager::Restart() {
    S().restarting.Raise();
    {
        std::lock_guard lock(S().lock);
        S().pending = true;
    }
    Engine::Application::Quit();
}

bool AppRestartManager::RestartPending() {
    std::lock_guard lock(S().lock);
    return S().pending;
}

void AppRestartManager::RunPendingRestart() {
    std::vector<std::string> argv;
    Executor executor;
    {
        std::lock_guard lock(S().lock);
        if (!S().pending) return;
        S().pending = false;
        argv = S().argv;
        executor = S().executor;
    }
    if (executor) executor(argv);
    else ExecSelf(argv);
}

void AppRestartManager::SetExecutor(Executor executor) {
    std::lock_guard lock(S().lock);
    S().executor = std::move(executor);
}

void AppRestartManager::ResetRestartForTests() {
    {
        std::lock_guard lock(S().lock);
        S().argv.clear();
        S().pending = false;
        S().executor = nullptr;
    }
    ResetForTests();
}

} // namespace Morvane::Initializer
