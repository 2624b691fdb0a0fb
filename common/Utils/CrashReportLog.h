#pragma once
#include <functional>
#include <string>

namespace Morvane {

// Where log lines for crash reports go. The crash-report helper installs its
// sink at start-up; until then lines are dropped.
class CrashReportLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Callable from any thread. An empty sink restores the do-nothing default.
    static void SetSink(Sink sink);
    static void Log(const std::string& line);
};

} // namespace Morvane
