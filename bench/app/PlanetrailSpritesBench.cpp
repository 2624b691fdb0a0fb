// CPU time of one frame of planetrail mode's nine body sprites in the whole
// sky scene at Berlin (target under 0.3 ms): each sprite's place on the
// overlay, its light, turn and, for the Moon, the Earth's shadow.
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "app/Objects/Sky/States.h"
#include "app/Objects/Solar/PlanetSprites/SolarSprites.h"
#include "app/Objects/Solar/SolarScript.h"
#include "bench/sky/SkySceneScreen.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace {

using Morvane::Noctilo::SolarScript;
using Morvane::Noctilo::States;

void BM_PlanetrailSpritesFrame(benchmark::State& state) {
    if (!BenchSupport::SkySceneScreen::HaveCatalogue(state)) return;
    auto& hooks = SolarScript::Planetrail();
    const auto saved = hooks;
    BenchSupport::SkySceneScreen sky("2026-03-20T20:00:00Z", {52.52, 13.405}, {180, 30, 90});
    if (!sky.solar) {
        state.SkipWithError("the sky scene has no solar layer");
        return;
    }
    for (int i = 0; i < 10; ++i) sky.Frame();
    // The mode's nine bodies by name, as the planets panel lists them.
    const std::set<std::string> nine = {"Sun",     "Moon",   "Mercury", "Venus",  "Mars",
                                        "Jupiter", "Saturn", "Uranus",  "Neptune"};
    std::vector<std::int32_t> ids;
    for (const auto& each : sky.solar->sceneObjects)
        if (each && each->solarObject && nine.count(each->solarObject->name)) ids.push_back(each->solarObject->id());
    hooks.Bodies = [ids] { return ids; };
    States::isPlanetrailMode = true;
    for (int i = 0; i < 5; ++i) sky.Frame();
    std::vector<Morvane::Noctilo::PlanetsPanel::SolarSpriteSceneObject*> sprites;
    for (const auto& each : sky.solar->spriteSceneObjects)
        if (each) sprites.push_back(each.get());
    if (sprites.size() != nine.size()) {
        state.SkipWithError("not nine sprites");
    } else {
        for (auto _ : state)
            for (auto* sprite : sprites) sprite->Update();
    }
    state.counters["sprites"] = static_cast<double>(sprites.size());
    States::isPlanetrailMode = false;
    sky.Frame();
    hooks = saved;
}
BENCHMARK(BM_PlanetrailSpritesFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
