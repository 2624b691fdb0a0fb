#include "platform/Storage/KeyValueStore.h"

#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <system_error>

namespace Engine {

namespace {

constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// Finalizes on scope exit.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::mutex& SharedMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, std::unique_ptr<KeyValueStore>>& SharedStores() {
    static std::map<std::string, std::unique_ptr<KeyValueStore>> stores;
    return stores;
}

std::string DefaultFile() { return Application::persistentDataPath() + "/" + KeyValueStore::kFileName; }

} // namespace

KeyValueStore::KeyValueStore(std::string filePath, std::string container)
    : path_(std::move(filePath)), container_(std::move(container)) {
    std::lock_guard lock(mutex_);
    if (OpenLocked()) LoadLocked();
}

KeyValueStore::~KeyValueStore() {
    std::lock_guard lock(mutex_);
    if (!dirty_.empty() || !deleted_.empty() || wipe_) SaveLocked();
    CloseDbLocked();
}

KeyValueStore& KeyValueStore::Default() { return Container(""); }

KeyValueStore& KeyValueStore::Container(const std::string& name) {
    std::lock_guard lock(SharedMutex());
    auto& stores = SharedStores();
    auto it = stores.find(name);
    if (it == stores.end()) it = stores.emplace(name, std::make_unique<KeyValueStore>(DefaultFile(), name)).first;
    return *it->second;
}

void KeyValueStore::SaveAll() {
    std::lock_guard lock(SharedMutex());
    for (auto& [name, store] : SharedStores()) store->Save();
}

void KeyValueStore::CloseAll() {
    std::lock_guard lock(SharedMutex());
    SharedStores().clear();
}

bool KeyValueStore::OpenLocked() {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    // Tries to open and set up the file; a corrupt file fails here (not a database).
    auto tryOpen = [this](std::string& error) {
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            error = db_ ? sqlite3_errmsg(db_) : "out of memory";
            CloseDbLocked();
            return false;
        }
        sqlite3_busy_timeout(db_, 5000);
        // Settings are the user's own: readable by nobody else (SQLite gives its
        // journal files the same mode).
        std::error_code permError;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     permError);
        bool ok = Exec(db_, "PRAGMA journal_mode=WAL") && Exec(db_, "PRAGMA synchronous=FULL") &&
                  Exec(db_, "CREATE TABLE IF NOT EXISTS entries (container TEXT NOT NULL, key TEXT NOT NULL, "
                            "type INTEGER NOT NULL, value, PRIMARY KEY (container, key))");
        if (ok) {
            Statement check(db_, "PRAGMA quick_check");
            ok = check.stmt && sqlite3_step(check.stmt) == SQLITE_ROW &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0))) == "ok";
            if (!ok && check.stmt) error = "integrity check failed";
        }
        if (!ok) {
            if (error.empty()) error = sqlite3_errmsg(db_);
            CloseDbLocked();
        }
        return ok;
    };

    std::string error;
    if (tryOpen(error)) return true;
    if (!std::filesystem::exists(path_)) {
        Debug::LogError("KeyValueStore.Open: cannot create " + path_ + ": " + error + "; settings are kept in memory only");
        return false;
    }
    // Keep the unreadable file for inspection and start an empty one.
    std::string aside = path_ + ".corrupt";
    Debug::LogError("KeyValueStore.Open: " + path_ + " is unreadable (" + error + "); moved to " + aside +
                    " and starting empty");
    std::filesystem::rename(path_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path_ + suffix, ec);
    error.clear();
    if (tryOpen(error)) return true;
    Debug::LogError("KeyValueStore.Open: cannot create " + path_ + ": " + error + "; settings are kept in memory only");
    return false;
}

void KeyValueStore::LoadLocked() {
    Statement q(db_, "SELECT key, type, value FROM entries WHERE container = ?1");
    if (!q.stmt) return;
    sqlite3_bind_text(q.stmt, 1, container_.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(q.stmt) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0)),
                        sqlite3_column_bytes(q.stmt, 0));
        switch (sqlite3_column_int(q.stmt, 1)) {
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
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void KeyValueStore::SetLocked(const std::string& key, Value value) {
    values_[key] = std::move(value);
    dirty_.insert(key);
    deleted_.erase(key);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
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
    if (values_.erase(key) == 0 && dirty_.count(key) == 0) return;
    dirty_.erase(key);
    deleted_.insert(key);
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    dirty_.clear();
    deleted_.clear();
    wipe_ = true;
}

bool KeyValueStore::Save() {
    std::lock_guard lock(mutex_);
    return SaveLocked();
}

bool KeyValueStore::SaveLocked() {
    if (dirty_.empty() && deleted_.empty() && !wipe_) return true;
    if (!db_) {
        Debug::LogError("KeyValueStore.Save: " + path_ + " is not open; changes are kept in memory only");
        return false;
    }
    auto fail = [this](const char* what) {
        Debug::LogError(std::string("KeyValueStore.Save: ") + what + " failed for " + path_ + ": " + sqlite3_errmsg(db_));
        Exec(db_, "ROLLBACK");
        return false;
    };
    if (!Exec(db_, "BEGIN IMMEDIATE")) return fail("begin");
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
            sqlite3_bind_text(put.stmt, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            const Value& v = it->second;
            if (auto* i = std::get_if<int>(&v)) {
                sqlite3_bind_int(put.stmt, 3, kTypeInt);
                sqlite3_bind_int64(put.stmt, 4, *i);
            } else if (auto* f = std::get_if<float>(&v)) {
                sqlite3_bind_int(put.stmt, 3, kTypeFloat);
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
    dirty_.clear();
    deleted_.clear();
    wipe_ = false;
    return true;
}

} // namespace Engine
