#pragma once
#include <string>

#include "common/SQLite/Orm/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Morvane::SQLite::Orm {

// One prepared statement; finalized when destroyed. Not shared between threads:
// the connection runs it under its lock.
class Statement {
public:
    // Throws SQLiteException when SQLite cannot prepare the text.
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds positional parameters 1..n in order.
    void Bind(const Args& args, const CodecOptions& options);
    // True when a row is ready, false when the statement is done; throws on error.
    bool Step();

    int ColumnCount() const;
    std::string ColumnName(int index) const;
    Value Column(int index) const;
    const std::string& Sql() const { return sql_; }

private:
    [[noreturn]] void Fail(int rc) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string sql_;
};

} // namespace Morvane::SQLite::Orm
