/*
 * Runs posted work one item at a time on a single worker thread, started on first use and shared
 * by the whole process.
 */
#include "platform/Android/PluginThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace Engine::Android {
namespace {

class Worker {
public:
    Worker() : thread_([this] { Run(); }) {}
    ~Worker() {
        {
            // The flag is set under the lock so that the worker cannot miss it between testing its
            // condition and going to sleep.
            std::lock_guard lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    void Post(std::function<void()> work) {
        {
            std::lock_guard lock(m_);
            queue_.push_back(std::move(work));
        }
        cv_.notify_all();
    }
    void WaitIdle() {
        // Work that waited here for itself would never finish, since busy_ stays true while it
        // runs.
        if (IsCurrent()) return;
        std::unique_lock lock(m_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }
    bool IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Run() {
        std::unique_lock lock(m_);
        for (;;) {
            cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            // Stopping ends the loop only once the queue is empty, so work already posted still
            // runs before the join.
            if (queue_.empty()) return;
            auto work = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            // Unlocked while the work runs, so that it can post more.
            lock.unlock();
            work();
            lock.lock();
            busy_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }
    std::mutex m_;
    std::condition_variable cv_, idle_;
    std::deque<std::function<void()>> queue_;
    bool stop_ = false;
    bool busy_ = false;
    // Declared last, so that the members Run uses exist before the thread starts.
    std::thread thread_;
};

Worker& TheWorker() {
    static Worker w;
    return w;
}

} // namespace

void PluginThread::Post(std::function<void()> work) { TheWorker().Post(std::move(work)); }
void PluginThread::WaitIdle() { TheWorker().WaitIdle(); }
bool PluginThread::IsCurrent() { return TheWorker().IsCurrent(); }

} // namespace Engine::Android
