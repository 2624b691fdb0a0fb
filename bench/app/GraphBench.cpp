// The Vuv Oved card's altitude graph of the Sun at Berlin, laid out on the CPU
// as the card lays it out: a pass while a finger drags the time, and the
// making of the curves for a new object.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Interface/VuvOvedPanel/Graph/GraphControl.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphProviderAltitude.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphTypes.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/AssetLocations.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/Styles.h"
#include "common/LocationService/Location.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Time/Time.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "tests/app/Interface/VuvOvedPanel/Graph/GraphFixture.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::GraphControl;
using Morvane::Noctilo::GraphProviderAltitude;
namespace fs = std::filesystem;

constexpr double kJd = 2461120.3; // 2026-03-20 19:12 UTC
constexpr const char* kFolder = "Templates/Interface/VuvOvedPanel/Graph/";

// The card's graph, 300 x 140 points at two pixels a point, made once.
struct Graph {
    // Declared first, so it is destroyed last, after the records, bodies and clock below. No frame
    // is run on it here; the benchmarks call Layout on the root themselves.
    Engine::HeadlessPlayer player;
    // Must stay ahead of records, which is built on it: members are destroyed in reverse order, so
    // the provider goes before its database.
    std::unique_ptr<Morvane::Sky::SQLiteSkyObjectsDB> db;
    std::unique_ptr<Morvane::Sky::SkyObjectsDataProvider> records;
    std::shared_ptr<Morvane::Sky::PlanetSolarObject> sun, earth;
    std::shared_ptr<Morvane::Sky::PlanetNavigator> navigator;
    // The provider is handed this clock's raw address, and the drag benchmark moves the time
    // through it.
    std::unique_ptr<GraphFixture::CardClock> clock;
    // These three point at components that belong to scene objects; Graph does not delete them.
    Control* root = nullptr;
    GraphControl* graph = nullptr;
    GraphProviderAltitude* provider = nullptr;
};

// Returns the shared graph, or null after marking the state as skipped, in which case the caller
// must return at once.
Graph* TheGraph(benchmark::State& state) {
    // The library may call a benchmark function several times while it settles the iteration
    // count, so the costly setup sits in a static initialiser that runs once. A null result is
    // kept too: setup is not tried again, and each later call reports the skip anew.
    static std::unique_ptr<Graph> made = []() -> std::unique_ptr<Graph> {
        const auto file = fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
        if (!fs::exists(file)) return nullptr;
        auto g = std::make_unique<Graph>();
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Morvane::AssetLocations::SetResourcesPath(NOCTILO_SOURCE_DIR "/resources/Resources");
        Morvane::AssetLocations::SetStreamingAssetsPath(NOCTILO_SOURCE_DIR "/resources/StreamingAssets");
        auto& styles = Morvane::Interface::Styles::Instance();
        styles.Load(Morvane::Interface::Styles::StyleTablePath);
        styles.CurrentModeTag("normal");
        Morvane::Interface::InterfaceTypes::Register();
        Morvane::Noctilo::GraphTypes::Register();
        g->db = std::make_unique<Morvane::Sky::SQLiteSkyObjectsDB>(file.string());
        g->records = std::make_unique<Morvane::Sky::SkyObjectsDataProvider>(*g->db);
        Morvane::Sky::SolarConstructor::SetDataProvider(g->records.get());
        const auto bodies = Morvane::Sky::SolarConstructor::Detached::CreatePlanetObjects();
        if (!bodies) return nullptr;
        for (const auto& body : *bodies) {
            if (body->id() == 0) g->sun = body;
            if (body->id() == 3) g->earth = body;
        }
        // The Sun is the plotted object and the Earth carries the observer, so the graph cannot be
        // made without either.
        if (!g->sun || !g->earth) return nullptr;
        g->navigator = std::make_shared<Morvane::Sky::PlanetNavigator>(
            g->earth, std::make_shared<const Morvane::LocationService::Location>(52.52, 13.405, 0.0));
        const auto& zone = Morvane::Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin");
        g->clock = std::make_unique<GraphFixture::CardClock>(kJd, zone);

        Engine::Screen::SetSize(720, 1280);
        // Opens a frame by hand, since no player frame runs before the layout below.
        Engine::Time::BeginFrame(1.0 / 60);
        auto* rootNode = Engine::SceneObject::Create("Root");
        g->root = rootNode->AddComponent<Control>();
        g->root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        g->graph = Engine::SceneObject::Create("Graph", rootNode)->AddComponent<GraphControl>();
        g->graph->DesignSize = {300, 140};
        // Walks the addresses of the graph's three layer slots, so that each gets its own new
        // control under the graph's node.
        for (auto* slot :
             {&g->graph->_horizontalGridControl, &g->graph->_verticalGridControl, &g->graph->_lineGridControl})
            *slot = Engine::SceneObject::Create("Layer", g->graph->sceneObject())->AddComponent<Control>();
        g->provider = Engine::SceneObject::Create("Provider")->AddComponent<GraphProviderAltitude>();
        g->provider->_horizontalItemTemplate = Engine::Template::Load(std::string(kFolder) + "HorizontalItem");
        g->provider->_verticalItemTemplate = Engine::Template::Load(std::string(kFolder) + "VerticalItem");
        g->provider->_lineMeshTemplate = Engine::Template::Load(std::string(kFolder) + "Line");
        g->provider->_objectPointTemplate = Engine::Template::Load(std::string(kFolder) + "Point");
        g->provider->_dayTemplate = Engine::Template::Load(std::string(kFolder) + "Day");
        g->provider->_fullBottomTopOffsets = {18, 18};
        g->provider->navigator = g->navigator;
        g->provider->sun = g->sun;
        // Two pixels a point: the 300 x 140 design size becomes 600 x 280 pixels, which fits the
        // 720-pixel screen width.
        g->root->ForcedScaleRecursive(2);
        // The provider gets its objects, clock and style before the graph takes the provider, and
        // the layout comes last. BM_GraphCurveCreation repeats these three calls in the same
        // order.
        g->provider->SetState({g->sun}, g->clock.get(), "graphLine");
        g->graph->SetState(g->provider);
        g->root->Layout(nullptr);
        // Moving the unique_ptr out leaves the Graph where it is on the heap, so the clock and
        // provider addresses given out above stay valid.
        return g;
    }();
    // The setup lambda captures nothing and cannot reach the state, so the skip is reported here.
    if (!made) state.SkipWithError("no generated catalogue; run scripts/setup, then build");
    return made.get();
}

// A drag step of 4 pixels (2 points, 0.01 day) and the layout pass that follows it.
void BM_GraphLayoutWhileDragging(benchmark::State& state) {
    auto* g = TheGraph(state);
    if (!g) return;
    // The graph is shared between calls and may still show the time an earlier run ended at. Going
    // back to the start and laying out once keeps that jump out of the timing.
    g->clock->Jd(kJd);
    g->root->Layout(nullptr);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over a day, so every grid period is crossed as a long drag crosses it.
        const double shift = 0.01 * ((step / 100) % 2 == 0 ? 1 : -1);
        // Steps 0 to 99 add 0.01 day each, one day in all, and steps 100 to 199 take it back. The
        // time therefore stays between kJd and about kJd + 1 however many iterations run; after
        // 250 steps it is half a day ahead.
        ++step;
        g->clock->Jd(g->clock->Jd() + shift);
        g->root->Layout(nullptr);
    }
}
BENCHMARK(BM_GraphLayoutWhileDragging)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// A new object on the card: the provider's state and the pass that makes the curves and grids.
void BM_GraphCurveCreation(benchmark::State& state) {
    auto* g = TheGraph(state);
    if (!g) return;
    // The clock is left as it stands: at kJd when this benchmark runs alone, or within about a day
    // after it once the drag benchmark has run.
    for (auto _ : state) {
        g->provider->SetState({g->sun}, g->clock.get(), "graphLine");
        g->graph->SetState(g->provider);
        g->root->Layout(nullptr);
    }
    // A plain counter: the value is shown as LineCreations returns it, not divided by the
    // iterations.
    state.counters["creations"] = g->graph->LineCreations();
}
BENCHMARK(BM_GraphCurveCreation)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
