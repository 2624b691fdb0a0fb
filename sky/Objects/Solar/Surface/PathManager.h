#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Morvane::Sky {

class SkyObject;

// The content-path hooks through which surfaces and other scene parts find
// their downloadable content; the app binds them at start-up. An unbound hook
// answers an empty path (or false). Main thread only.
class PathManager {
public:
    using ObjectPath = std::function<std::string(const SkyObject&)>;
    using Path = std::function<std::string()>;

    static inline ObjectPath FakelandSurfacePathPrefix;
    static inline ObjectPath MissionSurfacePathPrefix;
    static inline Path InteriorSurfacePathPrefix;
    static inline Path SatelliteModelPathPrefix;
    static inline Path DSOPathPrefix;
    static inline Path CometSurfacePathPrefix;
    static inline Path SmallSurfacePathPrefix;
    static inline Path UFOSurfacePathPrefix;
    static inline Path ExtendedSolarSystemPathPrefix;
    static inline Path ExtendedSolarSystemUrlPrefix;
    static inline std::function<std::string(const std::string&)> SurfacePath;
    static inline std::function<bool()> UseStreamingAssets;

    // Only inside the engine's editor, never on a device or this desktop build.
    static bool UseRawDataAssets() { return false; }

    // Unbinds every hook.
    static void ResetForTests();
};

} // namespace Morvane::Sky
