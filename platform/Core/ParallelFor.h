#pragma once
#include <atomic>
#include <climits>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Engine {

// What one iteration of ParallelFor may ask of the loop.
class ParallelLoopState {
public:
    explicit ParallelLoopState(std::atomic<int>& lowestBreak, int index) : lowestBreak_(lowestBreak), index_(index) {}
    // No iteration above this one starts any more; lower ones still run.
    void Break() {
        int seen = lowestBreak_.load();
        while (index_ < seen && !lowestBreak_.compare_exchange_weak(seen, index_)) {
        }
    }
    bool ShouldExitCurrentIteration() const { return lowestBreak_.load() < index_; }

private:
    std::atomic<int>& lowestBreak_;
    int index_;
};

struct ParallelLoopResult {
    bool IsCompleted = true;
    std::optional<int> LowestBreakIteration;
};

// Runs body(i, state) for i in [from, to) on up to `threads` threads (0: one
// per hardware thread, 1: in order on the caller). Indices are handed out in
// ascending order, so after a break every index below the lowest break has
// run. The first exception thrown by a body is rethrown once all threads end.
inline ParallelLoopResult ParallelFor(int from, int to, const std::function<void(int, ParallelLoopState&)>& body,
                                      unsigned threads = 0) {
    ParallelLoopResult result;
    if (to <= from) return result;
    std::atomic<int> next{from};
    std::atomic<int> lowestBreak{INT_MAX};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        for (;;) {
            int i = next.fetch_add(1);
            if (i >= to || i > lowestBreak.load()) return;
            {
                std::lock_guard<std::mutex> lock(failureLock);
                if (failure) return;
            }
            ParallelLoopState state(lowestBreak, i);
            try {
                body(i, state);
            } catch (...) {
                std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure = std::current_exception();
                return;
            }
        }
    };
    unsigned n = threads ? threads : std::max(1u, std::thread::hardware_concurrency());
    n = std::min<unsigned>(n, static_cast<unsigned>(to - from));
    std::vector<std::thread> pool;
    for (unsigned k = 1; k < n; ++k) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
    if (lowestBreak.load() != INT_MAX) {
        result.IsCompleted = false;
        result.LowestBreakIteration = lowestBreak.load();
    }
    return result;
}

} // namespace Engine
