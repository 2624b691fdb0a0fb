/*
 * Times the search for a day's rise and set, the sunlight phases and the Moon's phase and age, and
 * reports next to each time how many model evaluations the work costs. Except for the Moon's phase
 * and age, the benchmarks share one Sky, which TheSky builds on first use and keeps for the rest
 * of the process. Evaluations are counted in a separate call after the timed loop, so counting
 * does not slow what is measured.
 */
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/LocationService/Location.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/MoonObjectCalculator.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/SunlightPhaseCalculator.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>

namespace {

using namespace Morvane::Sky;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
namespace fs = std::filesystem;

fs::path Generated() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

// The detached Sun, Moon and Earth with an observer in Berlin.
struct Sky {
    // The members stand in order of dependence. They are destroyed in reverse, so the provider
    // goes before the database it reads.
    std::unique_ptr<SQLiteSkyObjectsDB> db;
    std::unique_ptr<SkyObjectsDataProvider> provider;
    std::map<int, std::shared_ptr<PlanetSolarObject>> byId;
    std::unique_ptr<PlanetNavigator> navigator;
};

Sky* TheSky(benchmark::State& state) {
    // The initialiser runs once. A missing catalogue is therefore remembered as null, and each
    // later caller skips as well. The static keeps ownership; callers get a plain pointer.
    static std::unique_ptr<Sky> sky = [] {
        if (!fs::exists(Generated())) return std::unique_ptr<Sky>();
        auto s = std::make_unique<Sky>();
        s->db = std::make_unique<SQLiteSkyObjectsDB>(Generated().string());
        s->provider = std::make_unique<SkyObjectsDataProvider>(*s->db);
        SolarConstructor::SetDataProvider(s->provider.get());
        const auto bodies = SolarConstructor::Detached::CreatePlanetObjects();
        if (!bodies) return std::unique_ptr<Sky>();
        for (const auto& body : *bodies) s->byId[body->id()] = body;
        // at() throws if there is no body 3, the Earth, where operator[] would quietly add a null
        // one.
        s->navigator = std::make_unique<PlanetNavigator>(
            s->byId.at(3), std::make_shared<const Morvane::LocationService::Location>(52.52, 13.405, 0.0));
        return s;
    }();
    if (!sky) state.SkipWithError("no generated catalogue; run scripts/setup and build");
    return sky.get();
}

// Julian days begin at noon, so the half means midnight UTC, here of 1 January 2026.
constexpr double kDay0 = 2461041.5;

// Evaluations of the corrected altitude that one day's appearance search costs.
double AppearanceEvaluations(SkyObject& body, INavigator& navigator, double d0) {
    int count = 0;
    // The search sees only this wrapper, so each altitude it asks for adds one to count. The
    // appearance it finds is thrown away.
    const VisualAltitudeDelegate counted = [&](double jd, INavigator& nav) {
        ++count;
        return body.GetCorrectedAltitude(jd, nav);
    };
    SkyObjectCalculator::GetNextAppearance(navigator, counted, d0, d0 + 1);
    return count;
}

void TodayAppearance(benchmark::State& state, int id) {
    Sky* sky = TheSky(state);
    if (!sky) return;
    SkyObject& body = *sky->byId.at(id);
    const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin");
    // Noon UTC is 13:00 in Berlin in winter, well inside the local day whose appearance is asked
    // for.
    double jd = kDay0 + 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SkyObjectCalculator::GetTodayAppearance(body, jd, *sky->navigator, zone));
        jd += 1; // a new day each time, so no cache holds the answer
    }
    // An hour before kDay0 is 23:00 UTC, midnight in Berlin in winter. The count is for this first
    // day alone, while the time is an average over many days.
    state.counters["evaluations"] = AppearanceEvaluations(body, *sky->navigator, kDay0 - 1.0 / 24);
}

void BM_SunTodayAppearance(benchmark::State& state) { TodayAppearance(state, 0); }
BENCHMARK(BM_SunTodayAppearance)->Unit(benchmark::kMicrosecond);

// 31 is the Moon's id in byId, as 0 is the Sun's.
void BM_MoonTodayAppearance(benchmark::State& state) { TodayAppearance(state, 31); }
BENCHMARK(BM_MoonTodayAppearance)->Unit(benchmark::kMicrosecond);

void BM_AllSunlightPhasesOneDay(benchmark::State& state) {
    Sky* sky = TheSky(state);
    if (!sky) return;
    SolarObject& sun = *sky->byId.at(0);
    int count = 0;
    // Does what the timed form does with the Sun itself, but as a function handed in, so that each
    // evaluation can be counted.
    const auto counted = [&](double jd, INavigator& nav, double bound) {
        ++count;
        return SunlightPhaseCalculator::SunlightPhaseAltitude(sun, jd, nav, bound);
    };
    double jd = kDay0 - 1.0 / 24;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SunlightPhaseCalculator::AllSunlightPhasesTimeCalc(sun, jd, *sky->navigator));
        jd += 1;
    }
    // Run once, so count holds the cost of one day and not of all the passes.
    SunlightPhaseCalculator::AllSunlightPhasesTimeCalc(counted, kDay0 - 1.0 / 24, *sky->navigator);
    state.counters["evaluations"] = count;
}
BENCHMARK(BM_AllSunlightPhasesOneDay)->Unit(benchmark::kMicrosecond);

// Phase and age of every day of a year: two and one model evaluations a day.
void BM_MoonPhaseAndAgeForAYear(benchmark::State& state) {
    for (auto _ : state)
        for (int d = 0; d < 365; ++d) {
            benchmark::DoNotOptimize(MoonObjectCalculator::Phase(kDay0 + d));
            benchmark::DoNotOptimize(MoonObjectCalculator::Age(kDay0 + d));
        }
    // Written out, not counted: two evaluations for Phase and one for Age make 3 * 365 = 1095. It
    // has to be changed by hand if either calculation changes.
    state.counters["evaluations"] = 3 * 365;
}
BENCHMARK(BM_MoonPhaseAndAgeForAYear)->Unit(benchmark::kMicrosecond);

} // namespace
