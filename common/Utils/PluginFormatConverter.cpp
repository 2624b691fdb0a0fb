#include "common/Utils/PluginFormatConverter.h"

#include <array>

namespace Morvane {

using F = Engine::TextureFormat;

Engine::TextureFormat PluginFormatConverter::engineFormat(int code) {
    // Indexed by code - 1. The plug-in's ATC formats decode as ETC ones, and
    // its signed EAC R and EAC RG come back as 8-bit alpha; the engine has one
    // ASTC format per block size.
    static constexpr std::array<F, 44> table{
        F::Alpha8,        F::ARGB4444,   F::RGB24,      F::RGBA32,     F::ARGB32,     F::RGB565,      F::R16,
        F::DXT1,          F::DXT5,       F::RGBA4444,   F::BGRA32,     F::RHalf,      F::RGHalf,      F::RGBAHalf,
        F::RFloat,        F::RGFloat,    F::RGBAFloat,  F::YUY2,       F::PVRTC_RGB2, F::PVRTC_RGBA2, F::PVRTC_RGB4,
        F::PVRTC_RGBA4,   F::ETC_RGB4,   F::ETC_RGB4,   F::ETC2_RGBA8, F::EAC_R,      F::Alpha8,      F::Alpha8,
        F::EAC_RG_SIGNED, F::ETC2_RGB,   F::ETC2_RGBA1, F::ETC2_RGBA8, F::ASTC_4x4,   F::ASTC_5x5,    F::ASTC_6x6,
        F::ASTC_8x8,      F::ASTC_10x10, F::ASTC_12x12, F::ASTC_4x4,   F::ASTC_5x5,   F::ASTC_6x6,    F::ASTC_8x8,
        F::ASTC_10x10,    F::ASTC_12x12,
    };
    if (code < 1 || code > 44) return F::RGBA32;
    return table[static_cast<size_t>(code - 1)];
}

} // namespace Morvane
