#pragma once
#include <exception>
#include <memory>
#include <string>

namespace Morvane::Astronomy {

// Where the astronomy code sends its non-fatal failures. The app's
// crash-report service lives in a higher layer and plugs itself in here;
// until it does, reports go nowhere.
class CrashReportHook {
public:
    class Reporter {
    public:
        virtual ~Reporter() = default;
        // A line added to the crash report's log.
        virtual void Log(const std::string& message) = 0;
        // A non-fatal error with its cause.
        virtual void RecordNonFatal(const std::string& message, std::exception_ptr cause) = 0;
    };

    // nullptr restores the silent default.
    static void Set(std::shared_ptr<Reporter> reporter);

    static void Log(const std::string& message);
    static void RecordNonFatal(const std::string& message, std::exception_ptr cause);
};

} // namespace Morvane::Astronomy
