/*
 * Provokes failures in the database layer and checks the SQLite result code, the line written to
 * the log and the state left behind. Most cases prepare a file with one connection, let it go, and
 * then open a fresh connection under a hostile condition such as a missing folder, foreign
 * content, a read-only file or a lock held elsewhere. A failed transaction must leave the
 * connection outside any transaction and the file without its rows.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/SQLite/SQLiteConnection.h"
#include "tests/common/SQLite/TestRows.h"
#include "tests/common/Utils/LogCapture.h"
#include "tests/common/Utils/ScratchFolder.h"

namespace {

using namespace Morvane::SQLite;
using SQLiteTestRows::Star;

Star MakeStar(const std::string& name) {
    Star s;
    s.name = name;
    return s;
}

// Binary mode keeps the bytes exact, so two results can be compared to show that a file did not
// change. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Turns a thrown database error into its primary code so that tests can compare it. SQLITE_OK
// means nothing was thrown; exceptions of other types pass through to the test.
int SqliteCodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Orm::SQLiteException& e) {
        return e.PrimaryResult();
    }
    return SQLITE_OK;
}

class SQLiteFailureTest : public ::testing::Test {
protected:
    // The connection ends with this function, so it holds no lock or open handle when the test
    // changes or locks the file.
    void MakeDatabase(int stars) {
        SQLiteConnection conn(dbPath);
        conn.InternalObj()->CreateTable<Star>();
        for (int i = 0; i < stars; ++i) conn.Insert(MakeStar("s" + std::to_string(i)));
    }
    int Stars() {
        SQLiteConnection conn(dbPath);
        return conn.ExecuteScalar<int>("SELECT COUNT(*) FROM star");
    }

    NoctiloTest::ScratchFolder folder;
    std::string dbPath = folder / "sky.db";
    NoctiloTest::LogCapture log;
};

TEST_F(SQLiteFailureTest, FileThatCannotBeOpenedThrowsWithALogLine) {
    // SQLite can create a missing file but not the folders above it.
    std::string path = folder / "no/such/folder/x.db";
    try {
        SQLiteConnection conn(path, false, true);
        FAIL() << "opened";
    } catch (const Orm::SQLiteException& e) {
        EXPECT_EQ(e.PrimaryResult(), SQLITE_CANTOPEN);
    }
    auto lines = log.Starting("OrmConnection.Open: unable to open database file", Engine::LogType::Error);
    // Exactly one line is expected, so a failure logged at two levels would be noticed.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos);
}

TEST_F(SQLiteFailureTest, FileThatIsNotADatabaseIsLeftAlone) {
    const std::string junk(4096, 'x');
    std::ofstream(dbPath, std::ios::binary) << junk;
    // Opening succeeds because SQLite does not read the file header until a statement needs it.
    // The error therefore comes from the first statement.
    SQLiteConnection conn(dbPath, false, true);
    EXPECT_EQ(SqliteCodeOf([&] { conn.InternalObj()->CreateTable<Star>(); }), SQLITE_NOTADB);
    EXPECT_EQ(SqliteCodeOf([&] { conn.RunInTransaction([&] { conn.Insert(MakeStar("a")); }); }), SQLITE_NOTADB);
    EXPECT_FALSE(conn.IsInTransaction());
    EXPECT_EQ(ReadAll(dbPath), junk);
    EXPECT_FALSE(log.Starting("OrmConnection.Execute: file is not a database", Engine::LogType::Error).empty());
}

TEST_F(SQLiteFailureTest, ReadOnlyFileRefusesWritesWithoutChange) {
    MakeDatabase(2);
    std::string before = ReadAll(dbPath);
    // Permission bits do not stop root, so the file is made immutable; where
    // that is not possible, fall back to the permission bits.
    bool immutable = std::system(("chattr +i '" + dbPath + "' 2>/dev/null").c_str()) == 0;
    if (!immutable) {
        if (geteuid() == 0) GTEST_SKIP() << "cannot make the file read-only here";
        std::filesystem::permissions(dbPath, std::filesystem::perms::owner_read);
    }
    {
        // SQLite falls back to read-only access when the system refuses writing, so opening and
        // counting work and only the inserts fail. The block ends the connection before the file
        // is made writable and compared.
        SQLiteConnection conn(dbPath, false, true);
        EXPECT_EQ(conn.Table<Star>()->Count(), 2);
        EXPECT_EQ(SqliteCodeOf([&] {
                      conn.RunInTransaction([&] {
                          conn.Insert(MakeStar("x"));
                          conn.Insert(MakeStar("y"));
                      });
                  }),
                  SQLITE_READONLY);
        EXPECT_FALSE(conn.IsInTransaction());
        EXPECT_EQ(conn.Table<Star>()->Count(), 2);
    }
    // An immutable file cannot be deleted, so the flag has to come off before the scratch folder
    // is cleaned up. The checks above are EXPECTs, which do not leave the test when they fail.
    if (immutable) std::system(("chattr -i '" + dbPath + "'").c_str());
    EXPECT_EQ(ReadAll(dbPath), before);
    EXPECT_FALSE(
        log.Starting("OrmConnection.Execute: attempt to write a readonly database", Engine::LogType::Error).empty());
}

TEST_F(SQLiteFailureTest, LockHeldBeyondTheBusyTimeoutFailsTheWholeTransaction) {
    MakeDatabase(1);
    // A writer's lock stops the first insert; a reader's lock lets the inserts
    // run and stops the commit.
    const char* holds[] = {"BEGIN EXCLUSIVE", "BEGIN; SELECT COUNT(*) FROM star"};
    // Starts at the one prepared star. In each round a and b must vanish and c must stay, so it
    // goes to 2 and then 3.
    int expected = 1;
    for (const char* hold : holds) {
        SCOPED_TRACE(hold);
        // A raw handle holds the lock, independent of the connection class being tested.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, hold, nullptr, nullptr, nullptr), SQLITE_OK);

        // One capture per round, so errors from the previous kind of lock are not counted again.
        NoctiloTest::LogCapture lockLog;
        SQLiteConnection conn(dbPath, false, true);
        EXPECT_EQ(SqliteCodeOf([&] {
                      conn.RunInTransaction([&] {
                          conn.Insert(MakeStar("a"));
                          conn.Insert(MakeStar("b"));
                      });
                  }),
                  SQLITE_BUSY);
        // SQLite keeps a transaction open when its commit is refused as busy, so the second kind
        // of lock passes only if a rollback follows the failed commit.
        EXPECT_FALSE(conn.IsInTransaction());
        auto errors = lockLog.Starting("OrmConnection.", Engine::LogType::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find("database is locked"), std::string::npos) << errors.front();

        // The lock must go first, because Stars opens another connection that an exclusive lock
        // would also stop.
        ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        EXPECT_EQ(Stars(), expected);
        // The connection is usable again once the other holder lets go.
        conn.RunInTransaction([&] { conn.Insert(MakeStar("c")); });
        EXPECT_EQ(Stars(), ++expected);
    }
}

TEST_F(SQLiteFailureTest, MalformedStatementsAndClosedConnections) {
    MakeDatabase(0);
    SQLiteConnection conn(dbPath);
    EXPECT_EQ(SqliteCodeOf([&] { conn.Execute("SELEKT 1"); }), SQLITE_ERROR);
    // SQLite itself reads an unbound parameter as NULL; here the missing value has to be reported
    // as an error.
    EXPECT_EQ(SqliteCodeOf([&] { conn.Execute("SELECT ?", {}); }), SQLITE_RANGE);
    conn.Close();
    EXPECT_EQ(SqliteCodeOf([&] { conn.Table<Star>()->Count(); }), SQLITE_MISUSE);
    EXPECT_EQ(log.Starting("OrmConnection.Query: the connection is closed", Engine::LogType::Error).size(), 1u);
}

} // namespace
