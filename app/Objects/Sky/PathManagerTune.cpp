#include "app/Objects/Sky/PathManagerTune.h"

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

} // namespace

std::string PathManagerTune::StorageDirectory() {
    const std::string dir = Join(Paths::PersistentDataPath(), StorageFolder);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::string PathManagerTune::FakelandSurfacePathPrefix() { return Packaged("PlanetsUpgrade", Storage(kPlanets)); }
std::string PathManagerTune::InteriorSurfacePathPrefix() { return Packaged("PlanetsUpgrade", Storage(kPlanets)); }
std::string PathManagerTune::MissionSurfacePathPrefix() { return Packaged("PlanetsUpgrade", Storage(kPlanets)); }

std::string PathManagerTune::SatelliteModelPathPrefix() {
    return UseRawDataAssets ? Join(Bundles(), "Satellites") : Packaged("Satellites", Storage(kSatellites));
}

std::string PathManagerTune::DSOPathPrefix() {
    return UseRawDataAssets ? Bundles() : Packaged(Bundles(), StorageDir(kDso));
}

std::string PathManagerTune::CometSurfacePathPrefix() {
    return UseRawDataAssets ? Bundles() : Packaged("PlanetsUpgrade", Storage(kExtSS));
}

std::string PathManagerTune::SmallSurfacePathPrefix() {
    return UseRawDataAssets ? Bundles() : Packaged("", Storage(kExtSS));
}

std::string PathManagerTune::UFOSurfacePathPrefix() {
    return UseRawDataAssets ? Join(Bundles(), "PlanetsUpgrade") : Packaged("PlanetsUpgrade", Storage(kPlanets));
}

std::string PathManagerTune::ExtendedSolarSystemPathPrefix() { return StorageDir(kExtSS); }

std::string PathManagerTune::ExtendedSolarSystemUrlPrefix() {
    return Store::TuneStore::StorageURL() + "/" + kExtSS + "/" + Device::PlatformName() + "/" +
           std::to_string(Store::TuneStore::GetProductVersion(kExtSS));
}

} // namespace Morvane::Noctilo
