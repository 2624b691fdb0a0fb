/*
 * Defines the calls through which events, errors, screens and application pause or quit reach a
 * back end, with ComponentType telling the back ends apart.
 */
#pragma once
#include <exception>
#include <string>

#include "common/Analytics/AnalyticsParameters.h"

namespace Morvane::Metrics {

enum class AnalyticsComponentType : int { AnalyticsSdk = 0, Debug = 1 };

// One analytics back end. A category or action may be empty (none).
class IAnalyticsComponent {
public:
    virtual ~IAnalyticsComponent() = default;
    // The parameters come by value, so an implementation can take them over or change them for
    // itself.
    virtual void LogEvent(const std::string& category, const std::string& action, AnalyticsParameters parameters) = 0;
    virtual void LogError(const std::exception& failure, bool isFatal) = 0;
    virtual void LogError(const std::string& message, bool isFatal) = 0;
    virtual void LogScreen(const std::string& screenName) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void OnApplicationQuit() = 0;
    virtual AnalyticsComponentType ComponentType() const = 0;
};

} // namespace Morvane::Metrics
