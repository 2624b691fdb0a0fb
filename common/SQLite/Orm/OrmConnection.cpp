/*
 * Runs SQL on one sqlite3 handle and keeps nested transactions as a stack of levels. Statements
 * pass through Run, which holds the mutex, checks that the handle is open, traces, times and logs
 * failures. Opening a level locks the mutex once more and keeps that lock until the level is
 * popped, so other threads wait for the whole transaction. This needs a recursive mutex, and
 * levels_, depth_ and txOwner_ must change together under it.
 */
#include "common/SQLite/Orm/OrmConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "platform/Core/Debug.h"

namespace Morvane::SQLite::Orm {
namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Marks a level opened by BEGIN. Savepoint names start with "sp", so the two cannot clash.
const std::string kBeginLevel = "BEGIN";

} // namespace

OrmConnection::OrmConnection(std::string databasePath, int openFlags, bool storeDateTimeAsTicks)
    : path_(std::move(databasePath)), flags_(openFlags) {
    options_.storeDateTimeAsTicks = storeDateTimeAsTicks;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags_, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. Code and message are read
        // from it before it is closed, and it is closed here because a throwing constructor runs
        // no destructor.
        int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        std::string message =
            std::string(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) + " (code " + std::to_string(code) + ")";
        sqlite3_close_v2(db_);
        db_ = nullptr;
        Engine::Debug::LogError("OrmConnection.Open: " + message + ": " + path_);
        throw SQLiteException(code, message + ": " + path_);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeoutMs_.load()));
}

OrmConnection::~OrmConnection() { Close(); }

bool OrmConnection::IsOpen() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

void OrmConnection::Close() {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    // SQLite rolls back a transaction left open at close.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    if (!levels_.empty() && txOwner_.load() == std::this_thread::get_id()) PopLevelsTo(0);
}

std::chrono::milliseconds OrmConnection::BusyTimeout() const {
    return std::chrono::milliseconds(busyTimeoutMs_.load());
}

void OrmConnection::SetBusyTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard lock(mutex_);
    busyTimeoutMs_ = timeout.count();
    if (db_) sqlite3_busy_timeout(db_, static_cast<int>(timeout.count()));
}

void OrmConnection::SetTracer(Tracer tracer) {
    std::lock_guard lock(mutex_);
    tracer_ = std::move(tracer);
}

// Reads without the mutex, so it does not wait for another thread's transaction; a thread that is
// not the owner gets 0.
int OrmConnection::TransactionDepth() const {
    if (txOwner_.load() != std::this_thread::get_id()) return 0;
    return depth_.load();
}

void OrmConnection::RequireOpen(const char* operation) const {
    if (!db_) {
        std::string message = "the connection is closed (code " + std::to_string(SQLITE_MISUSE) + ")";
        Engine::Debug::LogError(std::string("OrmConnection.") + operation + ": " + message + ": " + path_);
        throw SQLiteException(SQLITE_MISUSE, message);
    }
}

// fn and the tracer run with the mutex held; being recursive, it lets them use this connection
// again on the same thread. Exceptions other than SQLiteException pass through without a log line.
void OrmConnection::Run(const char* operation, const std::string& sql, const Args& args,
                        const std::function<void()>& fn, bool announce) {
    std::lock_guard lock(mutex_);
    RequireOpen(operation);
    if (announce && trace_) {
        if (tracer_) tracer_(sql, args);
        else {
            std::string line = std::string("OrmConnection.Trace: ") + sql;
            for (size_t i = 0; i < args.size(); ++i)
                line += "\n  " + std::to_string(i) + ": " + ValueToTraceText(args[i]);
            Engine::Debug::Log(line);
        }
    }
    auto started = std::chrono::steady_clock::now();
    try {
        fn();
    } catch (const SQLiteException& e) {
        Engine::Debug::LogError(std::string("OrmConnection.") + operation + ": " + e.what() + " in \"" + sql +
                                "\" on " + path_);
        // Some errors, and OR ROLLBACK conflicts, make SQLite end the transaction by itself; the
        // level stack has to follow.
        SyncTransactionState();
        throw;
    }
    if (announce && timeExecution_) {
        auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        Engine::Debug::Log("OrmConnection.TimeExecution: finished in " + std::to_string(ms) + " ms: " + sql);
    }
}

int OrmConnection::Execute(const std::string& sql, const Args& args) {
    std::int64_t rowId = 0;
    return ExecuteWithRowId(sql, args, rowId);
}

int OrmConnection::ExecuteWithRowId(const std::string& sql, const Args& args, std::int64_t& rowId) {
    int changes = 0;
    Run("Execute", sql, args, [&] {
        Statement s(db_, sql);
        s.Bind(args, options_);
        while (s.Step()) {
        }
        // Read under the same lock as the statement, so another thread's insert cannot change the
        // values first. SQLite updates the change count for INSERT, UPDATE and DELETE; other
        // statements leave the earlier count.
        changes = sqlite3_changes(db_);
        rowId = sqlite3_last_insert_rowid(db_);
    });
    return changes;
}

void OrmConnection::ForEachRow(const std::string& sql, const Args& args,
                               const std::function<bool(const Statement&)>& onRow) {
    Run("Query", sql, args, [&] {
        Statement s(db_, sql);
        s.Bind(args, options_);
        while (s.Step())
            if (!onRow(s)) break;
    });
}

OrmConnection::Cursor::Cursor(std::shared_ptr<OrmConnection> conn, std::string sql, Args args)
    : conn_(std::move(conn)), sql_(std::move(sql)), args_(std::move(args)) {}

OrmConnection::Cursor::~Cursor() {
    // Dropping the statement touches the shared handle, so it waits its turn like a query; conn_
    // keeps the connection alive until then.
    std::lock_guard lock(conn_->mutex_);
    stmt_.reset();
}

// The first call prepares and binds, later ones only step. The mutex is free between calls, so
// other threads' statements can run between two rows.
bool OrmConnection::Cursor::Next(const std::function<void(const Statement&)>& read) {
    if (done_) return false;
    bool row = false;
    bool first = !stmt_;
    conn_->Run(
        "DeferredQuery", sql_, args_,
        [&] {
            if (!stmt_) {
                stmt_ = std::make_unique<Statement>(conn_->db_, sql_);
                stmt_->Bind(args_, conn_->options_);
            }
            row = stmt_->Step();
            if (row) read(*stmt_);
        },
        first);
    if (!row) {
        // With stmt_ gone, a further call would prepare and run the query again; done_ prevents
        // that.
        done_ = true;
        std::lock_guard lock(conn_->mutex_);
        stmt_.reset();
    }
    return row;
}

// The clause becomes SQL text, so only the listed forms pass, in any letter case: "or replace"
// gives "OR REPLACE " with the space the statement needs. Extra spaces are rejected.
std::string OrmConnection::ConflictClause(std::string_view extra) {
    std::string clause = Upper(extra);
    static const char* const allowed[] = {"", "OR REPLACE", "OR IGNORE", "OR ABORT", "OR FAIL", "OR ROLLBACK"};
    for (const char* a : allowed)
        if (clause == a) return clause.empty() ? clause : clause + " ";
    throw std::invalid_argument("OrmConnection.Insert: unsupported conflict clause \"" + std::string(extra) + "\"");
}

// ---- transactions ----

void OrmConnection::RunTransactionStatement(const char* operation, const std::string& sql) {
    Run(operation, sql, {}, [&] {
        Statement s(db_, sql);
        while (s.Step()) {
        }
    });
}

// Autocommit being on means SQLite has no transaction open, so any levels left are stale. Only the
// owner may pop them, since a mutex must be unlocked by the thread that locked it.
void OrmConnection::SyncTransactionState() {
    if (db_ && !levels_.empty() && sqlite3_get_autocommit(db_) && txOwner_.load() == std::this_thread::get_id())
        PopLevelsTo(0);
}

// Unlocks once per popped level: going from BEGIN, sp1, sp2 to size 1 unlocks twice. Callers hold
// a lock of their own, so the mutex stays held throughout. The owner is cleared before the last
// level's unlock.
void OrmConnection::PopLevelsTo(size_t size) {
    while (levels_.size() > size) {
        levels_.pop_back();
        depth_ = static_cast<int>(levels_.size());
        if (levels_.empty()) txOwner_ = std::thread::id{};
        mutex_.unlock();
    }
}

void OrmConnection::PushLevel(const char* operation, const std::string& sql, const std::string& level) {
    // Taken here and kept until the level is closed.
    mutex_.lock();
    try {
        RunTransactionStatement(operation, sql);
    } catch (...) {
        // A failed statement opened no level, so its lock goes back at once.
        mutex_.unlock();
        throw;
    }
    levels_.push_back(level);
    txOwner_ = std::this_thread::get_id();
    depth_ = static_cast<int>(levels_.size());
}

void OrmConnection::BeginTransaction() { PushLevel("BeginTransaction", "BEGIN TRANSACTION", kBeginLevel); }

// Outside a transaction SAVEPOINT starts one, so this works with or without BeginTransaction.
std::string OrmConnection::SaveTransactionPoint() {
    std::string name = "sp" + std::to_string(++savepointCounter_);
    PushLevel("SaveTransactionPoint", "SAVEPOINT " + name, name);
    return name;
}

// The index is also the number of levels that remain once the savepoint closes: with BEGIN, sp1,
// sp2 open, sp1 gives 1. Call it with the mutex held.
size_t OrmConnection::FindSavepoint(const char* operation, const std::string& savepoint) const {
    auto it = std::find(levels_.begin(), levels_.end(), savepoint);
    if (savepoint == kBeginLevel || it == levels_.end())
        throw std::invalid_argument(std::string("OrmConnection.") + operation + ": no open savepoint " + savepoint);
    return static_cast<size_t>(it - levels_.begin());
}

void OrmConnection::Release(const std::string& savepoint) {
    std::lock_guard lock(mutex_);
    size_t index = FindSavepoint("Release", savepoint);
    RunTransactionStatement("Release", "RELEASE " + savepoint);
    // Savepoints opened after this one close with it. At index 0 the release is the commit; if it
    // throws, this line is not reached and the levels normally stay open.
    PopLevelsTo(index);
}

void OrmConnection::Commit() {
    std::lock_guard lock(mutex_);
    RunTransactionStatement("Commit", "COMMIT");
    // COMMIT ends open savepoints too, so the whole stack goes.
    PopLevelsTo(0);
}

void OrmConnection::Rollback() {
    std::lock_guard lock(mutex_);
    RunTransactionStatement("Rollback", "ROLLBACK");
    PopLevelsTo(0);
}

void OrmConnection::RollbackTo(const std::string& savepoint) {
    std::lock_guard lock(mutex_);
    size_t index = FindSavepoint("RollbackTo", savepoint);
    if (index == 0) {
        // The savepoint began the transaction: undo all of it. (Releasing it
        // after ROLLBACK TO would be a commit, which a reader's lock can block.)
        RunTransactionStatement("RollbackTo", "ROLLBACK");
    } else {
        // ROLLBACK TO keeps the savepoint; releasing it closes this level.
        RunTransactionStatement("RollbackTo", "ROLLBACK TO " + savepoint);
        RunTransactionStatement("RollbackTo", "RELEASE " + savepoint);
    }
    PopLevelsTo(index);
}

// Nested calls become nested savepoints: an inner failure that the outer action catches undoes
// just the inner part, and nothing is committed until the outermost level ends.
void OrmConnection::RunInTransaction(const std::function<void()>& action) {
    std::string savepoint = SaveTransactionPoint();
    try {
        action();
        // Inside the try, so that a failed release is rolled back as well.
        Release(savepoint);
    } catch (...) {
        std::lock_guard lock(mutex_);
        // The savepoint may be gone already, if SQLite ended the transaction or the action did.
        if (std::find(levels_.begin(), levels_.end(), savepoint) != levels_.end()) {
            try {
                RollbackTo(savepoint);
            } catch (...) {
                // Could not undo our part: undo everything rather than keep it.
                try {
                    Rollback();
                } catch (...) {
                }
                SyncTransactionState();
            }
        }
        // Rethrows the action's or Release's exception; errors from the undo are swallowed above
        // so they cannot replace it.
        throw;
    }
}

} // namespace Morvane::SQLite::Orm
