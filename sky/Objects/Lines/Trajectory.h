#pragma once

namespace Morvane::Sky {

// Stand-in until the solar-system bodies land: the trajectory layer's limits.
class Trajectory {
public:
    // The longest period the trajectory layer samples, in days.
    static constexpr double MaxPeriod = 10000000.0;
};

} // namespace Morvane::Sky
