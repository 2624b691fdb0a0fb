/*
 * Checks how a KeyValueStore copes with a file it cannot use for the moment and with one it can
 * never use. In the first kind a lock or a full disk blocks a good sample file; once the obstacle
 * is gone, the same store object must write its values back. In the second kind the file is
 * damaged or foreign, and must end up under a .corrupt name while a new one takes its place. Final
 * values are read through a fresh store, so they come from disk, and the logged text tells which
 * path the store took.
 */
#include "platform/Core/Debug.h"
#include "platform/Storage/KeyValueStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

using Engine::KeyValueStore;

namespace {

// Holds the error messages logged during its lifetime. The listener captures this, so the
// destructor has to remove it before the members go; the mutex guards lines_ between the callback
// and a reader.
class ErrorLines {
public:
    ErrorLines() {
        id_ = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType t) {
            std::lock_guard lock(mutex_);
            if (t == Engine::LogType::Error) lines_.push_back(m);
        });
    }
    ~ErrorLines() { Engine::Debug::RemoveListener(id_); }
    // Returns a copy made under the lock, so a caller can index it while further messages arrive.
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    int id_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Binary mode keeps the bytes exact for whole-file comparisons. A file that cannot be opened gives
// an empty string, which then fails the comparison in the test.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The store is closed on return, so a test may lock or patch the file afterwards. A failed ASSERT
// leaves only this helper, not the test that called it.
void SaveSample(const std::string& file) {
    KeyValueStore store(file);
    store.SetInt("launches", 41);
    store.SetString("language", "fr");
    ASSERT_TRUE(store.Save());
}

// Opens its own store, so the values come from the file and not from the memory of the store under
// test. Checking the two sample values beside the new one shows that the late save added to the
// old contents instead of replacing them.
void ExpectSampleWith(const std::string& file, const std::string& key, int value) {
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("launches"), 41);
    EXPECT_EQ(store.GetString("language"), "fr");
    EXPECT_EQ(store.GetInt(key), value);
}

// Looks for the text anywhere in each path, so numbered names such as s.sqlite.corrupt.2 count
// too. The folder's own path is part of that text and must not contain ".corrupt".
bool NoAsideFile(const std::string& file) {
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
        if (e.path().string().find(".corrupt") != std::string::npos) return false;
    return true;
}

// A VFS over the default one that, while `full` is set, answers every write,
// truncation and shared-memory mapping the way a full disk does.
class FullDiskVfs {
public:
    FullDiskVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        // Starts from a copy of the default VFS, so the entries not replaced below keep their
        // behaviour.
        vfs_ = *real_;
        vfs_.zName = "noctilo-full-disk";
        // SQLite allocates szOsFile bytes per open file. The block has to hold this wrapper's File
        // and, right behind it, the real VFS's own file object.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pNext = nullptr;
        vfs_.xOpen = Open;
        // The 1 makes this the default VFS, so a store that names no VFS goes through it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDiskVfs() { sqlite3_vfs_unregister(&vfs_); }
    // Static because the I/O methods are plain function pointers with no object to ask. A test can
    // switch it while a file is open, and the next call sees the new value.
    static inline std::atomic<bool> full{false};

private:
    // base must stay the first member: SQLite hands back a sqlite3_file pointer, and the casts in
    // R and Open rely on it being the address of the whole File.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static const sqlite3_io_methods* M(sqlite3_file* f) { return R(f)->pMethods; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* f = reinterpret_cast<File*>(file);
        // The real file object lives directly after this File, in the extra space reserved through
        // szOsFile.
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        int rc = real_->xOpen(real_, name, f->real, flags, outFlags);
        // The wrapper's methods are installed only if the real open succeeded and left a method
        // table, because each of them forwards through that table. A null pMethods tells SQLite
        // that there is no file to close.
        f->base.pMethods = rc == SQLITE_OK && f->real->pMethods ? &methods_ : nullptr;
        return rc;
    }

    static inline sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    // The entries are positional and must follow the field order of sqlite3_io_methods. The
    // leading 3 is the interface version, which promises SQLite the shared-memory and fetch
    // methods as well. Reads, syncs and locks pass through even while full is set, so existing
    // data stays readable.
    static inline const sqlite3_io_methods methods_ = {
        3,
        [](sqlite3_file* f) { return M(f)->xClose(R(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return M(f)->xRead(R(f), b, n, o); },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return full ? SQLITE_FULL : M(f)->xWrite(R(f), b, n, o);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return full ? SQLITE_FULL : M(f)->xTruncate(R(f), size); },
        [](sqlite3_file* f, int flags) { return M(f)->xSync(R(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return M(f)->xFileSize(R(f), size); },
        [](sqlite3_file* f, int lock) { return M(f)->xLock(R(f), lock); },
        [](sqlite3_file* f, int lock) { return M(f)->xUnlock(R(f), lock); },
        [](sqlite3_file* f, int* out) { return M(f)->xCheckReservedLock(R(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return M(f)->xFileControl(R(f), op, arg); },
        [](sqlite3_file* f) { return M(f)->xSectorSize(R(f)); },
        [](sqlite3_file* f) { return M(f)->xDeviceCharacteristics(R(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            // Mapping shared memory can require a file to grow, so it is refused too, whether or
            // not this call asks to extend.
            return full ? SQLITE_FULL : M(f)->xShmMap(R(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) { return M(f)->xShmLock(R(f), offset, n, flags); },
        [](sqlite3_file* f) { M(f)->xShmBarrier(R(f)); },
        [](sqlite3_file* f, int deleteFlag) { return M(f)->xShmUnmap(R(f), deleteFlag); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return M(f)->xFetch(R(f), o, n, out); },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return M(f)->xUnfetch(R(f), o, p); },
    };
};

} // namespace

// Another connection holds the file's exclusive lock while the store opens.
TEST(KeyValueStoreRecovery, HeldLockKeepsTheFileAndWritesBackLater) {
    TempFolder dir;
    const std::string file = dir / "s.sqlite";
    SaveSample(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, and the new table gives the transaction something to
    // write. With locking_mode=EXCLUSIVE the connection keeps its lock after a commit, which is
    // why the test also closes it before expecting a save to work.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "CREATE TABLE IF NOT EXISTS other_things (x)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ErrorLines log;
    {
        KeyValueStore store(file);
        EXPECT_EQ(store.GetInt("launches"), 41); // read from the locked file without its lock
        EXPECT_EQ(store.GetString("language"), "fr");
        store.SetInt("theme", 2);
        EXPECT_FALSE(store.Save()); // still locked: kept in memory
        EXPECT_TRUE(NoAsideFile(file));
        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_close(other), SQLITE_OK);
        // The same store retries without being reopened: the refused "theme" value was still held
        // in memory.
        EXPECT_TRUE(store.Save());
    }
    auto lines = log.lines();
    // Two errors are expected for the whole life of the store, so the successful save and the
    // destructor must add none. The first describes the opening.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("cannot be opened now"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("in-memory copy"), std::string::npos) << lines[0];
    EXPECT_TRUE(NoAsideFile(file));
    ExpectSampleWith(file, "theme", 2);
}

// The disk refuses every write at start-up and for the first save.
TEST(KeyValueStoreRecovery, FullDiskKeepsTheFileAndWritesBackLater) {
    TempFolder dir;
    const std::string file = dir / "s.sqlite";
    SaveSample(file);
    ErrorLines log;
    {
        // Declared before the store, so it is destroyed after it: the store can still close its
        // files through this VFS before it is unregistered.
        FullDiskVfs vfs;
        // Set after SaveSample has written the file normally and before the store opens it, so the
        // opening itself meets the full disk.
        FullDiskVfs::full = true;
        KeyValueStore store(file);
        EXPECT_EQ(store.GetInt("launches"), 41);
        store.SetInt("theme", 3);
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(NoAsideFile(file));
        FullDiskVfs::full = false;
        EXPECT_TRUE(store.Save());
    }
    // The number of errors is left open here; only the first one's text matters.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines()[0].find("in-memory copy"), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(NoAsideFile(file));
    ExpectSampleWith(file, "theme", 3);
}

// A second corrupt file goes beside the first, which stays as it was.
TEST(KeyValueStoreRecovery, CorruptFilesAreNumberedNotOverwritten) {
    TempFolder dir;
    const std::string file = dir / "s.sqlite";
    // Each round replaces the live file with 4096 equal bytes, which is no database. The x file
    // goes to .corrupt, the y file finds that name taken and goes to .corrupt.2, and the z file to
    // .corrupt.3.
    for (char fill : {'x', 'y', 'z'}) {
        { std::ofstream(file, std::ios::binary) << std::string(4096, fill); }
        KeyValueStore store(file);
        store.SetInt("fresh", fill);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(Slurp(file + ".corrupt"), std::string(4096, 'x'));
    EXPECT_EQ(Slurp(file + ".corrupt.2"), std::string(4096, 'y'));
    EXPECT_EQ(Slurp(file + ".corrupt.3"), std::string(4096, 'z'));
    // fill was stored as an int, so the last round's value is the character code of 'z', 122 in
    // ASCII.
    EXPECT_EQ(KeyValueStore(file).GetInt("fresh"), 'z');
}

// A database whose "entries" table is not the store's is set aside like a corrupt one.
TEST(KeyValueStoreRecovery, ForeignEntriesTableIsTreatedAsCorrupt) {
    TempFolder dir;
    const std::string file = dir / "s.sqlite";
    // The first has other columns, the second the expected columns without their key, the third
    // one column too many. A check of the table name or of a few columns alone would let some of
    // them through.
    const char* schemas[] = {
        "CREATE TABLE entries (id INTEGER PRIMARY KEY, payload TEXT)",
        "CREATE TABLE entries (container TEXT, key TEXT, type INTEGER, value)", // no primary key
        "CREATE TABLE entries (container TEXT, key TEXT, type INTEGER, value, extra, PRIMARY KEY (container, key))",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        // Starts from an empty folder, or the .corrupt file of the previous schema would satisfy
        // the exists check below.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ErrorLines log;
        {
            KeyValueStore store(file);
            store.SetInt("k", 7);
            EXPECT_TRUE(store.Save());
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("another layout"), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(std::filesystem::exists(file + ".corrupt"));
        EXPECT_EQ(KeyValueStore(file).GetInt("k"), 7);
    }
}

// A schema format SQLite does not know ("unsupported file format") is as
// unreadable as a corrupt file; it was once kept and made every save fail.
TEST(KeyValueStoreRecovery, UnreadableSchemaFormatIsMovedAside) {
    TempFolder dir;
    const std::string file = dir / "s.sqlite";
    SaveSample(file);
    std::string bytes = Slurp(file);
    // Makes sure that bytes 44 to 47, patched next, exist.
    ASSERT_GT(bytes.size(), 48u);
    // The number is stored as four bytes, highest first, so 0, 0, 0, 9 reads as 9. SQLite knows
    // formats up to 4.
    bytes[44] = bytes[45] = bytes[46] = 0;
    bytes[47] = 9; // schema format number
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }
    ErrorLines log;
    {
        KeyValueStore store(file);
        store.SetString("language", "fr");
        EXPECT_TRUE(store.Save());
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("is unreadable"), std::string::npos) << log.lines()[0];
    // The file set aside must match the patched bytes exactly, so opening it may not have altered
    // it.
    EXPECT_EQ(Slurp(file + ".corrupt"), bytes);
    EXPECT_EQ(KeyValueStore(file).GetString("language"), "fr");
}

// Damage the quick check cannot see, found by fuzzing: a key index missing a
// row (a save once left the old value beside the new, and the old was read
// back), and a header whose write version SQLite does not know, which opens
// read-only for good (it once ran the store in memory on every start).
class KeyValueStoreDamagedFile : public ::testing::TestWithParam<const char*> {};

// Works on a copy, since the store moves and rewrites its file and the fixture must stay as it is
// for the next run. Reading "language" back after reopening is what exposes a stale index that
// would return an older value.
TEST_P(KeyValueStoreDamagedFile, IsMovedAsideAndTheNewValueIsReadBack) {
    TempFolder dir;
    const std::string file = dir / "s.sqlite";
    std::filesystem::copy_file(std::string(NOCTILO_FIXTURES_DIR) + "/platform/settings/" + GetParam(), file);
    ErrorLines log;
    {
        KeyValueStore store(file);
        store.SetString("language", "fr");
        EXPECT_TRUE(store.Save());
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("is unreadable"), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(std::filesystem::exists(file + ".corrupt"));
    EXPECT_EQ(KeyValueStore(file).GetString("language"), "fr");
}

// Each name is a file in the fixtures folder and runs as a test of its own. A file added here must
// lead to exactly one "is unreadable" error.
INSTANTIATE_TEST_SUITE_P(Fixtures, KeyValueStoreDamagedFile,
                         ::testing::Values("stale-index.sqlite", "newer-write-format.sqlite"));
