/*
 * Runs queued jobs on a fixed set of detached threads that share one queue under one mutex.
 * QueueUserWorkItem wraps each job with its activity count and appends it; workers take jobs from
 * the front, so they are taken in queue order but may finish in another. The pool is built on
 * first use.
 */
#include "common/Utils/ThreadPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "common/Utils/BackgroundActivity.h"
#include "platform/Core/Debug.h"

namespace Morvane {
namespace {

class Pool {
public:
    explicit Pool(int workers) : count_(workers) {
        for (int i = 0; i < workers; ++i) std::thread([this] { Run(); }).detach();
    }

    void Queue(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    int Count() const { return count_; }

private:
    void Run() {
        while (true) {
            // Declared inside the loop, so what the job captured is released before this worker
            // waits again.
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // An exception leaving a thread's function would end the process, so it is logged here
            // and the worker goes on.
            try {
                job();
            } catch (const std::exception& e) {
                Engine::Debug::LogException(std::string("ThreadPool: job failed: ") + e.what());
            } catch (...) {
                Engine::Debug::LogException("ThreadPool: job failed");
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    int count_;
};

// Never destroyed: its detached workers may still be waiting when the process exits.
Pool& Instance() {
    // hardware_concurrency may return 0 when the count is unknown; the pool then still gets 2
    // workers.
    static Pool* pool = new Pool(std::max(2, static_cast<int>(std::thread::hardware_concurrency())));
    return *pool;
}

} // namespace

void ThreadPool::QueueUserWorkItem(std::function<void()> job) {
    if (!job) return;
    // Counted from the queue to the job's end, failed or not.
    BackgroundActivity::Begin();
    Instance().Queue([job = std::move(job)] {
        BackgroundActivity::EndOnExit done;
        job();
    });
}

int ThreadPool::WorkerCount() { return Instance().Count(); }

} // namespace Morvane
