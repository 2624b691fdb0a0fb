#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace Engine {

// A cancellation request shared between the one who may cancel and the work
// that polls it. Copies share the flag; any thread.
class CancellationToken {
public:
    CancellationToken() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    bool IsCancellationRequested() const { return flag_->load(std::memory_order_acquire); }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<std::atomic<bool>> flag_;
};

// Hands out tokens and cancels them all at once.
class CancellationTokenSource {
public:
    CancellationTokenSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    CancellationToken Token() const { return CancellationToken(flag_); }
    void Cancel() { flag_->store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return flag_->load(std::memory_order_acquire); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

// One job on a thread of its own that it may be asked to leave early: the
// job polls its token at points where stopping is safe. IsRunning turns false
// only once the job has returned. Destruction cancels and waits. Start, Cancel
// and Wait from one owning thread; IsRunning from any.
class CancellableTask {
public:
    using Job = std::function<void(const CancellationToken&)>;

    CancellableTask() = default;
    CancellableTask(const CancellableTask&) = delete;
    CancellableTask& operator=(const CancellableTask&) = delete;
    ~CancellableTask() {
        Cancel();
        Wait();
    }

    // Waits for an earlier job (cancelled or not), then starts this one with a new token.
    void Start(Job job) {
        Wait();
        source_ = CancellationTokenSource();
        running_->store(true);
        thread_ = std::thread([job = std::move(job), token = source_.Token(), running = running_] {
            job(token);
            running->store(false);
        });
    }
    void Cancel() { source_.Cancel(); }
    void Wait() {
        if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
        else if (thread_.joinable()) thread_.detach(); // a job that ends its own task cannot wait for itself
    }
    bool IsRunning() const { return running_->load(); }
    bool IsCancellationRequested() const { return source_.IsCancellationRequested(); }

private:
    CancellationTokenSource source_;
    std::shared_ptr<std::atomic<bool>> running_ = std::make_shared<std::atomic<bool>>(false);
    std::thread thread_;
};

} // namespace Engine
