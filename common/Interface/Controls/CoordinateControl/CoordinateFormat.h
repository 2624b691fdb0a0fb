#pragma once
#include <string>

namespace Morvane::Interface {

// The texts the coordinate fields are written with.
struct CoordinateFormat {
    struct Dms {
        int degrees = 0, minutes = 0, seconds = 0;
    };
    // At most four decimals, cut toward zero: 55.755812 gives "55.7558".
    static std::string DecimalText(double value);
    // Whole degrees, minutes and seconds of |v|, folded above 180 to 360 - |v|.
    static Dms Split(double value);
    // 1 for south, else 0.
    static int LatitudeSwitch(double latitude) { return latitude < 0 ? 1 : 0; }
    // 1 for east (0 <= v <= 180), else 0 for west; so 190 shows as 170 west.
    static int LongitudeSwitch(double longitude) { return longitude >= 0 && longitude <= 180 ? 1 : 0; }
};

} // namespace Morvane::Interface
