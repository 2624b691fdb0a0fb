/*
 * Keeps settings in an in-memory map that answers reads, and replays recorded changes into an
 * SQLite table on Save. Setters and deletes touch just the map and the pending sets dirty_ and
 * deleted_ or the wipe_ flag; SaveLocked writes those in one transaction and clears them after the
 * commit. Opening sorts failures into passing ones, which leave the store on a memory copy, and
 * unreadable files, which are moved aside. Methods ending in Locked expect mutex_ to be held, and
 * since it is not recursive they must not call the public ones. The shared stores have their own
 * mutex, taken before a store's.
 */
#include "platform/Storage/KeyValueStore.h"

#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

namespace Engine {

namespace {

// These codes are stored in the type column, so changing one would make existing rows load as
// another type or be skipped.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// Finalizes on scope exit.
struct Statement {
    // Null when the SQL could not be prepared; users test it before stepping. Finalizing null does
    // nothing, so the destructor needs no test.
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Guards the map of shared stores. Take it before a store's mutex_, as SaveAll does; the opposite
// order could deadlock.
std::mutex& SharedMutex() {
    static std::mutex m;
    return m;
}

// Owns the stores by pointer because a store, holding a mutex, can be neither copied nor moved.
// Its address stays fixed, so references from Container hold until CloseAll.
std::map<std::string, std::unique_ptr<KeyValueStore>>& SharedStores() {
    static std::map<std::string, std::unique_ptr<KeyValueStore>> stores;
    return stores;
}

std::string DefaultFile() { return Application::persistentDataPath() + "/" + KeyValueStore::kFileName; }

} // namespace

KeyValueStore::KeyValueStore(std::string filePath, std::string container)
    : path_(std::move(filePath)), container_(std::move(container)) {
    std::lock_guard lock(mutex_);
    // When opening fails, OpenLocked has already loaded what it could from a snapshot, so there is
    // nothing further to read here.
    if (OpenLocked()) LoadLocked(db_);
}

KeyValueStore::~KeyValueStore() {
    std::lock_guard lock(mutex_);
    // Has to come before the close, since saving needs the handle, or reopens one if the file was
    // unavailable earlier.
    if (!dirty_.empty() || !deleted_.empty() || wipe_) SaveLocked();
    CloseDbLocked();
}

KeyValueStore& KeyValueStore::Default() { return Container(""); }

KeyValueStore& KeyValueStore::Container(const std::string& name) {
    std::lock_guard lock(SharedMutex());
    auto& stores = SharedStores();
    auto it = stores.find(name);
    // Creation, including the file open, happens under the shared lock, so two threads asking for
    // the same name get one store. An existing name skips the open.
    if (it == stores.end()) it = stores.emplace(name, std::make_unique<KeyValueStore>(DefaultFile(), name)).first;
    return *it->second;
}

void KeyValueStore::SaveAll() {
    std::lock_guard lock(SharedMutex());
    for (auto& [name, store] : SharedStores()) store->Save();
}

void KeyValueStore::CloseAll() {
    std::lock_guard lock(SharedMutex());
    // Destroying the stores is what saves them, through their destructors. References obtained
    // from Default or Container dangle afterwards.
    SharedStores().clear();
}

namespace {

// A lock held by another process, a full disk or an I/O failure passes, and the
// file is kept as it is; anything else SQLite says about the file (corrupt, not
// a database, a schema it cannot read) means it is unreadable and is moved aside.
bool IsCorruption(int code) {
    // The low byte is the primary result code; extended codes add detail above it.
    // SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_PROTOCOL:
    case SQLITE_INTERRUPT: return false;
    default: return true;
    }
}

// The columns (name, position in the primary key) the store writes.
bool HasOwnSchema(sqlite3* db) {
    // CREATE TABLE IF NOT EXISTS accepts a table of the same name whatever its columns, so the
    // layout is compared here. In table_info rows, column 1 is the name and column 5 the 1-based
    // place in the primary key, 0 for other columns. An extra column fails inside the loop, a
    // lacking one at the final count.
    Statement info(db, "PRAGMA table_info(entries)");
    if (!info.stmt) return false;
    static const std::pair<const char*, int> expected[] = {{"container", 1}, {"key", 2}, {"type", 0}, {"value", 0}};
    size_t n = 0;
    while (sqlite3_step(info.stmt) == SQLITE_ROW) {
        if (n >= std::size(expected)) return false;
        const unsigned char* name = sqlite3_column_text(info.stmt, 1);
        if (!name || std::string(reinterpret_cast<const char*>(name)) != expected[n].first ||
            sqlite3_column_int(info.stmt, 5) != expected[n].second)
            return false;
        ++n;
    }
    return n == std::size(expected);
}

// "file:" URI of a path, for the read-only snapshot.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        // These characters would end the path or start an escape in a URI. Working byte by byte
        // keeps an inserted '%' from being escaped again: "a?b" becomes "file:a%3Fb".
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

// The first of "<file>.corrupt", "<file>.corrupt.2", ... that is free.
std::string FreeAsideName(const std::string& path) {
    std::error_code ec;
    std::string aside = path + ".corrupt";
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
        aside = path + ".corrupt." + std::to_string(n);
    return aside;
}

} // namespace

KeyValueStore::OpenResult KeyValueStore::TryOpenLocked(std::string& error) {
    // Takes the message as a std::string so that the text is copied before the close:
    // sqlite3_errmsg points into memory owned by the connection. On return db_ is null, which is
    // how SaveLocked knows that the store has no file.
    auto fail = [this, &error](int code, std::string message) {
        error = std::move(message);
        CloseDbLocked();
        // A file the user may write that SQLite still calls read-only is in a
        // format newer than it writes: no later open would do better.
        if (code == SQLITE_READONLY && ::access(path_.c_str(), W_OK) == 0) return OpenResult::Corrupt;
        return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Unavailable;
    };
    // SQLite usually hands back a handle even when opening fails, so that the error can be read
    // from it; it is null when memory ran out. The contents are not examined yet, so a file that
    // is no database is found by the statements below.
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : "out of memory");
    // A short wait while opening, because the caller is held up and OpenLocked may try again. Once
    // the open succeeds the longer save timeout replaces it.
    sqlite3_busy_timeout(db_, kOpenBusyMs);
    // Settings are the user's own: readable by nobody else (SQLite gives its
    // journal files the same mode).
    std::error_code permError;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 permError);
    // In WAL mode, synchronous=FULL syncs the log at each commit, so a completed Save is meant to
    // outlast a power loss. The value column has no declared type, which lets integers, reals and
    // text be stored without conversion.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                            "CREATE TABLE IF NOT EXISTS entries (container TEXT NOT NULL, key TEXT NOT NULL, "
                            "type INTEGER NOT NULL, value, PRIMARY KEY (container, key))"}) {
        if (!Exec(db_, sql)) return fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
    }
    {
        // The full check: the quick one trusts the key index, and a stale index
        // lets a save add a second row under a key instead of replacing it.
        Statement check(db_, "PRAGMA integrity_check(1)");
        if (!check.stmt) return fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
        rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) return fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
        const unsigned char* verdict = sqlite3_column_text(check.stmt, 0);
        if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok")
            return fail(SQLITE_CORRUPT, "integrity check failed");
    }
    // A table of that name written by something else would make every save fail.
    if (!HasOwnSchema(db_)) return fail(SQLITE_CORRUPT, "an \"entries\" table of another layout");
    sqlite3_busy_timeout(db_, kSaveBusyMs);
    return OpenResult::Ok;
}

bool KeyValueStore::OpenLocked() {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    std::string error;
    OpenResult result = OpenResult::Unavailable;
    // Just the Unavailable result is worth repeating; Ok and Corrupt end the loop at once. With
    // three attempts there are two pauses, 200 ms in total, on top of the busy waits.
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(kOpenRetryPauseMs));
        result = TryOpenLocked(error);
        if (result != OpenResult::Unavailable) break;
    }
    if (result == OpenResult::Ok) return true;
    if (result == OpenResult::Unavailable) {
        // Busy or full: the file stays untouched; what it holds is read without
        // locks, and changes are written back once it opens.
        reopenPending_ = true;
        // With no file there is nothing to take a snapshot of, so the store starts empty in memory
        // and a later Save tries to create the file.
        if (!std::filesystem::exists(path_)) {
            Debug::LogError("KeyValueStore.Open: cannot create " + path_ + ": " + error +
                            "; settings are kept in memory only");
            return false;
        }
        LoadSnapshotLocked();
        Debug::LogError("KeyValueStore.Open: " + path_ + " cannot be opened now (" + error +
                        "); running on an in-memory copy that is written back when it can be");
        return false;
    }
    // Keep the unreadable file (and its log) for inspection, never over an earlier one.
    std::string aside = FreeAsideName(path_);
    Debug::LogError("KeyValueStore.Open: " + path_ + " is unreadable (" + error + "); moved to " + aside +
                    " and starting empty");
    // The log moves with its database under a matching name, because SQLite looks for it at the
    // database's path plus "-wal". Left behind, it would sit beside the new file made below. The
    // "-shm" file is an index rebuilt from the log, so it is removed instead of kept.
    std::filesystem::rename(path_, aside, ec);
    if (std::filesystem::exists(path_ + "-wal", ec)) std::filesystem::rename(path_ + "-wal", aside + "-wal", ec);
    std::filesystem::remove(path_ + "-shm", ec);
    if (TryOpenLocked(error) == OpenResult::Ok) return true;
    reopenPending_ = true;
    Debug::LogError("KeyValueStore.Open: cannot create " + path_ + ": " + error + "; settings are kept in memory only");
    return false;
}

void KeyValueStore::LoadSnapshotLocked() {
    sqlite3* snapshot = nullptr;
    // immutable=1 tells SQLite that the file will not change, so it takes no locks and can read
    // while another process holds one. The connection is separate from db_, which stays null so
    // that saves still go through ReopenLocked.
    std::string uri = FileUri(path_) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &snapshot, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
        LoadLocked(snapshot);
    // Runs after a failed open too, since a handle may have been allocated; closing null does
    // nothing.
    sqlite3_close_v2(snapshot);
}

bool KeyValueStore::ReopenLocked() {
    std::string error;
    // Makes a single attempt without the pauses of OpenLocked. Unless it succeeds reopenPending_
    // stays set, so the next Save that has changes tries again.
    if (TryOpenLocked(error) != OpenResult::Ok) return false;
    reopenPending_ = false;
    // Refreshes the memory copy from the file, which may have changed since the snapshot. Pending
    // changes are kept, and the running SaveLocked writes them next.
    LoadLocked(db_);
    return true;
}

void KeyValueStore::LoadLocked(sqlite3* db) {
    Statement q(db, "SELECT key, type, value FROM entries WHERE container = ?1");
    // After DeleteAll the stored rows no longer count; loading them on a reopen would bring
    // deleted settings back.
    if (!q.stmt || wipe_) return;
    sqlite3_bind_text(q.stmt, 1, container_.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(q.stmt) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0)), sqlite3_column_bytes(q.stmt, 0));
        // Changes made while the file was away win over what it holds.
        if (dirty_.count(key) || deleted_.count(key)) continue;
        switch (sqlite3_column_int(q.stmt, 1)) {
        // Assigns to values_ directly instead of through SetLocked, so loaded keys are not marked
        // dirty and do not get written back.
        case kTypeInt: values_[key] = static_cast<int>(sqlite3_column_int64(q.stmt, 2)); break;
        case kTypeFloat:
            // SQLite stores a NaN as NULL.
            values_[key] = sqlite3_column_type(q.stmt, 2) == SQLITE_NULL
                               ? std::numeric_limits<float>::quiet_NaN()
                               : static_cast<float>(sqlite3_column_double(q.stmt, 2));
            break;
        case kTypeString: {
            const unsigned char* text = sqlite3_column_text(q.stmt, 2);
            values_[key] = text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(q.stmt, 2))
                                : std::string();
            break;
        }
        default: break; // unknown rows are skipped, not fatal
        }
    }
}

void KeyValueStore::CloseDbLocked() {
    // The v2 close accepts statements that are still open and frees the connection once they are
    // finalized. TryOpenLocked relies on this when it fails while its check statement is in scope.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void KeyValueStore::SetLocked(const std::string& key, Value value) {
    values_[key] = std::move(value);
    // A key is kept in one of dirty_ and deleted_, not both. Setting a key after deleting it
    // cancels the delete; INSERT OR REPLACE then overwrites the old row if there is one.
    dirty_.insert(key);
    deleted_.erase(key);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    // Replaces a value of another type as well, after which the getter for the old type returns
    // its default.
    SetLocked(key, value);
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    SetLocked(key, value);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    SetLocked(key, value);
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // No conversion between types: after SetFloat("a", 2.0f), GetInt("a", 7) returns 7 although
    // HasKey("a") is true.
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
    return std::get<float>(it->second);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
    return std::get<std::string>(it->second);
}

bool KeyValueStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) != 0;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    // Deleting a key the store does not hold records nothing, so it does not cause a write by
    // itself.
    if (values_.erase(key) == 0 && dirty_.count(key) == 0) return;
    dirty_.erase(key);
    // Recorded even if the key was set but not yet saved; the DELETE then simply matches no row.
    deleted_.insert(key);
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    dirty_.clear();
    deleted_.clear();
    // The flag stands in for the separate deletes dropped above. Keys set afterwards go into
    // dirty_ as usual: DeleteAll, SetInt("a", 1), Save leaves "a" as the container's one row.
    wipe_ = true;
}

bool KeyValueStore::Save() {
    std::lock_guard lock(mutex_);
    return SaveLocked();
}

bool KeyValueStore::SaveLocked() {
    // Without changes the result is true even when the file is not open, and no reopen is tried.
    if (dirty_.empty() && deleted_.empty() && !wipe_) return true;
    if (!db_ && reopenPending_) ReopenLocked();
    if (!db_) {
        Debug::LogError("KeyValueStore.Save: " + path_ + " is not open; changes are kept in memory only");
        return false;
    }
    // Logs before rolling back, because the ROLLBACK replaces the connection's error message. The
    // pending sets and wipe_ are left as they are, so a later Save repeats the whole batch. If
    // BEGIN itself failed, the ROLLBACK has nothing to undo and its error is ignored.
    auto fail = [this](const char* what) {
        Debug::LogError(std::string("KeyValueStore.Save: ") + what + " failed for " + path_ + ": " +
                        sqlite3_errmsg(db_));
        Exec(db_, "ROLLBACK");
        return false;
    };
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here, up
    // to kSaveBusyMs, and not halfway through the changes.
    if (!Exec(db_, "BEGIN IMMEDIATE")) return fail("begin");
    // The wipe must precede the writes below, or it would remove keys set after DeleteAll. It is
    // limited to this container, as the others share the table.
    if (wipe_) {
        Statement del(db_, "DELETE FROM entries WHERE container = ?1");
        if (!del.stmt) return fail("prepare");
        sqlite3_bind_text(del.stmt, 1, container_.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(del.stmt) != SQLITE_DONE) return fail("delete all");
    }
    {
        Statement del(db_, "DELETE FROM entries WHERE container = ?1 AND key = ?2");
        if (!del.stmt) return fail("prepare");
        for (const std::string& key : deleted_) {
            // One prepared statement serves the whole loop; SQLite refuses new bindings on a
            // statement that has been stepped until it is reset.
            sqlite3_reset(del.stmt);
            sqlite3_bind_text(del.stmt, 1, container_.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(del.stmt, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(del.stmt) != SQLITE_DONE) return fail("delete");
        }
    }
    {
        Statement put(db_, "INSERT OR REPLACE INTO entries (container, key, type, value) VALUES (?1, ?2, ?3, ?4)");
        if (!put.stmt) return fail("prepare");
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            if (it == values_.end()) continue;
            sqlite3_reset(put.stmt);
            sqlite3_bind_text(put.stmt, 1, container_.c_str(), -1, SQLITE_TRANSIENT);
            // The explicit byte length keeps a key with an embedded NUL whole; LoadLocked reads
            // keys back by length too.
            sqlite3_bind_text(put.stmt, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            const Value& v = it->second;
            if (auto* i = std::get_if<int>(&v)) {
                sqlite3_bind_int(put.stmt, 3, kTypeInt);
                sqlite3_bind_int64(put.stmt, 4, *i);
            } else if (auto* f = std::get_if<float>(&v)) {
                sqlite3_bind_int(put.stmt, 3, kTypeFloat);
                // Widening a float to double is exact, so the cast back in LoadLocked restores the
                // same number.
                sqlite3_bind_double(put.stmt, 4, *f);
            } else {
                const std::string& s = std::get<std::string>(v);
                sqlite3_bind_int(put.stmt, 3, kTypeString);
                sqlite3_bind_text(put.stmt, 4, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            if (sqlite3_step(put.stmt) != SQLITE_DONE) return fail("write");
        }
    }
    if (!Exec(db_, "COMMIT")) return fail("commit");
    // Pending changes are forgotten after the commit has succeeded, not before; clearing them
    // sooner would lose them if it failed.
    dirty_.clear();
    deleted_.clear();
    wipe_ = false;
    return true;
}

} // namespace Engine
