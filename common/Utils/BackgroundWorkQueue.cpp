#include "common/Utils/BackgroundWorkQueue.h"

#include <deque>
#include <exception>
#include <string>

#include "common/Utils/Dispatcher.h"
#include "common/Utils/ThreadPool.h"
#include "platform/Core/Debug.h"

namespace Morvane {

struct BackgroundWorkQueue::State {
    using Queue = std::deque<std::shared_ptr<BackgroundWork>>;
    Queue works1, works2;
    Queue* preparingWorks = &works1;  // main thread only
    Queue* processingWorks = &works2; // the worker's while one is active
    std::atomic<bool> threadIsActive{false};
    std::atomic<bool> works1Processing{false};
    std::atomic<bool> clearProcessingWorks{false};

    void SetQueueRoles() {
        bool one = works1Processing.load(std::memory_order_acquire);
        processingWorks = one ? &works1 : &works2;
        preparingWorks = one ? &works2 : &works1;
    }

    std::shared_ptr<BackgroundWork> Enqueue(const std::shared_ptr<State>& self, std::function<void()> action) {
        std::shared_ptr<BackgroundWork> work;
        if (action) {
            work = std::make_shared<BackgroundWork>(std::move(action));
            preparingWorks->push_back(work);
        }
        // Acquire pairs with the worker's release: once it reads false the
        // worker is done with the processing queue and it may be swapped.
        if (threadIsActive.load(std::memory_order_acquire)) return work;
        if (processingWorks->empty()) {
            works1Processing.store(!works1Processing.load(std::memory_order_acquire), std::memory_order_release);
            SetQueueRoles();
        }
        if (processingWorks->empty()) return work;
        threadIsActive.store(true, std::memory_order_release);
        clearProcessingWorks.store(false, std::memory_order_release);
        ThreadPool::QueueUserWorkItem([self] { ThreadCallback(self); });
        return work;
    }
};

BackgroundWorkQueue::BackgroundWorkQueue() : state_(std::make_shared<State>()) {}

BackgroundWorkQueue::~BackgroundWorkQueue() = default;

BackgroundWorkQueue& BackgroundWorkQueue::MainQueue() {
    static BackgroundWorkQueue* queue = new BackgroundWorkQueue(); // lives for the whole run
    return *queue;
}

std::shared_ptr<BackgroundWork> BackgroundWorkQueue::EnqueueWork(std::function<void()> action) {
    return state_->Enqueue(state_, std::move(action));
}

void BackgroundWorkQueue::Clear() {
    state_->preparingWorks->clear();
    state_->clearProcessingWorks.store(true, std::memory_order_release);
}

bool BackgroundWorkQueue::IsProcessing() const {
    return state_->threadIsActive.load(std::memory_order_acquire) || !state_->preparingWorks->empty();
}

void BackgroundWorkQueue::ThreadCallback(const std::shared_ptr<State>& state) {
    auto& works = *state->processingWorks;
    while (!works.empty()) {
        auto work = std::move(works.front());
        works.pop_front();
        if (work->IsCanceled()) continue;
        try {
            work->Action();
        } catch (const std::exception& e) {
            // No stack traces in this build: the part after " IN " stays empty.
            Engine::Debug::LogError(std::string("BackgroundWorkQueue: Exception in work: ") + e.what() + " IN ");
        } catch (...) {
            Engine::Debug::LogError("BackgroundWorkQueue: Exception in work: unknown exception IN ");
        }
        if (state->clearProcessingWorks.load(std::memory_order_acquire)) works.clear();
    }
    state->threadIsActive.store(false, std::memory_order_release);
    // The main thread swaps in what arrived meanwhile; a queue destroyed in
    // between is simply gone.
    std::weak_ptr<State> weak = state;
    Dispatcher::Add([weak] {
        if (auto s = weak.lock()) s->Enqueue(s, nullptr);
    });
}

} // namespace Morvane
