/*
 * Times quaternion products, vector rotation and spline lookups. Inputs come from generators with
 * fixed seeds and are prepared before the loops, so runs are comparable. The quaternion loops feed
 * each result into the next pass, which makes them measure a chain of dependent operations.
 */
#include "math/QuaternionD.h"
#include "math/SplineD.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

using namespace Morvane::MathLib;

namespace {
std::vector<QuaternionD> Rotations(size_t n) {
    std::mt19937 g(1);
    std::normal_distribution<double> d;
    std::vector<QuaternionD> v;
    for (size_t i = 0; i < n; ++i) v.push_back(QuaternionD(d(g), d(g), d(g), d(g)).normalized());
    return v;
}

void QuaternionDProduct(benchmark::State& state) {
    auto qs = Rotations(1024);
    QuaternionD acc = QuaternionD::identity();
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index because 1024 is a power of two. Unit factors keep the product's
        // length near 1 over millions of passes.
        acc = qs[i++ & 1023] * acc;
        benchmark::DoNotOptimize(acc);
    }
}
BENCHMARK(QuaternionDProduct);

void QuaternionDRotateVector(benchmark::State& state) {
    auto qs = Rotations(1024);
    Vector3D v(0.3, -0.2, 0.9);
    size_t i = 0;
    for (auto _ : state) {
        v = qs[i++ & 1023] * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(QuaternionDRotateVector);

// An orbit-like curve in Earth radii over Julian days.
Vector3D Orbit(double t) { return {23000 * std::cos(t / 58.1), 1000 * std::sin(t / 31.0), 23000 * std::sin(t / 58.1)}; }

// Queries that jump between segments whose nodes and verdicts are all in the table.
void SplineDCachedSegments(benchmark::State& state) {
    SplineD s;
    s.CalcVal = Orbit;
    s.Regular(false);
    s.Step(4);
    s.SetEpsilon(1e-6);
    s.SetHashLimit(100000);
    std::mt19937 g(2);
    std::uniform_real_distribution<double> u(0, 400);
    std::vector<double> ts(4096);
    for (double& t : ts) t = u(g);
    // Uses the very times that the loop asks for later, so their segments have been computed
    // before the timing starts.
    for (double t : ts) s.GetValue(t); // warm the table
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.GetValue(ts[i++ & 4095]));
}
BENCHMARK(SplineDCachedSegments);

// Queries inside the current segment: interpolation only.
void SplineDSameSegment(benchmark::State& state) {
    SplineD s;
    s.CalcVal = Orbit;
    s.Step(4);
    s.SetHashLimit(0);
    s.GetValue(100.0);
    double t = 100.0;
    for (auto _ : state) {
        // Creeps from 100 to about 100.9 and jumps back, well inside a step of 4.
        t = t < 100.9 ? t + 1e-4 : 100.0;
        benchmark::DoNotOptimize(s.GetValue(t));
    }
}
BENCHMARK(SplineDSameSegment);
} // namespace
