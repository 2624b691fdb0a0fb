/*
 * Takes one SQL text through SQLite's prepare, bind, step and read cycle. The constructor compiles
 * it, Bind fills the parameters, Step moves to the next row, and Column copies a cell of that row
 * into a Value, so it is meaningful only after Step returned true. Failure codes from these calls
 * go through Fail, which throws them as SQLiteException.
 */
#include "common/SQLite/Orm/Statement.h"

#include <sqlite3.h>

#include "common/SQLite/Orm/SQLiteException.h"

namespace Morvane::SQLite::Orm {

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db), sql_(sql) {
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // A throwing constructor gets no destructor call, so the handle is released here.
        // Finalizing null does nothing.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        Fail(rc);
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::Fail(int rc) const {
    // The connection knows the extended code, for instance 517, whose low byte 517 & 0xff is the
    // primary code 5. If it has no error recorded, rc is reported instead.
    int code = db_ ? sqlite3_extended_errcode(db_) : rc;
    if ((code & 0xff) == SQLITE_OK) code = rc;
    const char* msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    throw SQLiteException(code, std::string(msg) + " (code " + std::to_string(code) + ")");
}

void Statement::Bind(const Args& args, const CodecOptions& options) {
    int count = sqlite3_bind_parameter_count(stmt_);
    // SQLite would run an unbound parameter as NULL without an error, so the counts must match
    // exactly.
    if (static_cast<int>(args.size()) != count) {
        throw SQLiteException(SQLITE_RANGE, "statement has " + std::to_string(count) + " parameters but " +
                                                std::to_string(args.size()) + " values were given");
    }
    for (int i = 0; i < count; ++i) {
        // This settles a DateTime as integer or text, so the chain below needs no branch for it.
        // As v dies with each pass, text and blobs are bound with SQLITE_TRANSIENT, which makes
        // SQLite copy them.
        Value v = StorageForm(args[static_cast<size_t>(i)], options);
        int index = i + 1;
        int rc = SQLITE_OK;
        if (const auto* n = std::get_if<std::int64_t>(&v)) rc = sqlite3_bind_int64(stmt_, index, *n);
        else if (const auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(stmt_, index, *d);
        else if (const auto* s = std::get_if<std::string>(&v))
            rc = sqlite3_bind_text64(stmt_, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        else if (const auto* b = std::get_if<Blob>(&v))
            rc = sqlite3_bind_blob64(stmt_, index, b->data(), b->size(), SQLITE_TRANSIENT);
        else rc = sqlite3_bind_null(stmt_, index);
        if (rc != SQLITE_OK) Fail(rc);
    }
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(rc);
}

int Statement::ColumnCount() const { return sqlite3_column_count(stmt_); }

std::string Statement::ColumnName(int index) const {
    const char* name = sqlite3_column_name(stmt_, index);
    return name ? name : "";
}

Value Statement::Column(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, index));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt_, index);
    case SQLITE_TEXT: {
        // The text is fetched before its size, because fetching may convert the cell and change
        // the byte count. Using the size keeps zero bytes inside the text.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, index)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, index));
        auto n = static_cast<size_t>(sqlite3_column_bytes(stmt_, index));
        // SQLite returns a null pointer for a blob of length zero.
        return p ? Blob(p, p + n) : Blob{};
    }
    default: return std::monostate{};
    }
}

} // namespace Morvane::SQLite::Orm
