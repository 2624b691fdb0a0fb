#pragma once

#include <span>

namespace Morvane::Astronomy::Planets::Celestia {

// One truncated series: flat triples (amplitude A, phase B in radians,
// frequency C in radians per Julian millennium); a term adds A·cos(B + C·t).
// The tables behind the span are static and never change.
struct VSOPSeries {
    std::span<const double> terms;
};

} // namespace Morvane::Astronomy::Planets::Celestia
