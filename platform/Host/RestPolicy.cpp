/*
 * Works out how long a frame loop may sleep between frames. FrameEnded stores what the finished
 * frame asked for, Rate combines that with the time since the last activity, and Wait turns the
 * rate into seconds counted from FrameBegan.
 */
#include "platform/Host/RestPolicy.h"

#include <algorithm>
#include <chrono>

namespace Engine {

RestPolicy::RestPolicy(Options options)
    : RestPolicy(options, [] {
          using namespace std::chrono;
          return duration<double>(steady_clock::now().time_since_epoch()).count();
      }) {}

RestPolicy::RestPolicy(Options options, Clock clock) : options_(options), clock_(std::move(clock)) {}

void RestPolicy::NoteInput() { lastActivity_ = clock_(); }

void RestPolicy::FrameBegan() {
    started_ = true;
    lastBegin_ = clock_();
}

void RestPolicy::FrameEnded(const FrameDemand::Asked& asked, double fullRate) {
    const double t = clock_();
    if (asked.fullRate) lastActivity_ = t;
    // A drift of 6 with a step of 0.5 needs 12 frames a second; a step of 0 or less ignores drift.
    needed_ = std::max(asked.rate, options_.driftStep > 0 ? asked.drift / options_.driftStep : 0.0);
    dueAt_ = t + asked.dueIn;
    const double rate = Rate(fullRate);
    rested_ = fullRate > 0 ? rate < fullRate : !Active();
}

bool RestPolicy::Active() const { return clock_() - lastActivity_ < options_.grace; }

double RestPolicy::Rate(double fullRate) const {
    const bool unlimited = fullRate <= 0;
    if (Active()) return unlimited ? std::numeric_limits<double>::infinity() : fullRate;
    const double rate = std::max(options_.restRate, needed_);
    return unlimited ? rate : std::min(rate, fullRate);
}

double RestPolicy::Wait(double fullRate) const {
    if (!started_) return 0.0;
    const double rate = Rate(fullRate);
    if ((fullRate > 0 && rate >= fullRate) || !(rate < std::numeric_limits<double>::infinity())) return 0.0;
    // Counted from the frame's start, so at rate 2 a frame that took 0.1 s leaves 0.4 s.
    const double due = std::min(lastBegin_ + 1.0 / rate, dueAt_);
    return std::max(0.0, due - clock_());
}

} // namespace Engine
