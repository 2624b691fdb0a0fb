/*
 * Empties each content-path hook by assigning null to its std::function, which also destroys the
 * stored callable; the hooks are shared static state, so bindings would otherwise outlast a test.
 */
#include "sky/Objects/Solar/Surface/PathManager.h"

namespace Morvane::Sky {

void PathManager::ResetForTests() {
    FakelandSurfacePathPrefix = nullptr;
    MissionSurfacePathPrefix = nullptr;
    InteriorSurfacePathPrefix = nullptr;
    SatelliteModelPathPrefix = nullptr;
    DSOPathPrefix = nullptr;
    CometSurfacePathPrefix = nullptr;
    SmallSurfacePathPrefix = nullptr;
    UFOSurfacePathPrefix = nullptr;
    ExtendedSolarSystemPathPrefix = nullptr;
    ExtendedSolarSystemUrlPrefix = nullptr;
    SurfacePath = nullptr;
    UseStreamingAssets = nullptr;
}

} // namespace Morvane::Sky
