#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Sdk/DependencyStatus.h"

namespace Engine::Sdk {

// The analytics SDK of this platform: events go as JSON lines to
// "analytics.jsonl" in the persistent data folder (0600), parameter values
// masked (Engine::SecretRedaction). Its dependency check answers
// on a thread of its own, as the mobile SDKs do. Any thread.
class AnalyticsSdk {
public:
    using Parameter = std::pair<std::string, std::string>;
    // The standard parameter that names the screen an event happened on.
    static constexpr const char* ParameterScreenName = "screen_name";

    // The application handle the SDK hands out once its dependencies are there.
    struct App {
        std::string name = "[DEFAULT]";
    };

    // Runs the check on a new thread and calls done there with its status.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    static App* DefaultInstance();

    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool analyticsCollectionEnabled();
    // Written only while collection is on.
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

    static std::string filePath();
    // "" goes back to the data folder.
    static void SetFilePath(std::string path);

    // What the next checks answer and how long they take (tests and hosts
    // without the SDK); Available after no delay by default. kHeld keeps the
    // answers back until ReleaseHeldChecks.
    static constexpr int kHeld = -1;
    static void SetCheckResult(DependencyStatus status, int delayMs = 0);
    static void ReleaseHeldChecks();
    // Waits for checks still running; back to the defaults.
    static void ResetForTests();
};

} // namespace Engine::Sdk
