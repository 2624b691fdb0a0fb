#include <memory>

#include <benchmark/benchmark.h>

#include "astronomy/OrbitCache.h"
#include "astronomy/bodies/IBodyMath.h"
#include "astronomy/bodies/JupiterMoons.h"
#include "astronomy/bodies/PrimaryPlanets.h"

using namespace Morvane::Astronomy;

namespace {

// Each frame asks for the next minute of sky time.
constexpr double kFrameStep = 1.0 / 1440.0;

const std::shared_ptr<IBodyMath>& Body(int index)
{
    switch (index) {
    case 0: return PrimaryPlanets::moon();
    case 1: return PrimaryPlanets::jupiter();
    default: return JupiterMoons::io();
    }
}

const char* const kNames[] = {"moon", "jupiter", "io"};

// The per-frame path: the sky reads positions through the body's cache.
void BM_BodyThroughCache(benchmark::State& state)
{
    OrbitCache cache(kNames[state.range(0)], Body(static_cast<int>(state.range(0))), nullptr, false, 1);
    state.SetLabel(kNames[state.range(0)]);
    double jd = 2460000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.GetPositionFromCache(jd));
        jd += kFrameStep;
    }
}
BENCHMARK(BM_BodyThroughCache)->DenseRange(0, 2);

// The body model evaluated at every new date.
void BM_BodyDirect(benchmark::State& state)
{
    const auto& body = Body(static_cast<int>(state.range(0)));
    state.SetLabel(kNames[state.range(0)]);
    double jd = 2460000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(body->GetPosition(jd));
        jd += kFrameStep;
    }
}
BENCHMARK(BM_BodyDirect)->DenseRange(0, 2);

} // namespace
