#include "common/Utils/AsyncWorkQueue.h"

#include <deque>
#include <exception>
#include <string>

#include "common/Utils/Dispatcher.h"
#include "platform/Debug.h"

namespace Morvane {

struct AsyncWorkQueue::State {
    std::deque<std::shared_ptr<AsyncWork>> works;
    bool isProcessing = false;
    std::int32_t workId = 0;

    static void ProcessNext(const std::shared_ptr<State>& self);
    static void Complete(const std::weak_ptr<State>& weak, std::int32_t turn);
};

AsyncWorkQueue::AsyncWorkQueue() : state_(std::make_shared<State>()) {}

AsyncWorkQueue::~AsyncWorkQueue() = default;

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
        if (s.isProcessing) return;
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
        auto done = [weak, turn] { Dispatcher::Add([weak, turn] { Complete(weak, turn); }); };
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
        return;
    }
}

void AsyncWorkQueue::State::Complete(const std::weak_ptr<State>& weak, std::int32_t turn) {
    auto self = weak.lock();
    if (!self || turn != self->workId) return; // stale: the queue has moved on
    self->isProcessing = false;
    ProcessNext(self);
}

} // namespace Morvane
