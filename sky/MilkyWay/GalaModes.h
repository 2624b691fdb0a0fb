#pragma once
#include <array>
#include <cstdint>

namespace Morvane::Sky {

// The bands of the Milky Way's spectral view, in the order of the spectrum bar.
enum class GalaModes : std::int32_t { GammaRay = 0, XRay, Visible, HAlpha, Infrared, Microwave, Radio };

struct GalaModeNames {
    static constexpr std::int32_t Count = 7;
    // Localization tags of the bar's labels, in band order.
    static constexpr std::array<const char*, 7> GalaNames = {
        "spectrumGammaRay", "spectrumXRay",      "spectrumVisible", "spectrumHydrohenAlpha",
        "spectrumFarIR",    "spectrumMicrowave", "spectrumRadio"};
};

} // namespace Morvane::Sky
