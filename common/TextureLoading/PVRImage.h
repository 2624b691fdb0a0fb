/*
 * Declares a reader for legacy PVR files behind the shared raw-image interface, with the header
 * and pixel type kept from the last parse.
 */
#pragma once
#include "common/TextureLoading/RawReader.h"

namespace Morvane {

// A legacy (version 2) PVR file.
class PVRImage : public RawReader {
public:
    // The pixel types this reader knows; others are refused.
    enum PixelFormat : std::uint32_t {
        // These values are compared with the type byte stored in the file, so they can't be
        // renumbered.
        MGLPT_PVRTC2 = 12,
        MGLPT_PVRTC4 = 13,
        OGL_RGBA_8888 = 18,
        OGL_RGB_888 = 21,
        OGL_I_8 = 22,
        OGL_PVRTC2 = 24,
        OGL_PVRTC4 = 25,
        OGL_A_8 = 27,
        D3D_DXT1 = 32,
        D3D_DXT5 = 36,
        ETC_RGB_4BPP = 54,
        // Lies above 255, so the masked type byte can't equal it; it marks an object with no
        // parsed header.
        UNKNOWN = 268435455,
    };

    // Parse fills the fields one by one through pointers, so their order here doesn't affect
    // reading.
    struct PVRStruct {
        std::uint32_t dwHeaderSize = 0, dwHeight = 0, dwWidth = 0, dwMipMapCount = 0, dwpfFlags = 0, dwDataSize = 0,
                      dwBitCount = 0, dwRBitMask = 0, dwGBitMask = 0, dwBBitMask = 0, dwAlphaBitMask = 0, dwPVR = 0,
                      dwNumSurfs = 0;
    };

    bool Parse(std::istream& in) override;
    bool ReadDataLevel(std::istream& in, std::int32_t wantedSize) override;
    Engine::TextureFormat TexFormat() const override;
    std::uint32_t Width() const override { return header.dwWidth; }
    bool IsPVRTC() const;
    // 0 for an unknown type.
    std::uint32_t BitsPerPixel() const;

    PVRStruct header;
    std::uint32_t pixelFormat = UNKNOWN;
};

} // namespace Morvane
