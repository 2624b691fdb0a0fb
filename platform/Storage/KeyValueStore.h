#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace Engine {

// Settings by key: 32-bit ints, floats and strings. Writes are visible at once
// and reach the disk on Save() (and when the store is destroyed). Each Save is
// one SQLite transaction in a WAL-mode file, so a crash leaves the last saved
// state intact. A key holds one type; reading it as another type gives the
// default. Named containers are separate stores that share one file.
// A file SQLite finds corrupt (or with a foreign "entries" table) is moved aside
// as "<file>.corrupt" (".corrupt.2", ... after that) and the store starts empty;
// a file that is only locked or on a full disk is left alone: the store runs on
// an in-memory copy of it and writes its changes back on a later Save.
class KeyValueStore {
public:
    // The store at `filePath`; `container` names a separate set of keys ("" = main).
    explicit KeyValueStore(std::string filePath, std::string container = {});
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The application's stores in the persistent data folder ("settings.sqlite").
    static KeyValueStore& Default();
    static KeyValueStore& Container(const std::string& name);
    // Saves every store made by Default()/Container() (pause and quit call this).
    static void SaveAll();
    // Drops those stores (saving first), so the next call opens them again; for tests.
    static void CloseAll();
    static constexpr const char* kFileName = "settings.sqlite";

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes pending changes; false (with a log line) when the disk refused them.
    bool Save();

    const std::string& filePath() const { return path_; }
    const std::string& container() const { return container_; }

private:
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult { Ok, Corrupt, Unavailable };
    // Opening waits out a short lock a few times, a bounded second or so in all.
    static constexpr int kOpenAttempts = 3;
    static constexpr int kOpenBusyMs = 200;
    static constexpr int kOpenRetryPauseMs = 100;
    static constexpr int kSaveBusyMs = 5000;
    bool OpenLocked();
    OpenResult TryOpenLocked(std::string& error);
    bool ReopenLocked();
    void LoadSnapshotLocked();
    void LoadLocked(sqlite3* db);
    void CloseDbLocked();
    bool SaveLocked();
    void SetLocked(const std::string& key, Value value);

    std::string path_;
    std::string container_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;   // set since the last save
    std::set<std::string> deleted_; // deleted since the last save
    bool wipe_ = false;             // DeleteAll since the last save
    bool reopenPending_ = false;    // the file was busy or full at open; Save tries again
};

} // namespace Engine
