/*
 * Accumulates steady-clock time between Start and Stop calls until a window of frames has passed,
 * while the logger's own tag methods do nothing. Each Stop checks the window, even when the
 * stopwatch was not running.
 */
#include "common/Utils/TimeLogger.h"

#include "platform/Time/Time.h"

namespace Morvane {

TimeLogger& TimeLogger::Instance() {
    static TimeLogger instance;
    return instance;
}

void TimeLogger::Start(const std::string&, std::int64_t) const {}
void TimeLogger::StartOnce(const std::string&) const {}
void TimeLogger::Stop(const std::string&) const {}

TimeLogger::StopwatchInfo::StopwatchInfo(std::int64_t windowFrames)
    : maxCallCount(windowFrames), startFrame(Engine::Time::frameCount()) {}

void TimeLogger::StopwatchInfo::Start() {
    if (running_) return;
    running_ = true;
    startedAt_ = std::chrono::steady_clock::now();
}

void TimeLogger::StopwatchInfo::Stop(const std::function<void(const StopwatchInfo&)>& completion) {
    if (running_) {
        elapsed_ += std::chrono::steady_clock::now() - startedAt_;
        running_ = false;
    }
    if (!IsComplete()) return;
    // The completion runs before Reset, because it reads the elapsed time that Reset clears.
    if (completion) completion(*this);
    Reset();
}

bool TimeLogger::StopwatchInfo::IsComplete() const {
    // The starting frame counts as the first: a window of 10 begun at frame 100 is complete from
    // frame 109, since 109 - 100 >= 9.
    return Engine::Time::frameCount() - startFrame >= maxCallCount - 1;
}

void TimeLogger::StopwatchInfo::Reset() {
    elapsed_ = std::chrono::nanoseconds(0);
    running_ = false;
    startFrame = Engine::Time::frameCount();
}

std::chrono::nanoseconds TimeLogger::StopwatchInfo::Elapsed() const {
    return running_ ? elapsed_ + (std::chrono::steady_clock::now() - startedAt_) : elapsed_;
}

} // namespace Morvane
