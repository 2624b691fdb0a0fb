#pragma once
#include <cstddef>
#include <exception>
#include <string>

namespace Morvane::Metrics {

// The only road to the crash-report service. Callable from any thread and
// before the service is ready: every call moves to the main thread and waits
// in a queue until the analytics SDK reports its dependencies resolved; each
// flush sends keys, then log lines, then failures.
class CrashReportHelper {
public:
    // Each queue keeps at most this many items while the service is not
    // ready; the oldest go first and are counted.
    static constexpr std::size_t kMaxQueued = 256;

    static void Log(const std::string& message);
    static void LogException(const std::exception& failure);
    static void LogException(const std::string& typeName, const std::string& message);
    static void SetCustomKey(const std::string& key, const std::string& value);

    // The flush step; main thread.
    static void CheckLogs();

    // Routes the astronomy library's crash hook and the logger's crash lines here.
    static void InstallHooks();
    static void RemoveHooks();

    // Main thread.
    static std::size_t QueuedKeys();
    static std::size_t QueuedMessages();
    static std::size_t QueuedExceptions();
    static std::size_t DroppedCount();
    // Empties the queues and forgets the subscription; for tests.
    static void ResetForTests();
};

} // namespace Morvane::Metrics
