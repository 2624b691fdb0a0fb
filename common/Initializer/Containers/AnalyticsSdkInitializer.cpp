#include "common/Initializer/Containers/AnalyticsSdkInitializer.h"

#include <string>

#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"

namespace Morvane::Initializer {

using Engine::Sdk::AnalyticsSdk;
using Engine::Sdk::DependencyStatus;

AnalyticsSdkInitializer::AnalyticsSdkInitializer() : state_(std::make_shared<State>()) {
    std::weak_ptr<State> weak = state_;
    AnalyticsSdk::CheckAndFixDependenciesAsync([weak](DependencyStatus status) {
        // On the SDK's thread: only the main-thread queue is touched here.
        if (status != DependencyStatus::Available) {
            Engine::Debug::LogError(std::string("AnalyticsSdkInitializer: could not resolve all analytics "
                                                "dependencies: ") +
                                    Engine::Sdk::ToString(status));
            return;
        }
        Dispatcher::Add([weak] {
            auto state = weak.lock();
            if (!state) return;
            state->app = AnalyticsSdk::DefaultInstance();
            state->resolved = true;
            state->resolvedEvent.Raise();
            AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
        });
    });
}

} // namespace Morvane::Initializer
