#pragma once

namespace Morvane::Sky {

// What of the tomography view a device of a graphics quality level can do.
struct TomographyAvailability {
    static bool SupportTomography(int quality) { return quality > 1; }
    static bool SupportFullTomographyGrid(int quality) { return quality > 2; }
    static bool SupportFullTomographyTexture(int quality) { return quality > 2; }
};

} // namespace Morvane::Sky
