/*
 * Times the calendar store from end to end: filling a provider's event cache, asking it for one
 * day, applying a page of changes, and computing a block of Jupiter moon events. The first three
 * share one SQLite file, seeded on first use and kept for the whole process, so what the page
 * benchmark writes stays there for whatever runs after it. The Jupiter benchmark uses the
 * generated object catalogue and its own data folder instead, and clears the global data provider
 * and path when done.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "common/Utils/Paths.h"
#include "sky/Calendar/CalendarDataProvider.h"
#include "sky/Calendar/JupiterMoonEventsProvider.h"
#include "sky/DB/Calendar/SQLiteCalendarEventsDB.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"

namespace {

namespace fs = std::filesystem;
using namespace Morvane::Sky;
using SkyCalculator::CalendarEvent;
using SkyCalculator::CalendarEventObject;
using Type = SkyCalculator::CalendarEventType;

constexpr double kFrom = 2458849.5; // 2020-01-01
constexpr int kEvents = 5000;       // about what 2020-2045 holds of the kinds the calculators reach

fs::path Folder() { return fs::temp_directory_path() / "noctilo_calendar_bench"; }

std::string SchemaSql() {
    std::ifstream in(NOCTILO_SOURCE_DIR "/sky/DB/Calendar/CalendarEventsSchema.sql");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

CalendarEvent Event(int i, const std::string& prefix) {
    static const Type kinds[] = {Type::FullMoon,          Type::NewMoon,          Type::MoonAtPerigee,
                                 Type::MoonCloseToPlanet, Type::MeteorShowerPeak, Type::Opposition};
    const double start = kFrom + i * (26 * 365.25 / kEvents);
    CalendarEvent e(prefix + std::to_string(i), kinds[i % 6], start, start + (i % 6 == 4 ? 0 : 0.1),
                    std::vector<CalendarEventObject>{CalendarEventObject::Moon, CalendarEventObject::Mars});
    e.NameTag = "eventName_" + SkyCalculator::CalendarEventTypeExtensions::Name(e.Type);
    return e;
}

// A calendar file of kEvents events, made once.
SQLiteCalendarEventsDB& CalendarFile() {
    static std::unique_ptr<SQLiteCalendarEventsDB> db = [] {
        // The whole folder goes, as WAL mode can leave side files next to an older database that
        // must not meet the new one.
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        const auto file = Folder() / "calendar.sqlite";
        auto made = SQLiteCalendarEventsDB::Create(file.string());
        made->Connection()->Execute("PRAGMA journal_mode = WAL;");
        std::string schema = SchemaSql();
        // Runs the schema piece by piece, cut at each semicolon. A blank piece is skipped, because
        // its first character other than a space or newline is the semicolon itself, at end. Text
        // after the last semicolon is not run, and the schema must keep semicolons out of quoted
        // text and trigger bodies.
        for (std::size_t at = 0, end; (end = schema.find(';', at)) != std::string::npos; at = end + 1)
            if (schema.find_first_not_of(" \n", at) < end) made->Connection()->Execute(schema.substr(at, end - at));
        CalendarEventsChanges all;
        for (int i = 0; i < kEvents; ++i) all.emplace_back("e" + std::to_string(i), Event(i, "e"));
        made->ApplyEventsChangesFeed(&all, std::string("seeded"));
        return made;
    }();
    return *db;
}

void BM_CalendarCacheFill(benchmark::State& state) {
    auto& db = CalendarFile();
    Calendar::CalendarDataProvider provider(nullptr, &db, nullptr);
    for (auto _ : state) provider.FillEventsCache(true);
    state.counters["events"] = static_cast<double>(provider.GetEvents().size());
}
BENCHMARK(BM_CalendarCacheFill)->Unit(benchmark::kMillisecond);

void BM_CalendarOneDayQuery(benchmark::State& state) {
    Calendar::CalendarDataProvider provider(nullptr, &CalendarFile(), nullptr);
    provider.FillEventsCache(true);
    // The fixed seed asks for the same days in every run. Floor plus 0.5 turns a random moment
    // into 0h UT, so 2459000.7 becomes 2459000.5, and the range stays inside the seeded 9494 days.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> day(kFrom + 100, kFrom + 9000);
    for (auto _ : state) benchmark::DoNotOptimize(provider.GetEvents(std::floor(day(random)) + 0.5, false));
}
BENCHMARK(BM_CalendarOneDayQuery)->Unit(benchmark::kMicrosecond);

void BM_CalendarPageOf500Applied(benchmark::State& state) {
    auto& db = CalendarFile();
    CalendarEventsChanges page;
    // The prefix p keeps these ids apart from the seeded e0 to e4999. The same page is applied on
    // every pass, so only the first pass can meet ids that are new to the file.
    for (int i = 0; i < 500; ++i) page.emplace_back("p" + std::to_string(i), Event(i, "p"));
    for (auto _ : state) db.ApplyEventsChangesFeed(&page, std::string("page"));
}
BENCHMARK(BM_CalendarPageOf500Applied)->Unit(benchmark::kMillisecond);

// Io's block of 15 days computed by the real calculator and saved, from an empty folder each time.
void BM_JupiterMoonBlockComputedAndSaved(benchmark::State& state) {
    const auto catalogue = fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
    if (!fs::exists(catalogue)) return state.SkipWithError("no generated catalogue; run scripts/setup and build");
    SQLiteSkyObjectsDB skyDb(catalogue.string());
    SkyObjectsDataProvider records(skyDb);
    SolarConstructor::SetDataProvider(&records);
    const auto data = Folder() / "jupiter";
    Morvane::Paths::PersistentDataPath(data.string());
    const CalendarEventObject io(SkyObjectType::Planet, 54);
    for (auto _ : state) {
        // Emptying the folder stays outside the measured time. Without it, later passes could find
        // the block that the first one saved.
        state.PauseTiming();
        fs::remove_all(data);
        Calendar::JupiterMoonEventsProvider provider;
        state.ResumeTiming();
        benchmark::DoNotOptimize(provider.GetEvents(io, 2460915.5, 1));
    }
    // The global pointer refers to the local records, so it is cleared before they go out of
    // scope.
    SolarConstructor::SetDataProvider(nullptr);
    Morvane::Paths::ResetForTests();
}
BENCHMARK(BM_JupiterMoonBlockComputedAndSaved)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
