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

// The frame's wall and whole-process CPU time over an empty frame's (the screen
// cleared and read back) measured in the same run, so a loaded machine's
// swings fall out of the ratio.
void ReportAgainstEmptyFrame(benchmark::State& state, BenchSupport::HeadlessSkyScreen& screen, double wall0,
                             double cpu0) {
    const double frames = static_cast<double>(state.iterations());
    const double wall = (BenchSupport::HeadlessSkyScreen::WallMs() - wall0) / frames;
    const double cpu = (BenchSupport::HeadlessSkyScreen::ProcessCpuMs() - cpu0) / frames;
    const auto empty = screen.EmptyFrameCost();
    state.counters["all_cpu_ms"] = cpu;
    state.counters["empty_wall_ms"] = empty.wallMs;
    state.counters["empty_cpu_ms"] = empty.cpuMs;
    state.counters["wall_ratio"] = empty.wallMs > 0 ? wall / empty.wallMs : 0.0;
    state.counters["cpu_ratio"] = empty.cpuMs > 0 ? cpu / empty.cpuMs : 0.0;
}

// One full frame of the sky scene; with argument 1 every caption that passes the
// area test is kept however much it overlaps others. Reported against an empty
// frame of the same screen (`ReportAgainstEmptyFrame`).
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
    const double wall0 = BenchSupport::HeadlessSkyScreen::WallMs();
    for (auto _ : state) draws = sky.Frame();
    ReportAgainstEmptyFrame(state, sky, wall0, cpu0);
    state.counters["draws"] = draws;
    state.counters["captions"] = static_cast<double>(sky.captions->Captions().size());
    state.counters["bodies"] = static_cast<double>(sky.solar->sceneObjects.size());
}
BENCHMARK(BM_SkySceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same frame while the sky turns by about a pixel a frame (the clock 10 s on
// each frame): what a frame costs when nothing drawn can be kept from the last.
void BM_SkySceneFrameTurning(benchmark::State& state) {
    if (!HaveCatalogue(state)) return;
    SkyScene sky;
    for (int i = 0; i < 70; ++i) sky.Frame();
    double utcMs = static_cast<double>(*Morvane::Noctilo::SkyStartOptions::ParseUtc("2026-01-15T22:00:00Z"));
    const double cpu0 = BenchSupport::HeadlessSkyScreen::ProcessCpuMs();
    const double wall0 = BenchSupport::HeadlessSkyScreen::WallMs();
    for (auto _ : state) {
        utcMs += 10000.0;
        Engine::Clock::SetUtcNowMs(static_cast<int64_t>(utcMs));
        sky.Frame();
    }
    ReportAgainstEmptyFrame(state, sky, wall0, cpu0);
}
BENCHMARK(BM_SkySceneFrameTurning)->Unit(benchmark::kMillisecond);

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

// An empty frame of the same 1920x1080 screen: cleared and read back, nothing
// drawn, no player step. The floor the sky frame's ratios are taken against.
void BM_EmptyFrame(benchmark::State& state) {
    BenchSupport::HeadlessSkyScreen screen;
    screen.EmptyFrame();
    const double cpu0 = BenchSupport::HeadlessSkyScreen::ProcessCpuMs();
    for (auto _ : state) screen.EmptyFrame();
    state.counters["all_cpu_ms"] =
        (BenchSupport::HeadlessSkyScreen::ProcessCpuMs() - cpu0) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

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
