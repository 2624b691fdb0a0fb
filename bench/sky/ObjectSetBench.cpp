/*
 * Measures the sky object set against the generated SQLite catalogue: writing a page of 500
 * changes, building the whole set, and finding a star by type and id. Each benchmark skips with an
 * error when the catalogue file is absent. The write benchmark works on a temporary copy, while
 * the other two open the generated file itself and pass a data provider to the set through the
 * global service registry, which they clear again at the end.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "common/Initializer/ServiceInitializer.h"
#include "platform/Time/MainThread.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Base/BaseObjects.h"
#include "sky/Objects/SkyObject.h"

namespace {

using namespace Morvane::Sky;
namespace fs = std::filesystem;

fs::path Generated() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

// A private copy, so that the writes leave the generated catalogue alone.
fs::path Copy() {
    // The name is fixed, so a file left by an earlier run is replaced; without overwrite_existing
    // the copy would fail on it.
    auto copy = fs::temp_directory_path() / "noctilo_bench_objset.sqlite";
    fs::copy_file(Generated(), copy, fs::copy_options::overwrite_existing);
    return copy;
}

void BM_ApplyOneFeedPageOf500Changes(benchmark::State& state) {
    if (!fs::exists(Generated())) return state.SkipWithError("no generated catalogue");
    const auto file = Copy();
    {
        // The inner block closes the database before the file under it is removed.
        SQLiteSkyObjectsDB db(file.string());
        auto stars = db.GetStars();
        if (!stars || stars->size() < 500) return state.SkipWithError("too few stars");
        SkyObjectsChanges page;
        // Each star goes back under its own key with the data just read, so the page changes
        // nothing in the catalogue's content.
        for (int i = 0; i < 500; ++i) page.push_back({{SkyObjectType::Star, (*stars)[i]->Id}, (*stars)[i]});
        int n = 0;
        // The second argument differs on every pass (bench0, bench1 and so on), so no two calls in
        // a run are the same.
        for (auto _ : state) db.ApplySkyObjectsChangesFeed(&page, "bench" + std::to_string(n++));
    }
    fs::remove(file);
}
BENCHMARK(BM_ApplyOneFeedPageOf500Changes)->Unit(benchmark::kMillisecond);

// The set over a fresh provider, as the sky core builds it at start.
class BenchObjects : public BaseObjects {
protected:
    Downloader* SyncDownloader() override { return nullptr; }
};

void BM_BaseObjectsFromTheRealCatalogue(benchmark::State& state) {
    if (!fs::exists(Generated())) return state.SkipWithError("no generated catalogue");
    Engine::MainThread::SetCurrent();
    SQLiteSkyObjectsDB db(Generated().string());
    for (auto _ : state) {
        // Clearing first drops the provider of the previous pass, so each pass builds from a new
        // one. The database stays open throughout, and opening it is not timed.
        Morvane::ServiceInitializer::ClearAll();
        Morvane::ServiceInitializer::RegisterInstance<SkyObjectsDataProvider>(
            std::make_shared<SkyObjectsDataProvider>(db));
        BenchObjects objects;
        objects.Initialize();
        benchmark::DoNotOptimize(objects.SkyObjects(SkyObjectType::Star).size());
    }
    Morvane::ServiceInitializer::ClearAll();
}
BENCHMARK(BM_BaseObjectsFromTheRealCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LookupByKindAndId(benchmark::State& state) {
    if (!fs::exists(Generated())) return state.SkipWithError("no generated catalogue");
    Engine::MainThread::SetCurrent();
    SQLiteSkyObjectsDB db(Generated().string());
    Morvane::ServiceInitializer::ClearAll();
    auto provider = std::make_shared<SkyObjectsDataProvider>(db);
    Morvane::ServiceInitializer::RegisterInstance<SkyObjectsDataProvider>(provider);
    BenchObjects objects;
    objects.Initialize();
    std::vector<std::int32_t> ids;
    for (const auto& s : objects.SkyObjects(SkyObjectType::Star)) ids.push_back(s->id());
    // The fixed seed gives the same order in every run, and shuffling keeps the lookups from
    // following the set's own order.
    std::shuffle(ids.begin(), ids.end(), std::mt19937(5));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(objects.SkyObject(SkyObjectType::Star, ids[i++ % ids.size()]));
    Morvane::ServiceInitializer::ClearAll();
}
BENCHMARK(BM_LookupByKindAndId);

} // namespace
