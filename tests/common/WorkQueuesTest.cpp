#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "MainLoop.h"
#include "common/Utils/AsyncWorkQueue.h"
#include "common/Utils/BackgroundWorkQueue.h"

using Morvane::AsyncWorkQueue;
using Morvane::BackgroundWorkQueue;
using TestSupport::MainLoop;

namespace {

// What ran, in order, from whichever thread.
class Trace {
public:
    void Add(const std::string& s) {
        std::lock_guard lock(m_);
        items_.push_back(s);
    }
    std::vector<std::string> Items() const {
        std::lock_guard lock(m_);
        return items_;
    }
    std::size_t Size() const { return Items().size(); }

private:
    mutable std::mutex m_;
    std::vector<std::string> items_;
};

// ---- AsyncWorkQueue ----

TEST(AsyncWorkQueue, IdleQueueStartsTheWorkBeforeEnqueueReturns) {
    MainLoop loop;
    AsyncWorkQueue queue;
    bool started = false;
    auto work = queue.EnqueueWork([&](std::function<void()>) { started = true; });
    EXPECT_TRUE(started);
    EXPECT_TRUE(work);
    EXPECT_TRUE(queue.IsProcessing());
    EXPECT_EQ(queue.EnqueueWork(nullptr), nullptr);
}

TEST(AsyncWorkQueue, NextWorkStartsAtTheFrameAfterDoneAndDoubleDoneIsIgnored) {
    MainLoop loop;
    AsyncWorkQueue queue;
    Trace trace;
    std::function<void()> doneA;
    queue.EnqueueWork([&](std::function<void()> done) {
        trace.Add("A");
        doneA = done;
    });
    queue.EnqueueWork([&](std::function<void()>) { trace.Add("B"); });
    queue.EnqueueWork([&](std::function<void()>) { trace.Add("C"); });
    doneA();
    doneA();
    EXPECT_EQ(trace.Size(), 1u); // never inside the done callback
    loop.Frame();
    EXPECT_EQ(trace.Items(), (std::vector<std::string>{"A", "B"}));
    loop.Frame();
    loop.Frame();
    EXPECT_EQ(trace.Items(), (std::vector<std::string>{"A", "B"})); // the second done moved nothing
}

TEST(AsyncWorkQueue, WorkThatCompletesSynchronouslyStillWaitsForTheFrame) {
    MainLoop loop;
    AsyncWorkQueue queue;
    Trace trace;
    queue.EnqueueWork([&](std::function<void()> done) {
        trace.Add("A");
        done();
    });
    queue.EnqueueWork([&](std::function<void()> done) {
        trace.Add("B");
        done();
    });
    EXPECT_EQ(trace.Items(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(queue.IsProcessing());
    loop.Frame();
    EXPECT_EQ(trace.Items(), (std::vector<std::string>{"A", "B"}));
    loop.Frame();
    EXPECT_FALSE(queue.IsProcessing());
}

TEST(AsyncWorkQueue, DoneFromAnotherThreadMovesTheQueueOnTheMainThread) {
    MainLoop loop;
    AsyncWorkQueue queue;
    std::thread::id mainThread = std::this_thread::get_id(), secondRanOn;
    std::thread worker;
    queue.EnqueueWork([&](std::function<void()> done) { worker = std::thread(done); });
    queue.EnqueueWork([&](std::function<void()>) { secondRanOn = std::this_thread::get_id(); });
    worker.join();
    ASSERT_TRUE(loop.FramesUntil([&] { return secondRanOn != std::thread::id(); }));
    EXPECT_EQ(secondRanOn, mainThread);
}

TEST(AsyncWorkQueue, ThrowingWorkIsLoggedAndTheNextStartsInTheSameCall) {
    MainLoop loop;
    TestSupport::LogCapture log;
    AsyncWorkQueue queue;
    Trace trace;
    std::function<void()> doneA;
    queue.EnqueueWork([&](std::function<void()> done) { doneA = done; });
    queue.EnqueueWork([&](std::function<void()> done) {
        done(); // stale once the function throws
        throw std::runtime_error("disk on fire");
    });
    queue.EnqueueWork([&](std::function<void()>) { trace.Add("C"); });
    queue.EnqueueWork([&](std::function<void()>) { trace.Add("D"); });
    doneA();
    loop.Frame();
    EXPECT_EQ(trace.Items(), (std::vector<std::string>{"C"}));
    EXPECT_EQ(log.CountStartingWith("AsyncWorkQueue.ProcessNextWork: action crash: disk on fire\n"), 1u);
    loop.Frame(); // B's stale completion must not start D
    EXPECT_EQ(trace.Items(), (std::vector<std::string>{"C"}));
}

TEST(AsyncWorkQueue, CanceledWaitingWorkIsSkipped) {
    MainLoop loop;
    AsyncWorkQueue queue;
    Trace trace;
    std::function<void()> doneA;
    queue.EnqueueWork([&](std::function<void()> done) { doneA = done; });
    auto second = queue.EnqueueWork([&](std::function<void()>) { trace.Add("B"); });
    queue.EnqueueWork([&](std::function<void()>) { trace.Add("C"); });
    second->Cancel();
    doneA();
    loop.Frame();
    EXPECT_EQ(trace.Items(), (std::vector<std::string>{"C"}));
}

TEST(AsyncWorkQueue, ClearWhileAWorkRunsLeavesTheQueueIdleAfterItsDone) {
    MainLoop loop;
    AsyncWorkQueue queue;
    Trace trace;
    std::function<void()> doneA;
    queue.EnqueueWork([&](std::function<void()> done) { doneA = done; });
    queue.EnqueueWork([&](std::function<void()>) { trace.Add("B"); });
    queue.Clear();
    EXPECT_TRUE(queue.IsProcessing());
    doneA();
    loop.Frame();
    EXPECT_FALSE(queue.IsProcessing());
    EXPECT_EQ(trace.Size(), 0u);
    queue.EnqueueWork([&](std::function<void()>) { trace.Add("E"); });
    EXPECT_EQ(trace.Items(), (std::vector<std::string>{"E"}));
}

TEST(AsyncWorkQueue, TurnNumberWrapsAfterNineHundredNinetyNineMillion) {
    MainLoop loop;
    AsyncWorkQueue queue;
    queue.SetWorkId(999'999'998);
    queue.EnqueueWork([](std::function<void()> done) { done(); });
    EXPECT_EQ(queue.WorkId(), 999'999'999);
    queue.EnqueueWork([](std::function<void()>) {});
    loop.Frame();
    EXPECT_EQ(queue.WorkId(), 0);
    EXPECT_TRUE(queue.IsProcessing()); // the completion of turn 999,999,999 matched
}

// ---- BackgroundWorkQueue ----

TEST(BackgroundWorkQueue, RunsWorksInOrderOneAtATimeOffTheMainThread) {
    MainLoop loop;
    BackgroundWorkQueue queue;
    Trace trace;
    std::atomic<int> running{0}, maxRunning{0};
    std::atomic<bool> ranOnMain{false};
    const auto mainThread = std::this_thread::get_id();
    EXPECT_FALSE(queue.IsProcessing());
    std::latch release(1);
    queue.EnqueueWork([&] { release.wait(); }); // holds the worker while the rest is queued
    for (int i = 0; i < 20; ++i) {
        queue.EnqueueWork([&, i] {
            int now = ++running;
            maxRunning = std::max(maxRunning.load(), now);
            if (std::this_thread::get_id() == mainThread) ranOnMain = true;
            trace.Add(std::to_string(i));
            --running;
        });
        EXPECT_TRUE(queue.IsProcessing());
    }
    release.count_down();
    ASSERT_TRUE(loop.FramesUntil([&] { return !queue.IsProcessing(); }));
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(std::to_string(i));
    EXPECT_EQ(trace.Items(), expected);
    EXPECT_EQ(maxRunning.load(), 1);
    EXPECT_FALSE(ranOnMain.load());
}

TEST(BackgroundWorkQueue, WorksEnqueuedDuringARunStartAfterTheMainThreadHandsOver) {
    MainLoop loop;
    BackgroundWorkQueue queue;
    Trace trace;
    std::latch releaseC(1), cStarted(1);
    queue.EnqueueWork([&] {
        cStarted.count_down();
        releaseC.wait();
        trace.Add("C");
    });
    cStarted.wait();
    queue.EnqueueWork([&] { trace.Add("A"); });
    queue.EnqueueWork([&] { trace.Add("B"); });
    releaseC.count_down();
    // Without a per-frame run nothing hands over, however long we wait.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (trace.Size() == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(trace.Items(), (std::vector<std::string>{"C"}));
    ASSERT_TRUE(loop.FramesUntil([&] { return !queue.IsProcessing(); }));
    EXPECT_EQ(trace.Items(), (std::vector<std::string>{"C", "A", "B"}));
}

TEST(BackgroundWorkQueue, ClearDropsTheRestOfTheBatchAndWaitingWorks) {
    MainLoop loop;
    BackgroundWorkQueue queue;
    Trace trace;
    std::latch releaseR(1), rStarted(1), releaseW1(1), w1Started(1);
    queue.EnqueueWork([&] {
        rStarted.count_down();
        releaseR.wait();
        trace.Add("R");
    });
    rStarted.wait();
    // These three become one batch when R's worker hands over.
    queue.EnqueueWork([&] {
        w1Started.count_down();
        releaseW1.wait();
        trace.Add("W1");
    });
    queue.EnqueueWork([&] { trace.Add("W2"); });
    queue.EnqueueWork([&] { trace.Add("W3"); });
    releaseR.count_down();
    ASSERT_TRUE(loop.FramesUntil([&] { return w1Started.try_wait(); }));
    queue.EnqueueWork([&] { trace.Add("W4"); });
    queue.Clear();
    releaseW1.count_down();
    ASSERT_TRUE(loop.FramesUntil([&] { return !queue.IsProcessing(); }));
    queue.EnqueueWork([&] { trace.Add("W5"); });
    ASSERT_TRUE(loop.FramesUntil([&] { return !queue.IsProcessing(); }));
    EXPECT_EQ(trace.Items(), (std::vector<std::string>{"R", "W1", "W5"}));
}

TEST(BackgroundWorkQueue, CanceledWorkIsSkippedAndAThrowingWorkIsLogged) {
    MainLoop loop;
    TestSupport::LogCapture log;
    BackgroundWorkQueue queue;
    Trace trace;
    std::latch release(1), started(1);
    queue.EnqueueWork([&] {
        started.count_down();
        release.wait();
        trace.Add("first");
    });
    started.wait();
    auto canceled = queue.EnqueueWork([&] { trace.Add("canceled"); });
    queue.EnqueueWork([] { throw std::runtime_error("no space"); });
    queue.EnqueueWork([&] { trace.Add("last"); });
    EXPECT_EQ(queue.EnqueueWork(nullptr), nullptr);
    canceled->Cancel();
    release.count_down();
    ASSERT_TRUE(loop.FramesUntil([&] { return !queue.IsProcessing(); }));
    EXPECT_EQ(trace.Items(), (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(log.CountStartingWith("BackgroundWorkQueue: Exception in work: no space IN "), 1u);
}

} // namespace

namespace {

TEST(AsyncWorkQueue, AWorkHoldingTheQueueTooLongIsReportedOnceAndKept) {
    MainLoop loop;
    TestSupport::LogCapture log;
    AsyncWorkQueue queue;
    Trace trace;
    std::function<void()> doneA;
    queue.EnqueueWork([&](std::function<void()> done) { doneA = done; });
    queue.EnqueueWork([&](std::function<void()>) { trace.Add("B"); });
    const std::string warning = "AsyncWorkQueue.ProcessNextWork: work of turn 1 has held the queue for 60 s";
    loop.Frame();
    loop.Frame(30.0);
    loop.Frame(29.0);
    EXPECT_EQ(log.CountStartingWith(warning), 0u);
    loop.Frame(2.0);
    EXPECT_EQ(log.CountStartingWith(warning), 1u);
    loop.Frame(100.0);
    EXPECT_EQ(log.CountStartingWith(warning), 1u);
    EXPECT_EQ(trace.Size(), 0u); // still waiting its turn, not dropped
    doneA();
    loop.Frame();
    EXPECT_EQ(trace.Items(), (std::vector<std::string>{"B"}));
}

TEST(AsyncWorkQueue, WorksThatReportDoneInTimeAreNotReported) {
    MainLoop loop;
    TestSupport::LogCapture log;
    AsyncWorkQueue queue;
    for (int i = 0; i < 5; ++i) {
        queue.EnqueueWork([&](std::function<void()> done) { Morvane::Dispatcher::Add(done); });
    }
    for (int i = 0; i < 20; ++i) loop.Frame(10.0);
    EXPECT_FALSE(queue.IsProcessing());
    EXPECT_EQ(log.CountStartingWith("AsyncWorkQueue.ProcessNextWork: work of turn"), 0u);
}

} // namespace
