/*
 * Implements the analytics interface with log output alone: events, errors and screens are written
 * out, while pause and quit do nothing, since the class holds no state that would need flushing.
 */
#pragma once
#include "common/Analytics/IAnalyticsComponent.h"

namespace Morvane::Metrics {

// The back end that writes readable lines to the log.
class DebugAnalyticsComponent : public IAnalyticsComponent {
public:
    void LogEvent(const std::string& category, const std::string& action, AnalyticsParameters parameters) override;
    void LogError(const std::exception& failure, bool isFatal) override;
    void LogError(const std::string& message, bool isFatal) override;
    void LogScreen(const std::string& screenName) override;
    void OnApplicationPause(bool) override {}
    void OnApplicationQuit() override {}
    AnalyticsComponentType ComponentType() const override { return AnalyticsComponentType::Debug; }
};

} // namespace Morvane::Metrics
