#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "common/SQLite/Orm/Expression.h"
#include "common/SQLite/Orm/RowSequence.h"
#include "common/SQLite/Orm/SQLiteException.h"
#include "common/SQLite/Orm/Statement.h"
#include "common/SQLite/Orm/TableMapping.h"
#include "common/SQLite/Orm/Value.h"

struct sqlite3;

namespace Morvane::SQLite::Orm {

template <class T>
class OrmTableQuery;

template <class X>
struct IsPredicate : std::false_type {};
template <class T>
struct IsPredicate<Predicate<T>> : std::true_type {};

// The object-relational mapper's connection: one SQLite handle, typed row
// reads and writes through table descriptions, transactions and savepoints.
//
// Threads: every statement runs under one recursive lock. A transaction (from
// BeginTransaction or the first SaveTransactionPoint until its Commit, Rollback
// or outermost Release) keeps that lock, so statements of other threads wait
// until it ends instead of running inside it. A transaction therefore belongs
// to the thread that opened it; its body must not wait for another thread that
// uses this connection. A deferred sequence takes the lock for each row only,
// so a rollback on another thread while it is being walked can end it with an
// error (never with rows of that transaction).
class OrmConnection : public std::enable_shared_from_this<OrmConnection> {
public:
    using Tracer = std::function<void(const std::string& sql, const Args& args)>;

    // Opens (creating when the flags say so) and sets the busy timeout to 0.1 s.
    // Throws SQLiteException, after a log line, when SQLite cannot open the file.
    OrmConnection(std::string databasePath, int openFlags, bool storeDateTimeAsTicks);
    ~OrmConnection();
    OrmConnection(const OrmConnection&) = delete;
    OrmConnection& operator=(const OrmConnection&) = delete;

    const std::string& DatabasePath() const { return path_; }
    int OpenFlags() const { return flags_; }
    bool StoreDateTimeAsTicks() const { return options_.storeDateTimeAsTicks; }
    bool IsOpen() const;
    void Close();

    std::chrono::milliseconds BusyTimeout() const;
    void SetBusyTimeout(std::chrono::milliseconds timeout);

    bool Trace() const { return trace_; }
    void SetTrace(bool on) { trace_ = on; }
    // Where traced statements go; by default a log line.
    void SetTracer(Tracer tracer);
    bool TimeExecution() const { return timeExecution_; }
    void SetTimeExecution(bool on) { timeExecution_ = on; }

    // Depth of the calling thread's transaction (0 when it has none).
    int TransactionDepth() const;
    bool IsInTransaction() const { return TransactionDepth() > 0; }

    void BeginTransaction();
    // Opens a savepoint (and with it a transaction when none is open).
    std::string SaveTransactionPoint();
    // Releases the savepoint and every one opened after it; releasing the
    // outermost one commits.
    void Release(const std::string& savepoint);
    void Commit();
    // Rolls the whole transaction back.
    void Rollback();
    // Undoes everything since the savepoint and removes it (with those after it);
    // the transaction around it stays open.
    void RollbackTo(const std::string& savepoint);
    // Runs action inside a savepoint: released when action returns, rolled back
    // to when it throws (the exception passes on). Nested calls undo only their
    // own part, so a caught inner failure leaves the outer transaction intact.
    void RunInTransaction(const std::function<void()>& action);

    int Execute(const std::string& sql, const Args& args = {});

    // Calls onRow for each result row until it returns false.
    void ForEachRow(const std::string& sql, const Args& args, const std::function<bool(const Statement&)>& onRow);

    // A statement stepped one row at a time (for lazy sequences); each step
    // takes the connection lock.
    class Cursor {
    public:
        Cursor(std::shared_ptr<OrmConnection> conn, std::string sql, Args args);
        ~Cursor();
        // Reads the next row with read; false when there are no more.
        bool Next(const std::function<void(const Statement&)>& read);

    private:
        std::shared_ptr<OrmConnection> conn_;
        std::string sql_;
        Args args_;
        std::unique_ptr<Statement> stmt_;
        bool done_ = false;
    };

    template <class T>
    std::vector<T> Query(const std::string& sql, const Args& args = {}) {
        std::vector<T> out;
        std::vector<const typename TableMapping<T>::ColumnDef*> columns;
        ForEachRow(sql, args, [&](const Statement& s) {
            if (columns.empty() && s.ColumnCount() > 0) columns = ColumnsByName<T>(s);
            out.push_back(ReadRow<T>(s, columns));
            return true;
        });
        return out;
    }

    template <class T>
    RowSequence<T> DeferredQuery(const std::string& sql, const Args& args = {}) {
        auto self = shared_from_this();
        return RowSequence<T>([self, sql, args]() -> typename RowSequence<T>::Pull {
            auto cursor = std::make_shared<Cursor>(self, sql, args);
            auto columns = std::make_shared<std::vector<const typename TableMapping<T>::ColumnDef*>>();
            return [cursor, columns]() -> std::optional<T> {
                std::optional<T> row;
                cursor->Next([&](const Statement& s) {
                    if (columns->empty()) *columns = ColumnsByName<T>(s);
                    row = ReadRow<T>(s, *columns);
                });
                return row;
            };
        });
    }

    // First column of the first row; the type's default when there is no row.
    template <class T>
    T ExecuteScalar(const std::string& sql, const Args& args = {}) {
        Value v;
        ForEachRow(sql, args, [&](const Statement& s) {
            if (s.ColumnCount() > 0) v = s.Column(0);
            return false;
        });
        return ColumnCodec<T>::FromValue(v);
    }

    template <class T>
    int CreateTable() {
        const auto& m = MappingOf<T>();
        std::string sql = "CREATE TABLE IF NOT EXISTS " + QuoteIdentifier(m.TableName()) + " (";
        bool first = true;
        for (const auto& c : m.Columns()) {
            sql += first ? "" : ", ";
            first = false;
            sql += QuoteIdentifier(c.name) + " " + c.sqlType;
            if (c.IsPrimaryKey()) sql += " PRIMARY KEY";
            if (c.IsAutoIncrement()) sql += " AUTOINCREMENT";
            if (HasFlag(c.flags, ColumnFlags::NotNull)) sql += " NOT NULL";
        }
        sql += ")";
        return Execute(sql);
    }

    template <class T>
    int DropTable() {
        return Execute("DROP TABLE IF EXISTS " + QuoteIdentifier(MappingOf<T>().TableName()));
    }

    // extra is a conflict clause: "", "OR REPLACE", "OR IGNORE", "OR ABORT",
    // "OR FAIL" or "OR ROLLBACK" (anything else is a programming error). The
    // non-const form writes a generated auto-increment key back into obj.
    template <class T>
    int Insert(T& obj, std::string_view extra = {}) {
        return InsertRow<T>(obj, &obj, extra);
    }
    template <class T>
    int Insert(const T& obj, std::string_view extra = {}) {
        return InsertRow<T>(obj, nullptr, extra);
    }
    template <class T>
    int InsertOrReplace(const T& obj) {
        return InsertRow<T>(obj, nullptr, "OR REPLACE");
    }
    // All rows or none: the inserts run in one savepoint.
    template <class Seq>
    int InsertAll(const Seq& objects, std::string_view extra = {}) {
        int count = 0;
        RunInTransaction([&] {
            for (const auto& obj : objects) count += Insert(obj, extra);
        });
        return count;
    }

    template <class T>
    int Update(const T& obj) {
        const auto& m = MappingOf<T>();
        const auto* pk = RequirePrimaryKey(m, "Update");
        std::string sql = "UPDATE " + QuoteIdentifier(m.TableName()) + " SET ";
        Args args;
        bool first = true;
        for (const auto& c : m.Columns()) {
            if (c.IsPrimaryKey()) continue;
            sql += first ? "" : ", ";
            first = false;
            sql += QuoteIdentifier(c.name) + " = ?";
            args.push_back(c.get(obj));
        }
        if (first) return 0;
        sql += " WHERE " + QuoteIdentifier(pk->name) + " = ?";
        args.push_back(pk->get(obj));
        return Execute(sql, args);
    }
    template <class Seq>
    int UpdateAll(const Seq& objects) {
        int count = 0;
        RunInTransaction([&] {
            for (const auto& obj : objects) count += Update(obj);
        });
        return count;
    }

    template <class T>
    int Delete(const T& obj) {
        const auto* pk = RequirePrimaryKey(MappingOf<T>(), "Delete");
        return DeleteByKey<T>(pk->get(obj));
    }
    template <class T, class K>
    requires(!std::is_same_v<std::decay_t<K>, T>) int Delete(const K& primaryKey) {
        RequirePrimaryKey(MappingOf<T>(), "Delete");
        return DeleteByKey<T>(Arg(primaryKey));
    }
    template <class T>
    int DeleteAll() {
        return Execute("DELETE FROM " + QuoteIdentifier(MappingOf<T>().TableName()));
    }

    template <class T>
    OrmTableQuery<T> Table();

    template <class T, class K>
    requires(!IsPredicate<K>::value) std::optional<T> Find(const K& pk);
    template <class T>
    std::optional<T> Find(const Predicate<T>& predicate);
    // As Find, but a missing row throws RowNotFoundException.
    template <class T, class K>
    requires(!IsPredicate<K>::value) T Get(const K& pk);
    template <class T>
    T Get(const Predicate<T>& predicate);

    // Row reading shared with table queries.
    template <class T>
    static std::vector<const typename TableMapping<T>::ColumnDef*> ColumnsByName(const Statement& s) {
        const auto& m = MappingOf<T>();
        std::vector<const typename TableMapping<T>::ColumnDef*> columns;
        for (int i = 0; i < s.ColumnCount(); ++i) columns.push_back(m.FindByName(s.ColumnName(i)));
        return columns;
    }
    template <class T>
    static T ReadRow(const Statement& s, const std::vector<const typename TableMapping<T>::ColumnDef*>& columns) {
        T row{};
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i]) columns[i]->set(row, s.Column(static_cast<int>(i)));
        return row;
    }

private:
    friend class Cursor;

    template <class T>
    static const typename TableMapping<T>::ColumnDef* RequirePrimaryKey(const TableMapping<T>& m, const char* op) {
        const auto* pk = m.PrimaryKeyColumn();
        if (!pk)
            throw std::logic_error(std::string("OrmConnection.") + op + ": " + m.TableName() + " has no primary key");
        return pk;
    }

    template <class T>
    int DeleteByKey(const Value& key) {
        const auto& m = MappingOf<T>();
        return Execute("DELETE FROM " + QuoteIdentifier(m.TableName()) + " WHERE " +
                           QuoteIdentifier(m.PrimaryKeyColumn()->name) + " = ?",
                       Args{key});
    }

    template <class T>
    int InsertRow(const T& obj, T* writeBack, std::string_view extra) {
        const auto& m = MappingOf<T>();
        std::string sql = "INSERT " + ConflictClause(extra) + "INTO " + QuoteIdentifier(m.TableName());
        std::string names, marks;
        Args args;
        const typename TableMapping<T>::ColumnDef* generated = nullptr;
        for (const auto& c : m.Columns()) {
            Value v = c.get(obj);
            // A zero auto-increment key asks SQLite for a new one.
            if (c.IsAutoIncrement() && std::get_if<std::int64_t>(&v) && std::get<std::int64_t>(v) == 0) {
                generated = &c;
                continue;
            }
            names += (names.empty() ? "" : ", ") + QuoteIdentifier(c.name);
            marks += marks.empty() ? "?" : ", ?";
            args.push_back(std::move(v));
        }
        sql += names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + marks + ")";
        std::int64_t rowId = 0;
        int count = ExecuteWithRowId(sql, args, rowId);
        if (writeBack && generated && count > 0) generated->set(*writeBack, Value(rowId));
        return count;
    }

    static std::string ConflictClause(std::string_view extra);
    int ExecuteWithRowId(const std::string& sql, const Args& args, std::int64_t& rowId);
    // Runs fn under the lock with tracing, timing and a log line on failure.
    // announce=false skips trace and timing (the later steps of a cursor).
    void Run(const char* operation, const std::string& sql, const Args& args, const std::function<void()>& fn,
             bool announce = true);
    void RunTransactionStatement(const char* operation, const std::string& sql);
    void RequireOpen(const char* operation) const;
    // Drops our transaction bookkeeping when SQLite has ended the transaction
    // (an error may roll it back by itself).
    void SyncTransactionState();
    void PushLevel(const char* operation, const std::string& sql, const std::string& level);
    void PopLevelsTo(size_t size);
    size_t FindSavepoint(const char* operation, const std::string& savepoint) const;

    std::string path_;
    int flags_;
    CodecOptions options_;
    sqlite3* db_ = nullptr;
    std::atomic<long long> busyTimeoutMs_{100};
    std::atomic<bool> trace_{false};
    std::atomic<bool> timeExecution_{false};
    Tracer tracer_;

    mutable std::recursive_mutex mutex_;
    // Open transaction levels (BEGIN or savepoint names), owned by txOwner_;
    // each level holds the lock once.
    std::vector<std::string> levels_;
    std::atomic<int> depth_{0};
    std::atomic<std::thread::id> txOwner_{};
    std::atomic<unsigned long> savepointCounter_{0};
};

} // namespace Morvane::SQLite::Orm
