/*
 * Times reads from the generated star catalogue and the file copy of a first start. The three read
 * benchmarks share one database, which Db opens on first use, outside the timed loops. The copy
 * works on files alone, under names of its own in the temporary directory.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"

namespace {

using Morvane::Sky::SQLiteSkyObjectsDB;
namespace fs = std::filesystem;

fs::path Generated() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

SQLiteSkyObjectsDB* Db(benchmark::State& state) {
    // Opened once and kept until the process ends; if the file is missing, the null is kept too
    // and every read benchmark skips.
    static std::unique_ptr<SQLiteSkyObjectsDB> db =
        fs::exists(Generated()) ? SQLiteSkyObjectsDB::Create(Generated().string()) : nullptr;
    if (!db) state.SkipWithError("no generated catalogue; run scripts/setup and build");
    return db.get();
}

void BM_GetMainStars(benchmark::State& state) {
    auto* db = Db(state);
    if (!db) return;
    for (auto _ : state) benchmark::DoNotOptimize(db->GetMainStars());
}
BENCHMARK(BM_GetMainStars)->Unit(benchmark::kMillisecond);

void BM_GetStarById(benchmark::State& state) {
    auto* db = Db(state);
    if (!db) return;
    std::int32_t id = 1;
    // The remainder plus one stays between 1 and 100000: id 1 asks for star 2, 99999 for star
    // 100000, and 100000 starts again at star 1.
    for (auto _ : state) benchmark::DoNotOptimize(db->GetStar(id++ % 100000 + 1));
}
BENCHMARK(BM_GetStarById)->Unit(benchmark::kMicrosecond);

void BM_HipPrefixPage(benchmark::State& state) {
    auto* db = Db(state);
    if (!db) return;
    for (auto _ : state) benchmark::DoNotOptimize(db->GetStars("hip", "123", 10, 0));
}
BENCHMARK(BM_HipPrefixPage)->Unit(benchmark::kMillisecond);

// The write of a first start: temporary file, size check, rename.
void BM_FirstStartCopy(benchmark::State& state) {
    if (!fs::exists(Generated())) return state.SkipWithError("no generated catalogue");
    auto target = fs::temp_directory_path() / "noctilo_bench_copy.sqlite";
    for (auto _ : state) {
        // The data is written under another name, so the target never exists half written.
        fs::copy_file(Generated(), target.string() + ".part", fs::copy_options::overwrite_existing);
        benchmark::DoNotOptimize(fs::file_size(target.string() + ".part"));
        // Both names are in one directory, so this moves no data. It replaces the target of the
        // previous pass and leaves no .part file, which is why only the target is removed at the
        // end.
        fs::rename(target.string() + ".part", target);
    }
    fs::remove(target);
}
BENCHMARK(BM_FirstStartCopy)->Unit(benchmark::kMillisecond);

} // namespace
