/*
 * Times the calculation of a day's summary with and without the visibility cache on disk, and the
 * formatting of event texts. TheSky opens the catalogue once for the process, and Berlin builds a
 * new, not yet calculated summary on top of it, fed by a fixed month of events in place of a
 * server. The cold and warm benchmarks differ in whether the cache file is deleted before each
 * pass. The text benchmark needs no catalogue, so it runs even where the other two are skipped.
 */
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/AssetLocations.h"
#include "common/LocationService/Location.h"
#include "common/Utils/Paths.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/Format/EventFormatter.h"
#include "sky/SkyCalculator/TodayData.h"
#include "tests/sky/SkyCalculator/FixedCalendar.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Obj = CalendarEventObject;
using T = CalendarEventType;
namespace fs = std::filesystem;

constexpr double kDay = 2461212.5; // 2026-06-21

// A month of server events of the kinds the calendar sends, one a day.
std::vector<CalendarEvent> MonthOfEvents() {
    const T kinds[] = {T::Conjunction,       T::Opposition, T::FullMoon,
                       T::MoonCloseToPlanet, T::Elongation, T::ClosestApproach};
    const Obj bodies[] = {Obj::Mars, Obj::Jupiter, Obj::Saturn, Obj::Venus};
    std::vector<CalendarEvent> events;
    for (int i = 0; i < 30; ++i) {
        const double jd = kDay - 1 + i + 0.1;
        events.emplace_back(std::string("bench") + std::to_string(i), kinds[i % 6], jd, jd + 0.01,
                            std::vector<Obj>{Obj::Moon, bodies[i % 4]});
    }
    return events;
}

// The provider refers to the database, so it is declared after it and destroyed before it.
struct Sky {
    std::unique_ptr<SQLiteSkyObjectsDB> db;
    std::unique_ptr<SkyObjectsDataProvider> provider;
    std::shared_ptr<PlanetSolarObject> earth;
    fs::path cache = fs::temp_directory_path() / "noctilo_day_summary_bench";
};

Sky* TheSky(benchmark::State& state) {
    // Built once, and a null result is kept too: without the catalogue or the Earth object, each
    // benchmark that asks is skipped.
    static std::unique_ptr<Sky> sky = []() -> std::unique_ptr<Sky> {
        const auto file = fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
        if (!fs::exists(file)) return nullptr;
        auto s = std::make_unique<Sky>();
        s->db = std::make_unique<SQLiteSkyObjectsDB>(file.string());
        s->provider = std::make_unique<SkyObjectsDataProvider>(*s->db);
        SolarConstructor::SetDataProvider(s->provider.get());
        s->earth = SolarConstructor::Detached::CreatePlanetObject(3);
        fs::create_directories(s->cache);
        // Sends the cache file to a folder of its own, the same one from which the cold benchmark
        // deletes it.
        Morvane::Paths::TemporaryCachePath(s->cache.string());
        return s->earth ? std::move(s) : nullptr;
    }();
    if (!sky) state.SkipWithError("no generated catalogue; run scripts/setup and build");
    return sky.get();
}

// The calculator, the location and the calendar are new for each call, while the catalogue and the
// Earth object are shared. The summary is returned uncalculated, so the caller decides whether
// RecalculateData() falls inside the measured time.
std::shared_ptr<TodayData> Berlin(Sky& sky) {
    auto calculator =
        std::shared_ptr<Calculator>(Calculator::Create(std::make_shared<SkyObjectCache>(sky.provider.get())));
    auto location = std::make_shared<const Morvane::LocationService::Location>(52.52, 13.405, 0.0);
    calculator->SetLocation(location,
                            &Morvane::Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin"),
                            std::make_shared<PlanetNavigator>(sky.earth, location));
    auto provider =
        std::make_shared<DataProvider>(DataProvider::Requests{{DataProvider::ServerEventsRequest, ""}}, "bench",
                                       nullptr, std::make_unique<SkyTestSupport::FixedCalendar>(MonthOfEvents(), true));
    return TodayData::Create(kDay, provider, calculator, "bench");
}

// One day with a cold visibility cache: every window is computed (target under 500 ms).
void BM_RecalculateDataColdCache(benchmark::State& state) {
    Sky* sky = TheSky(state);
    if (!sky) return;
    for (auto _ : state) {
        state.PauseTiming();
        // Deleted before the new summary is made, so neither the file nor an older summary can
        // supply a window. On a first run there is no file, and remove() then just returns false.
        fs::remove(sky->cache / EventVisibility::CacheFileName);
        auto summary = Berlin(*sky);
        state.ResumeTiming();
        benchmark::DoNotOptimize(summary->RecalculateData());
    }
}
BENCHMARK(BM_RecalculateDataColdCache)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same day again: the windows come from the cache (target under 100 ms).
void BM_RecalculateDataWarmCache(benchmark::State& state) {
    Sky* sky = TheSky(state);
    if (!sky) return;
    auto summary = Berlin(*sky);
    // This untimed run fills the cache for the timed ones, so the benchmark does not depend on the
    // cold one having run before it.
    summary->RecalculateData();
    for (auto _ : state) benchmark::DoNotOptimize(summary->RecalculateData());
}
BENCHMARK(BM_RecalculateDataWarmCache)->Unit(benchmark::kMillisecond)->Iterations(5);

// Texts of one event over the shipped English tables (target under 20 µs
// each). Kinds whose texts name no object, as no title service runs here.
void BM_FormatEventTexts(benchmark::State& state) {
    Morvane::AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
    std::vector<CalendarEvent> events;
    for (const T kind : {T::FullMoon, T::MoonAtApogee, T::MoonAtPerigee})
        events.emplace_back(kind, kDay + 0.1, kDay + 0.1, std::vector<Obj>{Obj::Moon});
    DataFormatter data(nullptr);
    // The return type is written out because a lambda would otherwise return a copy of the time
    // zone and not a reference to it.
    EventFormatter texts(nullptr, []() -> const Morvane::Astronomy::AstronomyTimeZoneInfo& {
        return Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
    });
    const Morvane::LocationService::Location here(52.52, 13.405, 0.0);
    std::size_t i = 0;
    for (auto _ : state) {
        // Takes the three events in turn, so over many passes each kind weighs the same. One pass
        // formats two texts, the event's and its alert's, and the reported time is for both
        // together.
        const auto& e = events[i++ % events.size()];
        benchmark::DoNotOptimize(texts.Format(e, false, 0, 0));
        benchmark::DoNotOptimize(
            data.FormatEventAlertBody(&e, &here, Morvane::Astronomy::AstronomyTimeZoneInfo::Utc()));
    }
}
BENCHMARK(BM_FormatEventTexts)->Unit(benchmark::kMicrosecond);

} // namespace
