/*
 * Carries work from other threads onto the frame loop's thread through one locked queue. Post
 * appends and, from another thread, wakes the host. RunPending takes the whole queue and runs it
 * outside the lock, so an action may post again without blocking itself.
 */
#include "platform/Time/MainThread.h"

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Core/Debug.h"
#include "platform/Time/FrameDemand.h"

namespace Engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
    // The thread that first calls Q() counts as main until SetCurrent names another.
    std::thread::id main = std::this_thread::get_id();
};

Queue& Q() {
    static Queue q;
    return q;
}

// Made during static initialisation, which runs on the main thread.
[[maybe_unused]] Queue& gInit = Q();

} // namespace

bool MainThread::IsCurrent() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    return std::this_thread::get_id() == q.main;
}

void MainThread::SetCurrent() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    q.main = std::this_thread::get_id();
}

void MainThread::Post(std::function<void()> action) {
    if (!action) return;
    bool fromElsewhere = false;
    {
        auto& q = Q();
        std::lock_guard lock(q.mutex);
        q.actions.push_back(std::move(action));
        // Compared here because IsCurrent would lock the same non-recursive mutex again.
        fromElsewhere = std::this_thread::get_id() != q.main;
    }
    // A resting host sleeps until it is woken; the main thread's own posts are
    // seen after its frame.
    if (fromElsewhere) FrameDemand::Wake();
}

bool MainThread::HasPending() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    return !q.actions.empty();
}

int MainThread::RunPending() {
    std::deque<std::function<void()>> batch;
    {
        auto& q = Q();
        std::lock_guard lock(q.mutex);
        // Leaves an empty queue behind, so an action that posts itself again runs once per call
        // and cannot keep this loop going.
        batch.swap(q.actions);
    }
    for (auto& a : batch) {
        try {
            a();
        } catch (const std::exception& e) {
            // The remaining actions still run, and the failed one counts in the result.
            Debug::LogException(std::string("MainThread.RunPending: ") + e.what());
        }
    }
    return static_cast<int>(batch.size());
}

void MainThread::Clear() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    q.actions.clear();
}

} // namespace Engine
