#pragma once
#include <atomic>
#include <functional>
#include <memory>

namespace Morvane {

// One queued background action; Cancel before its turn skips it.
class BackgroundWork {
public:
    explicit BackgroundWork(std::function<void()> action) : Action(std::move(action)) {}
    void Cancel() { isCanceled_.store(true, std::memory_order_release); }
    bool IsCanceled() const { return isCanceled_.load(std::memory_order_acquire); }

    const std::function<void()> Action;

private:
    std::atomic<bool> isCanceled_{false};
};

// Runs actions one after another, in order, on pool threads, so that slow file
// and network preparation stays off the main thread. EnqueueWork, Clear and
// IsProcessing belong to the main thread; the worker hands back through the
// Dispatcher.
class BackgroundWorkQueue {
public:
    BackgroundWorkQueue();
    ~BackgroundWorkQueue();
    BackgroundWorkQueue(const BackgroundWorkQueue&) = delete;
    BackgroundWorkQueue& operator=(const BackgroundWorkQueue&) = delete;

    static BackgroundWorkQueue& MainQueue();

    // Null for an empty action (a worker is still started when works wait).
    std::shared_ptr<BackgroundWork> EnqueueWork(std::function<void()> action);
    // Drops every waiting work; the running worker stops after its current one.
    void Clear();
    bool IsProcessing() const;

private:
    struct State;
    static void ThreadCallback(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};

} // namespace Morvane
