/*
 * Turns analytics calls into readable log entries written through NativeLog. The exception
 * overload keeps only the what() text and passes it to the string overload, so both kinds of error
 * read alike.
 */
#include "common/Analytics/DebugAnalyticsComponent.h"

#include "common/Utils/NativeLog.h"

namespace Morvane::Metrics {

void DebugAnalyticsComponent::LogEvent(const std::string& category, const std::string& action,
                                       AnalyticsParameters parameters) {
    // The newline puts the parameters below the category and action; an event without parameters
    // still ends with it.
    std::string text = "\n";
    for (auto& [name, value] : parameters) text += "[" + name + " : " + value + "] ";
    NativeLog::Log("Analytics.event: category: " + category + " action: " + action + " params: " + text);
}

void DebugAnalyticsComponent::LogError(const std::exception& failure, bool isFatal) {
    LogError(failure.what(), isFatal);
}

void DebugAnalyticsComponent::LogError(const std::string& message, bool isFatal) {
    NativeLog::Log("Analytics.error: " + message + " isFatal: " + (isFatal ? "True" : "False"));
}

void DebugAnalyticsComponent::LogScreen(const std::string& screenName) {
    NativeLog::Log("Analytics.screen: " + screenName);
}

} // namespace Morvane::Metrics
