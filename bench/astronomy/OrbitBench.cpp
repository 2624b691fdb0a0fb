#include <array>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include <benchmark/benchmark.h>

#include "astronomy/Planets/Celestia/Orbit/LunarElp82Orbit.h"
#include "astronomy/Planets/Celestia/Orbit/SeriesSum.h"
#include "astronomy/Planets/Celestia/Orbit/StelL12Orbit.h"
#include "astronomy/Planets/Celestia/Orbit/StelVsop87Orbit.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87Orbits.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsEarth.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsJupiter.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsMars.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsMercury.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsNeptune.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsSaturn.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsUranus.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsVenus.h"

using namespace Morvane::Astronomy::Planets::Celestia;

namespace {

constexpr double kJ2000 = 2451545.0;

// One position per iteration, the date advancing by step days each time; a
// template so the concrete orbits are called without virtual dispatch.
template <class AnOrbit>
void PositionsEvery(benchmark::State& state, AnOrbit& orbit, double step) {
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
void BM_Vsop87Planet(benchmark::State& state) {
    auto orbit = VSOP87Orbits::CreateVSOP87Orbit(kPlanetKeys[state.range(0)]);
    state.SetLabel(kPlanetKeys[state.range(0)]);
    PositionsEvery(state, *orbit, 0.37);
}
BENCHMARK(BM_Vsop87Planet)->DenseRange(0, 7);

// Dates spread over 1800-2200 in a shuffled order: every call is a jump.
std::vector<double> RandomDates(double firstJd, double lastJd) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> date(firstJd, lastJd);
    std::vector<double> dates(4096);
    for (double& d : dates) {
        d = date(rng);
    }
    return dates;
}

void BM_Vsop87PlanetRandom(benchmark::State& state) {
    auto orbit = VSOP87Orbits::CreateVSOP87Orbit(kPlanetKeys[state.range(0)]);
    state.SetLabel(kPlanetKeys[state.range(0)]);
    const std::vector<double> dates = RandomDates(2378497.0, 2524594.0);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orbit->positionAtTime(dates[i++ & 4095]));
    }
}
BENCHMARK(BM_Vsop87PlanetRandom)->DenseRange(0, 7);

SeriesPath PathOf(const benchmark::State& state) {
    return state.range(0) == 0 ? SeriesPath::Scalar : SeriesPath::Vectorised;
}

const char* PathName(const benchmark::State& state) { return state.range(0) == 0 ? "scalar" : "vectorised"; }

// The three series of all eight planets at random dates, on the scalar path
// (0) and the fast one (1); their ratio is the speed-up of the summation.
void BM_EightPlanetSeries(benchmark::State& state) {
    const std::span<const VSOPSeries> series[] = {
        VSOP87OrbitsMercury::mercury_L, VSOP87OrbitsMercury::mercury_B, VSOP87OrbitsMercury::mercury_R,
        VSOP87OrbitsVenus::venus_L,     VSOP87OrbitsVenus::venus_B,     VSOP87OrbitsVenus::venus_R,
        VSOP87OrbitsEarth::earth_L,     VSOP87OrbitsEarth::earth_B,     VSOP87OrbitsEarth::earth_R,
        VSOP87OrbitsMars::mars_L,       VSOP87OrbitsMars::mars_B,       VSOP87OrbitsMars::mars_R,
        VSOP87OrbitsJupiter::jupiter_L, VSOP87OrbitsJupiter::jupiter_B, VSOP87OrbitsJupiter::jupiter_R,
        VSOP87OrbitsSaturn::saturn_L,   VSOP87OrbitsSaturn::saturn_B,   VSOP87OrbitsSaturn::saturn_R,
        VSOP87OrbitsUranus::uranus_L,   VSOP87OrbitsUranus::uranus_B,   VSOP87OrbitsUranus::uranus_R,
        VSOP87OrbitsNeptune::neptune_L, VSOP87OrbitsNeptune::neptune_B, VSOP87OrbitsNeptune::neptune_R,
    };
    const SeriesPath path = PathOf(state);
    state.SetLabel(PathName(state));
    const std::vector<double> dates = RandomDates(2378497.0, 2524594.0);
    std::size_t i = 0;
    for (auto _ : state) {
        const double t = (dates[i++ & 4095] - kJ2000) / 365250.0;
        for (const auto& s : series) {
            benchmark::DoNotOptimize(VSOP87Orbits::SumPowers(s, t, path));
        }
    }
}
BENCHMARK(BM_EightPlanetSeries)->DenseRange(0, 1);

// One exact lunar evaluation at a random date: tree walk (0) or flat terms (1).
void BM_MoonSeries(benchmark::State& state) {
    LunarElp82Orbit orbit;
    const SeriesPath path = PathOf(state);
    state.SetLabel(PathName(state));
    const std::vector<double> dates = RandomDates(2378497.0, 2524594.0);
    std::array<double, 3> triple{};
    std::size_t i = 0;
    for (auto _ : state) {
        orbit.GetElp82bSphericalCoor((dates[i++ & 4095] - kJ2000) / 36525.0, triple, path);
        benchmark::DoNotOptimize(triple);
    }
}
BENCHMARK(BM_MoonSeries)->DenseRange(0, 1);

// The four Galilean moons at a random date, scalar (0) or vectorised (1).
void BM_GalileanSeries(benchmark::State& state) {
    StelL12Orbit orbit(0);
    const SeriesPath path = PathOf(state);
    state.SetLabel(PathName(state));
    const std::vector<double> dates = RandomDates(2415020.0, 2488070.0);
    double p[3], v[3];
    std::size_t i = 0;
    for (auto _ : state) {
        const double jd = dates[i++ & 4095];
        for (int id = 0; id < 4; ++id) {
            orbit.GetL12Coor(jd, id, p, v, path);
            benchmark::DoNotOptimize(p);
        }
    }
}
BENCHMARK(BM_GalileanSeries)->DenseRange(0, 1);

// The full lunar theory at every call (the grid restarts at each date).
void BM_MoonExact(benchmark::State& state) {
    LunarElp82Orbit orbit;
    PositionsEvery(state, orbit, 1.0);
}
BENCHMARK(BM_MoonExact);

// Frames one minute apart: mostly interpolation, one exact point per hour.
void BM_MoonInterpolated(benchmark::State& state) {
    LunarElp82Orbit orbit;
    PositionsEvery(state, orbit, 1.0 / 1440.0);
}
BENCHMARK(BM_MoonInterpolated);

// All eight bodies' elements from one pass over the tree.
void BM_CompactElementsExact(benchmark::State& state) {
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
void BM_CompactPlanet(benchmark::State& state) {
    StelVsop87Orbit orbit(StelVsop87Orbit::EPHEM_JUPITER_ID, 4331.865, 8e8);
    PositionsEvery(state, orbit, 1.0 / 24.0);
}
BENCHMARK(BM_CompactPlanet);

// A new exact evaluation at every call (dates 30 days apart restart the grid).
void BM_CompactPlanetExact(benchmark::State& state) {
    StelVsop87Orbit orbit(StelVsop87Orbit::EPHEM_JUPITER_ID, 4331.865, 8e8);
    PositionsEvery(state, orbit, 30.0);
}
BENCHMARK(BM_CompactPlanetExact);

} // namespace
