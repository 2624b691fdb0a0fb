/*
 * Lets several threads use one shared connection and checks that their transactions do not mix.
 * Promises make one thread act while another is inside its transaction, and the rows left at the
 * end show whose work was kept. The suite runs twice, on a file and on an in-memory database.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "common/SQLite/SQLiteFactory.h"
#include "tests/common/SQLite/TestRows.h"
#include "tests/common/Utils/ScratchFolder.h"

namespace {

using namespace Morvane::SQLite;
using SQLiteTestRows::Star;

struct BodyFailed : std::runtime_error {
    BodyFailed() : std::runtime_error("body failed") {}
};

Star MakeStar(const std::string& name) {
    Star s;
    s.name = name;
    return s;
}

class SQLiteThreadsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Shared by both threads, as the database classes share theirs; also
        // run on an in-memory database, which one connection per thread could
        // not share at all.
        std::string path = GetParam() ? ":memory:" : folder / "t.db";
        conn = SQLiteFactory::Instance().CreateConnection(path, false, true);
        conn->InternalObj()->CreateTable<Star>();
    }
    // Sorted by name, so the expected lists do not depend on which thread wrote first. The local
    // keeps the pointer to the query alive for the whole loop.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        auto byName = conn->Table<Star>()->OrderBy(Col(&Star::name));
        for (const auto& s : *byName) out.push_back(s.name);
        return out;
    }

    NoctiloTest::ScratchFolder folder;
    // Declared after folder, so it is destroyed first and the connection is gone before the folder
    // is.
    std::unique_ptr<ISQLiteConnection> conn;
};

// Thread A opens a transaction and, while it is open, thread B writes. B's
// write is neither rolled back with A's nor part of it.
TEST_P(SQLiteThreadsTest, RollbackOnOneThreadKeepsTheOtherThreadsWrite) {
    std::promise<void> aInside;
    std::promise<bool> bSawTransaction;
    std::atomic<bool> bStarted{false};
    std::thread b([&] {
        aInside.get_future().wait();
        // A's transaction is open at this moment, yet B must see false: the answer concerns the
        // calling thread, not the connection as a whole.
        bSawTransaction.set_value(conn->IsInTransaction());
        bStarted = true;
        conn->Insert(MakeStar("B outside"));
    });
    EXPECT_THROW(conn->RunInTransaction([&] {
        conn->Insert(MakeStar("A 1"));
        aInside.set_value();
        // A waits here, inside its transaction, for B's answer. IsInTransaction must therefore not
        // wait for A's transaction to end, or the two threads would block each other forever.
        EXPECT_FALSE(bSawTransaction.get_future().get());
        while (!bStarted) std::this_thread::yield();
        // Give B the chance to reach its insert while A's transaction is open.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        conn->Insert(MakeStar("A 2"));
        throw BodyFailed();
    }),
                 BodyFailed);
    // B's insert may finish only after A has rolled back, so the rows are read after the join.
    b.join();
    EXPECT_EQ(Names(), (std::vector<std::string>{"B outside"}));
}

TEST_P(SQLiteThreadsTest, FailureOnTheOtherThreadDoesNotTouchACommittedTransaction) {
    std::promise<void> aInside;
    std::thread b([&] {
        aInside.get_future().wait();
        EXPECT_THROW(conn->RunInTransaction([&] {
            conn->Insert(MakeStar("B 1"));
            throw BodyFailed();
        }),
                     BodyFailed);
    });
    conn->RunInTransaction([&] {
        conn->Insert(MakeStar("A 1"));
        aInside.set_value();
        // Gives B time to attempt its own transaction between A's two inserts.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        conn->Insert(MakeStar("A 2"));
    });
    b.join();
    EXPECT_EQ(Names(), (std::vector<std::string>{"A 1", "A 2"}));
}

TEST_P(SQLiteThreadsTest, ManyThreadsKeepExactlyTheTransactionsThatSucceeded) {
    // Odd rounds throw and even ones commit, so 6 threads * 10 rounds * 3 rows leave 180. kRounds
    // must be even for kRounds / 2 to count the even rounds.
    constexpr int kThreads = 6, kRounds = 20, kRowsPerRound = 3;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop goes on changing it; the rest can be captured by reference
        // since the threads are joined before the test returns.
        threads.emplace_back([&, t] {
            for (int r = 0; r < kRounds; ++r) {
                try {
                    conn->RunInTransaction([&] {
                        for (int i = 0; i < kRowsPerRound; ++i)
                            conn->Insert(MakeStar(std::to_string(t) + ":" + std::to_string(r)));
                        if (r % 2) throw BodyFailed();
                    });
                } catch (const BodyFailed&) {
                }
                // Plain reads and writes between transactions.
                conn->Table<Star>()->Count();
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(conn->Table<Star>()->Count(), kThreads * (kRounds / 2) * kRowsPerRound);
    // Takes the round from the name: in "2:13" the colon is at 2, so the text from position 3 is
    // 13, an odd round that must have left no row.
    EXPECT_EQ(conn->ExecuteScalar<int>("SELECT COUNT(*) FROM star WHERE CAST(substr(name, instr(name, ':') + 1) "
                                       "AS INTEGER) % 2 = 1"),
              0);
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, SQLiteThreadsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Memory" : "File"; });

} // namespace
