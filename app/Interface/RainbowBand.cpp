#include "app/Interface/RainbowBand.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo {

SpectrumBand SpectrumBand::For(double position, double discretization) {
    SpectrumBand band;
    if (!(discretization > 0) || !std::isfinite(position)) return band;
    const double a = std::clamp(position / discretization + kVisible, 0.0, static_cast<double>(kLast));
    band.mode = static_cast<int>(std::floor(a + 0.5));
    const double off = a - band.mode;
    if (std::abs(off) >= kBlendThreshold) {
        band.blendTowards = band.mode + (off > 0 ? 1 : -1);
        band.coefficient = std::abs(off);
    }
    return band;
}

} // namespace Morvane::Noctilo
