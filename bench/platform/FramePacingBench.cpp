#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "bench/ProcessClocks.h"
#include "platform/Core/Application.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"

namespace {

using BenchSupport::CpuSeconds;
using BenchSupport::WallSeconds;

// Runs a few seconds' worth of frames at 60 per second and reports the
// process's CPU seconds per wall second (1 = one core kept busy).
template <class RunSecond>
void MeasureIdleSecond(benchmark::State& state, RunSecond run) {
    Engine::Application::SetTargetFrameRate(60);
    double cpu = 0, wall = 0;
    int frames = 0;
    for (auto _ : state) {
        const double c0 = CpuSeconds(), w0 = WallSeconds();
        frames += run();
        cpu += CpuSeconds() - c0;
        wall += WallSeconds() - w0;
    }
    Engine::Application::SetTargetFrameRate(-1);
    state.counters["cpu_per_wall_s"] = wall > 0 ? cpu / wall : 0;
    state.counters["fps"] = wall > 0 ? frames / wall : 0;
}

// The frame loop alone, an empty scene, no drawing.
void BM_IdleSceneCpuAt60Fps_Loop(benchmark::State& state) {
    Engine::Player player;
    MeasureIdleSecond(state, [&] { return player.Run(180); });
    player.Quit();
}
BENCHMARK(BM_IdleSceneCpuAt60Fps_Loop)->Iterations(1)->Unit(benchmark::kMillisecond);

// The desktop window with an empty scene; needs a display (e.g. xvfb-run).
void BM_IdleSceneCpuAt60Fps_Window(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    Engine::Player player;
    Engine::WindowHost::Options o;
    o.width = 640;
    o.height = 360;
    // Long enough that making the window and context weighs little.
    o.maxFrames = 300;
    MeasureIdleSecond(state, [&] { return std::max(0, Engine::WindowHost::Run(player, o)); });
    player.Quit();
}
BENCHMARK(BM_IdleSceneCpuAt60Fps_Window)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
