/*
 * Checks a parallel loop over a half-open index range with different thread counts, 0 among them.
 * Bodies count their visits in one atomic per index, so a skipped or repeated index shows up once
 * the loop has returned.
 */
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Core/ParallelFor.h"

TEST(ParallelFor, RunsEveryIndexOnce) {
    for (unsigned threads : {1u, 4u, 0u}) {
        std::vector<std::atomic<int>> hits(1000);
        auto r = Engine::ParallelFor(
            0, 1000, [&](int i, Engine::ParallelLoopState&) { hits[i]++; }, threads);
        EXPECT_TRUE(r.IsCompleted);
        for (auto& h : hits) EXPECT_EQ(h.load(), 1);
    }
    // An empty range completes without calling the body.
    EXPECT_TRUE(Engine::ParallelFor(5, 5, [](int, Engine::ParallelLoopState&) { FAIL(); }).IsCompleted);
}

TEST(ParallelFor, BreakKeepsEveryLowerIndexAndStopsHigherOnes) {
    for (unsigned threads : {1u, 4u}) {
        std::vector<std::atomic<int>> hits(10000);
        std::atomic<bool> broken{false};
        auto r = Engine::ParallelFor(
            0, 10000,
            [&](int i, Engine::ParallelLoopState& s) {
                // Later indices hold their thread until the break, so at most one per other thread runs.
                while (threads > 1 && i > 300 && !broken.load()) std::this_thread::yield();
                hits[i]++;
                if (i == 300) {
                    s.Break();
                    broken = true;
                }
            },
            threads);
        ASSERT_FALSE(r.IsCompleted);
        EXPECT_EQ(r.LowestBreakIteration, 300);
        // A break at 300 still owes every lower index, even one that had not started when 300 ran.
        for (int i = 0; i <= 300; ++i) EXPECT_EQ(hits[i].load(), 1) << i;
        int above = 0;
        for (int i = 301; i < 10000; ++i) above += hits[i].load();
        // With one thread nothing above 300 may run. With four, each of the other three may
        // already hold one higher index when the break comes, so the limit is 3.
        EXPECT_LE(above, static_cast<int>(threads) - 1) << threads;
    }
}

TEST(ParallelFor, RethrowsABodysException) {
    EXPECT_THROW(Engine::ParallelFor(
                     0, 100,
                     [](int i, Engine::ParallelLoopState&) {
                         // Thrown on whichever thread runs index 42, yet it has to surface from
                         // the call itself.
                         if (i == 42) throw std::runtime_error("x");
                     },
                     4),
                 std::runtime_error);
}
