#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Morvane {

// A profiling hook: callers mark sections by tag. In this system it records
// nothing; the window record below is what a recording build would keep.
class TimeLogger {
public:
    static TimeLogger& Instance();

    void Start(const std::string& tag, std::int64_t windowFrames) const;
    void StartOnce(const std::string& tag) const;
    void Stop(const std::string& tag) const;

    // Time measured over a window of frames.
    class StopwatchInfo {
    public:
        explicit StopwatchInfo(std::int64_t windowFrames);

        void Start();
        // Stops; when the window is complete hands the record to the completion
        // (if any) and starts a new window.
        void Stop(const std::function<void(const StopwatchInfo&)>& completion = {});
        bool IsComplete() const;
        void Reset();

        std::chrono::nanoseconds Elapsed() const;
        bool IsRunning() const { return running_; }

        std::int64_t maxCallCount;
        std::int64_t startFrame;

    private:
        std::chrono::nanoseconds elapsed_{0};
        std::chrono::steady_clock::time_point startedAt_{};
        bool running_ = false;
    };

private:
    TimeLogger() = default;
};

} // namespace Morvane
