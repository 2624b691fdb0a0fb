#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "common/LocationService/Location.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Stars/Star.h"

namespace {

using namespace Morvane::Sky;
namespace fs = std::filesystem;

fs::path Catalogue() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

// Azimuth and altitude of every main star for one frame's date, as the sky
// scene asks them: one navigator on Earth, its caches warm after the first star.
void BM_MainStarsAltAzOneFrame(benchmark::State& state) {
    if (!fs::exists(Catalogue())) {
        state.SkipWithError("no generated catalogue; run scripts/setup and build");
        return;
    }
    auto db = SQLiteSkyObjectsDB::Create(Catalogue().string());
    SkyObjectsDataProvider provider(*db);
    SolarConstructor::SetDataProvider(&provider);
    std::shared_ptr<SolarObject> earth;
    auto bodies = SolarConstructor::Detached::CreatePlanetObjects(); // kept: the loop reads into it
    for (const auto& body : bodies.value())
        if (body->id() == 3) earth = body;
    SolarConstructor::SetDataProvider(nullptr);
    std::vector<std::shared_ptr<Star>> stars;
    auto records = db->GetMainStars();
    for (const auto& record : records.value()) stars.push_back(Star::Create(record));
    PlanetNavigator navigator(earth, std::make_shared<const Morvane::LocationService::Location>(55.0, 83.0, 150.0));
    double jd = 2460676.8;
    for (auto _ : state) {
        jd += 1.0 / 86400 / 60; // the next frame
        double sum = 0;
        for (const auto& star : stars) sum += star->GetAzimuth(jd, navigator) + star->GetAltitude(jd, navigator);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["stars"] = static_cast<double>(stars.size());
}
BENCHMARK(BM_MainStarsAltAzOneFrame)->Unit(benchmark::kMillisecond);

} // namespace
