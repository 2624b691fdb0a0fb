#pragma once
#include <functional>

namespace Morvane::Sky {

// The Sun's altitude in degrees at a UTC Julian date, as a satellite's
// visibility reads it. An empty function means "unknown".
using SunAltitudeDelegate = std::function<double(double jdUtc)>;

} // namespace Morvane::Sky
