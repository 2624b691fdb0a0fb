/*
 * Builds diagnostic texts about database files and sends them out two ways, ReportError for
 * failures and LogLine for breadcrumbs; both use the current sink or fall back to the crash
 * reporter. A fresh copy is first measured by CheckCopiedDbFile, then recorded under its version
 * key by CheckAndSaveAppVersionOnDbFileCopy. CheckFiles later reads those keys to tell a lost file
 * from one not yet copied for this version. The shared state is the sink, guarded by a mutex, and
 * the stored preferences.
 */
#include "sky/DB/SQLiteLogHelper.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "common/Analytics/CrashReportHelper.h"
#include "common/Utils/Paths.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"

namespace Morvane::Sky {
namespace {

// A function-local static is built on first use, so a report made during static initialisation
// still finds a live mutex.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
// Hands out a reference to shared state, so callers must hold SinkMutex while they read or replace
// it.
SQLiteLogHelper::Sink& CurrentSink() {
    static SQLiteLogHelper::Sink sink;
    return sink;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

std::string OrNull(const std::optional<std::string>& text) { return text ? *text : "NULL"; }

// Keeps a missing key apart from a stored empty text; a missing key compares unequal to every
// version string.
std::optional<std::string> StoredText(const std::string& key) {
    if (!PlayerPrefsEx::HasKey(key)) return std::nullopt;
    return PlayerPrefsEx::GetString(key);
}

// Time 0 comes out as "1970-01-01 00:00:00"; those 19 characters and the terminator fit the
// buffer.
std::string UtcText(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Creation time where the file system keeps one, else the status change time.
std::pair<std::time_t, std::time_t> FileTimes(const std::string& path) {
    struct statx sx {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME | STATX_CTIME, &sx) == 0) {
        // A successful statx may still lack the birth time, so the returned mask decides, not the
        // one requested.
        std::time_t created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_ctime.tv_sec;
        return {created, sx.stx_mtime.tv_sec};
    }
    // A failed statx yields zeros, so the state line shows 1970 dates instead of losing the whole
    // entry.
    return {0, 0};
}

std::string InPersistent(const std::string& name) {
    return (std::filesystem::path(Paths::PersistentDataPath()) / name).string();
}

} // namespace

void SQLiteLogHelper::SetSinkForTests(Sink sink) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

void SQLiteLogHelper::ReportError(const std::string& text) {
    Sink sink;
    {
        // The sink is copied under the lock and called outside it, so a sink that itself logs
        // cannot deadlock on this non-recursive mutex.
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink.error) sink.error(text);
    else Metrics::CrashReportHelper::LogException(std::runtime_error(text));
    Engine::Debug::LogError(text);
}

void SQLiteLogHelper::LogLine(const std::string& text) {
    Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink.line) sink.line(text);
    else Metrics::CrashReportHelper::Log(text);
}

bool SQLiteLogHelper::CheckCopiedDbFile(const std::string& logTitle, const std::string& path,
                                        std::int64_t resourceSize) {
    std::error_code ec;
    bool exists = std::filesystem::is_regular_file(path, ec);
    std::int64_t length = exists ? static_cast<std::int64_t>(std::filesystem::file_size(path, ec)) : -1;
    // A length of -1 marks a missing or unreadable file and can never equal a real resource size.
    if (ec) length = -1;
    if (exists && length == resourceSize) return true;
    ReportError(logTitle + ": Bad copied DB: exists: " + BoolText(exists) + " size: " + std::to_string(length) +
                " != " + std::to_string(resourceSize) + " path: " + path);
    return false;
}

void SQLiteLogHelper::CheckAndSaveAppVersionOnDbFileCopy(const std::string& logTitle, const std::string& prefKey,
                                                         bool shouldBeOnNewVersion) {
    auto saved = StoredText(prefKey);
    std::string current = Versions::Version().ToString();
    bool isNewVersion = Versions::IsNewVersionLaunch();
    // Two cases count as strange: a copy outside a new-version launch when one was expected only
    // there, or a copy made although the key already holds this version. With "4.2" saved and
    // "4.2" running, the second case reports even on a new-version launch.
    if ((shouldBeOnNewVersion && !isNewVersion) || saved == current) {
        ReportError(logTitle + ": Strange DB file copy: isNewVerLaunch: " + BoolText(isNewVersion) +
                    " | App Version: " + current + " Saved App Version: " + OrNull(saved));
    }
    // The key is written even after a strange copy was reported, because CheckFiles relies on it
    // to know that this version has its file.
    if (saved != current) {
        PlayerPrefsEx::SetString(prefKey, current);
        PlayerPrefsEx::Save();
    }
}

void SQLiteLogHelper::LogDbState(const std::string& logTitle, const std::string& dbPath, const TestSql& testSql) {
    std::string state = logTitle + ": ";
    std::error_code ec;
    if (std::filesystem::exists(dbPath, ec)) {
        auto [created, modified] = FileTimes(dbPath);
        state += "Creation Time: " + UtcText(created) + " Modification Time: " + UtcText(modified) + " ";
        if (testSql) {
            std::optional<std::string> result;
            try {
                result = testSql();
            } catch (...) {
                // A throwing query is logged as NULL, like a missing or empty result, so that
                // diagnosing one failure does not raise another.
                result.reset();
            }
            LogLine(logTitle + ": Test SQL Result: " + (result && !result->empty() ? *result : "NULL") + " ");
        }
    } else {
        state += "NO FILE ";
    }
    LogLine(state + "App Version: " + Versions::Version().ToString() +
            " Prev App Version: " + Versions::PreviousVersion().ToString() +
            " isNewVerLaunch: " + BoolText(Versions::IsNewVersionLaunch()) + " ");
}

void SQLiteLogHelper::CheckFiles() {
    struct Checked {
        const char* name;
        std::string file;
        const char* versionKey;
    };
    // The version is part of the database file names, so these must match the names under which
    // the copies are made.
    std::string version = Versions::Version().ToString();
    const std::array<Checked, 8> files{{
        {"CalendarDb", "calendar_events" + version + ".sqlite", "SQLiteCalendarEventsDB.AppVersion"},
        {"SkyObjectsDb", "sky_objects" + version + ".sqlite", "SQLiteSkyObjectsDB.AppVersion"},
        {"MediaDb", "media" + version + ".sqlite", "SQLiteMediaDB.AppVersion"},
        {"LocationsDb", "locations" + version + ".sqlite", "SQLiteLocationsDB.AppVersion"},
        {"RemoteConfig", "remote_config.json", nullptr},
        {"RateState", "RateState.json", nullptr},
        {"AccountPerks", "account_perks.json", nullptr},
        {"LocalModifEtag", "LocalizationModifier.zip.etag", nullptr},
    }};
    std::string entries;
    bool failed = false;
    for (const auto& f : files) {
        std::string entry = f.name;
        // A key that is absent or holds another version means no copy was recorded for this one,
        // which is not a failure: "4.1" saved while "4.2" runs gives "Not Copied".
        if (f.versionKey && StoredText(f.versionKey) != version) {
            entry += ": Not Copied";
        } else {
            std::error_code ec;
            bool exists = std::filesystem::exists(InPersistent(f.file), ec);
            entry += exists ? ": Exists" : ": No File";
            // Only a file whose key claims a copy can fail the check; the entries without a key
            // may be absent and are merely listed.
            if (!exists && f.versionKey) failed = true;
        }
        if (!entries.empty()) entries += ", ";
        entries += entry;
    }
    if (failed) ReportError("Missing Files: " + entries);
}

} // namespace Morvane::Sky
