#pragma once

namespace Morvane::Sky {

// Rise and set of a day as Julian dates (UTC), 0 where missing. From the
// Sun's closed-form rise and set, MaxAltitude holds the transit's date.
struct RiseSetData {
    double Rise = 0;
    double Set = 0;
    double MaxAltitude = 0;
};

} // namespace Morvane::Sky
