#pragma once

namespace Morvane::Noctilo {

// The time span a graph's grid is laid out for; values are days.
enum class GraphGridPeriod { Day = 1, Month = 30, Year = 365, ThreeYears = 1095 };

} // namespace Morvane::Noctilo
