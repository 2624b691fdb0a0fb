/*
 * Runs a SQLite connection against a real database file in a scratch folder and checks opening,
 * transactions, savepoints, row writes, queries and date-time storage. The fixture offers one
 * connection with the three test tables, and a second, short-lived connection counts what has been
 * committed, so rolled-back work is judged from outside the connection that did it. Order matters
 * within the longer tests, because later expected counts build on rows that earlier steps wrote or
 * undid. The date-time test brings its own table and uses a separate file for each storage form.
 */
#include "common/SQLite/SQLiteConnection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "common/SQLite/SQLiteFactory.h"
#include "tests/common/SQLite/TestRows.h"
#include "tests/common/Utils/ScratchFolder.h"

namespace {

using namespace Morvane::SQLite;
using SQLiteTestRows::Constellation;
using SQLiteTestRows::Setting;
using SQLiteTestRows::Star;

// A type of its own, so that EXPECT_THROW is met by the exception the action threw and not by an
// error from the database layer.
struct BodyFailed : std::runtime_error {
    BodyFailed() : std::runtime_error("body failed") {}
};

class SQLiteConnectionTest : public ::testing::Test {
protected:
    // The second argument to CreateConnection is false, so date-times are kept as text. The tables
    // must exist before CommittedStars runs, as its query names star and would fail on a file
    // without that table.
    std::unique_ptr<ISQLiteConnection> Open(bool threadSafe = true) {
        auto c = SQLiteFactory::Instance().CreateConnection(dbPath, false, threadSafe);
        c->InternalObj()->CreateTable<Star>();
        c->InternalObj()->CreateTable<Constellation>();
        c->InternalObj()->CreateTable<Setting>();
        return c;
    }
    // Counts through a connection of its own, so only committed rows show.
    int CommittedStars() {
        SQLiteConnection other(dbPath);
        return other.ExecuteScalar<int>("SELECT COUNT(*) FROM star");
    }
    // The id and hip keep their defaults; the key is set by Insert.
    static Star MakeStar(const std::string& name, double mag) {
        Star s;
        s.name = name;
        s.mag = mag;
        return s;
    }

    NoctiloTest::ScratchFolder folder;
    // Initialised from folder, so it must stay declared after it.
    std::string dbPath = folder / "sky.db";
};

TEST_F(SQLiteConnectionTest, OpenFlagsBusyTimeoutAndCreationOfAMissingFile) {
    // Asking for thread safety adds 0x10000 to the 6 that both cases share. The number also names
    // the file, f6.db and then f65542.db, so the second round cannot meet the file of the first.
    struct Case {
        bool threadSafe;
        int flags;
    } cases[] = {{false, 6}, {true, 0x10006}};
    for (const auto& c : cases) {
        std::string path = folder / ("f" + std::to_string(c.flags) + ".db");
        // Without this check, finding the file at the end of the round would not show that opening
        // created it.
        ASSERT_FALSE(std::filesystem::exists(path));
        auto conn = SQLiteFactory::Instance().CreateConnection(path, false, c.threadSafe);
        EXPECT_EQ(conn->InternalObj()->OpenFlags(), c.flags);
        EXPECT_EQ(conn->BusyTimeout(), std::chrono::milliseconds(100));
        EXPECT_EQ(conn->DatabasePath(), path);
        EXPECT_FALSE(conn->StoreDateTimeAsTicks());
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_EQ(&SQLiteFactory::Instance(), &SQLiteFactory::Instance());
    // The loop covered false for this argument; here it is true.
    SQLiteConnection ticks(folder / "t.db", true);
    EXPECT_TRUE(ticks.StoreDateTimeAsTicks());
}

TEST_F(SQLiteConnectionTest, IsInTransactionOnlyInsideTheAction) {
    auto conn = Open();
    EXPECT_FALSE(conn->IsInTransaction());
    bool inside = false;
    // The state is copied to a local because it is gone once the action returns.
    conn->RunInTransaction([&] { inside = conn->IsInTransaction(); });
    EXPECT_TRUE(inside);
    EXPECT_FALSE(conn->IsInTransaction());
}

TEST_F(SQLiteConnectionTest, ThrowingActionLeavesNoWritesAndTheExceptionReachesTheCaller) {
    auto conn = Open();
    conn->Insert(MakeStar("Vega", 0.03));
    // The action both adds a row and changes one before it throws, so the rollback has to cover
    // each: Sirius disappears and Vega's mag goes from 9.0 back to 0.03.
    EXPECT_THROW(conn->RunInTransaction([&] {
        conn->Insert(MakeStar("Sirius", -1.46));
        conn->Execute("UPDATE star SET mag = ? WHERE name = ?", MakeArgs(9.0, "Vega"));
        throw BodyFailed();
    }),
                 BodyFailed);
    EXPECT_FALSE(conn->IsInTransaction());
    EXPECT_EQ(CommittedStars(), 1);
    EXPECT_DOUBLE_EQ(conn->Get<Star>(Col(&Star::name) == "Vega").mag, 0.03);
}

TEST_F(SQLiteConnectionTest, NestedFailureUndoesOnlyTheInnerPart) {
    auto conn = Open();
    // Inner failure caught by the outer body: the outer writes stay.
    conn->RunInTransaction([&] {
        // The mags 1, 2 and 3 record the order of the inserts, and the query below sorts by them.
        conn->Insert(MakeStar("Outer", 1));
        EXPECT_THROW(conn->RunInTransaction([&] {
            conn->Insert(MakeStar("Inner", 2));
            throw BodyFailed();
        }),
                     BodyFailed);
        // The inner call has ended with an exception, yet the outer transaction must still be
        // open, or AfterInner would be written outside it.
        EXPECT_TRUE(conn->IsInTransaction());
        conn->Insert(MakeStar("AfterInner", 3));
    });
    auto names = conn->Query<Star>("SELECT * FROM star ORDER BY mag");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].name, "Outer");
    EXPECT_EQ(names[1].name, "AfterInner");

    // Inner failure not caught: the whole transaction goes.
    EXPECT_THROW(conn->RunInTransaction([&] {
        conn->Insert(MakeStar("Outer2", 4));
        conn->RunInTransaction([&] { throw BodyFailed(); });
    }),
                 BodyFailed);
    // Outer2 was written before the inner throw and goes with it, so the count is still the 2 rows
    // of the first part.
    EXPECT_EQ(CommittedStars(), 2);
    EXPECT_FALSE(conn->IsInTransaction());
}

TEST_F(SQLiteConnectionTest, SavepointsReleaseAndRollBackTo) {
    auto conn = Open();
    conn->BeginTransaction();
    conn->Insert(MakeStar("A", 1));
    std::string sp = conn->SaveTransactionPoint();
    conn->Insert(MakeStar("B", 2));
    // Takes back B but not A, which was written before the savepoint, and leaves the transaction
    // open.
    conn->RollbackTo(sp);
    EXPECT_TRUE(conn->IsInTransaction());
    std::string sp2 = conn->SaveTransactionPoint();
    // In SQLite a savepoint survives a rollback to it, so sp is still on the stack and a second
    // one of the same name would hide it.
    EXPECT_NE(sp, sp2);
    conn->Insert(MakeStar("C", 3));
    conn->Release(sp2);
    // Releasing sp2 only merges C into the transaction that BeginTransaction opened, so an outside
    // connection still counts 0. After Commit it counts A and C.
    EXPECT_EQ(CommittedStars(), 0);
    conn->Commit();
    EXPECT_FALSE(conn->IsInTransaction());
    EXPECT_EQ(CommittedStars(), 2);
    EXPECT_FALSE(conn->Find<Star>(Col(&Star::name) == "B"));

    conn->BeginTransaction();
    conn->Insert(MakeStar("D", 4));
    conn->Rollback();
    EXPECT_EQ(CommittedStars(), 2);
    // A name that belongs to no savepoint is refused as a bad argument, not reported as a database
    // error.
    EXPECT_THROW(conn->Release("nonesuch"), std::invalid_argument);
    // An outermost savepoint is a transaction of its own; releasing it commits.
    std::string outer = conn->SaveTransactionPoint();
    conn->Insert(MakeStar("E", 5));
    conn->Release(outer);
    EXPECT_FALSE(conn->IsInTransaction());
    // The 2 from before plus E; D was rolled back.
    EXPECT_EQ(CommittedStars(), 3);
}

TEST_F(SQLiteConnectionTest, GetFailsOnAMissingKeyWhereFindReturnsNothing) {
    auto conn = Open();
    conn->Insert(Setting{"cursor", "42"});
    EXPECT_EQ(conn->Get<Setting>("cursor").value, "42");
    EXPECT_EQ(conn->Find<Setting>("cursor")->value, "42");
    // A missing row is tried by key and by condition. Find answers both with an empty optional,
    // Get with an exception.
    EXPECT_FALSE(conn->Find<Setting>(std::string("missing")).has_value());
    EXPECT_THROW(conn->Get<Setting>(std::string("missing")), Orm::RowNotFoundException);
    EXPECT_FALSE(conn->Find<Setting>(Col(&Setting::value) == "7").has_value());
    EXPECT_THROW(conn->Get<Setting>(Col(&Setting::value) == "7"), Orm::RowNotFoundException);
}

TEST_F(SQLiteConnectionTest, RowWritesByPrimaryKey) {
    auto conn = Open();
    Star vega = MakeStar("Vega", 0.03);
    EXPECT_EQ(conn->Insert(vega), 1);
    EXPECT_GT(vega.id, 0); // the generated key is written back
    Star deneb = MakeStar("Deneb", 1.25);
    conn->Insert(deneb);
    EXPECT_NE(deneb.id, vega.id);

    vega.mag = 0.5;
    vega.hip = 91262;
    // The row is found through vega.id, which Insert set, and the result is the number of rows
    // changed.
    EXPECT_EQ(conn->Update(vega), 1);
    Star read = conn->Get<Star>(vega.id);
    EXPECT_DOUBLE_EQ(read.mag, 0.5);
    EXPECT_EQ(read.hip, 91262);

    // The copy carries the id along, so the write below replaces Vega's row instead of adding one
    // and the count stays at 2.
    Star replacement = vega;
    replacement.name = "Vega (a Lyr)";
    EXPECT_EQ(conn->InsertOrReplace(replacement), 1);
    EXPECT_EQ(conn->Get<Star>(vega.id).name, "Vega (a Lyr)");
    EXPECT_EQ(conn->Table<Star>()->Count(), 2);
    EXPECT_THROW(conn->Insert(replacement), Orm::SQLiteException); // key taken
    // Under OR IGNORE SQLite skips the conflicting row, so the same taken key now gives 0 rows and
    // no error.
    EXPECT_EQ(conn->Insert(replacement, "OR IGNORE"), 0);
    // This argument becomes part of the statement and cannot be bound as a value, so unsuitable
    // text has to be refused before anything runs. The deletes below still find the table.
    EXPECT_THROW(conn->Insert(replacement, "; DROP TABLE star"), std::invalid_argument);

    // A row can be deleted through its object or its key, and deleting a key that is already gone
    // returns 0. The table is empty after these three lines, which is why DeleteAll then counts
    // just x and y.
    EXPECT_EQ(conn->Delete(deneb), 1);
    EXPECT_EQ(conn->Delete<Star>(vega.id), 1);
    EXPECT_EQ(conn->Delete<Star>(vega.id), 0);
    conn->InsertAll(std::vector<Star>{MakeStar("x", 1), MakeStar("y", 2)});
    EXPECT_EQ(conn->DeleteAll<Star>(), 2);
    conn->DropTable<Star>();
    EXPECT_EQ(conn->ExecuteScalar<int>("SELECT COUNT(*) FROM sqlite_master WHERE name = ?", MakeArgs("star")), 0);
}

TEST_F(SQLiteConnectionTest, InsertAllAndUpdateAllAreAllOrNothing) {
    auto conn = Open();
    conn->Insert(Constellation{"Lyr", "Lyra"});
    // The duplicate key sits in the middle on purpose: Cyg goes in before the failure and has to
    // be undone. Only the Lyr row inserted earlier remains, so the count is 1.
    std::vector<Constellation> batch = {{"Cyg", "Cygnus"}, {"Lyr", "again"}, {"Aql", "Aquila"}};
    EXPECT_THROW(conn->InsertAll(batch), Orm::SQLiteException);
    EXPECT_EQ(conn->Table<Constellation>()->Count(), 1);
    EXPECT_FALSE(conn->IsInTransaction());

    conn->InsertAll(std::vector<Constellation>{{"Cyg", "Cygnus"}, {"Aql", "Aquila"}});
    // The result is the total over the batch, one row for each of the two keys.
    EXPECT_EQ(conn->UpdateAll(std::vector<Constellation>{{"Cyg", "Swan"}, {"Aql", "Eagle"}}), 2);
    EXPECT_EQ(conn->Get<Constellation>("Aql").title, "Eagle");
}

TEST_F(SQLiteConnectionTest, QueriesMapColumnsByName) {
    auto conn = Open();
    conn->InsertAll(std::vector<Star>{MakeStar("Sirius", -1.46), MakeStar("Canopus", -0.74), MakeStar("Vega", 0.03)});
    // Columns in another order, one unknown, one missing.
    auto rows = conn->Query<Star>("SELECT mag, 1 AS extra, name FROM star WHERE mag < ? ORDER BY mag", MakeArgs(0));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Sirius");
    EXPECT_DOUBLE_EQ(rows[1].mag, -0.74);
    // The query returns no id column, so the field keeps its default of 0 although the stored key
    // is not 0.
    EXPECT_EQ(rows[1].id, 0);

    std::vector<std::string> lazy;
    for (const auto& s : conn->DeferredQuery<Star>("SELECT * FROM star ORDER BY name")) lazy.push_back(s.name);
    EXPECT_EQ(lazy, (std::vector<std::string>{"Canopus", "Sirius", "Vega"}));
    EXPECT_EQ(conn->ExecuteScalar<std::string>("SELECT name FROM star WHERE mag > ?", MakeArgs(0)), "Vega");
    // No row matches, and the result is 0 instead of an exception.
    EXPECT_EQ(conn->ExecuteScalar<int>("SELECT id FROM star WHERE name = ?", MakeArgs("none")), 0);
    EXPECT_EQ(conn->Execute("UPDATE star SET hip = NULL"), 3);
}

// Holds both date-time types, so a single row exercises the conversion of each.
struct Event {
    std::int64_t id = 0;
    Morvane::DateTime at;
    std::chrono::system_clock::time_point seen;

    static Orm::TableMapping<Event> DescribeTable() {
        return Orm::TableMapping<Event>("events")
            .PrimaryKey("id", &Event::id, true)
            .Column("at", &Event::at)
            .Column("seen", &Event::seen);
    }
};

TEST_F(SQLiteConnectionTest, DateTimesAsTicksOrText) {
    using namespace std::chrono;
    // The value ends in a single tick, the seventh decimal of the second, and lies above 2^53, so
    // a detour through double would lose it.
    const Morvane::DateTime when{630823268967890001LL, Morvane::DateTimeKind::Utc}; // 2000-01-01 12:34:56.7890001
    // This is 23:00:01.5 on the last day of 1969, or 3598.5 seconds before the Unix epoch. A
    // negative time with a fraction shows up a conversion that rounds the wrong way.
    const auto seen = sys_days{year{1969} / 12 / 31} + hours{23} + milliseconds{1500};
    struct Case {
        bool ticks;
        const char* storedType;
        std::string stored;
    } cases[] = {{true, "integer", "630823268967890001"}, {false, "text", "2000-01-01 12:34:56.7890001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SQLiteConnection conn(folder / (c.ticks ? "ticks.db" : "text.db"), c.ticks);
        conn.InternalObj()->CreateTable<Event>();
        conn.Insert(Event{0, when, seen});
        // SQL reports the stored type and text directly, so a wrong form cannot be hidden by a
        // matching conversion on reading.
        EXPECT_EQ(conn.ExecuteScalar<std::string>("SELECT typeof(at) FROM events"), c.storedType);
        EXPECT_EQ(conn.ExecuteScalar<std::string>("SELECT CAST(at AS TEXT) FROM events"), c.stored);
        Event read = conn.Table<Event>()->First();
        EXPECT_EQ(read.at, when);
        EXPECT_EQ(read.seen, seen);
        // Conditions bind date-times in the same form.
        EXPECT_EQ(conn.Table<Event>()->Where(Col(&Event::at) == when)->Count(), 1);
        EXPECT_EQ(conn.Table<Event>()->Where(Col(&Event::seen) < seen)->Count(), 0);
    }
    // Reopens the file written in the second round; the raw text is read, with no conversion back
    // to a date-time.
    SQLiteConnection text(folder / "text.db");
    EXPECT_EQ(text.ExecuteScalar<std::string>("SELECT CAST(seen AS TEXT) FROM events"), "1969-12-31 23:00:01.5000000");
    // SQLite's own date function can read the stored text.
    EXPECT_EQ(text.ExecuteScalar<std::string>("SELECT date(at) FROM events"), "2000-01-01");

    EXPECT_EQ(Orm::DateTimeFromText("2000-01-01T12:34:56.7890001Z"), when);
    // A date alone means midnight, and the first day of year 1 is tick 0.
    EXPECT_EQ(Orm::DateTimeFromText("0001-01-01"), (Morvane::DateTime{0, Morvane::DateTimeKind::Unspecified}));
    // Month 13, hour 25, no date at all, and a decimal point without digits after it.
    for (const char* bad : {"2000-13-01", "2000-01-01 25:00", "yesterday", "2000-01-01 12:34:56."})
        EXPECT_FALSE(Orm::DateTimeFromText(bad).has_value()) << bad;
}

} // namespace
