#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "astronomy/ColdSegmentBudget.h"
#include "astronomy/OrbitCache.h"
#include "astronomy/bodies/IBodyMath.h"
#include "astronomy/bodies/JupiterMoons.h"
#include "astronomy/bodies/MarsMoons.h"
#include "astronomy/bodies/NeptuneMoons.h"
#include "astronomy/bodies/PlutoSystem.h"
#include "astronomy/bodies/PrimaryPlanets.h"
#include "astronomy/bodies/SaturnMoons.h"
#include "astronomy/bodies/UranusMoons.h"

using namespace Morvane::Astronomy;

namespace {

// Each frame asks for the next minute of sky time.
constexpr double kFrameStep = 1.0 / 1440.0;

const std::shared_ptr<IBodyMath>& Body(int index) {
    switch (index) {
    case 0: return PrimaryPlanets::moon();
    case 1: return PrimaryPlanets::jupiter();
    default: return JupiterMoons::io();
    }
}

const char* const kNames[] = {"moon", "jupiter", "io"};

// The per-frame path: the sky reads positions through the body's cache.
void BM_BodyThroughCache(benchmark::State& state) {
    OrbitCache cache(kNames[state.range(0)], Body(static_cast<int>(state.range(0))), nullptr, false, 1);
    state.SetLabel(kNames[state.range(0)]);
    double jd = 2460000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.GetPositionFromCache(jd));
        jd += kFrameStep;
    }
}
BENCHMARK(BM_BodyThroughCache)->DenseRange(0, 2);

// Jumps: every read at a random date of 1900-2100, so the cache answers cold.
void BM_BodyThroughCacheRandom(benchmark::State& state) {
    OrbitCache cache(kNames[state.range(0)], Body(static_cast<int>(state.range(0))), nullptr, false, 1);
    state.SetLabel(kNames[state.range(0)]);
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> date(2415020.0, 2488070.0);
    std::vector<double> dates(1024);
    for (double& d : dates) {
        d = date(rng);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.GetPositionFromCache(dates[i++ & 1023]));
    }
}
BENCHMARK(BM_BodyThroughCacheRandom)->DenseRange(0, 2);

// The Sun, the Moon, the eight planets and every moon of the factories, each
// through its own cache.
std::vector<std::unique_ptr<OrbitCache>> SolarSystemCaches() {
    const std::shared_ptr<IBodyMath> bodies[] = {
        PrimaryPlanets::sun(),    PrimaryPlanets::moon(),    PrimaryPlanets::mercury(), PrimaryPlanets::venus(),
        PrimaryPlanets::earth(),  PrimaryPlanets::mars(),    PrimaryPlanets::jupiter(), PrimaryPlanets::saturn(),
        PrimaryPlanets::uranus(), PrimaryPlanets::neptune(), JupiterMoons::io(),        JupiterMoons::europa(),
        JupiterMoons::ganymede(), JupiterMoons::callisto(),  SaturnMoons::mimas(),      SaturnMoons::enceladus(),
        SaturnMoons::tethys(),    SaturnMoons::dione(),      SaturnMoons::rhea(),       SaturnMoons::titan(),
        SaturnMoons::hyperion(),  SaturnMoons::iapetus(),    UranusMoons::miranda(),    UranusMoons::ariel(),
        UranusMoons::umbriel(),   UranusMoons::titania(),    UranusMoons::oberon(),     MarsMoons::phobos(),
        MarsMoons::deimos(),      NeptuneMoons::triton(),    NeptuneMoons::proteus(),   NeptuneMoons::larissa(),
        NeptuneMoons::nereid(),   PlutoSystem::charon(),
    };
    std::vector<std::unique_ptr<OrbitCache>> caches;
    for (const auto& body : bodies) {
        caches.push_back(std::make_unique<OrbitCache>("body", body, nullptr, false, 1));
    }
    return caches;
}

// One frame of the whole solar system, a minute of sky time after the last.
void BM_SolarSystemFrame(benchmark::State& state) {
    auto caches = SolarSystemCaches();
    state.SetLabel(std::to_string(caches.size()) + " bodies");
    double jd = 2460000.5;
    for (auto _ : state) {
        for (auto& cache : caches) {
            benchmark::DoNotOptimize(cache->GetPositionFromCache(jd));
        }
        jd += kFrameStep;
    }
}
BENCHMARK(BM_SolarSystemFrame);

// One frame of the whole solar system at a date; with `budget`, as the sky's
// frame step reads it (a ColdSegmentBudget: one cold segment filled a frame).
void ReadFrame(std::vector<std::unique_ptr<OrbitCache>>& caches, double jd, bool budget) {
    std::optional<ColdSegmentBudget> scope;
    if (budget) scope.emplace();
    for (auto& cache : caches) {
        benchmark::DoNotOptimize(cache->GetPositionFromCache(jd));
    }
}

// The frame right after a jump of a year (the time picker, "now", a link).
// Target: a normal frame (BM_SolarSystemFrame) plus 0.2 ms. /1 reads as the
// sky does: one body fills its cold segment (six nodes and a midpoint; the
// Moon's seven dates summed side by side), the others read their model once.
// /0 fills every body's segment, as the calculators' reads do.
// `worst_next_us`: the dearest of the 48 frames after it, while the other
// bodies fill their segments one a frame.
void BM_TimeJumpFrame(benchmark::State& state) {
    const bool budget = state.range(0) != 0;
    auto caches = SolarSystemCaches();
    state.SetLabel(std::to_string(caches.size()) + " bodies");
    double jd = 2460000.5;
    double worstNext = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Ten quiet frames before each jump, as a user sees the sky settle.
        for (int frame = 0; frame < 10; ++frame) {
            ReadFrame(caches, jd, budget);
            jd += kFrameStep;
        }
        jd += 365.25;
        state.ResumeTiming();
        ReadFrame(caches, jd, budget);
        state.PauseTiming();
        double worst = 0;
        for (int frame = 0; frame < 48; ++frame) {
            jd += kFrameStep;
            const auto start = std::chrono::steady_clock::now();
            ReadFrame(caches, jd, budget);
            worst = std::max(
                worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        worstNext += worst;
        state.ResumeTiming();
    }
    state.counters["worst_next_us"] = benchmark::Counter(worstNext / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TimeJumpFrame)->Arg(0)->Arg(1);

// The body model evaluated at every new date.
void BM_BodyDirect(benchmark::State& state) {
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
