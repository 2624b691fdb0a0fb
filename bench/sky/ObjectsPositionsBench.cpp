#include <benchmark/benchmark.h>

#include "app/Objects/Sky/DezOdir.h"
#include "bench/sky/SkySceneScreen.h"
#include "common/Initializer/ServiceInitializer.h"
#include "sky/IDezOdir.h"

namespace {

// The sky core's per-frame placing of what the scene's proxy offers (planets, the catalogue's
// small bodies and missions, the satellites on screen), at a new date each call, as a running
// clock asks; London on 2026-01-15, looking south.
void BM_UpdateObjectsPositions(benchmark::State& state) {
    if (!BenchSupport::SkySceneScreen::HaveCatalogue(state)) return;
    BenchSupport::SkySceneScreen sky("2026-01-15T22:00:00Z", {51.4769, -0.0005}, {180, 30, 90});
    for (int i = 0; i < 10; ++i) sky.Frame();
    auto* core = Morvane::ServiceInitializer::Instance<Morvane::Sky::IDezOdir>();
    if (!core || !core->ObjectsInTheSky()) {
        state.SkipWithError("the sky scene offers no objects to place");
        return;
    }
    std::size_t offered = 0;
    for (const auto kind : Morvane::Noctilo::DezOdir::SkyObjectTypesToUpdate)
        offered += core->ObjectsInTheSky()(kind).size();
    double jdUtc = core->TimeProvider()->Jd();
    for (auto _ : state) {
        jdUtc += 1.0 / 86400.0;
        core->UpdateObjectsPositions(jdUtc);
    }
    state.counters["objects"] = static_cast<double>(offered);
}
BENCHMARK(BM_UpdateObjectsPositions)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace
