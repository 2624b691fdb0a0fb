#pragma once
#include <string>

#include "astronomy/norad/Track/AzElTime.h"

namespace Morvane::Astronomy::Norad {

// A stretch of a pass sampled once a second with constant visibility.
class PassSegment {
public:
    PassSegment(const AzElTime& start, const AzElTime& stop, bool isVisible);

    // Counts the second of the last sample too.
    double DurationMin() const { return Stop.TimeMpe - Start.TimeMpe + 0.016666666666666666; }
    std::string ToString(bool showElevation, bool degrees) const;

    AzElTime Start;
    AzElTime Stop;
    bool IsVisible;
};

} // namespace Morvane::Astronomy::Norad
