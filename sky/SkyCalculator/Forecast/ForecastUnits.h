#pragma once
#include <cstdint>

namespace Morvane::Sky::SkyCalculator {

// Systems of units of forecast values. The weather service answers, and the
// cache files hold, CA: °C, km/h, km.
enum class ForecastUnits { US = 0, SI = 1, CA = 2, UK = 3, Auto = 4 };

// A forecast's instants: milliseconds since 1970-01-01 00:00:00 UTC.
using ForecastTime = std::int64_t;

} // namespace Morvane::Sky::SkyCalculator
