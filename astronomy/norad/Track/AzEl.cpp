/*
 * Formats look angles as bracketed text, in degrees or radians, with the elevation optional. The
 * timed form puts its time in front and leaves the rest to the base form.
 */
#include "astronomy/norad/Track/AzEl.h"

#include "astronomy/norad/Track/AzElTime.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Astronomy::Norad {

using Engine::DotNetFormat;

std::string AzEl::ToString(bool showElevation, bool degrees) const {
    // The two forms use different field widths on purpose.
    std::string text = "[" + (degrees ? DotNetFormat::Format("AZ {0,5:F1}", AzimuthDeg())
                                      : DotNetFormat::Format("AZ {0,4:F2}", AzimuthRad));
    if (showElevation)
        text += degrees ? DotNetFormat::Format(" EL {0,4:F1}", ElevationDeg())
                        : DotNetFormat::Format(" EL {0,5:F2}", ElevationRad);
    return text + "]";
}

std::string AzElTime::ToString(bool showElevation, bool degrees) const {
    // The AzEl:: qualifier is needed: a plain ToString call would reach this override again and
    // recurse without end.
    return DotNetFormat::Format("{0,6:F2}: ", TimeMpe) + AzEl::ToString(showElevation, degrees);
}

} // namespace Morvane::Astronomy::Norad
