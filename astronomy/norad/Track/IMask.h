#pragma once
#include "astronomy/norad/Track/AzEl.h"

namespace Morvane::Astronomy::Norad {

// Something that hides part of the sky from a station.
class IMask {
public:
    virtual ~IMask() = default;
    virtual bool IsMasked(const AzEl& angles) const = 0;
};

} // namespace Morvane::Astronomy::Norad
