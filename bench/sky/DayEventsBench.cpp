/*
 * Times the search for a day's special sky events, with the default list, with every kind of
 * object, and for ten days of station passes. All three work on one Night, a calculated summary
 * for Berlin that is built on first use and kept until the process ends. Each pass makes a new
 * events calculator over that shared summary, so the cost of the summary itself is not in the
 * time. If the Night can't be built, each benchmark is skipped.
 */
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/AssetLocations.h"
#include "common/LocationService/Location.h"
#include "common/Utils/Paths.h"
#include "platform/Time/Clock.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Satellites/Satellite_Appearance.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "sky/SkyCalculator/TodayData.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"
#include "tests/sky/SkyCalculator/IssFixture.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Special = TodaySpecialEventsCalculator;
namespace fs = std::filesystem;

// 2018-01-20 00:00 at Berlin, the night of the gpredict element sets.
constexpr double kMidnight = 2458138.5 - 1.0 / 24;

// The order of the members matters: the provider refers to the database and the objects after it
// draw on the provider, so destruction in reverse order takes the users first.
struct Night {
    std::unique_ptr<SQLiteSkyObjectsDB> db;
    std::unique_ptr<SkyObjectsDataProvider> provider;
    std::shared_ptr<PlanetSolarObject> earth;
    std::shared_ptr<TodayData> summary;
    fs::path cache = fs::temp_directory_path() / "noctilo_special_events_bench";
};

// A calculated summary of that day at Berlin, with the clock at 21:00.
Night* TheNight(benchmark::State& state) {
    // Runs once. A null result is kept as well, so a failed setup is not tried again by the next
    // benchmark.
    static std::unique_ptr<Night> night = []() -> std::unique_ptr<Night> {
        const auto file = fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
        if (!fs::exists(file)) return nullptr;
        auto n = std::make_unique<Night>();
        n->db = std::make_unique<SQLiteSkyObjectsDB>(file.string());
        n->provider = std::make_unique<SkyObjectsDataProvider>(*n->db);
        SolarConstructor::SetDataProvider(n->provider.get());
        Morvane::AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
        const auto satellites = SkyTestSupport::GpredictSatelliteRecords();
        // The satellites are merged in before the calculator and summary are made, so that the
        // searches have them to find.
        n->provider->Merge(&satellites);
        Satellite_Appearance::InstallAppearanceHook();
        n->earth = SolarConstructor::Detached::CreatePlanetObject(3);
        if (!n->earth) return nullptr;
        fs::create_directories(n->cache);
        Morvane::Paths::TemporaryCachePath(n->cache.string());
        // From Julian date to Unix milliseconds: 2440587.5 is the Unix epoch and a day has
        // 86400000 ms. Here 17551.875 days give 1516482000000, which is 21:00 UTC or 22:00 in
        // Berlin. Rounding removes the small error that a double of this size carries.
        Engine::Clock::SetUtcNowMs(std::llround((kMidnight + 22.0 / 24 - 2440587.5) * 86400000.0));
        auto calculator =
            std::shared_ptr<Calculator>(Calculator::Create(std::make_shared<SkyObjectCache>(n->provider.get())));
        auto location = std::make_shared<const Morvane::LocationService::Location>(52.52, 13.405, 0.0);
        calculator->SetLocation(location,
                                &Morvane::Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin"),
                                std::make_shared<PlanetNavigator>(n->earth, location));
        // The set of requests is empty, so this summary asks for no server events, and its content
        // comes from the calculator.
        auto provider = std::make_shared<DataProvider>(DataProvider::Requests{}, "bench", nullptr);
        n->summary = TodayData::Create(kMidnight, provider, calculator, "bench");
        // The searches need a calculated summary, so a failed calculation counts as no Night at
        // all.
        if (!n->summary->RecalculateData()) return nullptr;
        return n;
    }();
    if (!night) state.SkipWithError("no generated catalogue; run scripts/setup and build");
    return night.get();
}

// Shows the number of searches per kind beside the time, so that a slower result can be told apart
// from one that simply searched more.
void Report(benchmark::State& state, const Special::PassSearchCounts& c) {
    state.counters["main"] = c.main;
    state.counters["satellites"] = c.satellites;
    state.counters["dwarfs"] = c.dwarfs;
    state.counters["comets"] = c.comets;
    state.counters["asteroids"] = c.asteroids;
    state.counters["constellations"] = c.constellations;
    state.counters["stars"] = c.stars;
    state.counters["deepSky"] = c.deepSky;
}

// The list the calendar service asks for (target under 50 ms).
void BM_SkyTodayEventsDefault(benchmark::State& state) {
    Night* night = TheNight(state);
    if (!night) return;
    Special::PassSearchCounts counts;
    for (auto _ : state) {
        Special special(night->summary);
        // Null parameters stand for the default list; the counts are passed in only to be
        // reported.
        benchmark::DoNotOptimize(special.SkyTodayEvents(nullptr, &counts));
    }
    Report(state, counts);
}
BENCHMARK(BM_SkyTodayEventsDefault)->Unit(benchmark::kMillisecond);

// Every kind: satellites, all deep-sky objects, asteroids, comets (target under 500 ms).
void BM_SkyTodayEventsEveryKind(benchmark::State& state) {
    Night* night = TheNight(state);
    if (!night) return;
    Special::SkyTodayParams params;
    // The set is optional, so it has to be created before anything can be inserted.
    params.SkyObjectTypes.emplace();
    // Covers the kinds numbered 0 to 12. A kind added to the enum after these needs a higher bound
    // here to be measured.
    for (int k = 0; k < 13; ++k) params.SkyObjectTypes->insert(static_cast<SkyObjectType>(k));
    Special::PassSearchCounts counts;
    for (auto _ : state) {
        Special special(night->summary);
        benchmark::DoNotOptimize(special.SkyTodayEvents(&params, &counts));
    }
    Report(state, counts);
}
BENCHMARK(BM_SkyTodayEventsEveryKind)->Unit(benchmark::kMillisecond);

// Ten days of station passes for the notifications (target under 100 ms).
void BM_LocalNotificationEventsIss(benchmark::State& state) {
    Night* night = TheNight(state);
    if (!night) return;
    std::size_t count = 0;
    for (auto _ : state) {
        Special special(night->summary);
        const auto list = special.LocalNotificationEvents(true, true);
        // The list may be null, which counts as no passes.
        count = list ? list->size() : 0;
        benchmark::DoNotOptimize(list);
    }
    state.counters["passes"] = static_cast<double>(count);
}
BENCHMARK(BM_LocalNotificationEventsIss)->Unit(benchmark::kMillisecond);

} // namespace
