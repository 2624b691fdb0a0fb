// Built with -ffast-math and -fopenmp-simd (astronomy/cmake/SeriesSum.cmake):
// the C library then hands these loops its vector cos and sin, and each loop
// gets a clone for AVX2 picked at load time. Nothing else is built so.
#include "astronomy/Planets/Celestia/Orbit/SeriesSum.h"

#include <cmath>
#include <cstddef>

namespace Morvane::Astronomy::Planets::Celestia {

namespace {

#define NOCTILO_SERIES_CLONES __attribute__((target_clones("avx2", "default")))

NOCTILO_SERIES_CLONES double CosineSum(const double* p, std::size_t n, double t) {
    double sum = 0;
#pragma omp simd reduction(+ : sum)
    for (std::size_t i = 0; i < n; ++i) {
        sum += p[3 * i] * std::cos(p[3 * i + 1] + p[3 * i + 2] * t);
    }
    return sum;
}

NOCTILO_SERIES_CLONES double SineSum(const double* p, std::size_t n, double t) {
    double sum = 0;
#pragma omp simd reduction(+ : sum)
    for (std::size_t i = 0; i < n; ++i) {
        sum += p[3 * i] * std::sin(p[3 * i + 1] + p[3 * i + 2] * t);
    }
    return sum;
}

// Two passes, not one: in a single loop the compiler pairs cos and sin into
// one scalar sincos call per term, and the loop is no longer vectorised.
void CosineSineSums(const double* p, std::size_t n, double t, double& cosSum, double& sinSum) {
    cosSum = CosineSum(p, n, t);
    sinSum = SineSum(p, n, t);
}

} // namespace

double SeriesSum::Cosines(std::span<const double> triples, double t) {
    return CosineSum(triples.data(), triples.size() / 3, t);
}

double SeriesSum::Sines(std::span<const double> triples, double t) {
    return SineSum(triples.data(), triples.size() / 3, t);
}

void SeriesSum::CosinesAndSines(std::span<const double> triples, double t, double& cosSum, double& sinSum) {
    CosineSineSums(triples.data(), triples.size() / 3, t, cosSum, sinSum);
}

} // namespace Morvane::Astronomy::Planets::Celestia
