#pragma once

namespace Morvane::Sky {

// A band of the Sun's altitude in the morning and in the evening, Julian
// dates (UTC), 0 where the Sun does not pass a bound.
struct MorningEveningPeriodTime {
    double MorningStartJd = 0;
    double MorningFinishJd = 0;
    double EveningStartJd = 0;
    double EveningFinishJd = 0;
};

} // namespace Morvane::Sky
