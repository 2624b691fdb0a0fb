/*
 * Tests the loader's queue by itself, with loads that the test starts, holds and finishes by hand
 * instead of real resources. One load runs at a time; the next starts some turns of the main loop
 * after the current one ends, so each test counts frames and compares the frame in which a load
 * began. Cancelling, clearing, a throwing callback and a lost main loop must each leave the queue
 * able to go on or come to rest.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "../LogCapture.h"
#include "../MainLoop.h"
#include "common/LOD/LodResourceLoader.h"

using Morvane::LodResourceLoader;
using Work = Morvane::LodResourceLoadWork<std::string>;
using Callback = LodResourceLoader::Callback<std::string>;

namespace {

// A load that waits until the test delivers its result.
struct PendingLoad {
    // -1 means the queue has not called the load function yet, so a sign test tells whether it has
    // started.
    int startedAtFrame = -1;
    Callback deliver;
    // The work handed back to the queue. Delivering goes through the callback and does not
    // complete this object; it shows whether a cancel was passed on.
    std::shared_ptr<Work> inner = std::make_shared<Work>();
    LodResourceLoader::LoadFunction<std::string> Function(const int& frame) {
        // Captures the object and the counter by reference, so the frame is read when the load
        // starts, not when it is queued. Both must stay in place until then.
        return [this, &frame](Callback cb) {
            startedAtFrame = frame;
            deliver = cb;
            return inner;
        };
    }
};

} // namespace

TEST(LodLoadQueue, SecondLoadStartsTwoTurnsAfterTheFirstDelivered) {
    TestSupport::MainLoop loop;
    LodResourceLoader loader;
    int frame = 0;
    PendingLoad a, b;
    std::vector<std::string> results;
    auto wa = loader.EnqueueLoadResource<std::string>(a.Function(frame), [&](auto r) { results.push_back(*r); });
    auto wb = loader.EnqueueLoadResource<std::string>(b.Function(frame), [&](auto r) { results.push_back(*r); });
    // With an idle queue the first load starts inside the enqueue call, before any frame has run.
    EXPECT_EQ(a.startedAtFrame, 0);
    EXPECT_TRUE(loader.IsProcessingEnqueuedLoads());
    // Three frames with the first load still undelivered must not start the second one.
    for (frame = 1; frame <= 3; ++frame) loop.Frame();
    EXPECT_EQ(b.startedAtFrame, -1);
    a.deliver(std::make_shared<std::string>("A"));
    // Delivery is immediate: the work is complete and the callback has run before deliver returns.
    EXPECT_TRUE(wa->IsCompleted());
    EXPECT_EQ(*wa->LoadedResource, "A");
    EXPECT_EQ(results, std::vector<std::string>{"A"});
    for (frame = 4; b.startedAtFrame < 0 && frame < 10; ++frame) loop.Frame();
    // Delivered after frame 3, the first load ends its turn in frame 4 and the second starts in
    // frame 5.
    EXPECT_EQ(b.startedAtFrame, 5);
}

TEST(LodLoadQueue, CancelledWhileQueuedNeverRunsAndCancelIsOnce) {
    TestSupport::MainLoop loop;
    LodResourceLoader loader;
    int frame = 0;
    PendingLoad a, b, c;
    bool bCalled = false;
    loader.EnqueueLoadResource<std::string>(a.Function(frame), nullptr);
    auto wb = loader.EnqueueLoadResource<std::string>(b.Function(frame), [&](auto) { bCalled = true; });
    loader.EnqueueLoadResource<std::string>(c.Function(frame), nullptr);
    // The load is still waiting, so cancelling only has to keep it from starting. The second call
    // must change nothing.
    wb->Cancel();
    wb->Cancel();
    a.deliver(std::make_shared<std::string>("A"));
    for (frame = 1; c.startedAtFrame < 0 && frame < 10; ++frame) loop.Frame();
    EXPECT_EQ(b.startedAtFrame, -1);
    EXPECT_FALSE(bCalled);
    // Frame 2 is the usual two turns after a delivery at frame 0: the cancelled load in between
    // costs no turn of its own.
    EXPECT_EQ(c.startedAtFrame, 2);
}

TEST(LodLoadQueue, RunningLoadCancelledCancelsItsInnerWork) {
    TestSupport::MainLoop loop;
    LodResourceLoader loader;
    int frame = 0;
    PendingLoad a, b;
    auto wa = loader.EnqueueLoadResource<std::string>(a.Function(frame), nullptr);
    loader.EnqueueLoadResource<std::string>(b.Function(frame), nullptr);
    wa->Cancel();
    EXPECT_TRUE(a.inner->IsCanceled());
    // A result that arrives after the cancel is dropped, and the work does not turn into a
    // completed one.
    a.deliver(std::make_shared<std::string>("late"));
    EXPECT_FALSE(wa->IsCompleted());
    for (frame = 1; b.startedAtFrame < 0 && frame < 10; ++frame) loop.Frame();
    // After a cancel the next load starts one turn later, not two as after a delivery.
    EXPECT_EQ(b.startedAtFrame, 1);
}

TEST(LodLoadQueue, CompletedInsideTheCallDoesNotCallBack) {
    TestSupport::MainLoop loop;
    LodResourceLoader loader;
    bool called = false;
    auto w = loader.EnqueueLoadResource<std::string>(
        [](Callback) {
            auto done = std::make_shared<Work>();
            done->MarkCompleted();
            return done;
        },
        [&](auto) { called = true; });
    EXPECT_TRUE(w->IsCompleted());
    EXPECT_EQ(w->LoadedResource, nullptr);
    EXPECT_EQ(w->DependencyCount(), 0u);
    EXPECT_FALSE(called);
}

TEST(LodLoadQueue, CallbackCrashIsLoggedOnceAndTheQueueGoesOn) {
    TestSupport::MainLoop loop;
    TestSupport::LogCapture log;
    LodResourceLoader loader;
    int frame = 0;
    PendingLoad a, b;
    loader.EnqueueLoadResource<std::string>(a.Function(frame), [](auto) { throw std::runtime_error("boom"); });
    loader.EnqueueLoadResource<std::string>(b.Function(frame), nullptr);
    // The exception must not escape through deliver, which would end the test here.
    a.deliver(std::make_shared<std::string>("A"));
    EXPECT_EQ(log.CountStartingWith("LodResourceLoader.EnqueueLoadResource: callback crash: boom"), 1u);
    for (frame = 1; b.startedAtFrame < 0 && frame < 10; ++frame) loop.Frame();
    // The next load starts after the usual two turns, so the crash does not delay the queue.
    EXPECT_EQ(b.startedAtFrame, 2);
}

TEST(LodLoadQueue, ClearedLoadsCompleteWithNothing) {
    TestSupport::MainLoop loop;
    LodResourceLoader loader;
    int frame = 0;
    PendingLoad a, b;
    int nulls = 0;
    loader.EnqueueLoadResource<std::string>(a.Function(frame), nullptr);
    auto wb = loader.EnqueueLoadResource<std::string>(b.Function(frame), [&](auto r) { nulls += r == nullptr; });
    // Clearing answers a waiting load inside the call, with a null result and its callback run.
    // Cancel differs: it runs no callback.
    loader.ClearLoadQueue();
    EXPECT_TRUE(wb->IsCompleted());
    EXPECT_EQ(wb->LoadedResource, nullptr);
    EXPECT_EQ(nulls, 1);
    // The load already running is not affected by the clear and still has to be delivered before
    // the queue can come to rest.
    a.deliver(std::make_shared<std::string>("A"));
    for (frame = 1; frame < 6; ++frame) loop.Frame();
    EXPECT_EQ(b.startedAtFrame, -1);
    EXPECT_FALSE(loader.IsProcessingEnqueuedLoads());
}

// The process-wide loader outlives the frame loop that ran a load: the end of that load's turn
// is lost with its Dispatcher, posted as it goes (the load ended in the last frame) or posted
// with none there (the load ended after it). Later loads, queued under the next loop, each
// still run and finish in their order.
TEST(LodLoadQueue, EveryLoadQueuedAfterARunWhoseEndWasLostFinishes) {
    for (const bool deliverBetweenRuns : {false, true}) {
        SCOPED_TRACE(deliverBetweenRuns ? "delivered with no Dispatcher" : "delivered in the last frame");
        // Loader and first load live outside the block below, so both survive the end of the first
        // main loop.
        LodResourceLoader loader;
        int frame = 0;
        PendingLoad first;
        {
            TestSupport::MainLoop loop;
            loader.EnqueueLoadResource<std::string>(first.Function(frame), nullptr);
            // No frame runs after this delivery, so what it posted for the next turn goes away
            // with the loop.
            if (!deliverBetweenRuns) first.deliver(std::make_shared<std::string>("first"));
        }
        if (deliverBetweenRuns) {
            TestSupport::LogCapture log;
            first.deliver(std::make_shared<std::string>("first"));
        }
        TestSupport::MainLoop loop;
        PendingLoad loads[3];
        std::vector<std::string> finished;
        for (int i = 0; i < 3; ++i) {
            loader.EnqueueLoadResource<std::string>(loads[i].Function(frame),
                                                    [&finished](auto r) { finished.push_back(*r); });
        }
        // The condition doubles as the driver: each time it is evaluated it advances the counter
        // and delivers whichever loads have started since.
        const bool allFinished = loop.FramesUntil([&] {
            ++frame;
            for (int i = 0; i < 3; ++i) {
                if (loads[i].startedAtFrame >= 0 && loads[i].deliver) {
                    // Moved out and then cleared before the call, so no load is delivered twice.
                    // The explicit null matters, because a moved-from std::function may still test
                    // as set.
                    auto deliver = std::move(loads[i].deliver);
                    loads[i].deliver = nullptr;
                    deliver(std::make_shared<std::string>(std::to_string(i)));
                }
            }
            return finished.size() == 3 && !loader.IsProcessingEnqueuedLoads();
        });
        EXPECT_TRUE(allFinished) << finished.size() << " of 3 queued loads finished";
        EXPECT_EQ(finished, (std::vector<std::string>{"0", "1", "2"}));
    }
}
