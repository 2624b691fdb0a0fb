#pragma once
#include <cstdint>

namespace Morvane::Sky {

// The Moon's named phase of a day.
enum class MoonPhase : std::int32_t {
    Full = 0,
    WaningGibbous = 1,
    LastQuarter = 2,
    WaningCrescent = 3,
    New = 4,
    WaxingCrescent = 5,
    FirstQuarter = 6,
    WaxingGibbous = 7,
    None = 8,
};

} // namespace Morvane::Sky
