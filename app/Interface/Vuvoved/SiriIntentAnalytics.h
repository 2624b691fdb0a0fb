#pragma once
#include <array>
#include <string>

namespace Morvane::Noctilo {

// The record of results of the voice assistant's shortcut intents. This
// system has no voice-shortcut service, so Refresh has nothing to read.
class SiriIntentAnalytics {
public:
    static constexpr std::array<const char*, 6> ResultKeys = {"IntentLaunch",        "IntentLocationFailed",
                                                              "IntentNoEvents",      "IntentPhraseError",
                                                              "IntentResponseError", "IntentSuccess"};
    void Refresh() {}

private:
    std::string appGroup_;
};

} // namespace Morvane::Noctilo
