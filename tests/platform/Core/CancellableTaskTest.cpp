/*
 * Runs jobs that loop until their token reports a cancel, and checks that the owning task can stop
 * them, wait for them and be used again. A started flag shows that the job has been entered, and a
 * rounds count that stays the same over a short sleep shows that it has ended.
 */
#include "platform/Core/CancellableTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Engine::CancellableTask;
using Engine::CancellationToken;

// A job that runs until asked to stop, counting its rounds.
CancellableTask::Job Spinner(std::atomic<int>& rounds, std::atomic<bool>& started) {
    // Both atomics are captured by reference and have to outlive the job. The tests declare them
    // before the task, so the task is destroyed first.
    return [&rounds, &started](const CancellationToken& token) {
        started = true;
        while (!token.IsCancellationRequested()) {
            ++rounds;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
}

TEST(CancellableTask, ACancelledJobEndsAtItsNextCheckAndANewJobGetsAFreshToken) {
    std::atomic<int> rounds{0};
    std::atomic<bool> started{false};
    CancellableTask task;
    EXPECT_FALSE(task.IsRunning());
    task.Start(Spinner(rounds, started));
    EXPECT_TRUE(task.IsRunning());
    while (!started) std::this_thread::yield();
    task.Cancel();
    EXPECT_TRUE(task.IsCancellationRequested());
    task.Wait();
    EXPECT_FALSE(task.IsRunning());
    const int stopped = rounds.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(rounds.load(), stopped);

    // The next job is not born cancelled, and runs to its own end.
    std::atomic<bool> cancelledAtStart{true};
    // The flag begins as true, so a job that never ran would fail the check below as well.
    task.Start([&](const CancellationToken& token) { cancelledAtStart = token.IsCancellationRequested(); });
    task.Wait();
    EXPECT_FALSE(cancelledAtStart.load());
    EXPECT_FALSE(task.IsCancellationRequested());
}

TEST(CancellableTask, DestructionCancelsAndWaitsForTheJob) {
    std::atomic<int> rounds{0};
    std::atomic<bool> started{false};
    {
        CancellableTask task;
        task.Start(Spinner(rounds, started));
        while (!started) std::this_thread::yield();
    }
    // The task is gone by now; the count can only stand still if its destructor waited for the
    // job.
    const int stopped = rounds.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(rounds.load(), stopped);
}

TEST(CancellableTask, ATokenCopySharesTheRequest) {
    Engine::CancellationTokenSource source;
    const CancellationToken a = source.Token();
    const CancellationToken b = a;
    EXPECT_FALSE(b.IsCancellationRequested());
    source.Cancel();
    EXPECT_TRUE(a.IsCancellationRequested());
    EXPECT_TRUE(b.IsCancellationRequested());
    // A default token has no source behind it and reports no request.
    EXPECT_FALSE(CancellationToken().IsCancellationRequested());
}

} // namespace
