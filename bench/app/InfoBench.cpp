/*
 * Times two pieces of the object card on the CPU without a scene or player. The first benchmark
 * writes a small resource tree to a temporary directory, points the global paths and locale at it,
 * and feeds InfoProvider from fakes, so no generated catalogue is needed. The second drives an
 * ObjectViewer directly with a made-up drag.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/InfoCamera/ObjectViewer.h"
#include "app/Interface/InfoView/InfoProvider.h"
#include "tests/app/Interface/InfoView/InfoProviderFakes.h"

namespace {

using Morvane::Noctilo::InfoView::InfoProvider;

// Preparing the card of a planet that has every section but news: texts, a
// 22-row figure table, ten facts, missions and a gallery request.
void BM_InfoProviderUpdateDataJupiter(benchmark::State& state) {
    std::string planet = R"({"keys": [)", info, facts;
    InfoFakes::Entry jupiter{{"Jupiter", "Planet"}, "Jupiter", "planet", std::vector<std::string>{"Jupiter"}, true, {}};
    // Builds the JSON key list and the matching values together, so each key in the asset has a
    // figure: KEY0 is "0 km", KEY21 is "21000 km". The comma goes before every key but the first.
    for (int i = 0; i < 22; ++i) {
        const std::string key = "KEY" + std::to_string(i);
        planet += (i ? ", \"" : "\"") + key + "\"";
        jupiter.values[key] = std::to_string(i * 1000) + " km";
    }
    planet += "]}";
    for (const char* prefix : {"info_", "legend_", "legend_link_", "wiki_", "interior_", "info_copyright_"})
        info += "\"" + std::string(prefix) + "Jupiter\" = \"Some text about Jupiter.\";\n";
    // Numbers are padded to two digits: fact_Jupiter_01 up to fact_Jupiter_10.
    for (int i = 1; i <= 10; ++i)
        facts += "\"fact_Jupiter_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\" = \"A fact.\";\n";
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time from writing to or deleting each other's
    // tree.
    const fs::path root = fs::temp_directory_path() / ("noctilo-info-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "Resources/Localization");
    fs::create_directories(root / "Resources/Data/Info");
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // anything below reads them.
    std::ofstream(root / "Resources/Localization/en_info.strings") << info;
    std::ofstream(root / "Resources/Localization/en_facts.strings") << facts;
    std::ofstream(root / "Resources/Localization/en_internalLinks.strings") << "";
    std::ofstream(root / "Resources/Data/Info/planet.json") << planet;
    Morvane::AssetLocations::SetResourcesPath((root / "Resources").string());
    Morvane::Localization::ResetForTests();
    // The language has to match the "en_" prefix of the files written above.
    Morvane::Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("en"), std::string("US")); });
    setenv("NOCTILO_RESOURCES", root.c_str(), 1);
    Engine::Resources::Reset();
    InfoFakes::InfoService service;
    // Stores a copy, so jupiter must be filled in by now. The id 5 is also the one the selection's
    // body is made with.
    service.entries[{Morvane::Sky::SkyObjectType::Planet, 5}] = jupiter;
    InfoFakes::Selection selection;
    selection.selected = InfoFakes::Body(5, true);
    InfoFakes::Time time;
    InfoFakes::Media media;
    InfoProvider::Services services;
    services.info = &service;
    services.selection = &selection;
    services.time = &time;
    services.media = &media;
    services.reachable = [] { return true; };
    InfoProvider provider(services);
    provider.UpdateData(true); // the first preparation reads the tables and the asset
    for (auto _ : state) {
        provider.UpdateData(false);
        benchmark::DoNotOptimize(provider.AvailableItems().size());
        // Emptied on each pass so that recorded requests do not pile up over the iterations.
        media.requests.clear();
    }
    state.counters["sections"] = static_cast<double>(provider.AvailableItems().size());
    unsetenv("NOCTILO_RESOURCES");
    fs::remove_all(root);
}
BENCHMARK(BM_InfoProviderUpdateDataJupiter)->Unit(benchmark::kMicrosecond);

// One frame of the close view while a finger drags the object.
void BM_ObjectViewerUpdateDragging(benchmark::State& state) {
    Morvane::Noctilo::InfoCamera::ObjectViewer viewer;
    viewer.screenSize = [] { return std::make_pair(1920.0, 1080.0); };
    viewer.OnBegin(960, 540);
    double x = 960;
    for (auto _ : state) {
        // x climbs by 3 from 960 to 1203, the first value past 1200, then jumps back, a cycle of
        // 82 frames. The 3 and 1 passed to OnMove stay the same even on the frame of the jump.
        x = x > 1200 ? 960 : x + 3;
        viewer.OnMove(x, 540, 3, 1);
        viewer.Update(1.0 / 60);
        benchmark::DoNotOptimize(viewer.userRotation);
    }
}
BENCHMARK(BM_ObjectViewerUpdateDragging)->Unit(benchmark::kMicrosecond);

} // namespace
