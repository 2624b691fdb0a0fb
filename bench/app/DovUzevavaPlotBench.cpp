// CPU time of rebuilding the night's altitude plot of Jupiter at Berlin from
// 21:00 to 12:00 on a 1080 x 1920 screen (target under 5 ms): the curve's
// points, the night zones, the tags, the ticks and the midnight lines.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Interface/DovUzevava/DovUzevavaTypes.h"
#include "app/Interface/DovUzevava/PlotControl.h"
#include "app/NoctiloTypes.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "bench/app/DovUzevavaBenchScreen.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Control.h"
#include "common/LocationService/Location.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Interface::Control;

constexpr double kEvening = 2461119.3333; // 2026-03-20 21:00 at Berlin (20:00 UTC)

void BM_DovUzevavaPlotRebuild(benchmark::State& state) {
    const auto file = fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
    if (!fs::exists(file)) {
        state.SkipWithError("no generated catalogue");
        return;
    }
    // The provider is built on db and the constructor class is then given a plain pointer to the
    // provider, so both locals have to outlive the bodies' creation and the timed loop.
    Morvane::Sky::SQLiteSkyObjectsDB db(file.string());
    Morvane::Sky::SkyObjectsDataProvider records(db);
    Morvane::Sky::SolarConstructor::SetDataProvider(&records);
    auto bodies = Morvane::Sky::SolarConstructor::Detached::CreatePlanetObjects();
    if (!bodies) {
        state.SkipWithError("no planets");
        return;
    }
    std::shared_ptr<Morvane::Sky::PlanetSolarObject> sun, earth, jupiter;
    // Bodies are picked by id: 0 for the Sun, 3 for the Earth the observer stands on, 5 for the
    // planet that is plotted.
    for (const auto& b : *bodies) {
        if (b->id() == 0) sun = b;
        if (b->id() == 3) earth = b;
        if (b->id() == 5) jupiter = b;
    }
    auto navigator = std::make_shared<Morvane::Sky::PlanetNavigator>(
        earth, std::make_shared<const Morvane::LocationService::Location>(52.52, 13.405, 0.0));
    BenchSupport::DovUzevavaBenchScreen();
    {
        auto player = std::make_unique<Engine::HeadlessPlayer>();
        auto* rootNode = Engine::SceneObject::Create("Root");
        auto* root = rootNode->AddComponent<Control>();
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto* node =
            Engine::Instantiate(Engine::Template::Load("Templates/Interface/DovUzevava/Plot"), rootNode->transform());
        auto* plot = node ? node->GetComponent<Morvane::Noctilo::PlotControl>() : nullptr;
        // This failure does not return early: it falls through to the player's Quit and the
        // clearing of shared state below.
        if (!plot || !plot->planeLineMesh) {
            state.SkipWithError("no plot template");
        } else {
            plot->navigator = navigator;
            plot->sun = sun;
            // A fixed "now" keeps runs comparable. It lies 2.4 hours into the 15-hour span of the
            // first night; for the later nights it falls before the span begins.
            plot->nowJd = [] { return kEvening + 0.1; };
            // One layout outside the timing gives the anchored controls their size before the
            // first Apply.
            root->Layout(nullptr);
            const auto& zone = Morvane::Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin");
            int night = 0;
            // Only Apply is timed; no frame is run in the loop. The start moves on one day per
            // pass and returns to the first after 30, so two passes in a row never ask for the
            // same span. Pass 31 has night 30, and 30 % 30 gives the first evening again.
            for (auto _ : state) {
                // Another night each time, as the date picker asks.
                const double from = kEvening + (night++ % 30);
                plot->Apply(jupiter, from, from + 15.0 / 24, zone);
            }
            // Both counters describe the plot left by the last Apply; they are not sums over the
            // passes.
            state.counters["zones"] = static_cast<double>(plot->Zones().size());
            state.counters["tags"] = static_cast<double>(plot->Tags().size());
        }
        player->Quit();
    }
    Morvane::ServiceInitializer::ClearAll();
    Engine::Template::ClearCache();
    // The provider is a local of this function, so the shared pointer to it has to be dropped
    // before returning.
    Morvane::Sky::SolarConstructor::SetDataProvider(nullptr);
}
// Process CPU time also counts work done on other threads, which the default main-thread figure
// would leave out.
BENCHMARK(BM_DovUzevavaPlotRebuild)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
