#pragma once
#include <functional>

namespace Engine {

// Spaces frames to a target rate on a monotonic clock. Deadlines follow one
// another by whole periods, so sleeps that overshoot a little do not drift
// the rate; a host that falls behind by more than a period starts afresh
// instead of running a burst of frames to catch up. The clock and the sleep
// are injected, so the pacing is testable without waiting.
class FramePacer {
public:
    using Clock = std::function<double()>;     // seconds, monotonic
    using Sleep = std::function<void(double)>; // seconds

    // How long a hidden window sleeps between looks at its events.
    static constexpr double kHiddenSleep = 0.1;

    // The steady clock and a real sleep.
    FramePacer();
    FramePacer(Clock clock, Sleep sleep);

    // Sleeps until the next frame is due at `targetFrameRate` frames per
    // second (none for 0 or less: as fast as the host goes), then returns the
    // seconds since the previous frame began: the frame's real step.
    double BeginFrame(int targetFrameRate);
    // While nothing is drawn (hidden, minimised): one long sleep. The hidden
    // time does not count as a late frame afterwards.
    void Idle();

    double now() const { return clock_(); }

private:
    Clock clock_;
    Sleep sleep_;
    double lastBegin_ = 0.0;
    double deadline_ = 0.0;
    bool started_ = false;
    bool resync_ = false;
};

} // namespace Engine
