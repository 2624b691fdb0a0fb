/*
 * Checks that Dispatcher carries actions and routines from any thread into the main loop's frames.
 * Posting only queues; a frame runs what was queued before it began, and a routine then continues
 * one step a frame until it ends or is removed. Most tests post, run a known number of frames and
 * compare the trace. Others cover posting before the instance exists, posting after it is
 * destroyed, and logging from a second thread while the instance is being looked up.
 */
#include "common/Utils/Dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "MainLoop.h"
#include "platform/Host/Player.h"

using Morvane::Dispatcher;
using TestSupport::LogCapture;
using TestSupport::MainLoop;

namespace {

const std::string kNotCreated = "Instance of Dispatcher hasn't been created. Place Dispatcher in ServiceInitializer.";

// Collects what ran, in order. The lock allows entries to be added from different threads.
struct Trace {
    std::mutex m;
    std::vector<std::string> items;
    void Add(std::string s) {
        std::lock_guard lock(m);
        items.push_back(std::move(s));
    }
    // Returns the entries and leaves the list empty, so each check sees only what was added since
    // the last one.
    std::vector<std::string> Take() {
        std::lock_guard lock(m);
        return std::exchange(items, {});
    }
};

// The name is taken by value because the routine lives on after the call; the trace is a reference
// and must outlive the routine. The end is logged one frame after the last step, so two steps take
// three frames.
Engine::Routine Steps(Trace& trace, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        trace.Add(name + std::to_string(i));
        co_await Engine::NextFrame;
    }
    trace.Add(name + " end");
}

// Ends without ever waiting, so it is already finished when its first step returns.
Engine::Routine SetFlag(bool& flag) {
    flag = true;
    co_return;
}

// Coroutine lambdas would lose their captures with the closure, so a function.
Engine::Routine AddsAndRemoves(Trace& trace, Dispatcher::RoutinePtr add, Dispatcher::RoutinePtr remove) {
    Dispatcher::Add(add);
    Dispatcher::Remove(remove);
    trace.Add("outer");
    co_return;
}

TEST(Dispatcher, ActionsFromTwoThreadsRunInTheNextFrameEachInItsOrder) {
    MainLoop loop;
    Trace trace;
    auto post = [&](char tag) {
        for (int i = 0; i < 100; ++i) Dispatcher::Add([&trace, tag, i] { trace.Add(tag + std::to_string(i)); });
    };
    std::thread a(post, 'a'), b(post, 'b');
    // Both threads have finished posting before the frame runs, so all 200 actions must belong to
    // that single frame.
    a.join();
    b.join();
    EXPECT_TRUE(trace.Take().empty());
    loop.Frame();
    auto ran = trace.Take();
    ASSERT_EQ(ran.size(), 200u);
    // The two threads may interleave in any way, so each has its own counter, and its numbers must
    // come in rising order from 0 to 99.
    int nextA = 0, nextB = 0;
    for (auto& item : ran) {
        int& next = item[0] == 'a' ? nextA : nextB;
        EXPECT_EQ(std::stoi(item.substr(1)), next++);
    }
    for (auto& item : ran) EXPECT_TRUE(item[0] == 'a' || item[0] == 'b');
}

// Because new posts wait, an action that posts itself again cannot hold a frame forever.
TEST(Dispatcher, ActionPostedDuringARunWaitsForTheNextFrame) {
    MainLoop loop;
    Trace trace;
    Dispatcher::Add([&] {
        trace.Add("first");
        Dispatcher::Add([&] { trace.Add("second"); });
    });
    loop.Frame();
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"first"}));
    loop.Frame();
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"second"}));
}

TEST(Dispatcher, PostsBeforeCreationAreLoggedAndNeverRun) {
    Dispatcher::ResetForTests();
    // A bare player is used instead of MainLoop, since MainLoop brings its own dispatcher and this
    // test needs a time without one.
    Engine::HeadlessPlayer player;
    LogCapture log;
    bool ran = false;
    auto routine = std::make_shared<Engine::Routine>(SetFlag(ran));
    Dispatcher::Add([&] { ran = true; });
    Dispatcher::Add(routine);
    Dispatcher::Remove(routine);
    // The action, the routine and the removal are each refused with one message.
    EXPECT_EQ(log.CountStartingWith(kNotCreated), 3u);
    EXPECT_FALSE(Dispatcher::CurrentThreadId().has_value());
    ASSERT_NE(Dispatcher::Instance(), nullptr);
    EXPECT_EQ(Dispatcher::CurrentThreadId(), std::this_thread::get_id());
    // Refused posts are not kept for later: creating the instance does not bring them back.
    player.Steps(3);
    EXPECT_FALSE(ran);
    player.Quit();
    Dispatcher::ResetForTests();
}

// Once destroyed, the dispatcher drops posts quietly on the main thread and on others, and
// Instance() returns null instead of making a new one. This differs from the time before creation,
// when each post is logged.
TEST(Dispatcher, PostsAfterDestructionAreDroppedWithoutAWord) {
    auto loop = std::make_unique<MainLoop>();
    bool ran = false;
    Dispatcher::Add([&] { ran = true; }); // queued, but the frame never comes
    loop->Shutdown();
    EXPECT_TRUE(Dispatcher::IsDestroyed());
    {
        LogCapture log;
        Dispatcher::Add([&] { ran = true; });
        std::thread([&] { Dispatcher::Add([&] { ran = true; }); }).join();
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(Dispatcher::Instance(), nullptr);
    loop.reset();
}

TEST(Dispatcher, OneFailingActionDoesNotCostTheRestOfTheBatch) {
    MainLoop loop;
    LogCapture log;
    Trace trace;
    Dispatcher::Add([] { throw std::runtime_error("broken"); });
    Dispatcher::Add([&] { trace.Add("after"); });
    loop.Frame();
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"after"}));
    EXPECT_EQ(log.CountStartingWith("Dispatcher.Update: action failed: broken"), 1u);
}

TEST(Dispatcher, AddedRoutineStartsAtTheNextFrameRunsNestedAndLeavesTheTable) {
    MainLoop loop;
    Trace trace;
    auto routine = std::make_shared<Engine::Routine>(Steps(trace, "r", 2));
    // Added from another thread, yet the first step waits for a frame of the loop.
    std::thread([&] { Dispatcher::Add(routine); }).join();
    EXPECT_TRUE(trace.Take().empty());
    loop.Frame();
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"r0"}));
    loop.Frame();
    loop.Frame();
    // The first frame gave r0; these two give r1 and the end.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"r1", "r end"}));
    EXPECT_FALSE(Dispatcher::RemoveRoutine(routine)); // its entry went with its end
    LogCapture log;
    Dispatcher::Remove(routine); // ended by itself: nothing happens
    loop.Frame();
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Dispatcher, RoutineRemovedBeforeItsStartNeverStarts) {
    MainLoop loop;
    Trace trace;
    auto routine = std::make_shared<Engine::Routine>(Steps(trace, "r", 1));
    Dispatcher::Add(routine);
    // Both calls fall before the same frame, so the removal cancels the waiting start.
    Dispatcher::Remove(routine);
    loop.Frame();
    loop.Frame();
    EXPECT_TRUE(trace.Take().empty());
}

TEST(Dispatcher, RoutineAddedTwiceBeforeAFrameStartsOnce) {
    MainLoop loop;
    Trace trace;
    auto routine = std::make_shared<Engine::Routine>(Steps(trace, "r", 1));
    Dispatcher::Add(routine);
    // The same routine pointer queued twice counts as one; a second start would show up as extra
    // entries in the trace.
    Dispatcher::Add(routine);
    loop.Frame();
    loop.Frame();
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"r0", "r end"}));
}

TEST(Dispatcher, RemovingARunningRoutineStopsItAtTheNextRun) {
    MainLoop loop;
    Trace trace;
    auto routine = std::make_shared<Engine::Routine>(Steps(trace, "r", 100));
    Dispatcher::Add(routine);
    loop.Frame();
    loop.Frame();
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"r0", "r1"}));
    Dispatcher::Remove(routine);
    EXPECT_FALSE(Dispatcher::RemoveRoutine(routine)); // the entry is gone at once
    loop.Frame();                                     // the stop runs in this frame's run, before the routine's step
    loop.Frame();
    loop.Frame();
    EXPECT_TRUE(trace.Take().empty());
}

// The start must not leave a table entry for a routine that has already finished by the time its
// first step returns.
TEST(Dispatcher, RoutineThatEndsInItsFirstStepLeavesNoEntry) {
    MainLoop loop;
    bool ran = false;
    auto routine = std::make_shared<Engine::Routine>(SetFlag(ran));
    Dispatcher::Add(routine);
    loop.Frame();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Dispatcher::RemoveRoutine(routine));
}

TEST(Dispatcher, RoutineMayAddAndRemoveRoutinesFromItsFirstStep) {
    MainLoop loop;
    Trace trace;
    auto inner = std::make_shared<Engine::Routine>(Steps(trace, "inner", 1));
    auto doomed = std::make_shared<Engine::Routine>(Steps(trace, "doomed", 1));
    Dispatcher::Add(doomed);
    auto outer = std::make_shared<Engine::Routine>(AddsAndRemoves(trace, inner, doomed));
    Dispatcher::Add(outer);
    loop.Frame();
    loop.Frame();
    loop.Frame();
    // The doomed routine was queued first and takes one step before outer removes it, so its end
    // never appears. The inner one, added during that run, starts a frame later.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"doomed0", "outer", "inner0", "inner end"}));
}

// These calls answer false for usable arguments as well as for an empty action or a null routine,
// and need no running loop.
TEST(Dispatcher, InContextOperationsAnswerFalse) {
    auto routine = std::make_shared<Engine::Routine>();
    EXPECT_FALSE(Dispatcher::StartInContext(Dispatcher::Action([] {})));
    EXPECT_FALSE(Dispatcher::StartInContext(Dispatcher::Action()));
    EXPECT_FALSE(Dispatcher::StartInContext(routine));
    EXPECT_FALSE(Dispatcher::StopInContext(routine));
    EXPECT_FALSE(Dispatcher::StopInContext(nullptr));
}

} // namespace

#include <atomic>

#include "TempDir.h"
#include "common/Utils/CrashReportLog.h"
#include "common/Utils/FileLogger.h"

namespace {

// The crash reporter posts every log line through the Dispatcher (which asks
// the Dispatcher's one-instance lock) while the file logger holds its lock;
// the main thread meanwhile logs from the Dispatcher's own look-up. The two
// locks must never wait on each other.
TEST(Dispatcher, CrashLogPostsAndSingletonLogLinesDoNotDeadlock) {
    MainLoop loop;
    TestSupport::TempDir dir;
    Morvane::FileLogger::ResetForTests();
    std::atomic<int> delivered{0};
    // Each delivered log line becomes a post, made on whichever thread wrote the line. This ties
    // the logging path to the dispatcher's look-up.
    Morvane::CrashReportLog::SetSink([&](const std::string&) { Dispatcher::Add([&] { ++delivered; }); });
    auto* logger = Engine::SceneObject::Create("Logger")->AddComponent<Morvane::FileLogger>();
    logger->SetFolder(dir.Path());
    logger->StartLog();
    // The worker logs without pause, and the echo would flood the test output.
    Engine::Debug::SetEchoToStderr(false);
    std::atomic<bool> stop{false};
    std::atomic<int> workerLines{0};
    std::thread chatter([&] {
        while (!stop) {
            Engine::Debug::Log("worker line");
            ++workerLines;
        }
    });
    int lookups = 0;
    // Both sides at once for a while: the worker is well under way before the
    // look-ups begin and still going when they end.
    while (workerLines.load() < 50) std::this_thread::yield();
    // Both limits must be reached, so that neither side can finish before the two have really
    // overlapped.
    while (lookups < 200 || workerLines.load() < 500) {
        // Forget the found instance, so that the look-up searches and logs again.
        Morvane::Singleton<Dispatcher>::ResetForTests();
        // The repeated search has to find the loop's own dispatcher again, not make a second one.
        ASSERT_EQ(Dispatcher::Instance(), loop.dispatcher());
        ++lookups;
        // Runs the posts that were accepted while the instance was known, which is what raises the
        // delivered count.
        loop.Frame();
    }
    stop = true;
    chatter.join();
    Engine::Debug::SetEchoToStderr(true);
    logger->StopLog();
    // Posts still queued refer to the local counter, so one more frame runs them while it exists.
    loop.Frame();
    // The sink holds a reference to the same counter and must be gone before the test returns.
    Morvane::CrashReportLog::SetSink({});
    // Posts made while the instance is forgotten are refused, and how many that
    // is depends on scheduling; what must hold is that the rest get through.
    EXPECT_GT(delivered.load(), 0);
    Morvane::FileLogger::ResetForTests();
}

} // namespace
