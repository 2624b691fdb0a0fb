/*
 * Times three jobs of the planets panel's providers: computing a day's data, producing one frame
 * of the moving scheme, and finding a year of alignments. TheSky sets up the catalogue, the Earth,
 * the place and the time zone on first use and points the data provider's app-wide sources at
 * them. The benchmarks therefore call it before they make a provider, and return early when it
 * gives null.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Interface/PlanetsPanel/Providers/PlanetaryAlignmentsProvider.h"
#include "app/Interface/PlanetsPanel/Providers/PlanetsDataProvider.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/LocationService/Location.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"

namespace {

using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Noctilo::PlanetsPanel::PlanetaryAlignmentsProvider;
using Morvane::Noctilo::PlanetsPanel::PlanetsDataProvider;
namespace fs = std::filesystem;

constexpr double kDay = 2461100.0; // 2026-03-01 12:00 UTC

// The generated catalogue and Berlin, set up once for every benchmark here.
struct Berlin {
    std::unique_ptr<Morvane::Sky::SQLiteSkyObjectsDB> db;
    // Built on *db and declared after it, so destruction in reverse order drops the records before
    // the database they read.
    std::unique_ptr<Morvane::Sky::SkyObjectsDataProvider> records;
    Morvane::LocationService::LocationPtr place;
    const AstronomyTimeZoneInfo* zone = nullptr;
    std::shared_ptr<Morvane::Sky::PlanetSolarObject> earth;
};

Berlin* TheSky(benchmark::State& state) {
    // The initializer runs once and its result is kept even when null, so after one failure each
    // later benchmark is skipped too, without another try.
    static std::unique_ptr<Berlin> sky = []() -> std::unique_ptr<Berlin> {
        const auto file = fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
        if (!fs::exists(file)) return nullptr;
        auto b = std::make_unique<Berlin>();
        b->db = std::make_unique<Morvane::Sky::SQLiteSkyObjectsDB>(file.string());
        b->records = std::make_unique<Morvane::Sky::SkyObjectsDataProvider>(*b->db);
        Morvane::Sky::SolarConstructor::SetDataProvider(b->records.get());
        b->earth = Morvane::Sky::SolarConstructor::Detached::CreatePlanetObject(3);
        if (!b->earth) return nullptr;
        b->place = std::make_shared<const Morvane::LocationService::Location>(52.52, 13.405, 0.0);
        b->zone = &AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin");
        auto& sources = PlanetsDataProvider::AppSources();
        // The sources keep this plain pointer. Returning b moves only the unique_ptr, not the
        // Berlin it owns, so the pointer holds until the static is destroyed at exit.
        Berlin* raw = b.get();
        sources.Location = [raw] { return raw->place; };
        sources.TimeZone = [raw]() -> const AstronomyTimeZoneInfo& { return *raw->zone; };
        sources.SkyJd = [] { return kDay; };
        sources.ConstellationAt = [](Engine::Vector2) { return nullptr; };
        return b;
    }();
    if (!sky) state.SkipWithError("no generated catalogue; run scripts/setup, then build");
    return sky.get();
}

// A date change on the main thread: the whole day at Berlin.
void BM_PlanetsUpdateData(benchmark::State& state) {
    if (!TheSky(state)) return;
    PlanetsDataProvider provider;
    provider.UpdateData(kDay);
    int day = 0;
    // The offset runs 0 to 29 and starts over, so after the first timed call, which repeats kDay,
    // each call asks for a different day than the one before.
    for (auto _ : state) provider.UpdateData(kDay + (day++ % 30));
}
BENCHMARK(BM_PlanetsUpdateData)->Unit(benchmark::kMillisecond);

// One frame of the playing scheme: the bodies and the ecliptic at the scheme time.
void BM_PlanetsSchemeFrame(benchmark::State& state) {
    if (!TheSky(state)) return;
    PlanetsDataProvider provider;
    provider.UpdateData(kDay);
    // Julian days begin at noon, so half a day back from kDay is midnight UTC.
    double jd = kDay - 0.5;
    for (auto _ : state) {
        // One minute of scheme time per iteration, so successive frames don't ask for the same
        // moment.
        jd += 1.0 / 1440;
        benchmark::DoNotOptimize(provider.GetObjectPositionsOnScheme(jd));
        benchmark::DoNotOptimize(provider.GetSchemeEclipticSegmentPositions(jd));
    }
}
BENCHMARK(BM_PlanetsSchemeFrame)->Unit(benchmark::kMicrosecond);

// A year of alignments in its 13 portions on the worker, without a cache.
void BM_AlignmentsYear(benchmark::State& state) {
    Berlin* sky = TheSky(state);
    if (!sky) return;
    const auto folder = fs::temp_directory_path() / "noctilo_alignments_bench";
    fs::create_directories(folder);
    auto navigator = std::make_shared<Morvane::Sky::PlanetNavigator>(sky->earth, sky->place);
    navigator->JD(kDay);
    PlanetaryAlignmentsProvider::Sources sources;
    sources.SkyNavigator = [navigator] { return navigator; };
    sources.NowJd = [] { return kDay; };
    sources.TimeZone = [sky]() -> const AstronomyTimeZoneInfo& { return *sky->zone; };
    sources.DataFolder = [folder] { return folder.string(); };
    for (auto _ : state) {
        // Must come before the provider is made, or the second iteration could read the first
        // one's results. A file that isn't there yet is no error for remove.
        fs::remove(folder / PlanetaryAlignmentsProvider::FilePath);
        PlanetaryAlignmentsProvider provider(sources);
        provider.UpdateData();
        // The search runs on the worker, so without this wait the loop would time little more than
        // its start.
        provider.Wait();
        benchmark::DoNotOptimize(provider.GetAlignmentsCount(0));
    }
}
BENCHMARK(BM_AlignmentsYear)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
