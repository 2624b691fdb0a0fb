#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Morvane::Sky {

// Diagnostics shared by the shipped databases: checks of a fresh copy, of the
// version key written with it, of the files present, and a state line after a
// failed read or write.
class SQLiteLogHelper {
public:
    using TestSql = std::function<std::optional<std::string>()>;

    // True when the copy exists with the resource's size; otherwise reports it.
    static bool CheckCopiedDbFile(const std::string& logTitle, const std::string& path, std::int64_t resourceSize);
    static void CheckAndSaveAppVersionOnDbFileCopy(const std::string& logTitle, const std::string& prefKey,
                                                   bool shouldBeOnNewVersion);
    static void LogDbState(const std::string& logTitle, const std::string& dbPath, const TestSql& testSql = {});
    static void CheckFiles();

    // A non-fatal error to crash reporting plus an error line in the app log.
    static void ReportError(const std::string& text);
    // A breadcrumb line for later crash reports.
    static void LogLine(const std::string& text);

    // Where reports and breadcrumbs go; the crash reporter unless replaced.
    struct Sink {
        std::function<void(const std::string&)> error;
        std::function<void(const std::string&)> line;
    };
    // Replaces the sink (an empty one restores the crash reporter); for tests.
    static void SetSinkForTests(Sink sink);
};

} // namespace Morvane::Sky
