#pragma once
#include <optional>

namespace Morvane::Sky {

class Satellite;

// The window of whole Julian days, at most ten days either side of the
// present, inside which a satellite's element set is propagated and shown.
// An element set whose own dates lie wholly outside that span gives an empty
// window (start after end). Dates are UTC Julian dates.
class SatelliteInterval {
public:
    static constexpr double kHalfWidthDays = 10.0;

    static double MinInterval(const Satellite& satellite, double nowJd);
    static double MaxInterval(const Satellite& satellite, double nowJd);
    static double MinInterval(std::optional<double> minJd, double nowJd);
    static double MaxInterval(std::optional<double> maxJd, double nowJd);
    static bool IsValidTimeInterval(const Satellite& satellite, double nowJd, double jdUtc);
};

} // namespace Morvane::Sky
