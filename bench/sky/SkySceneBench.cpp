#include <benchmark/benchmark.h>

#include "bench/sky/SkySceneScreen.h"
#include "platform/Rendering/FrameProfile.h"

#include <climits>
#include <cstdio>

namespace {

using namespace Morvane;

// The evening of 2026-01-15 over London, looking south at Orion, across 90
// degrees or a narrow field.
struct SkyScene : BenchSupport::SkySceneScreen {
    explicit SkyScene(double field = 90)
        : SkySceneScreen("2026-01-15T22:00:00Z", {51.4769, -0.0005}, {178, 38, field}) {}
};

bool HaveCatalogue(benchmark::State& state) { return BenchSupport::SkySceneScreen::HaveCatalogue(state); }

// One full frame of the sky scene; with argument 1 every caption that passes the
// area test is kept however much it overlaps others.
void BM_SkySceneFrame(benchmark::State& state) {
    if (!HaveCatalogue(state)) return;
    SkyScene sky;
    if (!sky.captions || !sky.solar) {
        state.SkipWithError("the sky scene has no captions or solar layer");
        return;
    }
    if (state.range(0)) sky.captions->intersectionLimit = INT_MAX / 2;
    for (int i = 0; i < 70; ++i) sky.Frame(); // a rebuild and the captions faded in, outside the timing
    if (sky.solar->sceneObjects.empty() || sky.captions->Captions().empty()) {
        state.SkipWithError("the sky has no bodies or no captions");
        return;
    }
    int draws = 0;
    const double cpu0 = BenchSupport::HeadlessSkyScreen::ProcessCpuMs();
    for (auto _ : state) draws = sky.Frame();
    state.counters["all_cpu_ms"] =
        (BenchSupport::HeadlessSkyScreen::ProcessCpuMs() - cpu0) / static_cast<double>(state.iterations());
    state.counters["draws"] = draws;
    state.counters["captions"] = static_cast<double>(sky.captions->Captions().size());
    state.counters["bodies"] = static_cast<double>(sky.solar->sceneObjects.size());
}
BENCHMARK(BM_SkySceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Where the frame's time goes: the frame profile's table (CPU and GPU time per
// camera and scene layer) of the frame above, printed once. GPU times wait for
// the GPU after each frame, so the wall time here is not the frame's.
void BM_SkySceneFrameProfile(benchmark::State& state) {
    if (!HaveCatalogue(state)) return;
    SkyScene sky;
    for (int i = 0; i < 70; ++i) sky.Frame();
    Engine::FrameProfile::Enable(true);
    for (auto _ : state) sky.Frame();
    const auto rows = Engine::FrameProfile::TakeAverages();
    Engine::FrameProfile::Enable(false);
    std::printf("\n%s\n", Engine::FrameProfile::Table(rows).c_str());
}
BENCHMARK(BM_SkySceneFrameProfile)->Iterations(30)->Unit(benchmark::kMillisecond);

// The same frame across 5 degrees, on Orion: the faintest stars in view.
void BM_SkySceneFrameNarrow(benchmark::State& state) {
    if (!HaveCatalogue(state)) return;
    SkyScene sky(5);
    for (int i = 0; i < 70; ++i) sky.Frame();
    int draws = 0;
    const double cpu0 = BenchSupport::HeadlessSkyScreen::ProcessCpuMs();
    for (auto _ : state) draws = sky.Frame();
    state.counters["all_cpu_ms"] =
        (BenchSupport::HeadlessSkyScreen::ProcessCpuMs() - cpu0) / static_cast<double>(state.iterations());
    state.counters["draws"] = draws;
}
BENCHMARK(BM_SkySceneFrameNarrow)->Unit(benchmark::kMillisecond);

// One rebuild of the wanted captions: every body, constellation and shower, the
// deep-sky objects and the brightest stars through the area test.
void BM_CaptionRebuild(benchmark::State& state) {
    if (!HaveCatalogue(state)) return;
    SkyScene sky;
    if (!sky.captions) {
        state.SkipWithError("the sky scene has no captions");
        return;
    }
    sky.Frame();
    for (auto _ : state) sky.captions->RefreshInScreenList();
    state.counters["wanted"] = static_cast<double>(sky.captions->want.size());
}
BENCHMARK(BM_CaptionRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
