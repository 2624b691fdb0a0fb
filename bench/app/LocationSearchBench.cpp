#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Interface/Location/LocationSearch.h"
#include "sky/DB/Locations/LocationsDB.h"

using Morvane::LocationService::Location;
using Morvane::Noctilo::LocationSearch;
using Morvane::Sky::DB::LocationsDB;

namespace {

// All cities in one language, read once; empty when the build made no database.
const std::vector<Location>& Cities() {
    static const std::vector<Location> cities = [] {
        std::vector<Location> out;
        if (!std::filesystem::exists(NOCTILO_LOCATIONS_DB)) return out;
        for (const auto& row : LocationsDB::Create(NOCTILO_LOCATIONS_DB)->GetLocations("en")) out.push_back(*row);
        return out;
    }();
    return cities;
}

// One keystroke of a search: the typed prefix so far over every city.
void BM_LocationSearchKeystroke(benchmark::State& state) {
    const auto& cities = Cities();
    if (cities.empty()) {
        state.SkipWithError("no generated cities database");
        return;
    }
    const char* typed[] = {"s", "sa", "san", "san ", "york", "(", "mos"};
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(LocationSearch::Filter(cities, typed[i++ % std::size(typed)]));
    state.counters["cities"] = static_cast<double>(cities.size());
}
BENCHMARK(BM_LocationSearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
