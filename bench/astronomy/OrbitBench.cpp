#include <array>
#include <memory>

#include <benchmark/benchmark.h>

#include "astronomy/Planets/Celestia/Orbit/LunarElp82Orbit.h"
#include "astronomy/Planets/Celestia/Orbit/StelVsop87Orbit.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87Orbits.h"

using namespace Morvane::Astronomy::Planets::Celestia;

namespace {

constexpr double kJ2000 = 2451545.0;

// One position per iteration, the date advancing by step days each time; a
// template so the concrete orbits are called without virtual dispatch.
template <class AnOrbit>
void PositionsEvery(benchmark::State& state, AnOrbit& orbit, double step)
{
    double jd = kJ2000 + 1000.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orbit.positionAtTime(jd));
        jd += step;
    }
}

const char* const kPlanetKeys[] = {"vsop87-mercury", "vsop87-venus",  "vsop87-earth",  "vsop87-mars",
                                   "vsop87-jupiter", "vsop87-saturn", "vsop87-uranus", "vsop87-neptune"};

// One series evaluation per iteration: every call is at a new date, so the
// orbit's one-date cache never answers.
void BM_Vsop87Planet(benchmark::State& state)
{
    auto orbit = VSOP87Orbits::CreateVSOP87Orbit(kPlanetKeys[state.range(0)]);
    state.SetLabel(kPlanetKeys[state.range(0)]);
    PositionsEvery(state, *orbit, 0.37);
}
BENCHMARK(BM_Vsop87Planet)->DenseRange(0, 7);

// The full lunar theory at every call (the grid restarts at each date).
void BM_MoonExact(benchmark::State& state)
{
    LunarElp82Orbit orbit;
    PositionsEvery(state, orbit, 1.0);
}
BENCHMARK(BM_MoonExact);

// Frames one minute apart: mostly interpolation, one exact point per hour.
void BM_MoonInterpolated(benchmark::State& state)
{
    LunarElp82Orbit orbit;
    PositionsEvery(state, orbit, 1.0 / 1440.0);
}
BENCHMARK(BM_MoonInterpolated);

// All eight bodies' elements from one pass over the tree.
void BM_CompactElementsExact(benchmark::State& state)
{
    StelVsop87Orbit orbit(StelVsop87Orbit::EPHEM_JUPITER_ID, 4331.865, 8e8);
    std::array<double, 48> elem{};
    double t = 0.1;
    for (auto _ : state) {
        orbit.CalcVsop87Elem(t, elem);
        benchmark::DoNotOptimize(elem);
        t += 1e-4;
    }
}
BENCHMARK(BM_CompactElementsExact);

// One planet position per call at dates one hour apart: interpolation on
// the ten-day grid and a Kepler solution.
void BM_CompactPlanet(benchmark::State& state)
{
    StelVsop87Orbit orbit(StelVsop87Orbit::EPHEM_JUPITER_ID, 4331.865, 8e8);
    PositionsEvery(state, orbit, 1.0 / 24.0);
}
BENCHMARK(BM_CompactPlanet);

// A new exact evaluation at every call (dates 30 days apart restart the grid).
void BM_CompactPlanetExact(benchmark::State& state)
{
    StelVsop87Orbit orbit(StelVsop87Orbit::EPHEM_JUPITER_ID, 4331.865, 8e8);
    PositionsEvery(state, orbit, 30.0);
}
BENCHMARK(BM_CompactPlanetExact);

} // namespace
