#pragma once

namespace Morvane::Sky {

// A span of time, Julian dates (UTC).
struct TimePeriodInterval {
    double StartJd = 0;
    double EndJd = 0;
};

} // namespace Morvane::Sky
