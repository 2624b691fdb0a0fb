/*
 * Measures the info service that gives titles, names and values of sky objects, in three
 * situations: built from scratch, asked for changing dates, and answering from its cache. All
 * three share one provider, whose tables are read on first use. Each benchmark makes its own
 * service, and where that happens, inside or outside the loop, decides whether the cache is part
 * of what is measured. The planet benchmark also sets SolarConstructor's shared data provider and
 * clears it when done.
 */
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"
#include "common/LocationService/Location.h"
#include "common/Utils/Dispatcher.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Info/SkyObjectsInfoProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <random>

namespace {

using namespace Morvane::Sky;
namespace fs = std::filesystem;

fs::path Catalogue() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

// The generated catalogue, fully read, with the English tables.
SkyObjectsDataProvider* Provider(benchmark::State& state) {
    // The two statics depend on their order: the provider's lambda reads db, and at exit the
    // provider is destroyed first. Each lambda runs once, so a missing catalogue is not looked for
    // again.
    static std::unique_ptr<SQLiteSkyObjectsDB> db = [] {
        Morvane::AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
        Morvane::AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
        return fs::exists(Catalogue()) ? std::make_unique<SQLiteSkyObjectsDB>(Catalogue().string()) : nullptr;
    }();
    static std::unique_ptr<SkyObjectsDataProvider> provider = [] {
        // The type is spelled out because both returns of the lambda must deduce the same one; a
        // bare nullptr would not compile.
        if (!db) return std::unique_ptr<SkyObjectsDataProvider>();
        auto p = std::make_unique<SkyObjectsDataProvider>(*db);
        // Read ahead, so that the timed lookups do not include the first load of these tables.
        for (auto type : {SkyObjectType::Star, SkyObjectType::Constellation, SkyObjectType::Planet}) p->Fetch(type);
        return p;
    }();
    if (!provider) state.SkipWithError("no generated catalogue; run scripts/setup and build");
    return provider.get();
}

// Info objects of 1000 random stars built from scratch: titles, names and
// designations, as the search list asks them.
void BM_InfoObjectsOf1000RandomStars(benchmark::State& state) {
    auto* provider = Provider(state);
    if (!provider) return;
    auto ids = provider->GetAllStarIds();
    std::mt19937 random(7);
    // Both bounds are inclusive, hence size() - 1. The list must hold at least one id, or the
    // unsigned subtraction wraps round.
    std::uniform_int_distribution<std::size_t> pick(0, ids.size() - 1);
    for (auto _ : state) {
        // Made anew each round so that it starts with an empty cache. Only a star drawn twice
        // within the same 1000 can find its info object already there.
        SkyObjectsInfoProvider service(*provider);
        for (int i = 0; i < 1000; ++i) {
            const SkyObjectKey key{SkyObjectType::Star, ids[pick(random)]};
            benchmark::DoNotOptimize(service.GetTitle(key));
            benchmark::DoNotOptimize(service.GetAlternativeNames(key));
            benchmark::DoNotOptimize(service.GetCatalogNames(key));
        }
    }
    // The inverted rate is seconds per object: 10 rounds in 0.2 s are 10000 objects, or 20
    // microseconds each.
    state.counters["per_object"] =
        benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InfoObjectsOf1000RandomStars)->Unit(benchmark::kMillisecond);

// RA, ALT and DISTANCE_FROM_EARTH of the eight planets at a new date each
// round, as the info card refreshes them.
void BM_PlanetValuesByKey(benchmark::State& state) {
    auto* provider = Provider(state);
    if (!provider) return;
    SolarConstructor::SetDataProvider(provider);
    const auto bodies = SolarConstructor::Detached::CreatePlanetObjects();
    std::map<int, std::shared_ptr<PlanetSolarObject>> byId;
    // Keyed by id because the calls below pick bodies by number. They use at(), which throws if
    // one of 0 to 8 is absent.
    for (const auto& b : *bodies) byId[b->id()] = b;
    PlanetNavigator navigator(byId.at(3), std::make_shared<const Morvane::LocationService::Location>(51.48, 0.0, 0.0));
    SkyObjectsInfoProvider service(*provider);
    const auto& utc = Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
    double jd = 2461056.4;
    const char* keys[] = {"RA", "ALT", "DISTANCE_FROM_EARTH"};
    std::int64_t asked = 0;
    for (auto _ : state) {
        // One second later each round, so no date repeats. A double near 2.46 million resolves
        // about 40 microseconds of a day, so the step is not lost.
        jd += 1.0 / 86400;
        Morvane::Astronomy::AstroDate date(jd, utc);
        for (int id = 1; id <= 8; ++id)
            for (const char* key : keys) {
                benchmark::DoNotOptimize(service.GetValueForKey({SkyObjectType::Planet, id}, key, date,
                                                                byId.at(id).get(), byId.at(0).get(), &navigator));
                // Eight planets with three keys make 24 values a round; the count turns the total
                // time into a time per value.
                ++asked;
            }
    }
    // Cleared only after the loop, since the setting is shared by the process and would otherwise
    // outlast this benchmark.
    SolarConstructor::SetDataProvider(nullptr);
    state.counters["per_value"] =
        benchmark::Counter(static_cast<double>(asked), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlanetValuesByKey)->Unit(benchmark::kMicrosecond);

// One title of an object whose info object is already cached.
void BM_TitleFromCache(benchmark::State& state) {
    auto* provider = Provider(state);
    if (!provider) return;
    SkyObjectsInfoProvider service(*provider);
    const SkyObjectKey jupiter{SkyObjectType::Planet, 5};
    // This untimed call fills the cache, so the loop measures the lookup alone.
    service.GetTitle(jupiter);
    for (auto _ : state) benchmark::DoNotOptimize(service.GetTitle(jupiter));
}
BENCHMARK(BM_TitleFromCache);

} // namespace
