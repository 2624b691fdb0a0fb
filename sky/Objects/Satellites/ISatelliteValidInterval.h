#pragma once

namespace Morvane::Sky {

// The span of dates (UTC Julian dates) for which an object's positions are
// trusted, counted from a given present.
class ISatelliteValidInterval {
public:
    virtual ~ISatelliteValidInterval() = default;
    virtual double MinInterval(double nowJd) = 0;
    virtual double MaxInterval(double nowJd) = 0;
    virtual bool IsValidTimeInterval(double nowJd, double jdUtc) = 0;
};

} // namespace Morvane::Sky
