#include "common/Utils/Dispatcher.h"

#include <mutex>
#include <vector>

#include "platform/Debug.h"

namespace Morvane {
namespace {

std::mutex gActionsLock;
std::vector<Dispatcher::Action> gActions;

} // namespace

void Dispatcher::Add(Action action) {
    if (!action) return;
    std::lock_guard lock(gActionsLock);
    gActions.push_back(std::move(action));
}

void Dispatcher::RunActions() {
    std::vector<Action> batch;
    {
        std::lock_guard lock(gActionsLock);
        if (gActions.empty()) return;
        batch.swap(gActions);
    }
    for (auto& action : batch) action();
}

void Dispatcher::LogInstanceError() {
    Engine::Debug::LogError("Instance of Dispatcher hasn't been created. Place Dispatcher in ServiceInitializer.");
}

} // namespace Morvane
