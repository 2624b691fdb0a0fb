#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace Morvane {

// One queued asynchronous work: a function that is handed a done callback and
// must call it, from any thread, when the work has finished.
class AsyncWork {
public:
    using Function = std::function<void(std::function<void()> done)>;

    explicit AsyncWork(Function action) : Action(std::move(action)) {}
    void Cancel() { isCanceled_.store(true, std::memory_order_release); }
    bool IsCanceled() const { return isCanceled_.load(std::memory_order_acquire); }

    const Function Action;

private:
    std::atomic<bool> isCanceled_{false};
};

// Runs asynchronous works one after another on the main thread: the next one
// starts only when the previous one reported done (delivered through the
// Dispatcher). Used on the main thread only.
class AsyncWorkQueue {
public:
    // A work that holds the queue longer than this is reported once (it is not
    // dropped: callers rely on the order).
    static constexpr double kStallWarningSeconds = 60.0;

    AsyncWorkQueue();
    ~AsyncWorkQueue();
    AsyncWorkQueue(const AsyncWorkQueue&) = delete;
    AsyncWorkQueue& operator=(const AsyncWorkQueue&) = delete;

    static AsyncWorkQueue& MainQueue();

    // Null for an empty function (a waiting work is still started).
    std::shared_ptr<AsyncWork> EnqueueWork(AsyncWork::Function action);
    void ProcessNextWork();
    // Empties the waiting queue; a started work goes on and still moves the queue on.
    void Clear();
    bool IsProcessing() const;

    // The number of the current turn, 0 to 999,999,999.
    std::int32_t WorkId() const;
    void SetWorkId(std::int32_t id);

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace Morvane
