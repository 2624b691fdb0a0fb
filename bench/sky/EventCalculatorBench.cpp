/*
 * Measures the sky calculator's searches: daily passes, Moon phase, eclipse visibility, events of
 * Jupiter's moons and lunar occultations. The benchmarks share one catalogue, opened on first use
 * and kept until the process ends, and each returns early when it is absent. Each then places
 * calculators of its own through At, so no calculator or object cache passes from one benchmark to
 * another. Inputs either move on in time each round or repeat a fixed span, which decides whether
 * later rounds ask for dates already seen.
 */
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/LocationService/Location.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/SkyCalculator/Calculator.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Obj = CalendarEventObject;
namespace fs = std::filesystem;

// Julian days turn at noon, so the .5 means 0 h UT. Taking off 1.0 / 24, as some benchmarks do,
// gives 23:00 UT of the evening before, which is midnight in Berlin's winter time.
constexpr double kDay0 = 2461041.5; // 2026 January 1

// The order of the members matters: they are destroyed from last to first, so the planet goes
// before the provider and the provider before the database it was built on.
struct Catalogue {
    std::unique_ptr<SQLiteSkyObjectsDB> db;
    std::unique_ptr<SkyObjectsDataProvider> provider;
    std::shared_ptr<PlanetSolarObject> earth;
};

Catalogue* TheCatalogue(benchmark::State& state) {
    // The lambda runs once per process and its result is kept, a null included. A missing file
    // therefore makes each later caller skip as well, without another look at the disk.
    static std::unique_ptr<Catalogue> catalogue = []() -> std::unique_ptr<Catalogue> {
        const auto file = fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
        if (!fs::exists(file)) return nullptr;
        auto c = std::make_unique<Catalogue>();
        c->db = std::make_unique<SQLiteSkyObjectsDB>(file.string());
        c->provider = std::make_unique<SkyObjectsDataProvider>(*c->db);
        // Set before the planet is created, since SolarConstructor is given its data through this
        // static setting and not as an argument. It takes a raw pointer, so the provider has to
        // stay alive while SolarConstructor may use it.
        SolarConstructor::SetDataProvider(c->provider.get());
        c->earth = SolarConstructor::Detached::CreatePlanetObject(3);
        // Without an Earth object the whole catalogue counts as missing, so callers need not test
        // earth themselves.
        return c->earth ? std::move(c) : nullptr;
    }();
    if (!catalogue) state.SkipWithError("no generated catalogue; run scripts/setup and build");
    return catalogue.get();
}

// A calculator of its own with its own cache, placed at the coordinates.
std::unique_ptr<Calculator> At(Catalogue& c, double latitude, double longitude) {
    auto calculator = Calculator::Create(std::make_shared<SkyObjectCache>(c.provider.get()));
    auto location = std::make_shared<const Morvane::LocationService::Location>(latitude, longitude, 0.0);
    // The calculator and its navigator get the same location object, so the two cannot disagree
    // about the place. The Earth object is shared by all calculators made from this catalogue.
    calculator->SetLocation(location, nullptr, std::make_shared<PlanetNavigator>(c.earth, location));
    // Fetched here so that this work falls in the setup and not in the first timed round.
    calculator->GetSkyObjectCache()->FetchPlanetObjects();
    return calculator;
}

const std::vector<Obj>& MainBodies() {
    static const std::vector<Obj> bodies = {Obj::Sun,  Obj::Moon,    Obj::Mercury, Obj::Venus,
                                            Obj::Mars, Obj::Jupiter, Obj::Saturn};
    return bodies;
}

// A day's rises, sets and culminations of the seven main bodies at Berlin.
void BM_DayEventsOfSevenBodies(benchmark::State& state) {
    Catalogue* c = TheCatalogue(state);
    if (!c) return;
    auto calculator = At(*c, 52.52, 13.405);
    double jd = kDay0 - 1.0 / 24;
    for (auto _ : state) {
        for (const auto& body : MainBodies())
            benchmark::DoNotOptimize(calculator->CalcEventsForPasses(body, jd, 1, {}, 0, false, 0));
        // Each round asks for the next day, so a round does not repeat the dates of the one
        // before.
        jd += 1;
    }
}
BENCHMARK(BM_DayEventsOfSevenBodies)->Unit(benchmark::kMillisecond);

// A year of the day summary's Moon phase: angle at the transit and percent.
void BM_YearOfMoonPhase(benchmark::State& state) {
    Catalogue* c = TheCatalogue(state);
    if (!c) return;
    auto calculator = At(*c, 52.52, 13.405);
    // One round is the whole year, 365 days with two calls each, so the reported time covers 730
    // calls. Each round repeats the same dates.
    for (auto _ : state)
        for (int d = 0; d < 365; ++d) {
            benchmark::DoNotOptimize(calculator->CalcMoonPhaseAngle(kDay0 + d - 1.0 / 24));
            benchmark::DoNotOptimize(calculator->CalcMoonPhasePercent(kDay0 + d - 1.0 / 24));
        }
}
BENCHMARK(BM_YearOfMoonPhase)->Unit(benchmark::kMillisecond);

// The eclipses of 2026 and 2027 (astronomy-engine's global searches: lunar
// over the penumbral contacts, solar the peak ± 3.5 h) at six places; the
// time is per eclipse and place.
void BM_EclipseVisibilityPerPlace(benchmark::State& state) {
    Catalogue* c = TheCatalogue(state);
    if (!c) return;
    // clang-format off
    const std::vector<CalendarEvent> eclipses = {
        {CalendarEventType::TotalLunarEclipse, 2461102.863911446, 2461103.099521173, std::nullopt},
        {CalendarEventType::PartialLunarEclipse, 2461280.558055588, 2461280.793080449, std::nullopt},
        {CalendarEventType::PenumbralLunarEclipse, 2461457.383242014, 2461457.551113128, std::nullopt},
        {CalendarEventType::PenumbralLunarEclipse, 2461605.159879458, 2461605.177502024, std::nullopt},
        {CalendarEventType::PenumbralLunarEclipse, 2461634.724986925, 2461634.877442041, std::nullopt},
        {CalendarEventType::AnnularSolarEclipse, 2461088.862429851, 2461089.154096518, std::nullopt},
        {CalendarEventType::TotalSolarEclipse, 2461265.094291600, 2461265.385958267, std::nullopt},
        {CalendarEventType::AnnularSolarEclipse, 2461443.020520339, 2461443.312187006, std::nullopt},
        {CalendarEventType::TotalSolarEclipse, 2461619.775400889, 2461620.067067556, std::nullopt},
    };
    // Latitude and longitude in degrees, with south and west negative: the third pair lies at 74
    // degrees west, the fifth at 34 degrees south.
    const double places[][2] = {{52.52, 13.405}, {35.6762, 139.6503}, {40.7128, -74.006},
                                {40.4168, -3.7038}, {-33.8688, 151.2093}, {-0.1807, -78.4678}};
    // clang-format on
    std::vector<std::unique_ptr<Calculator>> calculators;
    // One calculator per place, made before the timing, so the loop has no location to change.
    for (const auto& p : places) calculators.push_back(At(*c, p[0], p[1]));
    for (auto _ : state)
        for (auto& calculator : calculators)
            for (const auto& e : eclipses)
                benchmark::DoNotOptimize(CalendarEventTypeExtensions::IsLunarEclipse(e.Type)
                                             ? calculator->CalcLunarEclipseVisibility(e, 0)
                                             : calculator->CalcSolarEclipseVisibility(e, 0));
    // Nine eclipses at six places make 54 items a round. The plain time in the report is for all
    // 54; the item rate is the figure per eclipse and place.
    state.SetItemsProcessed(state.iterations() * eclipses.size() * calculators.size());
}
BENCHMARK(BM_EclipseVisibilityPerPlace)->Unit(benchmark::kMillisecond);

// The four Galilean moons over 15 days without the place, as the calendar's provider asks.
void BM_JupiterMoonsFifteenDays(benchmark::State& state) {
    Catalogue* c = TheCatalogue(state);
    if (!c) return;
    auto calculator = At(*c, 52.52, 13.405);
    double jd = kDay0;
    for (auto _ : state) {
        for (int id : {54, 53, 52, 51}) {
            const Obj moon(SkyObjectType::Planet, id);
            benchmark::DoNotOptimize(calculator->CalcPlanetMoonEvents(&moon, jd, 15, false, 0, 0.25));
        }
        // Moves on by the length of the span, so the next round starts where this one ended and no
        // days are asked for twice.
        jd += 15;
    }
}
BENCHMARK(BM_JupiterMoonsFifteenDays)->Unit(benchmark::kMillisecond);

// A year of Regulus's occultations by the Moon at Berlin.
void BM_RegulusOccultationsYear(benchmark::State& state) {
    Catalogue* c = TheCatalogue(state);
    if (!c) return;
    const auto hits = c->db->GetStars("hip", "49669", 5, 0);
    // Stays at -1 when the query gives null, an empty list or no star with exactly this Hip, and
    // all three cases end in the same skip below.
    std::int32_t id = -1;
    if (hits)
        for (const auto& s : *hits)
            if (s->Hip == "49669") id = s->Id;
    if (id < 0) {
        state.SkipWithError("no Regulus in the catalogue");
        return;
    }
    const Obj regulus(SkyObjectType::Star, id);
    auto calculator = At(*c, 52.52, 13.405);
    std::size_t found = 0;
    for (auto _ : state) {
        const auto events = calculator->CalcLunarOccultations(&regulus, kDay0, 365);
        // Overwritten and not summed: each round searches the same 365 days, so the counter shows
        // the hits of one year. A null result counts as 0.
        found = events ? events->size() : 0;
    }
    state.counters["occultations"] = static_cast<double>(found);
}
BENCHMARK(BM_RegulusOccultationsYear)->Unit(benchmark::kMillisecond);

} // namespace
