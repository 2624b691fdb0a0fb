#pragma once
#include <memory>

#include "common/Utils/Event.h"
#include "platform/Sdk/AnalyticsSdk.h"

namespace Morvane::Initializer {

// Starts the analytics SDK's dependency check at construction and tells the
// rest of the app, on the main thread, once the SDK may be called. Analytics
// attaches its SDK back end then, and crash reports go out then.
class AnalyticsSdkInitializer {
public:
    AnalyticsSdkInitializer();
    AnalyticsSdkInitializer(const AnalyticsSdkInitializer&) = delete;
    AnalyticsSdkInitializer& operator=(const AnalyticsSdkInitializer&) = delete;

    bool IsDependenciesResolved() const { return state_->resolved; }
    // Raised once. Who subscribes later tests IsDependenciesResolved instead.
    Event<>& DependenciesResolved() { return state_->resolvedEvent; }
    Engine::Sdk::AnalyticsSdk::App* app() const { return state_->app; }

private:
    // Shared with the check's continuation, which may outlive this object.
    struct State {
        bool resolved = false;
        Engine::Sdk::AnalyticsSdk::App* app = nullptr;
        Event<> resolvedEvent;
    };
    std::shared_ptr<State> state_;
};

} // namespace Morvane::Initializer
