#include <benchmark/benchmark.h>

#include "bench/sky/SkySceneScreen.h"

namespace {

using Morvane::Noctilo::SkyStartOptions;

struct View {
    const char* utc;
    SkyStartOptions::View view;
};

// Tokyo on 2026-01-12: the whole sky at 90 degrees towards Jupiter, Jupiter
// and its four moons at 0.3 degrees (ephem: 64.60 altitude, 115.20 azimuth at
// 13:00 UTC), and Saturn with its rings at 0.1 degrees (38.54, 228.58 at 09:30).
const View kViews[] = {
    {"2026-01-12T13:00:00Z", {115.2, 45, 90}},
    {"2026-01-12T13:00:00Z", {115.20, 64.60, 0.3}},
    {"2026-01-12T09:30:00Z", {228.58, 38.54, 0.1}},
};

// One full frame of the sky scene on the bodies: argument 0 picks the view,
// argument 1 is 0 with the solar layer switched off (the same run's frame
// without bodies, for the ratio) and 1 with it.
void BM_BodiesFrame(benchmark::State& state) {
    if (!BenchSupport::SkySceneScreen::HaveCatalogue(state)) return;
    const View& v = kViews[state.range(0)];
    BenchSupport::SkySceneScreen sky(v.utc, {35.6762, 139.6503}, v.view);
    if (!sky.solar) {
        state.SkipWithError("the sky scene has no solar layer");
        return;
    }
    for (int i = 0; i < 70; ++i) sky.Frame(); // surfaces loaded and faded in, outside the timing
    if (sky.solar->sceneObjects.empty()) {
        state.SkipWithError("the sky has no bodies");
        return;
    }
    if (!state.range(1)) sky.solar->sceneObject()->SetActive(false);
    for (int i = 0; i < 5; ++i) sky.Frame();
    int draws = 0;
    const double cpu0 = BenchSupport::HeadlessSkyScreen::ProcessCpuMs();
    for (auto _ : state) draws = sky.Frame();
    state.counters["all_cpu_ms"] =
        (BenchSupport::HeadlessSkyScreen::ProcessCpuMs() - cpu0) / static_cast<double>(state.iterations());
    state.counters["draws"] = draws;
    state.counters["bodies"] = static_cast<double>(sky.solar->sceneObjects.size());
}
BENCHMARK(BM_BodiesFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace
