/*
 * Times the search for the nearest city, the reading and sorting of the city list, and the H3 cell
 * lookup, the last also in JavaScript for comparison. The city benchmarks need the generated
 * database, and the JavaScript one an installed h3-js; each skips when its own need is not met.
 * Random inputs are drawn before the timed loops.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "common/LocationService/H3Index.h"
#include "common/LocationService/LocationH3Extension.h"
#include "sky/DB/Locations/LocationsDB.h"
#include "sky/LocationProvider.h"

using Morvane::LocationService::H3Index;
using Morvane::LocationService::Location;
using Morvane::Sky::LocationProvider;
using Morvane::Sky::DB::LocationsDB;

namespace {

// The database the build generated; benchmarks that need it skip without it.
std::string CitiesFile() { return NOCTILO_LOCATIONS_DB; }

bool HaveCities(benchmark::State& state) {
    if (std::filesystem::exists(CitiesFile())) return true;
    state.SkipWithError("no generated cities database");
    return false;
}

void BM_NearestCityAmongAll(benchmark::State& state) {
    if (!HaveCities(state)) return;
    // Replaces the instance for the whole process, so it is set before the provider is used and
    // reset to null at the end.
    LocationsDB::SetInstanceForTests(LocationsDB::Create(CitiesFile()));
    LocationProvider provider;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> lat(-60, 70), lon(-180, 180);
    std::vector<Location> places;
    for (int i = 0; i < 1024; ++i) places.emplace_back(lat(rng), lon(rng), 0);
    provider.NearestLocation(places[0], 30000, "en"); // reads and sorts once
    size_t i = 0;
    // 1024 is a power of two, so the mask walks the places in a ring without a division: i = 1024
    // gives index 0 again.
    for (auto _ : state) benchmark::DoNotOptimize(provider.NearestLocation(places[i++ & 1023], 30000, "en"));
    LocationsDB::SetInstanceForTests(nullptr);
}
BENCHMARK(BM_NearestCityAmongAll);

void BM_ReadAndSortCityListForOneLanguage(benchmark::State& state) {
    if (!HaveCities(state)) return;
    auto db = LocationsDB::Create(CitiesFile());
    for (auto _ : state) {
        // Read anew each round; otherwise later rounds would sort a list already in order. The
        // time is therefore reading plus sorting.
        auto list = db->GetLocations("de");
        std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a->Longitude < b->Longitude; });
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_ReadAndSortCityListForOneLanguage)->Unit(benchmark::kMillisecond);

void BM_H3CellAtResolution6(benchmark::State& state) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<std::pair<double, double>> points;
    // Radians. The arcsine of a uniform number spreads points evenly over the sphere's area: half
    // of them fall within 30 degrees of the equator, as asin(0.5) is 30 degrees. Uniform latitudes
    // would crowd the poles.
    for (int i = 0; i < 1024; ++i) points.emplace_back(std::asin(u(rng)), M_PI * u(rng));
    size_t i = 0;
    for (auto _ : state) {
        auto& p = points[i++ & 1023];
        benchmark::DoNotOptimize(H3Index::LatLngToCell(p.first, p.second, 6));
    }
}
BENCHMARK(BM_H3CellAtResolution6);

// h3-js on the same kind of points in the same run, for the ratio.
void BM_H3JsCellAtResolution6(benchmark::State& state) {
    std::string dir = NOCTILO_H3JS_DIR;
    if (!std::filesystem::exists(dir + "/node_modules/h3-js")) {
        state.SkipWithError("h3-js is not installed");
        return;
    }
    for (auto _ : state) {
        // The script makes 2000 warm-up calls, then times 200000 and prints the mean in
        // nanoseconds, so the start of Node is not counted. This library takes degrees. Summing
        // the string lengths keeps the results in use.
        std::string cmd =
            "cd '" + dir +
            "' && '" NOCTILO_NODE "' -e \"const h=require('h3-js');const n=200000;"
            "const p=[];for(let i=0;i<1024;i++)p.push([Math.asin(Math.random()*2-1)*180/Math.PI,"
            "Math.random()*360-180]);let s=0;for(let "
            "i=0;i<2000;i++)s+=h.latLngToCell(p[i&1023][0],p[i&1023][1],6).length;"
            "const t=process.hrtime.bigint();for(let i=0;i<n;i++)s+=h.latLngToCell(p[i&1023][0],p[i&1023][1],6).length;"
            "console.log(Number(process.hrtime.bigint()-t)/n)\"";
        FILE* f = popen(cmd.c_str(), "r");
        double ns = 0;
        if (!f || std::fscanf(f, "%lf", &ns) != 1) {
            if (f) pclose(f);
            state.SkipWithError("h3-js did not run");
            return;
        }
        pclose(f);
        // The printed mean becomes the time of the round in seconds: 850 ns is reported as 8.5e-7.
        state.SetIterationTime(ns * 1e-9);
    }
}
// Manual time is needed because the loop itself mostly waits for a child process. Five rounds mean
// five launches of Node.
BENCHMARK(BM_H3JsCellAtResolution6)->UseManualTime()->Iterations(5);

} // namespace
