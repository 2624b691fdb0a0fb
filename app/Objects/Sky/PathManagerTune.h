#pragma once
#include <string>

namespace Morvane::Noctilo {

// Where the sky's content packs live: in the downloadable content folder
// "Storage" on a device, in the streaming-assets folder in that mode, or in
// the raw asset folders of a development build; and the download address of the
// extended solar-system pack. The hooks of the content-path manager take these
// once it is part of the sky. Main thread only.
class PathManagerTune {
public:
    static constexpr const char* StorageFolder = "Storage";
    // Development builds with raw assets only.
    static inline bool UseRawDataAssets = false;
    static bool UseStreamingAssets() { return false; }

    static std::string FakelandSurfacePathPrefix();
    static std::string InteriorSurfacePathPrefix();
    static std::string MissionSurfacePathPrefix();
    static std::string SatelliteModelPathPrefix();
    static std::string DSOPathPrefix();
    static std::string CometSurfacePathPrefix();
    static std::string SmallSurfacePathPrefix();
    static std::string UFOSurfacePathPrefix();
    static std::string ExtendedSolarSystemPathPrefix();
    // "<storage address>/NXStore.ExtSS/<platform>/<pack version, -1 when none>".
    static std::string ExtendedSolarSystemUrlPrefix();
    // The absolute content folder, made when missing.
    static std::string StorageDirectory();
};

} // namespace Morvane::Noctilo
