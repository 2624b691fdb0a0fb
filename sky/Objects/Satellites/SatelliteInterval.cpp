/*
 * Cuts a satellite's own optional dates to a span around the present and rounds inward to whole
 * Julian days.
 */
#include "sky/Objects/Satellites/SatelliteInterval.h"

#include <algorithm>
#include <cmath>

#include "sky/Objects/Satellites/Satellite.h"

namespace Morvane::Sky {

double SatelliteInterval::MinInterval(const Satellite& satellite, double nowJd) {
    return MinInterval(satellite.MinJd, nowJd);
}

double SatelliteInterval::MaxInterval(const Satellite& satellite, double nowJd) {
    return MaxInterval(satellite.MaxJd, nowJd);
}

double SatelliteInterval::MinInterval(std::optional<double> minJd, double nowJd) {
    const double earliest = nowJd - kHalfWidthDays;
    // Rounding up keeps the start inside both limits. With nowJd 2460000.3 and no minJd, 2459990.3
    // becomes 2459991; a minJd of 2459995.2 gives 2459996.
    return std::ceil(std::max(minJd.value_or(earliest), earliest));
}

double SatelliteInterval::MaxInterval(std::optional<double> maxJd, double nowJd) {
    const double latest = nowJd + kHalfWidthDays;
    return std::floor(std::min(maxJd.value_or(latest), latest));
}

bool SatelliteInterval::IsValidTimeInterval(const Satellite& satellite, double nowJd, double jdUtc) {
    // Both ends count as valid; an empty window refuses every date.
    return MinInterval(satellite, nowJd) <= jdUtc && jdUtc <= MaxInterval(satellite, nowJd);
}

} // namespace Morvane::Sky
