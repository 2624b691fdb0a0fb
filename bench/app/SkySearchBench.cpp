// The sky search on the generated catalogue (Greenwich, 2026-01-15 22:00 UTC):
// indexing every object with all catalogue stars from prepared texts, the
// typed query set letter by letter, the first query with the live set still
// queued, and the two-second refresh of 12 visible rows with rise and set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Interface/SearchView/NoctiloSearchItem.h"
#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "bench/app/CatalogueSky.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Search/SearchIndex.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Text/Utf16.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Stars/Star.h"

namespace {

using Clock = std::chrono::steady_clock;
using Morvane::Noctilo::NoctiloSearchProvider;
using Sky = BenchSupport::CatalogueSky;
constexpr double kJd = Sky::kJd;

std::unique_ptr<NoctiloSearchProvider> MakeProvider(std::shared_ptr<Morvane::Interface::SearchIndex> index) {
    auto provider = std::make_unique<NoctiloSearchProvider>(std::move(index));
    provider->NowJd = [] { return kJd; };
    return provider;
}

const std::vector<std::string>& Queries() {
    static const std::vector<std::string> q = {"sirius",  "m31",     "andromeda", "hd 48915", "HD48915", "hip 32349",
                                               "ngc 224", "jupiter", "europa",    "ceres",    "halley",  "iss"};
    return q;
}

// Every catalogue star's item besides the live set's, as the provider makes them.
std::unique_ptr<NoctiloSearchProvider> ProviderWithAllStars(size_t& stars) {
    auto* catalogue = Morvane::ServiceInitializer::Instance<Morvane::Sky::SkyObjectsDataProvider>();
    auto provider = MakeProvider(std::make_shared<Morvane::Interface::SearchIndex>());
    stars = 0;
    for (std::int32_t id : catalogue->GetAllStarIds())
        if (auto record = catalogue->Get<Morvane::Sky::Data::Star>({Morvane::Sky::SkyObjectType::Star, id}))
            if (auto star = Morvane::Sky::Star::Create(record)) {
                provider->GetOrCreateItem(star);
                ++stars;
            }
    return provider;
}

// The texts read on the main thread (spread over frames in the app) and the
// index built from them on a worker thread, as the provider's loader does:
// build_s is the worker's time from the hand-off to the finished index
// (target under 0.5 s); drain_s drains the same, already initialized, items
// on the calling thread as the index did before the worker.
void BM_IndexEveryObjectWithAllStars(benchmark::State& state) {
    auto& sky = Sky::Get();
    if (!sky.ok) return state.SkipWithError("no generated catalogue");
    for (auto _ : state) {
        state.PauseTiming();
        size_t stars = 0;
        auto provider = ProviderWithAllStars(stars);
        const auto items = provider->CachedItems();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        auto prepared = std::make_shared<std::vector<Morvane::Interface::PreparedSearchItem>>();
        prepared->reserve(items.size());
        for (const auto& item : items) prepared->push_back(Morvane::Interface::PreparedSearchItem::Prepare(item));
        const auto t1 = Clock::now();
        std::shared_ptr<Morvane::Interface::SearchIndex> index;
        std::thread worker([&] { index = Morvane::Interface::SearchIndex::Build({prepared}); });
        worker.join();
        const auto t2 = Clock::now();
        // The same items drained into an index on this thread, as before the
        // worker: the figure to compare build_s with on a busy machine.
        Morvane::Interface::SearchIndex drained;
        for (const auto& item : items) drained.AddItem(item);
        const auto t3 = Clock::now();
        drained.UpdateIndex();
        state.counters["drain_s"] = std::chrono::duration<double>(Clock::now() - t3).count();
        state.counters["items"] = static_cast<double>(index->IndexedCount());
        state.counters["catalogue_stars"] = static_cast<double>(stars);
        state.counters["initialize_s"] = std::chrono::duration<double>(t1 - t0).count();
        state.counters["build_s"] = std::chrono::duration<double>(t2 - t1).count();
        state.counters["memory_MB"] = static_cast<double>(index->MemoryBytes()) / 1e6;
        state.counters["nodes"] = static_cast<double>(index->NodeCount());
        state.counters["texts"] = static_cast<double>(index->TextCount());
    }
}
BENCHMARK(BM_IndexEveryObjectWithAllStars)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TypedQueriesLetterByLetter(benchmark::State& state) {
    auto& sky = Sky::Get();
    if (!sky.ok) return state.SkipWithError("no generated catalogue");
    auto provider = MakeProvider(std::make_shared<Morvane::Interface::SearchIndex>());
    provider->FinishIndexing();
    std::vector<double> times;
    for (auto _ : state) {
        for (const auto& q : Queries())
            for (size_t n = 1; n <= q.size(); ++n) {
                Morvane::Interface::SearchItemList list;
                Morvane::Interface::FoundedTextMap found;
                const auto t0 = Clock::now();
                provider->FilterItems(Engine::Utf16::FromUtf8(q.substr(0, n)), list, found);
                times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                benchmark::DoNotOptimize(list.data());
            }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
}
BENCHMARK(BM_TypedQueriesLetterByLetter)->Unit(benchmark::kMillisecond);

// A provider made as the main screen starts, run frame by frame as the app
// runs it: the first query once the static catalogue is in while the live
// set is still waiting (the timed part; target: at once, within a frame),
// the longest frame on the main thread while loading, and how long after
// the first query the live set comes in.
void BM_FirstQueryWithTheLiveSetQueued(benchmark::State& state) {
    auto& sky = Sky::Get();
    if (!sky.ok) return state.SkipWithError("no generated catalogue");
    Morvane::Dispatcher::Instance(); // hands the worker's index back, as in the app
    for (auto _ : state) {
        auto provider = MakeProvider(std::make_shared<Morvane::Interface::SearchIndex>());
        const auto made = Clock::now();
        double worstFrame = 0;
        const auto frame = [&] {
            const auto t0 = Clock::now();
            sky.Frames(1);
            worstFrame = std::max(worstFrame, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        };
        while (!provider->StaticCatalogueIn()) frame();
        state.counters["static_in_s"] = std::chrono::duration<double>(Clock::now() - made).count();
        state.counters["live_in_before_query"] = provider->LiveSetIn() ? 1 : 0;
        const auto typed = Clock::now();
        Morvane::Interface::SearchItemList list;
        Morvane::Interface::FoundedTextMap found;
        provider->FilterItems(u"s", list, found);
        benchmark::DoNotOptimize(list.data());
        const auto asked = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(asked - typed).count());
        state.counters["first_rows"] = static_cast<double>(list.size());
        while (!provider->LiveSetIn()) frame();
        state.counters["live_in_after_query_s"] = std::chrono::duration<double>(Clock::now() - asked).count();
        state.counters["worst_frame_ms"] = worstFrame;
        provider->FilterItems(u"s", list, found);
        state.counters["refined_rows"] = static_cast<double>(list.size());
    }
}
// Time: the first query alone (manual time).
BENCHMARK(BM_FirstQueryWithTheLiveSetQueued)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RefreshTwelveRowsWithRiseAndSet(benchmark::State& state) {
    auto& sky = Sky::Get();
    if (!sky.ok) return state.SkipWithError("no generated catalogue");
    auto provider = MakeProvider(std::make_shared<Morvane::Interface::SearchIndex>());
    const auto& bright = *provider->GetTab(3)->Item(0);
    std::vector<Morvane::Interface::SearchItemPtr> rows;
    for (size_t k = 0; k < 12 && k < bright.NumItems(); ++k) rows.push_back(bright.Item(k));
    for (auto _ : state)
        for (const auto& row : rows) {
            auto info = provider->ComputeRowInfo(row, 0, 0, true);
            auto tags = provider->GetColorTags(row, nullptr);
            benchmark::DoNotOptimize(info);
            benchmark::DoNotOptimize(tags);
        }
}
BENCHMARK(BM_RefreshTwelveRowsWithRiseAndSet)->Unit(benchmark::kMillisecond);

} // namespace
