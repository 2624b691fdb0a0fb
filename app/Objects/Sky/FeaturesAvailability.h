#pragma once

namespace Morvane::Noctilo {

// Rendering choices by the same tier.
class FeaturesAvailability {
public:
    static bool UseHighPerformanceStars();
    static bool UseDetailedPlanetMeshes() { return true; }
    static bool DrawEarthAtmosphere();
    static bool UseEarthGlossShader() { return true; }
    static bool AllowMaxSizeTextures();
    static bool UseDetailedSatellitesModels() { return true; }
    static bool AllowManyGalaxyPoints() { return true; }
    static bool SupportVertexProgram() { return true; }
    static bool HiSurfaceCapable();
    // 2 above level 5, 3 at levels 4 and 5, else 0.
    static int UseBlur();
};

} // namespace Morvane::Noctilo
