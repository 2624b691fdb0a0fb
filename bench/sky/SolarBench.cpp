/*
 * Times three costs of the solar bodies: moving them all through one frame, and building them by
 * each of two SolarConstructor calls. Each bench starts with Provider, which opens the generated
 * catalogue on its first call and installs it for SolarConstructor, so it is in place before any
 * body is made. Without a catalogue the run is marked as skipped and the bench returns early.
 */
#include "common/LocationService/Location.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>

namespace {

using namespace Morvane::Sky;
namespace fs = std::filesystem;

fs::path Generated() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

SkyObjectsDataProvider* Provider(benchmark::State& state) {
    static std::unique_ptr<SQLiteSkyObjectsDB> db =
        fs::exists(Generated()) ? std::make_unique<SQLiteSkyObjectsDB>(Generated().string()) : nullptr;
    // Declared after db, so at exit it is destroyed before the database it was made from.
    static std::unique_ptr<SkyObjectsDataProvider> provider =
        db ? std::make_unique<SkyObjectsDataProvider>(*db) : nullptr;
    if (!provider) state.SkipWithError("no generated catalogue; run scripts/setup and build");
    // Set again on every call, since other benches of the process leave null here when they
    // finish.
    SolarConstructor::SetDataProvider(provider.get());
    return provider.get();
}

// One frame of the sky: every solar body positioned once for a new date
// (a 60 Hz step), through its position cache, then read back at that date.
void BM_SolarBodiesOneFrame(benchmark::State& state) {
    if (!Provider(state)) return;
    const auto bodies = SolarConstructor::CreateSolar();
    std::shared_ptr<PlanetSolarObject> earth;
    for (const auto& b : bodies)
        if (b->id() == 3) earth = b;
    PlanetNavigator navigator(earth, std::make_shared<const Morvane::LocationService::Location>(51.48, 0.0, 0.0));
    double jd = 2460676.5;
    for (auto& b : bodies) b->UpdatePositions(jd, navigator, nullptr); // warm the splines
    for (auto _ : state) {
        // 1/60 s in days, about 1.93e-7; a double near 2460676 resolves about 4.7e-10, so the step
        // survives rounding.
        jd += 1.0 / 86400 / 60;
        for (auto& b : bodies) b->UpdatePositions(jd, navigator, nullptr);
        for (auto& b : bodies) benchmark::DoNotOptimize(b->GetPosition(jd, navigator));
    }
    state.counters["bodies"] = static_cast<double>(bodies.size());
}
BENCHMARK(BM_SolarBodiesOneFrame)->Unit(benchmark::kMicrosecond);

void BM_CreateSolar(benchmark::State& state) {
    if (!Provider(state)) return;
    // The result is destroyed inside the iteration, so its release is timed along with its making.
    for (auto _ : state) benchmark::DoNotOptimize(SolarConstructor::CreateSolar());
}
BENCHMARK(BM_CreateSolar)->Unit(benchmark::kMillisecond);

void BM_DetachedPlanetObjects(benchmark::State& state) {
    if (!Provider(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(SolarConstructor::Detached::CreatePlanetObjects());
}
BENCHMARK(BM_DetachedPlanetObjects)->Unit(benchmark::kMillisecond);

} // namespace
