#pragma once

namespace Morvane::Sky {

// How much of a path is drawn and sampled on each side of the current date,
// in orbit periods. Kept in double: a count of 1000 × length samples taken
// from a single-precision 1 − 0.3 would come out one short.
class TrajectorySettings {
public:
    // A past tail of p draws p behind and 1 − p ahead, and samples 0.1 more on each side.
    explicit TrajectorySettings(double pastTail) : TrajectorySettings(pastTail, 0.0, 0.1, 0.0, 0.1) {}
    TrajectorySettings(double pastTail, double pastBeginShift, double pastEndShift, double futureBeginShift,
                       double futureEndShift)
        : pastTailBegin_(pastTail + pastBeginShift), pastTailEnd_(pastTail + pastEndShift),
          futureTailBegin_(1.0 - pastTail + futureBeginShift), futureTailEnd_(1.0 - pastTail + futureEndShift) {}

    double PastTailBegin() const { return pastTailBegin_; }
    double PastTailEnd() const { return pastTailEnd_; }
    double FutureTailBegin() const { return futureTailBegin_; }
    double FutureTailEnd() const { return futureTailEnd_; }

private:
    double pastTailBegin_, pastTailEnd_, futureTailBegin_, futureTailEnd_;
};

} // namespace Morvane::Sky
