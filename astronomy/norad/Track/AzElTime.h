#pragma once
#include "astronomy/norad/Track/AzEl.h"

namespace Morvane::Astronomy::Norad {

// A look angle at a time in minutes past the element set's epoch.
class AzElTime : public AzEl {
public:
    AzElTime(double timeMpe, double azimuthRad, double elevationRad)
        : AzEl(azimuthRad, elevationRad), TimeMpe(timeMpe) {}
    AzElTime(const AzEl& angles, double timeMpe) : AzEl(angles), TimeMpe(timeMpe) {}

    std::string ToString(bool showElevation, bool degrees) const override;

    double TimeMpe;
};

} // namespace Morvane::Astronomy::Norad
