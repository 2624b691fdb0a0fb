/*
 * Reads a DDS header, works out its compressed format and picks a mip level's bytes by size. Parse
 * must come first, since the other methods rely on the header and format it stores. It accepts any
 * well-formed header, and a format that can't be used is turned down later, by ReadDataLevel and
 * TexFormat.
 */
#include "common/TextureLoading/DDSImage.h"

#include "platform/Core/Debug.h"

namespace Morvane {

namespace {
// DDSD_MIPMAPCOUNT: without it the file holds one level whatever the count says.
constexpr std::uint32_t kMipMapCountFlag = 0x20000;
} // namespace

bool DDSImage::Parse(std::istream& in) {
    header = {};
    pixelFormat = PixelFormat::UNKNOWN;
    std::uint32_t magic = 0;
    DDSStruct h;
    // Each later read is chained through ok, so the first failure stops the rest and the stored
    // header stays cleared. The fields have to be read in file order: 31 values of 4 bytes make
    // the 124 checked here, and with the signature the pixel data starts at byte 128.
    bool ok = ReadU32(in, magic) && magic == 0x20534444 && ReadU32(in, h.size) && h.size == 124;
    std::uint32_t* fields[] = {&h.flags, &h.height,      &h.width,        &h.sizeorpitch,
                               &h.depth, &h.mipmapcount, &h.alphabitdepth};
    for (auto* f : fields) ok = ok && ReadU32(in, *f);
    for (auto& r : h.reserved) ok = ok && ReadU32(in, r);
    auto& pf = h.pixelformat;
    std::uint32_t* pfFields[] = {&pf.size,     &pf.flags,    &pf.fourcc,   &pf.rgbbitcount,
                                 &pf.rbitmask, &pf.gbitmask, &pf.bbitmask, &pf.alphabitmask};
    for (auto* f : pfFields) ok = ok && ReadU32(in, *f);
    for (auto& c : h.caps) ok = ok && ReadU32(in, c);
    ok = ok && ReadU32(in, h.texturestage);
    if (!ok) {
        Engine::Debug::LogError("PixelFormat: UNKNOWN");
        return false;
    }
    // Files without a volume may carry 0 here; 1 keeps the depth usable as a factor.
    if (h.depth == 0) h.depth = 1;
    header = h;
    if (pf.flags & DDPF_FOURCC) {
        if (pf.fourcc == FourCCDXT1) pixelFormat = PixelFormat::DXT1;
        else if (pf.fourcc == FourCCDXT5) pixelFormat = PixelFormat::DXT5;
        else if (pf.fourcc == FourCCDXT3) pixelFormat = PixelFormat::DXT3;
    }
    if (pixelFormat == PixelFormat::UNKNOWN) Engine::Debug::LogError("PixelFormat: UNKNOWN");
    return true;
}

Engine::TextureFormat DDSImage::TexFormat() const {
    if (pixelFormat == PixelFormat::DXT1) return Engine::TextureFormat::DXT1;
    if (pixelFormat == PixelFormat::DXT5) return Engine::TextureFormat::DXT5;
    // Zero stands for no usable format. DXT3 ends here too, although Parse recognizes it.
    return static_cast<Engine::TextureFormat>(0);
}

bool DDSImage::ReadDataLevel(std::istream& in, std::int32_t wantedSize) {
    if (pixelFormat != PixelFormat::DXT1 && pixelFormat != PixelFormat::DXT5) return false;
    std::uint64_t block = pixelFormat == PixelFormat::DXT1 ? 8 : 16;
    std::uint32_t levels = (header.flags & kMipMapCountFlag) && header.mipmapcount > 0 ? header.mipmapcount : 1;
    // Sizes are rounded up to whole 4x4 blocks. A 10x10 DXT1 level has 3 by 3 blocks of 8 bytes,
    // 72 in all, and a 1x1 level still takes one full block.
    return WalkAndRead(in, header.width, header.height, levels, wantedSize,
                       [block](std::uint64_t w, std::uint64_t h) { return block * ((h + 3) / 4) * ((w + 3) / 4); });
}

} // namespace Morvane
