#pragma once
#include <stdexcept>
#include <string>

namespace Morvane::SQLite::Orm {

// An error reported by SQLite itself (open, prepare, step); carries the
// extended result code so callers can tell "busy" from "read-only" and so on.
class SQLiteException : public std::runtime_error {
public:
    SQLiteException(int result, const std::string& message) : std::runtime_error(message), result_(result) {}
    int Result() const { return result_; }
    // The primary code (SQLITE_BUSY, SQLITE_READONLY, ...) without the extended bits.
    int PrimaryResult() const { return result_ & 0xff; }

private:
    int result_;
};

// Get or First found no row.
class RowNotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Morvane::SQLite::Orm
