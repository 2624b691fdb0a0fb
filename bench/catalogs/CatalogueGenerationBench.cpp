// The whole catalogue generation on the fetched inputs (scripts/setup), one
// output at a time as the build runs it, and the reading and building alone.
#include "tools/catalogs/CatalogueBuilder.h"
#include "tools/catalogs/InputFiles.h"
#include "tools/catalogs/OutputFile.h"
#include "tools/catalogs/SkyObjectsWriter.h"
#include "tools/catalogs/TextOutputs.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

using namespace Noctilo::Catalogs;

namespace {

// The second path is joined from adjacent literals at compile time, so NOCTILO_SOURCE_DIR must be
// defined as a quoted string.
InputLayout Layout() { return {NOCTILO_INPUT_CACHE, NOCTILO_SOURCE_DIR "/tools/catalogs/data"}; }

// SkipWithError only marks the run as failed and does not leave the function, so each caller must
// return on false. Only the Stellarium path is probed.
bool HaveInputs(benchmark::State& state) {
    if (std::filesystem::exists(Layout().Stellarium())) return true;
    state.SkipWithError("catalogue inputs missing: run scripts/setup");
    return false;
}

void BM_BuildCatalogue(benchmark::State& state) {
    if (!HaveInputs(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(BuildCatalogue(Layout()).stars.size());
}
BENCHMARK(BM_BuildCatalogue)->Unit(benchmark::kMillisecond);

// Everything the build's five custom commands do.
void BM_GenerateAllOutputs(benchmark::State& state) {
    if (!HaveInputs(state)) return;
    // The process id keeps the directories of two simultaneous runs apart.
    const auto dir = std::filesystem::temp_directory_path() / ("noctilo-bench-" + std::to_string(::getpid()));
    // Both texts are read before the loop, so their reading is not timed.
    const std::string schema = ReadInputFile(NOCTILO_SOURCE_DIR "/sky/DB/SkyObjects/SkyObjectsSchema.sql");
    const std::string hand = ReadInputFile(Layout().handTables / "names_en.strings");
    for (auto _ : state) {
        // The catalogue is built anew for three of the five outputs, since separate commands could
        // not share one in memory. That repeated work belongs in the measured time.
        WriteSkyObjects(BuildCatalogue(Layout()), schema, dir / "sky_objects.sqlite");
        OutputFile::WriteWhole(dir / "constellation_boundaries.dat", BoundaryText(Layout()));
        OutputFile::WriteWhole(dir / "DSOInfo.json", DsoInfoText(BuildCatalogue(Layout())));
        OutputFile::WriteWhole(dir / "en_name.strings", NameTableText(BuildCatalogue(Layout()), hand));
        OutputFile::WriteWhole(dir / "CREDITS.txt", CreditsText(Layout()));
    }
    // One counter per file, such as CREDITS.txt_bytes. The sizes must be taken before the
    // directory is removed.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        state.counters[e.path().filename().string() + "_bytes"] =
            static_cast<double>(std::filesystem::file_size(e.path()));
    std::filesystem::remove_all(dir);
}
// Pinned to a single iteration; otherwise the library would choose the count and might repeat the
// whole generation.
BENCHMARK(BM_GenerateAllOutputs)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
