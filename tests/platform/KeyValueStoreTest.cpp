/*
 * Covers the everyday contract of KeyValueStore: typed reads with defaults, exact values after
 * reopening, deletion, containers sharing one file, and the process-wide stores. It then turns to
 * failures: a corrupt file, a location that cannot be written, and a process killed while saving.
 * Persistence is tested by letting one store go out of scope and opening another on the same path.
 * The kill test forks a writer that reports its progress through a pipe, and the parent compares
 * those reports with what the file holds.
 */
#include "platform/Storage/KeyValueStore.h"
#include "platform/Core/Debug.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <vector>

using Engine::KeyValueStore;

namespace {

// Collects error lines while alive.
class ErrorLog {
public:
    ErrorLog() {
        // The callback uses this, so the listener must be gone before the object is, which the
        // destructor sees to. Lines of other types are dropped before the lock is taken.
        id_ = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType t) {
            if (t != Engine::LogType::Error) return;
            std::lock_guard lock(mutex_);
            lines_.push_back(m);
        });
    }
    ~ErrorLog() { Engine::Debug::RemoveListener(id_); }
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    int id_ = 0;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Returns "ok" for a sound database, otherwise the first problem SQLite reports. "cannot open"
// also remains if preparing or stepping the check fails. Opening read-only means a missing file is
// not created.
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The statement must be finalized before the close, which would otherwise fail as busy. If
        // the prepare failed, st is null and this does nothing.
        sqlite3_finalize(st);
    }
    // Also needed after a failed open, since SQLite usually hands out a handle even then.
    sqlite3_close(db);
    return result;
}

TEST(KeyValueStore, TypedValuesDefaultsAndWrongTypes) {
    TempFolder dir;
    KeyValueStore store(dir / "s.sqlite");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
    EXPECT_FALSE(store.HasKey("missing"));

    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would
    // apply only after the literal is read.
    store.SetInt("count", -2147483647 - 1);
    store.SetFloat("ratio", 0.1f);
    // Quotes, a non-ASCII letter and SQL text in one value: all of it has to be treated as data.
    store.SetString("name", "Zürich \"quoted\" '; DROP TABLE entries; --");
    EXPECT_EQ(store.GetInt("count"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetFloat("ratio"), 0.1f);
    EXPECT_TRUE(store.HasKey("name"));
    // A key read as another type gives the default.
    EXPECT_EQ(store.GetInt("ratio", 5), 5);
    EXPECT_EQ(store.GetFloat("name", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("count", "d"), "d");
    // A later write changes the type.
    store.SetString("count", "text");
    // The string replaced the integer under the same key, so the integer read falls back to its
    // default of 1 instead of finding the old number.
    EXPECT_EQ(store.GetInt("count", 1), 1);
    EXPECT_EQ(store.GetString("count"), "text");
}

TEST(KeyValueStore, ValuesSurviveReopenExactly) {
    TempFolder dir;
    const std::string file = dir / "s.sqlite";
    {
        KeyValueStore store(file);
        store.SetInt("i", 123456789);
        store.SetFloat("f", 3.14159274f);
        // Slightly below the smallest normal float, about 1.18e-38, so it would be lost if small
        // values were flushed to zero on the way.
        store.SetFloat("tiny", 1e-38f);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        // The explicit length keeps the zero byte inside the string; built from the bare literal
        // it would end after "a".
        store.SetString("s", std::string("a\0b", 3));
        store.SetString("empty", "");
        ASSERT_TRUE(store.Save());
        store.SetInt("unsaved-but-destroyed", 1); // saved by the destructor
    }
    // Only the owner may read and write the file, mode 0600. This is checked after the store has
    // closed.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    KeyValueStore again(file);
    EXPECT_EQ(again.GetInt("i"), 123456789);
    EXPECT_EQ(again.GetFloat("f"), 3.14159274f);
    EXPECT_EQ(again.GetFloat("tiny"), 1e-38f);
    // NaN is unequal to itself, so a plain comparison could not pass.
    EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
    EXPECT_EQ(again.GetString("s"), std::string("a\0b", 3));
    // An empty string is a stored value, different from a missing key.
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_EQ(again.GetInt("unsaved-but-destroyed"), 1);
}

TEST(KeyValueStore, DeleteKeyAndDeleteAllPersist) {
    TempFolder dir;
    const std::string file = dir / "s.sqlite";
    {
        KeyValueStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        // Saved first, so that the deletion below has to remove stored data and not just a pending
        // change.
        store.Save();
        store.DeleteKey("a");
        // Deleting an unknown key must do no harm to the others.
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("a"));
        store.Save();
    }
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
        store.SetInt("d", 4); // set after DeleteAll survives it
        EXPECT_FALSE(store.HasKey("b"));
        store.Save();
    }
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("d"), 4);
}

TEST(KeyValueStore, NamedContainersAreSeparate) {
    TempFolder dir;
    const std::string file = dir / "s.sqlite";
    {
        KeyValueStore main(file);
        // Both stores are open on the same file at once, so each save must leave the other's rows
        // alone.
        KeyValueStore widget(file, "widget");
        main.SetString("place", "main");
        widget.SetString("place", "widget");
        widget.SetInt("only", 1);
        main.Save();
        widget.Save();
        // Runs after both have saved, when the widget's rows are already in the file and a
        // deletion by file instead of by container would take them too.
        main.DeleteAll();
        main.Save();
    }
    KeyValueStore main(file);
    KeyValueStore widget(file, "widget");
    EXPECT_FALSE(main.HasKey("place"));
    EXPECT_FALSE(main.HasKey("only"));
    EXPECT_EQ(widget.GetString("place"), "widget");
    EXPECT_EQ(widget.GetInt("only"), 1);
}

TEST(KeyValueStore, DefaultStoreLivesInPersistentDataFolder) {
    TempFolder home;
    ScopedEnv env("NOCTILO_HOME", home.path());
    // Closes stores left open by earlier code, so that Default opens anew under the folder set
    // above.
    KeyValueStore::CloseAll();
    KeyValueStore::Default().SetInt("launches", 3);
    KeyValueStore::Container("shared").SetInt("launches", 9);
    KeyValueStore::SaveAll();
    KeyValueStore::CloseAll();
    // Reads the file by its path, which proves where the default store put it. CloseAll came
    // first, so the value was written out by then.
    KeyValueStore direct(home / ("data/" + std::string(KeyValueStore::kFileName)));
    EXPECT_EQ(direct.GetInt("launches"), 3);
    EXPECT_EQ(KeyValueStore::Container("shared").GetInt("launches"), 9);
    // Leaves no shared store open on a path inside the temporary folder, which ends with this
    // test.
    KeyValueStore::CloseAll();
}

TEST(KeyValueStore, CorruptFileLogsAndStartsEmpty) {
    TempFolder dir;
    const std::string file = dir / "s.sqlite";
    {
        std::ofstream out(file, std::ios::binary);
        out << std::string(4096, 'x');
    }
    ErrorLog log;
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("x"));
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
    }
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test that includes the
    // file's path.
    EXPECT_EQ(lines[0].rfind("KeyValueStore.Open: " + file + " is unreadable", 0), 0u) << lines[0];
    EXPECT_TRUE(std::filesystem::exists(file + ".corrupt"));
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
}

TEST(KeyValueStore, UnwritableLocationKeepsValuesInMemory) {
    TempFolder dir;
    { std::ofstream(dir / "file") << "x"; }
    ErrorLog log;
    // No folder can be created below a regular file, so the database can be neither opened nor
    // made, whatever rights the user has.
    KeyValueStore store(dir / "file/inside/s.sqlite"); // parent is a regular file
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k"), 5);
    EXPECT_FALSE(store.Save());
    EXPECT_GE(log.lines().size(), 2u);
}

// Gives a value that both processes can work out from n alone, with changing length and letter.
// For n = 1 it is "bb"; for n = 100 the length is 3 + 1 and the letter is number 22 counted from
// 'a', so "wwww".
std::string ValueFor(int n) { return std::string(static_cast<size_t>(n % 97) + 1, char('a' + n % 26)); }

// Checks that what was saved is a consistent prefix: every save wrote "n",
// "key<n>" and "half" together. Returns n.
int CheckPrefix(const std::string& file) {
    EXPECT_EQ(IntegrityCheck(file), "ok");
    KeyValueStore store(file);
    int n = store.GetInt("n", 0);
    EXPECT_EQ(store.GetFloat("half"), n * 0.5f);
    for (int i = 1; i <= n; ++i) {
        EXPECT_EQ(store.GetString("key" + std::to_string(i)), ValueFor(i)) << i;
        // Stops at the first wrong key, so one gap does not produce a long run of failures.
        if (store.GetString("key" + std::to_string(i)) != ValueFor(i)) break;
    }
    // A key beyond n would mean that part of a later, unfinished save had reached the file.
    EXPECT_FALSE(store.HasKey("key" + std::to_string(n + 1)));
    return n;
}

// A child continues the saved sequence in a loop and is killed without warning,
// several times over the same file (each start recovers the previous crash).
TEST(KeyValueStore, KillDuringWritesLeavesConsistentPrefix) {
    TempFolder dir;
    const std::string file = dir / "s.sqlite";
    int total = 0;
    for (int round = 0; round < 3; ++round) {
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child never returns into the test framework: it loops until it is killed, or leaves
        // through _exit, which skips destructors and so writes nothing more.
        if (pid == 0) {
            close(pipefd[0]);
            KeyValueStore store(file);
            // Continues after the last saved number, so the keys stay gapless from round to round.
            for (int n = store.GetInt("n") + 1;; ++n) {
                store.SetInt("n", n);
                store.SetString("key" + std::to_string(n), ValueFor(n));
                store.SetFloat("half", n * 0.5f);
                store.Save();
                char c = 1;
                // The byte is sent after Save has returned, so the parent counts finished calls
                // only.
                if (write(pipefd[1], &c, 1) != 1) _exit(1);
            }
        }
        // Without this the parent would itself keep the pipe open, and a read after the child's
        // death would block instead of returning 0.
        close(pipefd[1]);
        char buf[64];
        int seen = 0;
        while (seen < 30) {
            ssize_t got = read(pipefd[0], buf, sizeof buf);
            ASSERT_GT(got, 0);
            seen += static_cast<int>(got);
        }
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, along with its locks, before the file is opened
        // here.
        waitpid(pid, &status, 0);
        close(pipefd[0]);
        EXPECT_TRUE(WIFSIGNALED(status));
        total += seen;
        int n = CheckPrefix(file);
        // The child may finish more saves between the last read and the kill, so n can exceed the
        // count. With 34 reports and n = 36 the check holds, and the next round counts on from 36.
        EXPECT_GE(n, total); // every reported save is there
        total = n;
    }
}

} // namespace
