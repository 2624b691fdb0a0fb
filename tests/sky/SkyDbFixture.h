/*
 * Helpers for database tests: they build SQLite files from the shipped schema and capture what the
 * SQLite log helper reports. MakeCatalogue reads the schema and runs it with the test's rows
 * through ExecSql. RecordingReporter takes over the log sinks for as long as it lives, so it must
 * exist before the code under test runs.
 */
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "sky/DB/SQLiteLogHelper.h"
#include "tests/common/TempDir.h"

namespace SkyTestSupport {

// Runs SQL (several statements) on a file, failing the test on an error.
inline void ExecSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // SQLite owns the error text and leaves it null on success, so it is copied before being
    // freed.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    // Checked after the close, so failing SQL does not leave the file open. The assertion leaves
    // only this function; the caller carries on.
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

inline std::string SchemaSql() {
    return TestSupport::TempDir::Read(std::filesystem::path(NOCTILO_SOURCE_DIR) /
                                      "sky/DB/SkyObjects/SkyObjectsSchema.sql");
}

// A catalogue file with the shipped schema and the given rows.
inline std::filesystem::path MakeCatalogue(const std::filesystem::path& folder, const std::string& rowsSql,
                                           const std::string& name = "fixture.sqlite") {
    auto file = folder / name;
    // The schema goes first because the rows need its tables. Two catalogues in one folder need
    // different names, or both would be written to the same file.
    ExecSql(file, SchemaSql() + rowsSql);
    return file;
}

// Collects what the store reports and the breadcrumb lines it leaves.
class RecordingReporter {
public:
    RecordingReporter() {
        // The first sink receives errors, the second breadcrumb lines. Both hold this object's
        // address, which is why copying is disabled and the destructor removes them before the
        // members go.
        Morvane::Sky::SQLiteLogHelper::SetSinkForTests(
            {[this](const std::string& t) { Add(errors_, t); }, [this](const std::string& t) { Add(lines_, t); }});
    }
    ~RecordingReporter() { Morvane::Sky::SQLiteLogHelper::SetSinkForTests({}); }
    RecordingReporter(const RecordingReporter&) = delete;
    RecordingReporter& operator=(const RecordingReporter&) = delete;

    std::vector<std::string> Errors() const {
        // Returns a copy made under the lock, so a caller can go through it while new reports
        // arrive.
        std::lock_guard lock(mutex_);
        return errors_;
    }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        errors_.clear(), lines_.clear();
    }

private:
    void Add(std::vector<std::string>& to, const std::string& text) {
        std::lock_guard lock(mutex_);
        to.push_back(text);
    }
    // Mutable so that the const readers can lock it too.
    mutable std::mutex mutex_;
    std::vector<std::string> errors_, lines_;
};

} // namespace SkyTestSupport
