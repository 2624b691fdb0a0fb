/*
 * Tests look angles against a sector closed at both azimuths and at its top elevation, after the
 * constructor has checked the limits.
 */
#include "astronomy/norad/Track/HorizonMask.h"

#include <stdexcept>

#include "astronomy/ArgumentOutOfRangeException.h"

namespace Morvane::Astronomy::Norad {

namespace {
void CheckRange(double value, double max, const char* name) {
    // Written as a negation so that NaN, which fails both comparisons, is rejected too.
    if (!(value >= 0.0 && value <= max)) throw ArgumentOutOfRangeException(name, name);
}
} // namespace

HorizonMask::HorizonMask(double lowAzDeg, double highAzDeg, double elevationDeg)
    : low_(lowAzDeg), high_(highAzDeg), elevation_(elevationDeg) {
    CheckRange(lowAzDeg, 360.0, "lowAzDeg");
    CheckRange(highAzDeg, 360.0, "highAzDeg");
    CheckRange(elevationDeg, 90.0, "elevationDeg");
    // A sector across north therefore takes two masks, such as 350 to 360 and 0 to 10.
    if (lowAzDeg >= highAzDeg) throw std::invalid_argument("High azimuth must exceed low azimuth");
}

bool HorizonMask::IsMasked(const AzEl& angles) const {
    double az = angles.AzimuthDeg();
    return low_ <= az && az <= high_ && angles.ElevationDeg() <= elevation_;
}

} // namespace Morvane::Astronomy::Norad
