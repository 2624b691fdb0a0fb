#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/LocationService/Location.h"
#include "common/Utils/JsonHelper.h"
#include "platform/Time/Clock.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Satellites/Request.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Satellites/Satellite_Appearance.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"

namespace {

using namespace Morvane::Sky;
using Morvane::Json;
namespace fs = std::filesystem;

constexpr std::int64_t kNowMs = 1516838400000; // 2018-01-25 00:00 UTC, the element sets' month
constexpr double kNowJd = 2440587.5 + kNowMs / 86400000.0;

fs::path Catalogue() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }
fs::path SatelliteData() {
    return fs::path(NOCTILO_INPUT_CACHE) / "gpredict-2.3-72-gc596101-3/usr/share/gpredict/data/satdata/satellites.dat";
}

struct Sets {
    std::string name, line1, line2;
};

// The packaged satellites of January 2018 ("NAME=", "TLE1=", "TLE2=" per satellite).
std::vector<Sets> LoadSets() {
    std::vector<Sets> sets;
    std::ifstream in(SatelliteData());
    std::string line;
    Sets s;
    while (std::getline(in, line)) {
        if (line.rfind("NAME=", 0) == 0) s.name = line.substr(5);
        if (line.rfind("TLE1=", 0) == 0) s.line1 = line.substr(5);
        if (line.rfind("TLE2=", 0) == 0) {
            s.line2 = line.substr(5);
            sets.push_back(s);
        }
    }
    return sets;
}

std::shared_ptr<Data::Satellite> Record(const Sets& s) {
    auto r = std::make_shared<Data::Satellite>();
    r->Id = std::atoi(s.line1.substr(2, 5).c_str()), r->Name = s.name, r->NoradId = s.line1.substr(2, 5);
    r->Tle = Data::Tle{s.line1, s.line2, std::nullopt, std::nullopt};
    return r;
}

Json Node(const Sets& s) {
    return Json{{"__typename", "Satellite"},
                {"id", std::atoi(s.line1.substr(2, 5).c_str())},
                {"name", s.name},
                {"noradId", s.line1.substr(2, 5)},
                {"elements", {{"tle1", s.line1}, {"tle2", s.line2}}}};
}

// The Earth and Sun of the generated catalogue, the clock in January 2018.
class Sky {
public:
    bool Ready(benchmark::State& state) {
        if (!fs::exists(Catalogue()) || !fs::exists(SatelliteData())) {
            state.SkipWithError("no generated catalogue or satellite inputs; run scripts/setup and build");
            return false;
        }
        Engine::Clock::SetUtcNowMs(kNowMs);
        db_ = SQLiteSkyObjectsDB::Create(Catalogue().string());
        provider_ = std::make_unique<SkyObjectsDataProvider>(*db_);
        SolarConstructor::SetDataProvider(provider_.get());
        bodies_ = SolarConstructor::Detached::CreatePlanetObjects().value();
        for (const auto& body : bodies_) {
            if (body->id() == 3) earth = body;
            if (body->id() == 0) sun = body;
        }
        sets = LoadSets();
        return earth && sun && !sets.empty();
    }
    ~Sky() {
        SolarConstructor::SetDataProvider(nullptr);
        Engine::Clock::Reset();
    }
    std::unique_ptr<PlanetNavigator> At(double lat, double lon) {
        return std::make_unique<PlanetNavigator>(
            earth, std::make_shared<const Morvane::LocationService::Location>(lat, lon, 0.0));
    }
    std::shared_ptr<SolarObject> earth, sun;
    std::vector<Sets> sets;
    std::unique_ptr<SQLiteSkyObjectsDB> db_;
    std::unique_ptr<SkyObjectsDataProvider> provider_;

private:
    std::vector<std::shared_ptr<PlanetSolarObject>> bodies_;
};

// One sky frame of 300 satellites: cached positions for the date, then each one's visibility and magnitude.
void BM_SatellitesOneFrame(benchmark::State& state) {
    Sky sky;
    if (!sky.Ready(state)) return;
    std::vector<std::shared_ptr<Satellite>> satellites;
    for (const auto& s : sky.sets)
        if (satellites.size() < 300)
            if (auto satellite = Satellite::Create(Record(s), sky.earth)) satellites.push_back(satellite);
    auto navigator = sky.At(35.6895, 139.6917);
    double jd = kNowJd + 0.395;
    for (auto _ : state) {
        jd += 1.0 / 86400 / 60;
        sky.sun->UpdatePositions(jd, *navigator, nullptr);
        double sum = 0;
        for (const auto& s : satellites) {
            s->UpdatePositions(jd, *navigator, nullptr);
            sum += s->GetMagnitude(sky.sun.get(), jd, *navigator);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["satellites"] = static_cast<double>(satellites.size());
}
BENCHMARK(BM_SatellitesOneFrame)->Unit(benchmark::kMillisecond);

void BM_SatelliteCreate(benchmark::State& state) {
    Sky sky;
    if (!sky.Ready(state)) return;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Satellite::Create(Record(sky.sets[i++ % sky.sets.size()]), sky.earth));
}
BENCHMARK(BM_SatelliteCreate)->Unit(benchmark::kMicrosecond);

// A category page of 50 satellites: records read, merged into the data provider and made live.
void BM_CategoryPageOf50(benchmark::State& state) {
    Sky sky;
    if (!sky.Ready(state)) return;
    Json edges = Json::array();
    for (std::size_t i = 0; i < 50 && i < sky.sets.size(); ++i)
        edges.push_back({{"cursor", "c" + std::to_string(i)}, {"node", Node(sky.sets[i])}});
    const Json page = {{"content", {{"name", "Brightest"}}}, {"satellites", {{"totalCount", 979}, {"edges", edges}}}};
    std::size_t made = 0;
    for (auto _ : state) {
        auto request = std::make_shared<Satellites::Request>(nullptr, sky.earth, sky.provider_.get());
        request->CategorySatellites("main-v-5", std::string("c0"), [&](auto, auto s) { made = s.size(); });
        request->Dispatch("satelliteCategory", Satellites::Request::Status::Complete, &page);
    }
    state.counters["satellites"] = static_cast<double>(made);
}
BENCHMARK(BM_CategoryPageOf50)->Unit(benchmark::kMillisecond);

std::shared_ptr<Satellite> Iss(Sky& sky) {
    for (const auto& s : sky.sets)
        if (s.line1.substr(2, 5) == "25544") return Satellite::Create(Record(s), sky.earth);
    return nullptr;
}

// The visibility periods over the ISS pass above Tokyo on 2018-01-25 (09:24 to 09:34 UTC).
void BM_VisibilityPeriodsOverAPass(benchmark::State& state) {
    Sky sky;
    if (!sky.Ready(state)) return;
    auto iss = Iss(sky);
    auto navigator = sky.At(35.6895, 139.6917);
    const double from = kNowJd + (9 + 24 / 60.0) / 24, to = kNowJd + (9 + 34 / 60.0) / 24;
    for (auto _ : state) benchmark::DoNotOptimize(iss->VisibilityPeriods(from, to, *navigator, sky.sun.get()));
}
BENCHMARK(BM_VisibilityPeriodsOverAPass)->Unit(benchmark::kMillisecond);

// The next ISS appearance over Berlin searched through a day.
void BM_NextAppearanceOverADay(benchmark::State& state) {
    Sky sky;
    if (!sky.Ready(state)) return;
    auto iss = Iss(sky);
    auto navigator = sky.At(52.52, 13.405);
    const double from = kNowJd - 4 + 0.05; // Jan 21 01:12, before the first pass of the day
    for (auto _ : state)
        benchmark::DoNotOptimize(Satellite_Appearance::GetNextAppearance(*iss, *navigator, from, from + 1));
}
BENCHMARK(BM_NextAppearanceOverADay)->Unit(benchmark::kMillisecond);

// The same day with a culmination filter no pass meets: the search restarts after every pass.
void BM_AppearancesThroughADay(benchmark::State& state) {
    Sky sky;
    if (!sky.Ready(state)) return;
    auto iss = Iss(sky);
    auto navigator = sky.At(52.52, 13.405);
    const double from = kNowJd - 4;
    for (auto _ : state)
        benchmark::DoNotOptimize(Satellite_Appearance::GetNextAppearance(*iss, *navigator, from, from + 1, 80));
}
BENCHMARK(BM_AppearancesThroughADay)->Unit(benchmark::kMillisecond);

} // namespace
