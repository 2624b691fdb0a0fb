#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "common/Analytics/IAnalyticsComponent.h"
#include "platform/Sdk/AnalyticsSdk.h"

namespace Morvane::Metrics {

// The back end that writes to the analytics SDK within its naming and size rules.
class AnalyticsSdkComponent : public IAnalyticsComponent {
public:
    static constexpr std::size_t ParametersPerEvent = 25;
    static constexpr std::size_t MaxLengthOfEventName = 40;
    static constexpr std::size_t MaxLengthOfParameterName = 40;
    static constexpr std::size_t MaxLengthOfParameterValue = 100;
    static constexpr const char* ActionKey = "Action";
    static constexpr const char* MessageKey = "Message";
    static constexpr const char* IsFatalKey = "IsFatal";
    static constexpr const char* ErrorKey = "Error";
    static constexpr const char* NullValue = "Null";

    // Switches the SDK's collection on.
    AnalyticsSdkComponent();

    void LogEvent(const std::string& category, const std::string& action, AnalyticsParameters parameters) override;
    void LogError(const std::exception& failure, bool isFatal) override;
    void LogError(const std::string& message, bool isFatal) override;
    void LogScreen(const std::string& screenName) override { _currentScreen = screenName; }
    void OnApplicationPause(bool) override {}
    void OnApplicationQuit() override {}
    AnalyticsComponentType ComponentType() const override { return AnalyticsComponentType::AnalyticsSdk; }

    // Spaces removed, "-" and "." replaced by "_", cut to `limit` characters.
    static std::string ApplyNameRule(const std::string& text, std::size_t limit);
    // The SDK's parameter list under the count and length rules.
    static std::vector<Engine::Sdk::AnalyticsSdk::Parameter> GetParameterArray(const AnalyticsParameters& parameters);

private:
    void SendWithParameters(const std::string& name, AnalyticsParameters parameters, bool hasParameters);
    std::string _currentScreen;
};

} // namespace Morvane::Metrics
