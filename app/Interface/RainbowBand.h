#pragma once
#include <optional>

namespace Morvane::Noctilo {

// The galaxy's spectral band for a position of the spectrum bar: position 0 is the
// visible band, each discretization step one band further (gamma ray at -2 steps,
// radio at +4). Between bands the nearer one is shown, blending towards the next
// once the position is 0.05 of a step or more from it.
struct SpectrumBand {
    // GalaModes: GammaRay 0, XRay 1, Visible 2, HAlpha 3, Infrared 4, Microwave 5, Radio 6.
    static constexpr int kVisible = 2;

    int mode = kVisible;
    std::optional<int> blendTowards;
    double coefficient = 0;

    static SpectrumBand For(double position, double discretization);
};

} // namespace Morvane::Noctilo
