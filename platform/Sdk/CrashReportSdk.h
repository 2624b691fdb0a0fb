#pragma once
#include <string>

namespace Engine::Sdk {

// The crash-report SDK of this platform: custom keys, log lines and non-fatal
// failures go as JSON lines to "crash.jsonl" in the persistent data folder
// (0600), values and messages masked (Engine::SecretRedaction).
// It rides on the analytics SDK and is called only once that one is ready.
// Any thread.
class CrashReportSdk {
public:
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void Log(const std::string& message);
    static void LogException(const std::string& type, const std::string& message);

    static std::string filePath();
    // "" goes back to the data folder.
    static void SetFilePath(std::string path);
};

} // namespace Engine::Sdk
