#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/SQLite/ITableQuery.h"
#include "common/SQLite/Orm/OrmConnection.h"
#include "common/SQLite/TableQuery.h"

namespace Morvane::SQLite {

using Orm::Args;
using Orm::MakeArgs;

// The one way database classes reach their files. Non-generic members are
// virtual; generic ones (templates) hand their arguments to the mapper
// connection behind InternalObj.
//
// Failures are the mapper's: Orm::SQLiteException from SQLite (after a log
// line), Orm::RowNotFoundException from Get on a missing row.
class ISQLiteConnection {
public:
    virtual ~ISQLiteConnection() = default;

    virtual void BeginTransaction() = 0;
    virtual std::chrono::milliseconds BusyTimeout() const = 0;
    virtual void BusyTimeout(std::chrono::milliseconds value) = 0;
    virtual void Close() = 0;
    virtual void Commit() = 0;
    virtual std::string DatabasePath() const = 0;

    template <class T>
    Orm::RowSequence<T> DeferredQuery(const std::string& query, const Args& args = {}) {
        return InternalObj()->template DeferredQuery<T>(query, args);
    }
    template <class T>
    int Delete(const T& objectToDelete) {
        return InternalObj()->Delete(objectToDelete);
    }
    template <class T, class K>
    requires(!std::is_same_v<std::decay_t<K>, T>) int Delete(const K& primaryKey) {
        return InternalObj()->template Delete<T>(primaryKey);
    }
    template <class T>
    int DeleteAll() {
        return InternalObj()->template DeleteAll<T>();
    }
    template <class T>
    int DropTable() {
        return InternalObj()->template DropTable<T>();
    }

    virtual int Execute(const std::string& query, const Args& args = {}) = 0;

    template <class T>
    T ExecuteScalar(const std::string& query, const Args& args = {}) {
        return InternalObj()->template ExecuteScalar<T>(query, args);
    }
    // The row, or nothing when none matches.
    template <class T>
    std::optional<T> Find(const Predicate<T>& predicate) {
        return InternalObj()->Find(predicate);
    }
    template <class T, class K>
    requires(!Orm::IsPredicate<K>::value) std::optional<T> Find(const K& pk) {
        return InternalObj()->template Find<T>(pk);
    }
    // As Find, but a missing row throws Orm::RowNotFoundException.
    template <class T>
    T Get(const Predicate<T>& predicate) {
        return InternalObj()->Get(predicate);
    }
    template <class T, class K>
    requires(!Orm::IsPredicate<K>::value) T Get(const K& pk) { return InternalObj()->template Get<T>(pk); }

    // The row type to map by is the static type of obj (Insert<Base>(derived)
    // maps by Base). extra is a conflict clause such as "OR REPLACE".
    template <class T>
    int Insert(T& obj, std::string_view extra = {}) {
        return InternalObj()->Insert(obj, extra);
    }
    template <class T>
    int Insert(const T& obj, std::string_view extra = {}) {
        return InternalObj()->Insert(obj, extra);
    }
    template <class Seq>
    int InsertAll(const Seq& objects, std::string_view extra = {}) {
        return InternalObj()->InsertAll(objects, extra);
    }
    template <class T>
    int InsertOrReplace(const T& obj) {
        return InternalObj()->InsertOrReplace(obj);
    }

    // Whether the calling thread has a transaction open on this connection.
    virtual bool IsInTransaction() const = 0;

    template <class T>
    std::vector<T> Query(const std::string& query, const Args& args = {}) {
        return InternalObj()->template Query<T>(query, args);
    }

    virtual void Release(const std::string& savepoint) = 0;
    virtual void Rollback() = 0;
    virtual void RollbackTo(const std::string& savepoint) = 0;
    virtual void RunInTransaction(const std::function<void()>& action) = 0;
    virtual std::string SaveTransactionPoint() = 0;
    virtual bool StoreDateTimeAsTicks() const = 0;

    template <class T>
    std::shared_ptr<ITableQuery<T>> Table() {
        return std::make_shared<TableQuery<T>>(InternalObj());
    }

    virtual bool TimeExecution() const = 0;
    virtual void TimeExecution(bool value) = 0;
    virtual bool Trace() const = 0;
    virtual void Trace(bool value) = 0;

    template <class T>
    int Update(const T& obj) {
        return InternalObj()->Update(obj);
    }
    template <class Seq>
    int UpdateAll(const Seq& objects) {
        return InternalObj()->UpdateAll(objects);
    }

    // The mapper connection behind this one.
    virtual const std::shared_ptr<Orm::OrmConnection>& InternalObj() const = 0;
};

} // namespace Morvane::SQLite
