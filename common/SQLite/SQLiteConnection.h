#pragma once
#include <memory>
#include <string>

#include "common/SQLite/ISQLiteConnection.h"

namespace Morvane::SQLite {

// The facade's connection: chooses how the file is opened and hands every
// member to the mapper connection it owns.
class SQLiteConnection : public ISQLiteConnection {
public:
    // SQLite open flags: read-write and create (6); threadSafe adds the
    // serialized mode (0x10006). A missing file is created.
    static int OpenFlagsFor(bool threadSafe);

    explicit SQLiteConnection(const std::string& databasePath, bool storeDateTimeAsTicks = false,
                              bool threadSafe = false);
    ~SQLiteConnection() override;

    const std::shared_ptr<Orm::OrmConnection>& InternalObj() const override { return internalObj_; }

    void BeginTransaction() override;
    std::chrono::milliseconds BusyTimeout() const override;
    void BusyTimeout(std::chrono::milliseconds value) override;
    void Close() override;
    void Commit() override;
    std::string DatabasePath() const override;
    int Execute(const std::string& query, const Args& args = {}) override;
    bool IsInTransaction() const override;
    void Release(const std::string& savepoint) override;
    void Rollback() override;
    void RollbackTo(const std::string& savepoint) override;
    void RunInTransaction(const std::function<void()>& action) override;
    std::string SaveTransactionPoint() override;
    bool StoreDateTimeAsTicks() const override;
    bool TimeExecution() const override;
    void TimeExecution(bool value) override;
    bool Trace() const override;
    void Trace(bool value) override;

private:
    std::shared_ptr<Orm::OrmConnection> internalObj_;
};

} // namespace Morvane::SQLite
