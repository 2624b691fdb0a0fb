// The sky search's name index over a made-up catalogue of the shipped size
// (139,000 items, about 686,000 texts): building it, the anchored lookup
// typed letter by letter (median and worst over the prefixes), the same
// lookups by the full trie walk for comparison, the voice lookup of a
// 15-character phrase, and the fuzzy engine ranking 5,000 items.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Search/SearchEngine.h"
#include "common/Interface/Search/SearchIndex.h"
#include "common/Localization/Localization.h"
#include "tests/common/Interface/Search/SyntheticCatalogue.h"

namespace {

using Morvane::Interface::SearchEngine;
using Morvane::Interface::SearchIndex;
using Morvane::Interface::SearchItemList;

// Made on the first call and shared by the benchmarks below, which ask for it before their loops,
// so its cost stays out of the timings. The localization settings come first so that they are in
// place when Make runs.
const std::vector<std::shared_ptr<Morvane::Interface::SearchItem>>& Catalogue() {
    static const auto items = [] {
        Morvane::Localization::SetStore(std::make_shared<Morvane::MemoryLocalizationStore>());
        Morvane::Localization::SetSupportedLanguagesProvider(
            [] { return std::optional<std::vector<std::string>>({"en"}); });
        Morvane::Localization::SetSystemLocaleSource(
            [] { return std::make_pair(std::string("en"), std::string("US")); });
        return TestSupport::SyntheticCatalogue::Make(139000);
    }();
    return items;
}

// One index for all lookup benchmarks, built on first use: items first, then UpdateIndex over the
// whole set. It is not deleted, so it lives until the process ends and no time goes into taking it
// apart.
SearchIndex& BuiltIndex() {
    static SearchIndex* index = [] {
        auto* built = new SearchIndex();
        for (const auto& item : Catalogue()) built->AddItem(item);
        built->UpdateIndex();
        return built;
    }();
    return *index;
}

void BM_SearchIndexBuild(benchmark::State& state) {
    const auto& items = Catalogue();
    size_t bytes = 0, texts = 0, nodes = 0, starts = 0;
    for (auto _ : state) {
        // Held by pointer so that reset can destroy it while the clock is paused; the sizes have
        // to be read before that.
        auto index = std::make_unique<SearchIndex>();
        for (const auto& item : items) index->AddItem(item);
        index->UpdateIndex();
        state.PauseTiming(); // the destruction is not the build
        bytes = index->MemoryBytes();
        texts = index->TextCount();
        nodes = index->NodeCount();
        starts = index->WordStartCount();
        index.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["texts"] = static_cast<double>(texts);
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["wordStarts"] = static_cast<double>(starts);
}
BENCHMARK(BM_SearchIndexBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// The words have 9, 8, 5, 7, 4, 6, 11 and 3 units. Every prefix is looked up, so one pass makes 53
// lookups.
const std::vector<std::u16string> kTyped = {u"hip 27989", u"hd 48915", u"orion",       u"ngc 224",
                                            u"m 31",      u"galaxy",   u"norad 25544", u"\u0437\u0430\u043b"};

// Runs the same prefixes through either lookup, chosen at compile time by kWalk, so that the two
// benchmarks differ in nothing else.
template <bool kWalk>
void TypedLookups(benchmark::State& state) {
    SearchIndex& index = BuiltIndex();
    std::vector<double> micros;
    SearchItemList result;
    size_t hits = 0;
    for (auto _ : state) {
        // Emptied on each pass, so the counters below describe the last pass, while the
        // benchmark's own time covers all of them.
        micros.clear();
        for (const std::u16string& word : kTyped)
            for (size_t n = 1; n <= word.size(); ++n) {
                // The span includes cutting the prefix out of the word, in both variants alike.
                // The clock is read again before the sample is stored, so a growing vector does
                // not count.
                const auto start = std::chrono::steady_clock::now();
                if (kWalk) index.FindExactSubstingByWalk(word.substr(0, n), result, true);
                else index.FindExactSubsting(word.substr(0, n), result, true);
                micros.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
                hits += result.size();
            }
    }
    std::sort(micros.begin(), micros.end());
    // With 53 sorted samples this is micros[26], the middle one.
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["worst_us"] = micros.back();
    state.counters["lookups"] = static_cast<double>(micros.size());
    benchmark::DoNotOptimize(hits);
}

void BM_AnchoredLookupTyped(benchmark::State& state) { TypedLookups<false>(state); }
void BM_AnchoredLookupTypedByWalk(benchmark::State& state) { TypedLookups<true>(state); }
BENCHMARK(BM_AnchoredLookupTyped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnchoredLookupTypedByWalk)->Unit(benchmark::kMillisecond)->Iterations(1);

// Repeats one query into the same result list; the hit count reported is that of the last pass.
void SingleLookup(benchmark::State& state, const std::u16string& query, bool walk) {
    SearchIndex& index = BuiltIndex();
    SearchItemList result;
    for (auto _ : state) {
        if (walk) index.FindExactSubstingByWalk(query, result, true);
        else index.FindExactSubsting(query, result, true);
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["hits"] = static_cast<double>(result.size());
}
// Two extremes, each by both methods: a long prefix that narrows the search and a single letter
// that matches widely. The units differ between them, so compare the numbers with care.
void BM_AnchoredSelective(benchmark::State& state) { SingleLookup(state, u"hip 2798", false); }
void BM_AnchoredOneLetter(benchmark::State& state) { SingleLookup(state, u"s", false); }
void BM_WalkSelective(benchmark::State& state) { SingleLookup(state, u"hip 2798", true); }
void BM_WalkOneLetter(benchmark::State& state) { SingleLookup(state, u"s", true); }
BENCHMARK(BM_AnchoredSelective)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnchoredOneLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkSelective)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkOneLetter)->Unit(benchmark::kMillisecond);

void BM_FindMaxSubstringPhrase(benchmark::State& state) {
    SearchIndex& index = BuiltIndex();
    SearchItemList result;
    const std::vector<std::u16string> phrases = {u"show me orionis"}; // 15 units
    for (auto _ : state) {
        index.FindMaxSubstring(phrases, result);
        benchmark::DoNotOptimize(result.data());
    }
}
BENCHMARK(BM_FindMaxSubstringPhrase)->Unit(benchmark::kMillisecond);

void BM_EngineRankingTwoWords(benchmark::State& state) {
    static SearchEngine* engine = [] {
        auto* made = new SearchEngine();
        const auto& items = Catalogue();
        // Every 27th item, to spread the 5,000 over the whole catalogue. The last index is 4999 *
        // 27 = 134,973, below 139,000; a step of 28 would reach 139,972 and run past the end.
        for (size_t i = 0; i < 5000; ++i) made->AddItem(items[i * 27]);
        return made;
    }();
    // The query is split into words once, outside the loop, so the figure is for the ranking
    // alone. The result containers are reused from pass to pass.
    const auto words = SearchEngine::PrepareSearchWordArray(u"orion star");
    SearchItemList result;
    Morvane::Interface::FoundedTextMap found;
    std::map<const Morvane::Interface::SearchItem*, float> scores;
    for (auto _ : state) {
        engine->FindPriorityItems(words, result, found, scores);
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["ranked"] = static_cast<double>(result.size());
}
BENCHMARK(BM_EngineRankingTwoWords)->Unit(benchmark::kMillisecond);

} // namespace
