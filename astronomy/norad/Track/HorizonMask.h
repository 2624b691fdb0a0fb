#pragma once
#include "astronomy/norad/Track/IMask.h"

namespace Morvane::Astronomy::Norad {

// A sector of the horizon hidden up to an elevation (degrees).
class HorizonMask : public IMask {
public:
    HorizonMask(double lowAzDeg, double highAzDeg, double elevationDeg);
    bool IsMasked(const AzEl& angles) const override;

    double LowAzimuthDeg() const { return low_; }
    double HighAzimuthDeg() const { return high_; }
    double ElevationDeg() const { return elevation_; }

private:
    double low_, high_, elevation_;
};

} // namespace Morvane::Astronomy::Norad
