/*
 * Reads a legacy PVR header and maps its pixel type to a bit depth and an engine texture format.
 * Parse has to run first, because the level reader and the format query use the header and type it
 * stores. An unlisted type still parses, but then has 0 bits per pixel and no texture format.
 */
#include "common/TextureLoading/PVRImage.h"

namespace Morvane {

bool PVRImage::Parse(std::istream& in) {
    header = {};
    pixelFormat = UNKNOWN;
    PVRStruct h;
    // Listed in file order, 13 values of 4 bytes, so a full read consumes 52 bytes. Reordering the
    // list would put values in the wrong fields.
    std::uint32_t* fields[] = {&h.dwHeaderSize,   &h.dwHeight,   &h.dwWidth,    &h.dwMipMapCount, &h.dwpfFlags,
                               &h.dwDataSize,     &h.dwBitCount, &h.dwRBitMask, &h.dwGBitMask,    &h.dwBBitMask,
                               &h.dwAlphaBitMask, &h.dwPVR,      &h.dwNumSurfs};
    for (auto* f : fields)
        if (!ReadU32(in, *f)) return false;
    // Copied only after every read succeeded, so a short file leaves the cleared header in place.
    header = h;
    // The low byte holds the pixel type and the bits above it are flags: 0x8019 gives 0x19, or 25,
    // which is OGL_PVRTC4.
    pixelFormat = h.dwpfFlags & 0xff;
    return true;
}

// Lists the same types as TexFormat. A type added to one needs adding to the other, or its data
// would be readable without a format, or the reverse.
std::uint32_t PVRImage::BitsPerPixel() const {
    switch (pixelFormat) {
    case MGLPT_PVRTC2:
    case OGL_PVRTC2: return 2;
    case MGLPT_PVRTC4:
    case OGL_PVRTC4:
    case D3D_DXT1:
    case ETC_RGB_4BPP: return 4;
    case OGL_RGBA_8888: return 32;
    case OGL_RGB_888: return 24;
    case OGL_I_8:
    case OGL_A_8:
    case D3D_DXT5: return 8;
    default: return 0;
    }
}

bool PVRImage::IsPVRTC() const {
    return pixelFormat == MGLPT_PVRTC2 || pixelFormat == OGL_PVRTC2 || pixelFormat == MGLPT_PVRTC4 ||
           pixelFormat == OGL_PVRTC4;
}

Engine::TextureFormat PVRImage::TexFormat() const {
    using F = Engine::TextureFormat;
    // Only the PVRTC types look at this: any nonzero alpha mask picks the RGBA variant. The other
    // types imply their channels.
    bool alpha = header.dwAlphaBitMask != 0;
    switch (pixelFormat) {
    case MGLPT_PVRTC2:
    case OGL_PVRTC2: return alpha ? F::PVRTC_RGBA2 : F::PVRTC_RGB2;
    case MGLPT_PVRTC4:
    case OGL_PVRTC4: return alpha ? F::PVRTC_RGBA4 : F::PVRTC_RGB4;
    case OGL_RGBA_8888: return F::RGBA32;
    case OGL_RGB_888: return F::RGB24;
    case OGL_I_8:
    case OGL_A_8: return F::Alpha8;
    case D3D_DXT1: return F::DXT1;
    case D3D_DXT5: return F::DXT5;
    case ETC_RGB_4BPP: return F::ETC_RGB4;
    default: return static_cast<F>(0);
    }
}

bool PVRImage::ReadDataLevel(std::istream& in, std::int32_t wantedSize) {
    std::uint64_t bpp = BitsPerPixel();
    // An unknown type is refused before anything is read from the stream.
    if (bpp == 0) return false;
    // The legacy header counts the levels below the first one.
    std::uint32_t levels = header.dwMipMapCount + 1;
    return WalkAndRead(in, header.dwWidth, header.dwHeight, levels, wantedSize,
                       [bpp](std::uint64_t w, std::uint64_t h) { return w * h * bpp / 8; });
}

} // namespace Morvane
