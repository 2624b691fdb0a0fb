/*
 * Declares a DDS reader that plugs into the shared raw-image interface: parsing fills the header
 * and format, and the level reader and format query then work from them.
 */
#pragma once
#include <array>

#include "common/TextureLoading/RawReader.h"

namespace Morvane {

// A DDS file of DXT1 or DXT5 blocks.
class DDSImage : public RawReader {
public:
    // Parse assigns only DXT1, DXT3, DXT5 or UNKNOWN; the other names aren't set by this reader.
    enum class PixelFormat {
        RGBA = 0,
        RGB,
        DXT1,
        DXT2,
        DXT3,
        DXT4,
        DXT5,
        THREEDC,
        ATI1N,
        LUMINANCE,
        LUMINANCE_ALPHA,
        RXGB,
        A16B16G16R16,
        R16F,
        G16R16F,
        A16B16G16R16F,
        R32F,
        G32R32F,
        A32B32G32R32F,
        UNKNOWN
    };
    static constexpr std::uint32_t DDPF_FOURCC = 0x4;
    // Four characters packed with the first in the low byte: 0x31545844 holds 44 58 54 31, which
    // spells DXT1.
    static constexpr std::uint32_t FourCCDXT1 = 0x31545844, FourCCDXT3 = 0x33545844, FourCCDXT5 = 0x35545844;

    // Filled one field at a time, so the layout in memory needn't match the file; the order of the
    // lists in Parse is what matters.
    struct DDSStruct {
        std::uint32_t size = 0, flags = 0, height = 0, width = 0, sizeorpitch = 0, depth = 0, mipmapcount = 0,
                      alphabitdepth = 0;
        std::array<std::uint32_t, 10> reserved{};
        struct {
            std::uint32_t size = 0, flags = 0, fourcc = 0, rgbbitcount = 0, rbitmask = 0, gbitmask = 0, bbitmask = 0,
                          alphabitmask = 0;
        } pixelformat;
        std::array<std::uint32_t, 4> caps{};
        std::uint32_t texturestage = 0;
    };

    bool Parse(std::istream& in) override;
    bool ReadDataLevel(std::istream& in, std::int32_t wantedSize) override;
    // Only DXT1 and DXT5 have a texture format; anything else is refused
    // (DXT3 would otherwise pose as plain RGBA).
    Engine::TextureFormat TexFormat() const override;
    std::uint32_t Width() const override { return header.width; }

    DDSStruct header;
    // Stays UNKNOWN until a parse finds a known code, and Parse resets it first, so a reused
    // object doesn't keep an old format.
    PixelFormat pixelFormat = PixelFormat::UNKNOWN;
};

} // namespace Morvane
