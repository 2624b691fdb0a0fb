#include "app/Objects/Sky/PathManagerTune.h"

#include "common/AssetLocations.h"
#include "common/Device.h"
#include "common/Store/TuneStore.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"

#include <filesystem>
#include <system_error>

namespace Morvane::Noctilo {

namespace {

constexpr const char* kPlanets = "NXStore.PlanetsUpgrade";
constexpr const char* kSatellites = "NXStore.Satellites";
constexpr const char* kDso = "NXStore.DSO";
constexpr const char* kExtSS = "NXStore.ExtSS";

std::string Join(const std::string& a, const std::string& b) { return (std::filesystem::path(a) / b).string(); }
std::string Storage(const char* pack) { return Join(PathManagerTune::StorageFolder, pack); }
std::string StorageDir(const char* pack) { return Join(PathManagerTune::StorageDirectory(), pack); }
std::string Bundles() { return Utils::StreamingAssetBundlePath(); }

// The streaming-assets answer, else the device's (the raw-asset case is the caller's).
std::string Packaged(const std::string& streaming, const std::string& device) {
    return PathManagerTune::UseStreamingAssets() ? streaming : device;
}

// A desktop build ships the packs it built among its streaming assets; a downloaded pack goes
// first. The shipped pack's folder when none is downloaded at `downloaded` (both told by their
// `inner` folder), else empty.
std::string ShippedPack(const std::string& downloaded, const char* pack, const char* inner) {
    std::error_code ec;
    if (std::filesystem::is_directory(Join(downloaded, inner), ec)) return "";
    for (const std::string& assets :
         {AssetLocations::StreamingAssetsPath(), AssetLocations::GeneratedStreamingAssetsPath()}) {
        if (assets.empty()) continue;
        const std::string shipped = Join(assets, pack);
        if (std::filesystem::is_directory(Join(shipped, inner), ec)) return shipped;
    }
    return "";
}

// The planets pack for the content in its `inner` folder: the downloaded one, else the one the
// build ships when it holds that folder.
std::string PlanetsPack(const char* inner) {
    const std::string device = Packaged("PlanetsUpgrade", Storage(kPlanets));
    if (PathManagerTune::UseStreamingAssets()) return device;
    const std::string shipped = ShippedPack(Join(Paths::PersistentDataPath(), device), kPlanets, inner);
    return shipped.empty() ? device : shipped;
}

} // namespace

std::string PathManagerTune::StorageDirectory() {
    const std::string dir = Join(Paths::PersistentDataPath(), StorageFolder);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::string PathManagerTune::FakelandSurfacePathPrefix() { return PlanetsPack("FakeLand"); }
// The build writes every body's interior; a downloaded pack goes first.
std::string PathManagerTune::InteriorSurfacePathPrefix() { return PlanetsPack("Interiors"); }
std::string PathManagerTune::MissionSurfacePathPrefix() { return PlanetsPack("Missions"); }

std::string PathManagerTune::SatelliteModelPathPrefix() {
    if (UseRawDataAssets) return Join(Bundles(), "Satellites");
    const std::string device = Packaged("Satellites", Storage(kSatellites));
    if (UseStreamingAssets()) return device;
    // The device path is read under the persistent data folder.
    const std::string shipped = ShippedPack(Join(Paths::PersistentDataPath(), device), kSatellites, "bundles");
    return shipped.empty() ? device : shipped;
}

std::string PathManagerTune::DSOPathPrefix() {
    if (UseRawDataAssets) return Bundles();
    const std::string device = Packaged(Bundles(), StorageDir(kDso));
    if (UseStreamingAssets()) return device;
    const std::string shipped = ShippedPack(device, kDso, "DSO");
    return shipped.empty() ? device : shipped;
}

std::string PathManagerTune::CometSurfacePathPrefix() {
    return UseRawDataAssets ? Bundles() : Packaged("PlanetsUpgrade", Storage(kExtSS));
}

std::string PathManagerTune::SmallSurfacePathPrefix() {
    return UseRawDataAssets ? Bundles() : Packaged("", Storage(kExtSS));
}

std::string PathManagerTune::UFOSurfacePathPrefix() {
    return UseRawDataAssets ? Join(Bundles(), "PlanetsUpgrade") : PlanetsPack("UFOs");
}

std::string PathManagerTune::ExtendedSolarSystemPathPrefix() { return StorageDir(kExtSS); }

std::string PathManagerTune::ExtendedSolarSystemUrlPrefix() {
    return Store::TuneStore::StorageURL() + "/" + kExtSS + "/" + Device::PlatformName() + "/" +
           std::to_string(Store::TuneStore::GetProductVersion(kExtSS));
}

} // namespace Morvane::Noctilo
