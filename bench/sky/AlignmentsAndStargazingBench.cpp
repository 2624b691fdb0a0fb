/*
 * Times the planetary alignment search, the hourly forecast lookup and the stargazing index, the
 * last both over fixed answers and over a computed sky. The benchmarks that need real bodies share
 * one catalogue, which TheCatalog loads on first use, and are skipped when it is absent. The
 * others run on TenDayForecast and FixedSky alone. Objects are set up ahead of the timing loops,
 * and the dates are chosen to fall inside the made-up forecast where one is used.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/LocationService/Location.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/PlanetaryAlignments/PlanetaryAlignmentsCalculator.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/Forecast/ForecastUtils.h"
#include "sky/SkyCalculator/SkyObjectCache.h"
#include "sky/SkyCalculator/StargazingIndex/StargazingIndexCalculator.h"
#include "sky/SkyCalculator/StargazingIndex/StargazingIndexDelegate.h"

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using namespace Morvane::PlanetaryAlignments;
namespace fs = std::filesystem;

fs::path Catalogue() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

// The provider is built on a reference to the database, so db is declared first and destroyed
// last.
struct Catalog {
    std::unique_ptr<SQLiteSkyObjectsDB> db;
    std::unique_ptr<SkyObjectsDataProvider> provider;
    std::shared_ptr<PlanetSolarObject> earth;
};

// Marks the benchmark as skipped and returns null when the catalogue file does not exist or no
// bodies could be created, so callers test the pointer before using it.
Catalog* TheCatalog(benchmark::State& state) {
    // The lambda runs once per process and a failure is kept too: a later call does not look for
    // the file again. Its empty returns spell out the type because a lambda's returns must all
    // deduce to the same one.
    static std::unique_ptr<Catalog> c = [] {
        if (!fs::exists(Catalogue())) return std::unique_ptr<Catalog>();
        auto s = std::make_unique<Catalog>();
        s->db = std::make_unique<SQLiteSkyObjectsDB>(Catalogue().string());
        s->provider = std::make_unique<SkyObjectsDataProvider>(*s->db);
        // Has to come before CreatePlanetObjects, which is given no provider of its own.
        SolarConstructor::SetDataProvider(s->provider.get());
        const auto bodies = SolarConstructor::Detached::CreatePlanetObjects();
        if (!bodies) return std::unique_ptr<Catalog>();
        for (const auto& body : *bodies)
            if (body->id() == 3) s->earth = body;
        return s;
    }();
    if (!c || !c->earth) state.SkipWithError("no generated catalogue; run scripts/setup and build");
    return c.get();
}

// One 30-day portion of the planets panel at Berlin: six conditions, 5°, one-minute step and duration.
// The panel computes a year as 13 such portions, one after another.
void BM_AlignmentsPortionOfThePlanetsPanel(benchmark::State& state) {
    Catalog* c = TheCatalog(state);
    if (!c) return;
    const std::vector<ConditionInfo> panel = {{3, 30, SkippablePlanets::UranusAndNeptune},
                                              {4, 60, SkippablePlanets::UranusOrNeptune},
                                              {5, 90, SkippablePlanets::None},
                                              {5, 120, SkippablePlanets::UranusOrNeptune},
                                              {6, 180, SkippablePlanets::None},
                                              {7, 180, SkippablePlanets::None}};
    auto place = std::make_shared<const Morvane::LocationService::Location>(52.52, 13.405, 0.0);
    PlanetaryAlignmentsCalculator calc(std::make_shared<SkyObjectCache>(c->provider.get()));
    calc.SetLocation(place, &Morvane::Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin"),
                     std::make_shared<PlanetNavigator>(c->earth, place));
    // Julian date of 2026-01-01 at 0h UT; argument 150 moves the start to 2026-05-31.
    double jd = 2461041.5 + static_cast<double>(state.range(0));
    for (auto _ : state) {
        auto found = calc.CalculatePlanetaryAlignments(jd, 30, 5, 1.0 / 1440, 1.0 / 1440, panel);
        benchmark::DoNotOptimize(found);
    }
}
// With the count fixed at one, a run times a single pass on a new SkyObjectCache, so no earlier
// pass has filled it. The 30 days span 43,200 one-minute steps.
BENCHMARK(BM_AlignmentsPortionOfThePlanetsPanel)->Arg(0)->Arg(150)->Unit(benchmark::kMillisecond)->Iterations(1);

// Ten days of 24 hourly entries, 240 in all, with the same weather throughout; the entries differ
// just in their time.
ForecastData TenDayForecast() {
    ForecastData f;
    f.Units = ForecastUnits::SI;
    f.Daily.emplace();
    // Milliseconds since the Unix epoch, 2026-06-11 at 0h UT, which is Julian date 2461202.5. Day
    // 1, hour 2 becomes 1781136000000 + 86400000 + 7200000 = 1781229600000.
    const ForecastTime day0 = 1781136000000;
    for (int d = 0; d < 10; ++d) {
        ForecastDayData day;
        day.DateTime = day0 + d * 86400000LL;
        day.Hourly.emplace();
        for (int h = 0; h < 24; ++h) {
            ForecastCurrentData e;
            e.DateTime = day.DateTime + h * 3600000LL;
            e.CloudCover = 0.3;
            e.Visibility = 8;
            e.WindSpeed = 4;
            e.Temperature = 15;
            day.Hourly->push_back(e);
        }
        f.Daily->push_back(std::move(day));
    }
    return f;
}

void BM_GetHourlyForecastOfTenDays(benchmark::State& state) {
    const auto f = std::optional<ForecastData>(TenDayForecast());
    // The sixth day, 1781568000000, with five days before it and four after. The unit asked for is
    // the one the forecast is already in.
    const ForecastTime day = 1781136000000 + 5 * 86400000LL;
    for (auto _ : state) benchmark::DoNotOptimize(ForecastUtils::GetHourlyForecast(f, day, ForecastUnits::SI));
}
BENCHMARK(BM_GetHourlyForecastOfTenDays)->Unit(benchmark::kMicrosecond);

// Calc over fixed astronomy: the forecast lookups, the night's clouds and the equation.
class FixedSky : public IStargazingIndexDelegate {
public:
    // The forecast's first day, and one day before the date that BM_StargazingCalc passes to Calc.
    double LocalNightJD() override { return 2461202.5; }
    std::shared_ptr<const Morvane::LocationService::Location> Location() override { return place; }
    double MoonPhase(double) override { return -0.3; }
    std::optional<std::vector<int>> PlanetNumsAboveHorizon(const std::optional<std::vector<int>>&, double) override {
        return std::vector<int>{2, 5};
    }
    // Both times follow jd: for a jd at 0h UT the Sun rises at about 02:53 and sets at about
    // 19:26.
    std::pair<double, double> SunRiseSetTime(double jd) override { return {jd + 0.12, jd + 0.81}; }
    std::optional<double> SunAltitude(double) override { return -10; }
    std::shared_ptr<const Morvane::LocationService::Location> place =
        std::make_shared<const Morvane::LocationService::Location>(52.52, 13.405, 0.0);
};

// Calc gets a raw pointer to sky, which lives on the stack until the loop has ended.
void BM_StargazingCalc(benchmark::State& state) {
    const auto f = std::optional<ForecastData>(TenDayForecast());
    const auto params = std::optional<StargazingIndexParams>(StargazingIndexParams::CreateDefault());
    FixedSky sky;
    for (auto _ : state) benchmark::DoNotOptimize(StargazingIndexCalculator::Calc(2461203.5, &sky, f, params));
}
BENCHMARK(BM_StargazingCalc)->Unit(benchmark::kMicrosecond);

// Calc with the event calculator answering at Berlin: the Moon's phase, the
// planets up at night and the Sun's rise and set come from the sky.
void BM_StargazingCalcAtBerlin(benchmark::State& state) {
    Catalog* c = TheCatalog(state);
    if (!c) return;
    auto place = std::make_shared<const Morvane::LocationService::Location>(52.52, 13.405, 0.0);
    std::shared_ptr<Calculator> calculator = Calculator::Create(std::make_shared<SkyObjectCache>(c->provider.get()));
    // The navigator gets the same place as the calculator, so both look at the sky from one spot.
    calculator->SetLocation(place, &Morvane::Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin"),
                            std::make_shared<PlanetNavigator>(c->earth, place));
    auto delegate = StargazingIndexDelegate::Create(calculator);
    const auto f = std::optional<ForecastData>(TenDayForecast());
    const auto params = std::optional<StargazingIndexParams>(StargazingIndexParams::CreateDefault());
    // Two hours before 0h UT on 2026-06-12 is local midnight in Berlin, which is on UTC+2 in June.
    // Passes repeat this instant on one calculator, so anything its cache keeps from one pass is
    // there for the next.
    for (auto _ : state)
        benchmark::DoNotOptimize(StargazingIndexCalculator::Calc(2461203.5 - 2.0 / 24, delegate.get(), f, params));
}
BENCHMARK(BM_StargazingCalcAtBerlin)->Unit(benchmark::kMillisecond);

} // namespace
