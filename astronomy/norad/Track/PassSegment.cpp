/*
 * Builds a segment from its first and last samples and prints both, followed by T or F for
 * visibility and the length in minutes.
 */
#include "astronomy/norad/Track/PassSegment.h"

#include <stdexcept>

#include "platform/Text/DotNetFormat.h"

namespace Morvane::Astronomy::Norad {

PassSegment::PassSegment(const AzElTime& start, const AzElTime& stop, bool isVisible)
    : Start(start), Stop(stop), IsVisible(isVisible) {
    // Equal times are accepted, because a segment of a single sample starts and stops together.
    if (start.TimeMpe > stop.TimeMpe) throw std::invalid_argument("Start time may not exceed stop time");
}

std::string PassSegment::ToString(bool showElevation, bool degrees) const {
    return Engine::DotNetFormat::Format("{0} {1} {2} {3,4:F2}", Start.ToString(showElevation, degrees),
                                        Stop.ToString(showElevation, degrees), std::string(IsVisible ? "T" : "F"),
                                        DurationMin());
}

} // namespace Morvane::Astronomy::Norad
