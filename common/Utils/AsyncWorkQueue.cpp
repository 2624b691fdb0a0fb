#include "common/Utils/AsyncWorkQueue.h"

#include <atomic>
#include <deque>
#include <exception>
#include <string>

#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"

namespace Morvane {

struct AsyncWorkQueue::State {
    std::deque<std::shared_ptr<AsyncWork>> works;
    bool isProcessing = false;
    std::int32_t workId = 0;
    Dispatcher::RoutinePtr watchdog; // for the running work
    // A turn ends through the Dispatcher. Its report is lost when posted with no Dispatcher
    // (the turn is noted here, from any thread) or when the Dispatcher drops what waits.
    std::uint64_t dropCountAtStart = 0;
    std::atomic<std::int32_t> unreportedTurn{-1};

    bool ReportLost() const {
        return unreportedTurn.load(std::memory_order_acquire) == workId || dropCountAtStart != Dispatcher::DropCount();
    }

    static void ProcessNext(const std::shared_ptr<State>& self);
    static void Complete(const std::weak_ptr<State>& weak, std::int32_t turn);
    void StartWatchdog(const std::shared_ptr<State>& self);
    void StopWatchdog();
};

namespace {

// A work that never reports done holds every later one for good. It is not
// dropped (callers rely on the order), but it should not go unnoticed.
Engine::Routine Watch(std::weak_ptr<AsyncWorkQueue::State> weak, std::int32_t turn) {
    co_await Engine::WaitForSecondsRealtime(AsyncWorkQueue::kStallWarningSeconds);
    auto self = weak.lock();
    if (self && self->isProcessing && self->workId == turn) {
        Engine::Debug::LogWarning(
            "AsyncWorkQueue.ProcessNextWork: work of turn " + std::to_string(turn) + " has held the queue for " +
            std::to_string(static_cast<int>(AsyncWorkQueue::kStallWarningSeconds)) + " s without reporting done");
    }
}

} // namespace

void AsyncWorkQueue::State::StartWatchdog(const std::shared_ptr<State>& self) {
    StopWatchdog();
    // Without a Dispatcher no completion could arrive either; nothing to watch with.
    if (!Dispatcher::HasInstance()) return;
    watchdog = std::make_shared<Engine::Routine>(Watch(self, workId));
    Dispatcher::Add(watchdog);
}

void AsyncWorkQueue::State::StopWatchdog() {
    if (!watchdog) return;
    if (Dispatcher::HasInstance()) Dispatcher::Remove(watchdog);
    watchdog.reset();
}

AsyncWorkQueue::AsyncWorkQueue() : state_(std::make_shared<State>()) {}

AsyncWorkQueue::~AsyncWorkQueue() { state_->StopWatchdog(); }

AsyncWorkQueue& AsyncWorkQueue::MainQueue() {
    static AsyncWorkQueue* queue = new AsyncWorkQueue(); // lives for the whole run
    return *queue;
}

std::shared_ptr<AsyncWork> AsyncWorkQueue::EnqueueWork(AsyncWork::Function action) {
    std::shared_ptr<AsyncWork> work;
    if (action) {
        work = std::make_shared<AsyncWork>(std::move(action));
        state_->works.push_back(work);
    }
    ProcessNextWork();
    return work;
}

void AsyncWorkQueue::ProcessNextWork() { State::ProcessNext(state_); }

void AsyncWorkQueue::Clear() { state_->works.clear(); }

bool AsyncWorkQueue::IsProcessing() const { return state_->isProcessing; }

std::int32_t AsyncWorkQueue::WorkId() const { return state_->workId; }

void AsyncWorkQueue::SetWorkId(std::int32_t id) { state_->workId = id; }

void AsyncWorkQueue::State::ProcessNext(const std::shared_ptr<State>& self) {
    State& s = *self;
    while (true) {
        if (s.isProcessing && !s.ReportLost()) return;
        if (s.isProcessing) {
            // Nothing will ever end that turn: without going on, every later work would wait for good.
            Engine::Debug::LogWarning("AsyncWorkQueue.ProcessNextWork: the end of turn " + std::to_string(s.workId) +
                                      " was lost with the dispatcher; going on");
            s.isProcessing = false;
            s.StopWatchdog();
        }
        s.workId = (s.workId + 1) % 1'000'000'000;
        std::shared_ptr<AsyncWork> work;
        while (!s.works.empty()) {
            work = std::move(s.works.front());
            s.works.pop_front();
            if (!work->IsCanceled()) break;
            work.reset();
        }
        if (!work) return;
        std::int32_t turn = s.workId;
        std::weak_ptr<State> weak = self;
        // Any thread may call it, any number of times; only the first
        // completion of the current turn moves the queue on.
        auto done = [weak, turn] {
            if (Dispatcher::HasInstance()) return Dispatcher::Add([weak, turn] { Complete(weak, turn); });
            if (auto lost = weak.lock()) lost->unreportedTurn.store(turn, std::memory_order_release);
        };
        s.dropCountAtStart = Dispatcher::DropCount();
        try {
            work->Action(done);
        } catch (const std::exception& e) {
            // No stack traces in this build: nothing follows the line break.
            Engine::Debug::LogError(std::string("AsyncWorkQueue.ProcessNextWork: action crash: ") + e.what() + "\n");
            continue;
        } catch (...) {
            Engine::Debug::LogError("AsyncWorkQueue.ProcessNextWork: action crash: unknown exception\n");
            continue;
        }
        s.isProcessing = true;
        s.StartWatchdog(self);
        return;
    }
}

void AsyncWorkQueue::State::Complete(const std::weak_ptr<State>& weak, std::int32_t turn) {
    auto self = weak.lock();
    if (!self || turn != self->workId) return; // stale: the queue has moved on
    self->isProcessing = false;
    self->StopWatchdog();
    ProcessNext(self);
}

} // namespace Morvane
