#pragma once
#include <functional>
#include <limits>

#include "platform/Time/FrameDemand.h"

namespace Engine {

// When a window may rest: the full rate while anything moves (input, or a
// frame that asked for it) and for a grace period after; then a low rate,
// raised as far as a visible drift or a frame's own need asks, and never
// later than a wait that ends. Rates are frames per second; a full rate of 0
// or less means "as fast as the host goes". The clock is injected, so the
// rule is testable without waiting.
class RestPolicy {
public:
    using Clock = std::function<double()>; // seconds, monotonic

    struct Options {
        // One frame a second: a readout of seconds stays right, and a frame of the
        // sky on software GL costs a few per cent of a core at that rate.
        double restRate = 1.0;
        // Seconds at the full rate after the last activity, so that a short effect
        // an input starts and nothing reports still plays smoothly.
        double grace = 1.0;
        // Pixels a drift may move between two frames before the rate goes up.
        double driftStep = 0.5;
    };

    // The steady clock.
    explicit RestPolicy(Options options);
    RestPolicy(Options options, Clock clock);

    // Input arrived: the full rate from now.
    void NoteInput();
    // Around each frame: when it began, then what it asked (FrameDemand::Take).
    void FrameBegan();
    void FrameEnded(const FrameDemand::Asked& asked, double fullRate);

    // The rate the next frame is due at: `fullRate` or less.
    double Rate(double fullRate) const;
    // Seconds to wait before the next frame; 0 when it is due now or the full
    // rate holds (the frame pacer spaces those frames).
    double Wait(double fullRate) const;
    // Whether the gap after the last frame was a rest (decided when it ended),
    // so the next frame's step is no measure of the drawing speed.
    bool Rested() const { return rested_; }

    const Options& options() const { return options_; }
    double now() const { return clock_(); }

private:
    bool Active() const;

    Options options_;
    Clock clock_;
    double lastActivity_ = -std::numeric_limits<double>::infinity();
    double lastBegin_ = 0.0;
    double dueAt_ = std::numeric_limits<double>::infinity();
    double needed_ = 0.0;
    bool started_ = false;
    bool rested_ = false;
};

} // namespace Engine
