#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/Analytics/IAnalyticsComponent.h"
#include "common/Analytics/IAnalyticsFilter.h"
#include "common/Utils/Event.h"
#include "common/Utils/Singleton.h"

namespace Morvane::Initializer {
class AnalyticsSdkInitializer;
}

namespace Morvane::Metrics {

// The one facade every part reports through: each call fans out to every
// attached back end. The SDK back end is attached once the SDK is ready.
// Main thread.
class Analytics : public Singleton<Analytics> {
public:
    static void LogEvent(const std::string& category, const std::string& action, const AnalyticsParameters& parameters);
    static void LogEvent(const std::string& category, const AnalyticsParameters& parameters);
    static void LogEvent(const std::string& category, const std::string& action);
    static void LogScreen(const std::string& screenName);
    static void LogError(const std::exception& failure, bool isFatal);
    static void LogError(const std::string& message, bool isFatal);
    static void AddAnalytics(std::shared_ptr<IAnalyticsComponent> component);
    static void AddFilter(std::shared_ptr<IAnalyticsFilter> filter);
    // Raised after every logged event.
    static Event<>* OnLogEvent();

    const std::vector<std::shared_ptr<IAnalyticsComponent>>& components() const { return components_; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // None once the facade was destroyed at the end of the run.
    static Analytics* Live();
    void ApplyFilter(IAnalyticsComponent& component, const std::string& category, const std::string& action,
                     AnalyticsParameters parameters);
    void InitAnalyticsSdk();

    std::vector<std::shared_ptr<IAnalyticsComponent>> components_;
    std::vector<std::shared_ptr<IAnalyticsFilter>> filters_;
    Event<> onLogEvent_;
    Initializer::AnalyticsSdkInitializer* _analyticsSdkInitializer = nullptr;
    int sdkSubscription_ = 0;
};

} // namespace Morvane::Metrics
