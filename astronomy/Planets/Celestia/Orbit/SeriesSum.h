#pragma once

#include <span>

namespace Morvane::Astronomy::Planets::Celestia {

// Which summation a theory runs: the vectorised sums of SeriesSum, or the
// plain scalar loops they replaced (kept as the reference they are tested and
// timed against).
enum class SeriesPath {
    Vectorised,
    Scalar,
};

// Sums of trigonometric series stored as flat triples (amplitude A, phase B,
// frequency C): each term is A·cos(B + C·t) or A·sin(B + C·t). These loops
// run on the vector cosines and sines of the C library and may reorder the
// additions, so they agree with the scalar loops to about 1e-14 of the
// largest term, not to the last bit.
class SeriesSum {
public:
    SeriesSum() = delete;

    static double Cosines(std::span<const double> triples, double t);
    static double Sines(std::span<const double> triples, double t);
    // Σ A·cos and Σ A·sin of the same arguments in one pass.
    static void CosinesAndSines(std::span<const double> triples, double t, double& cosSum, double& sinSum);
};

} // namespace Morvane::Astronomy::Planets::Celestia
