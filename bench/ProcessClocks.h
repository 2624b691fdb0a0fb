#pragma once
// The two clocks a CPU-per-second figure divides: the process's CPU time, all
// threads together, and the monotonic wall clock.
#include <chrono>
#include <ctime>

namespace BenchSupport {

inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

inline double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace BenchSupport
