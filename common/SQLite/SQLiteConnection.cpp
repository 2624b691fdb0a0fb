/*
 * Builds one mapper connection from a path and two switches, then forwards the interface's calls
 * to it. Transactions, savepoints, timeouts and tracing are all kept by the mapper, so this class
 * has no state of its own to hold in step. Getter and setter pairs that share a name here map to
 * separate mapper methods, as BusyTimeout(value) does to SetBusyTimeout.
 */
#include "common/SQLite/SQLiteConnection.h"

#include <sqlite3.h>

namespace Morvane::SQLite {

int SQLiteConnection::OpenFlagsFor(bool threadSafe) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // FULLMUTEX makes SQLite serialize calls on this connection. Without it, the threading mode is
    // the library's configured default.
    if (threadSafe) flags |= SQLITE_OPEN_FULLMUTEX;
    return flags;
}

// If the mapper cannot be built, the exception leaves the constructor and no object exists, so the
// members below use internalObj_ without a null check.
SQLiteConnection::SQLiteConnection(const std::string& databasePath, bool storeDateTimeAsTicks, bool threadSafe)
    : internalObj_(std::make_shared<Orm::OrmConnection>(databasePath, OpenFlagsFor(threadSafe), storeDateTimeAsTicks)) {
}

// Others may still hold the pointer from InternalObj, so dropping this reference would not be
// enough to close the mapper.
SQLiteConnection::~SQLiteConnection() { internalObj_->Close(); }

void SQLiteConnection::BeginTransaction() { internalObj_->BeginTransaction(); }
std::chrono::milliseconds SQLiteConnection::BusyTimeout() const { return internalObj_->BusyTimeout(); }
void SQLiteConnection::BusyTimeout(std::chrono::milliseconds value) { internalObj_->SetBusyTimeout(value); }
void SQLiteConnection::Close() { internalObj_->Close(); }
void SQLiteConnection::Commit() { internalObj_->Commit(); }
std::string SQLiteConnection::DatabasePath() const { return internalObj_->DatabasePath(); }
int SQLiteConnection::Execute(const std::string& query, const Args& args) { return internalObj_->Execute(query, args); }
bool SQLiteConnection::IsInTransaction() const { return internalObj_->IsInTransaction(); }
void SQLiteConnection::Release(const std::string& savepoint) { internalObj_->Release(savepoint); }
void SQLiteConnection::Rollback() { internalObj_->Rollback(); }
void SQLiteConnection::RollbackTo(const std::string& savepoint) { internalObj_->RollbackTo(savepoint); }
void SQLiteConnection::RunInTransaction(const std::function<void()>& action) { internalObj_->RunInTransaction(action); }
std::string SQLiteConnection::SaveTransactionPoint() { return internalObj_->SaveTransactionPoint(); }
bool SQLiteConnection::StoreDateTimeAsTicks() const { return internalObj_->StoreDateTimeAsTicks(); }
bool SQLiteConnection::TimeExecution() const { return internalObj_->TimeExecution(); }
void SQLiteConnection::TimeExecution(bool value) { internalObj_->SetTimeExecution(value); }
bool SQLiteConnection::Trace() const { return internalObj_->Trace(); }
void SQLiteConnection::Trace(bool value) { internalObj_->SetTrace(value); }

} // namespace Morvane::SQLite
