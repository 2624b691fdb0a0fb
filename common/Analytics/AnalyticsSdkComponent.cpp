/*
 * Turns analytics events and errors into SDK calls that respect its limits on names, values and
 * parameter count. Both LogEvent() and LogError() end in SendWithParameters(), which adds the
 * current screen, if one is set, and lets GetParameterArray() apply the limits. The screen name is
 * state kept between calls: LogScreen() only stores it, and later events carry it.
 */
#include "common/Analytics/AnalyticsSdkComponent.h"

#include "platform/Core/Debug.h"

namespace Morvane::Metrics {

using Engine::Sdk::AnalyticsSdk;

namespace {
// Characters, not bytes: a cut never splits a UTF-8 sequence.
std::string CutToCharacters(const std::string& text, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so only the first byte
        // of a character is counted. With "aéb" and a limit of 2, the cut falls at byte 3, before
        // "b", and both bytes of "é" are kept.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count == limit) return text.substr(0, i);
        ++count;
    }
    return text;
}

std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

constexpr const char* kArrayPrefix = "AnalyticsSdkComponent.GetParameterArray(): ";
} // namespace

AnalyticsSdkComponent::AnalyticsSdkComponent() { AnalyticsSdk::SetAnalyticsCollectionEnabled(true); }

// Spaces are removed before the cut, so they don't use up the limit: "Sky-Map v1.2" becomes
// "Sky_Mapv1_2", 11 characters.
std::string AnalyticsSdkComponent::ApplyNameRule(const std::string& text, std::size_t limit) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ') continue;
        out.push_back(c == '-' || c == '.' ? '_' : c);
    }
    return CutToCharacters(out, limit);
}

std::vector<AnalyticsSdk::Parameter> AnalyticsSdkComponent::GetParameterArray(const AnalyticsParameters& parameters) {
    std::vector<AnalyticsSdk::Parameter> out;
    for (auto& [rawName, rawValue] : parameters) {
        std::string name = rawName.empty() ? NullValue : rawName;
        std::string value = rawValue;
        // Parameters past the limit are logged and left out in list order, so the earliest ones
        // win. The loop goes on, so each extra one is named in the log.
        if (out.size() >= ParametersPerEvent) {
            Engine::Debug::LogError(std::string(kArrayPrefix) +
                                    "too many parameters for event. Extra parameter = " + name);
            continue;
        }
        if (CharacterCount(value) > MaxLengthOfParameterValue) {
            Engine::Debug::LogError(std::string(kArrayPrefix) + "parameter value is too long. Parameter = " + name);
            value = ApplyNameRule(value, MaxLengthOfParameterValue);
        }
        out.emplace_back(ApplyNameRule(name, MaxLengthOfParameterName), value);
    }
    return out;
}

void AnalyticsSdkComponent::LogEvent(const std::string& category, const std::string& action,
                                     AnalyticsParameters parameters) {
    // The action goes after the caller's parameters and the screen name after that. Both count
    // towards the limit of 25, which leaves room for 23 of the caller's own when a screen is set.
    parameters.emplace_back(ActionKey, action.empty() ? NullValue : action);
    SendWithParameters(ApplyNameRule(category, MaxLengthOfEventName), std::move(parameters), true);
}

void AnalyticsSdkComponent::SendWithParameters(const std::string& name, AnalyticsParameters parameters,
                                               bool hasParameters) {
    if (!_currentScreen.empty()) {
        parameters.emplace_back(AnalyticsSdk::ParameterScreenName, _currentScreen);
        hasParameters = true;
    }
    if (!hasParameters) {
        AnalyticsSdk::LogEvent(name);
        return;
    }
    AnalyticsSdk::LogEvent(name, GetParameterArray(parameters));
}

void AnalyticsSdkComponent::LogError(const std::exception& failure, bool isFatal) { LogError(failure.what(), isFatal); }

void AnalyticsSdkComponent::LogError(const std::string& message, bool isFatal) {
    AnalyticsParameters parameters{{MessageKey, message}, {IsFatalKey, isFatal ? "True" : "False"}};
    SendWithParameters(ErrorKey, std::move(parameters), true);
}

} // namespace Morvane::Metrics
