#pragma once
#include <stdexcept>

namespace Morvane::Astronomy::Norad {

// The satellite has come down: a propagation reached the Earth's surface.
// Raised by elevation functions; the pass search turns it into a decay record.
class DecayException : public std::runtime_error {
public:
    explicit DecayException(double mpe) : std::runtime_error("Satellite decayed"), Mpe(mpe) {}

    double Mpe; // minutes past the element set's epoch of the failed propagation
};

} // namespace Morvane::Astronomy::Norad
