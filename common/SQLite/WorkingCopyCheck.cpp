#include "common/SQLite/WorkingCopyCheck.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/Core/Debug.h"

namespace Morvane::SQLite {
namespace {

// The first row's first column of a statement, or its error.
struct Answer {
    std::optional<std::string> text;
    std::optional<std::string> error;
};

Answer Run(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return {std::nullopt, std::string(sqlite3_errmsg(db))};
    Answer answer;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        answer.text = text ? reinterpret_cast<const char*>(text) : "";
    } else if (rc != SQLITE_DONE) {
        answer.error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return answer;
}

// SQLite's report of a damaged tree runs over lines; the log keeps its start on one.
std::string OneLine(std::string text) {
    constexpr size_t kMax = 160;
    for (auto& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

} // namespace

std::string WorkingCopyCheck::Probe(const std::string& table, const std::vector<std::string>& columns) {
    std::string sql = "SELECT ";
    for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + Orm::QuoteIdentifier(columns[i]);
    return sql + " FROM " + Orm::QuoteIdentifier(table) + " LIMIT 1;";
}

std::optional<std::string> WorkingCopyCheck::Problem(const std::string& path) const {
    sqlite3* db = nullptr;
    // Read-write, so that a journal a crash left behind is rolled back as on a
    // normal open instead of counting as damage; never created here.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close_v2(db);
        return why;
    }
    std::optional<std::string> problem;
    const Answer quick = Run(db, "PRAGMA quick_check;");
    if (quick.error) problem = *quick.error;
    else if (quick.text != "ok") problem = "quick_check: " + OneLine(quick.text.value_or("no answer"));
    for (size_t i = 0; !problem && i < probes_.size(); ++i)
        if (auto error = Run(db, probes_[i]).error) problem = *error;
    sqlite3_close_v2(db);
    return problem;
}

bool WorkingCopyCheck::DiscardIfDamaged(const std::string& title, const std::string& path) const {
    if (Empty()) return false;
    const auto problem = Problem(path);
    if (!problem) return false;
    Engine::Debug::LogWarning(title + ": the working copy fails its check (" + *problem +
                              "); it is copied anew from the package. ");
    std::error_code ec;
    // A journal of the damaged file would be played into the fresh one.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
    return true;
}

} // namespace Morvane::SQLite
