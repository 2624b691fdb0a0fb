/*
 * Keeps a texture's mip levels in one byte buffer and converts between that storage, float or
 * 8-bit colours, and PNG or JPEG files. Reinitialize fixes size, format and level count and lays
 * out the buffer; every pixel address is then the level's offset plus a pixel index times the
 * format's pixel size. Reads go through Unpack32 or Decode and writes through Pack32 or Encode,
 * the first of each pair handling the byte formats without float math. Pixel writes change only
 * the CPU bytes, so Apply has to follow them to rebuild the smaller levels and raise the version.
 * LoadImage runs the whole sequence itself: header check, resize, decode, Apply.
 */
#include "platform/Rendering/Texture2D.h"

#include "platform/Rendering/ImageDecoder.h"
#include "platform/Rendering/RenderDevice.h"
#include "platform/Rendering/RenderTexture.h"

#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"

#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// A namespace-scope constant whose initialiser has a side effect: the loader is registered during
// static initialisation, and the value itself is never read.
[[maybe_unused]] const bool kLoaderRegistered = [] {
    Resources::RegisterLoader<Texture2D>({"png", "jpg", "jpeg"},
                                         [](const ResourceEntry& e) -> std::shared_ptr<Texture2D> {
                                             auto data = Resources::ReadEntry(e);
                                             if (!data) return nullptr;
                                             // The 2x2 size is replaced by LoadImage, but the mip
                                             // flag matters: 2x2 gives two levels, and LoadImage
                                             // builds a full chain only when the texture already
                                             // has more than one.
                                             auto tex = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, true);
                                             // Named by its path while decoding, so the one failure line says which file.
                                             tex->name = e.absolutePath;
                                             if (!tex->LoadImage(*data)) return nullptr;
                                             tex->name = e.name();
                                             return tex;
                                         });
    return true;
}();

// Moves the exponent from bias 127 to bias 15 and cuts the mantissa from 23 bits to 10. 1.0f is
// 0x3f800000, so exp becomes 15 with a zero mantissa, giving 0x3c00.
uint16_t FloatToHalf(float f) {
    uint32_t x;
    std::memcpy(&x, &f, 4);
    uint32_t sign = (x >> 16) & 0x8000u;
    int32_t exp = static_cast<int32_t>((x >> 23) & 0xff) - 127 + 15;
    uint32_t mant = x & 0x7fffffu;
    // Infinity keeps an empty mantissa. A NaN gets one mantissa bit set, because shifting its
    // payload down could leave zero and turn it into infinity.
    if (((x >> 23) & 0xff) == 0xff) return static_cast<uint16_t>(sign | 0x7c00u | (mant ? 0x200u : 0u));
    // Too large for a half, so it becomes infinity: 65536 is 2^16, which gives exp 31.
    if (exp >= 31) return static_cast<uint16_t>(sign | 0x7c00u);
    if (exp <= 0) {
        // Below 2^-25, half of the smallest half subnormal, the value rounds to zero; the sign
        // survives.
        if (exp < -10) return static_cast<uint16_t>(sign);
        // Subnormal halves have no implied leading one, so the float's hidden bit is made explicit
        // before shifting. The shift runs from 14 at exp 0 to 24 at exp -10.
        mant |= 0x800000u;
        uint32_t shift = static_cast<uint32_t>(14 - exp);
        uint32_t half = mant >> shift;
        if ((mant >> (shift - 1)) & 1u) ++half; // round half up
        return static_cast<uint16_t>(sign | half);
    }
    uint32_t half = sign | (static_cast<uint32_t>(exp) << 10) | (mant >> 13);
    // Rounding may carry out of the mantissa into the exponent, and that is still the right
    // number: 65520 gives 0x7bff, and the carry makes it 0x7c00, infinity.
    if (mant & 0x1000u) ++half;
    return static_cast<uint16_t>(half);
}

// Exact in every finite case, since a float can hold every half value; only the exponent bias and
// the bit positions change.
float HalfToFloat(uint16_t h) {
    uint32_t sign = (h & 0x8000u) << 16;
    uint32_t exp = (h >> 10) & 0x1f;
    uint32_t mant = h & 0x3ffu;
    uint32_t x;
    if (exp == 0) {
        if (mant == 0) {
            x = sign;
        } else {
            // Shifts a subnormal up until its leading one reaches bit 10, counting the steps to
            // lower the exponent. For 0x0001 that takes ten shifts, e ends at 9, and the exponent
            // field is 103, which is 2^-24.
            int e = -1;
            do {
                ++e;
                mant <<= 1;
            } while ((mant & 0x400u) == 0);
            x = sign | (static_cast<uint32_t>(127 - 15 - e) << 23) | ((mant & 0x3ffu) << 13);
        }
    } else if (exp == 31) {
        // Infinity and NaN need the float's all-ones exponent; rebiasing 31 would give an ordinary
        // number instead.
        x = sign | 0x7f800000u | (mant << 13);
    } else {
        x = sign | ((exp + 127 - 15) << 23) | (mant << 13);
    }
    float f;
    std::memcpy(&f, &x, 4);
    return f;
}

// Clamps first, so out-of-range colours saturate instead of wrapping in the cast. Under the
// default rounding mode ties go to the even number: 0.5 is 127.5 and is stored as 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::nearbyint(Mathf::Clamp01(v) * 255.0f)); }
float Unit(uint8_t b) { return b / 255.0f; }
// Low byte first whatever the host's byte order, matching Write16. ReadF and WriteF below use the
// host's own order.
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Write16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xff);
    p[1] = static_cast<uint8_t>(v >> 8);
}
// Goes through memcpy because p points into a byte buffer, where a cast to a float pointer would
// break aliasing rules and perhaps alignment.
float ReadF(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}
void WriteF(uint8_t* p, float f) { std::memcpy(p, &f, 4); }
int Nibble(float v) { return static_cast<int>(std::nearbyint(Mathf::Clamp01(v) * 15.0f)); }

// Zero means the format has no per-pixel layout here, and IsCompressed is built on that. A format
// given a size here also needs its case in Decode and Encode, or its pixels read as a default
// colour and ignore writes.
size_t BytesPerPixel(TextureFormat f) {
    switch (f) {
    case TextureFormat::Alpha8:
    case TextureFormat::R8: return 1;
    case TextureFormat::ARGB4444:
    case TextureFormat::RGBA4444:
    case TextureFormat::RGB565:
    case TextureFormat::R16:
    case TextureFormat::RG16:
    case TextureFormat::RHalf: return 2;
    case TextureFormat::RGB24: return 3;
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32:
    case TextureFormat::BGRA32:
    case TextureFormat::RGHalf:
    case TextureFormat::RFloat: return 4;
    case TextureFormat::RGBAHalf:
    case TextureFormat::RGFloat: return 8;
    case TextureFormat::RGBAFloat: return 16;
    default: return 0;
    }
}

// Maps any index into 0..n-1. The remainder is taken twice because % keeps the sign of a negative
// index. With n = 4, index -1 becomes 3 under Repeat and 0 under Clamp, Mirror and MirrorOnce;
// index 5 becomes 1 under Repeat, 2 under Mirror and 3 under the other two.
int WrapIndex(int i, int n, TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp: return std::clamp(i, 0, n - 1);
    case TextureWrapMode::Mirror: {
        int period = 2 * n;
        int k = ((i % period) + period) % period;
        return k < n ? k : period - 1 - k;
    }
    case TextureWrapMode::MirrorOnce: {
        int k = i < 0 ? -i - 1 : i;
        return std::clamp(k, 0, n - 1);
    }
    default: return ((i % n) + n) % n;
    }
}

} // namespace

// With an invalid size or format the buffer is still empty, so Reinitialize falls back to one
// RGBA32 pixel and the object stays usable.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : format_(format), linear_(linear) {
    Reinitialize(width, height, format, mipChain);
    linear_ = linear;
}

// Also true for formats that are merely unsupported, such as YUY2, so the pixel methods refuse
// those too.
bool Texture2D::IsCompressed(TextureFormat f) { return BytesPerPixel(f) == 0; }

// Sides below 1 count as 1, and block formats round up to whole 4x4 blocks: a 5x5 DXT1 level takes
// 2x2 blocks of 8 bytes, 32 in all. Reinitialize uses a zero result to reject a format.
size_t Texture2D::LevelSize(TextureFormat f, int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    size_t bpp = BytesPerPixel(f);
    if (bpp) return bpp * static_cast<size_t>(w) * static_cast<size_t>(h);
    size_t blocks = static_cast<size_t>((w + 3) / 4) * static_cast<size_t>((h + 3) / 4);
    switch (f) {
    case TextureFormat::DXT1:
    case TextureFormat::ETC_RGB4:
    case TextureFormat::ETC2_RGB: return blocks * 8;
    case TextureFormat::DXT5:
    case TextureFormat::ETC2_RGBA8: return blocks * 16;
    case TextureFormat::PVRTC_RGB2:
    case TextureFormat::PVRTC_RGBA2:
        // PVRTC has a smallest stored area, 16x8 at 2 bits a pixel and 8x8 at 4 bits, so even a
        // 1x1 level takes 32 bytes.
        return static_cast<size_t>(std::max(w, 16)) * static_cast<size_t>(std::max(h, 8)) * 2 / 8;
    case TextureFormat::PVRTC_RGB4:
    case TextureFormat::PVRTC_RGBA4:
        return static_cast<size_t>(std::max(w, 8)) * static_cast<size_t>(std::max(h, 8)) * 4 / 8;
    default: return 0;
    }
}

// Halves the longer side down to 1, so the shorter one may reach 1 earlier and stay there: 8x2 has
// four levels, 8x2, 4x1, 2x1 and 1x1.
int Texture2D::FullMipCount(int w, int h) {
    int n = 1, size = std::max(w, h);
    while (size > 1) {
        size >>= 1;
        ++n;
    }
    return n;
}

// Refuses bad arguments before changing anything, so a texture that already has pixels keeps them
// along with its old size and format.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || LevelSize(format, 1, 1) == 0) {
        Debug::LogError("Texture2D.Reinitialize: invalid size " + std::to_string(width) + "x" + std::to_string(height) +
                        " or format " + std::to_string(static_cast<int>(format)));
        // Reached with an empty buffer during construction: one zero pixel is set up so that later
        // level and address arithmetic has something valid to work on.
        if (data_.empty()) {
            width_ = height_ = 1;
            format_ = TextureFormat::RGBA32;
            mipCount_ = 1;
            data_.assign(4, 0);
        }
        return false;
    }
    width_ = width;
    height_ = height;
    format_ = format;
    mipCount_ = mipChain ? FullMipCount(width, height) : 1;
    // The offset one past the last level is the total size. It is computed from width_, height_
    // and format_, so those must be set first. A 4x4 RGBA32 chain needs 64 + 16 + 4 = 84 bytes.
    data_.assign(LevelOffset(mipCount_), 0);
    Touch();
    return true;
}

// Levels lie back to back, largest first, without padding, so an offset is the sum of the sizes
// before it. Passing mipCount_ is allowed and gives the end of the buffer.
size_t Texture2D::LevelOffset(int level) const {
    size_t offset = 0;
    for (int i = 0; i < level; ++i) offset += LevelSize(format_, LevelWidth(i), LevelHeight(i));
    return offset;
}

// Guards the pixel methods before they compute an address: a bad level would point outside data_,
// and a compressed format has a pixel size of 0, which would put all pixels at the same address.
// The text in what only names the caller in the log.
bool Texture2D::CheckLevel(int level, const char* what) const {
    if (level < 0 || level >= mipCount_) {
        Debug::LogError(std::string("Texture2D.") + what + ": mip level " + std::to_string(level) + " does not exist");
        return false;
    }
    if (IsCompressed(format_)) {
        Debug::LogError(std::string("Texture2D.") + what + ": not supported for compressed format " +
                        std::to_string(static_cast<int>(format_)));
        return false;
    }
    return true;
}

// Reads one pixel from p, which must have a full pixel's bytes behind it. Colour channels the
// format lacks come back as 0 and missing alpha as 1, except Alpha8, which reads as white. The
// channel order must match Encode.
Color Texture2D::Decode(const uint8_t* p) const {
    switch (format_) {
    case TextureFormat::Alpha8: return {1, 1, 1, Unit(p[0])};
    case TextureFormat::R8: return {Unit(p[0]), 0, 0, 1};
    case TextureFormat::RGB24: return {Unit(p[0]), Unit(p[1]), Unit(p[2]), 1};
    case TextureFormat::RGBA32: return {Unit(p[0]), Unit(p[1]), Unit(p[2]), Unit(p[3])};
    case TextureFormat::ARGB32: return {Unit(p[1]), Unit(p[2]), Unit(p[3]), Unit(p[0])};
    case TextureFormat::BGRA32: return {Unit(p[2]), Unit(p[1]), Unit(p[0]), Unit(p[3])};
    case TextureFormat::RG16: return {Unit(p[0]), Unit(p[1]), 0, 1};
    case TextureFormat::R16: return {Read16(p) / 65535.0f, 0, 0, 1};
    // Red sits in the top five bits, green in the middle six and blue in the low five, so 0xF800
    // is pure red. Each field is divided by its own maximum to reach exactly 1.
    case TextureFormat::RGB565: {
        uint16_t v = Read16(p);
        return {((v >> 11) & 31) / 31.0f, ((v >> 5) & 63) / 63.0f, (v & 31) / 31.0f, 1};
    }
    case TextureFormat::ARGB4444: {
        uint16_t v = Read16(p);
        return {((v >> 8) & 15) / 15.0f, ((v >> 4) & 15) / 15.0f, (v & 15) / 15.0f, ((v >> 12) & 15) / 15.0f};
    }
    case TextureFormat::RGBA4444: {
        uint16_t v = Read16(p);
        return {((v >> 12) & 15) / 15.0f, ((v >> 8) & 15) / 15.0f, ((v >> 4) & 15) / 15.0f, (v & 15) / 15.0f};
    }
    case TextureFormat::RHalf: return {HalfToFloat(Read16(p)), 0, 0, 1};
    case TextureFormat::RGHalf: return {HalfToFloat(Read16(p)), HalfToFloat(Read16(p + 2)), 0, 1};
    case TextureFormat::RGBAHalf:
        return {HalfToFloat(Read16(p)), HalfToFloat(Read16(p + 2)), HalfToFloat(Read16(p + 4)),
                HalfToFloat(Read16(p + 6))};
    case TextureFormat::RFloat: return {ReadF(p), 0, 0, 1};
    case TextureFormat::RGFloat: return {ReadF(p), ReadF(p + 4), 0, 1};
    case TextureFormat::RGBAFloat: return {ReadF(p), ReadF(p + 4), ReadF(p + 8), ReadF(p + 12)};
    default: return {};
    }
}

namespace {

// The byte formats take and give 8-bit colours as they are, reordered: the float
// round trip costs more than a frame's read-back. False for the other formats.
bool Pack32(TextureFormat format, uint8_t* p, Color32 c) {
    switch (format) {
    case TextureFormat::Alpha8: p[0] = c.a; return true;
    case TextureFormat::R8: p[0] = c.r; return true;
    case TextureFormat::RGB24: p[0] = c.r, p[1] = c.g, p[2] = c.b; return true;
    case TextureFormat::RGBA32: p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a; return true;
    case TextureFormat::ARGB32: p[0] = c.a, p[1] = c.r, p[2] = c.g, p[3] = c.b; return true;
    case TextureFormat::BGRA32: p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a; return true;
    case TextureFormat::RG16: p[0] = c.r, p[1] = c.g; return true;
    default: return false;
    }
}

// Fills missing channels as Decode does, with 255 standing for 1, so both paths agree on a pixel.
// On false c is left alone and the caller goes through Decode.
bool Unpack32(TextureFormat format, const uint8_t* p, Color32& c) {
    switch (format) {
    case TextureFormat::Alpha8: c = {255, 255, 255, p[0]}; return true;
    case TextureFormat::R8: c = {p[0], 0, 0, 255}; return true;
    case TextureFormat::RGB24: c = {p[0], p[1], p[2], 255}; return true;
    case TextureFormat::RGBA32: c = {p[0], p[1], p[2], p[3]}; return true;
    case TextureFormat::ARGB32: c = {p[1], p[2], p[3], p[0]}; return true;
    case TextureFormat::BGRA32: c = {p[2], p[1], p[0], p[3]}; return true;
    case TextureFormat::RG16: c = {p[0], p[1], 0, 255}; return true;
    default: return false;
    }
}

} // namespace

// The inverse of Decode. Integer formats clamp each channel to 0..1, while half and float formats
// store values outside that range, and channels the format lacks are dropped.
void Texture2D::Encode(uint8_t* p, Color c) const {
    switch (format_) {
    case TextureFormat::Alpha8: p[0] = Byte(c.a); break;
    case TextureFormat::R8: p[0] = Byte(c.r); break;
    case TextureFormat::RGB24:
        p[0] = Byte(c.r);
        p[1] = Byte(c.g);
        p[2] = Byte(c.b);
        break;
    case TextureFormat::RGBA32:
        p[0] = Byte(c.r);
        p[1] = Byte(c.g);
        p[2] = Byte(c.b);
        p[3] = Byte(c.a);
        break;
    case TextureFormat::ARGB32:
        p[0] = Byte(c.a);
        p[1] = Byte(c.r);
        p[2] = Byte(c.g);
        p[3] = Byte(c.b);
        break;
    case TextureFormat::BGRA32:
        p[0] = Byte(c.b);
        p[1] = Byte(c.g);
        p[2] = Byte(c.r);
        p[3] = Byte(c.a);
        break;
    case TextureFormat::RG16:
        p[0] = Byte(c.r);
        p[1] = Byte(c.g);
        break;
    case TextureFormat::R16: Write16(p, static_cast<uint16_t>(std::nearbyint(Mathf::Clamp01(c.r) * 65535.0f))); break;
    // Each channel is scaled to its own bit width and rounded: (1, 0.5, 0) gives 31, 32 and 0,
    // packed as 0xFC00.
    case TextureFormat::RGB565: {
        int r = static_cast<int>(std::nearbyint(Mathf::Clamp01(c.r) * 31.0f));
        int g = static_cast<int>(std::nearbyint(Mathf::Clamp01(c.g) * 63.0f));
        int b = static_cast<int>(std::nearbyint(Mathf::Clamp01(c.b) * 31.0f));
        Write16(p, static_cast<uint16_t>((r << 11) | (g << 5) | b));
        break;
    }
    case TextureFormat::ARGB4444:
        Write16(p, static_cast<uint16_t>((Nibble(c.a) << 12) | (Nibble(c.r) << 8) | (Nibble(c.g) << 4) | Nibble(c.b)));
        break;
    case TextureFormat::RGBA4444:
        Write16(p, static_cast<uint16_t>((Nibble(c.r) << 12) | (Nibble(c.g) << 8) | (Nibble(c.b) << 4) | Nibble(c.a)));
        break;
    case TextureFormat::RHalf: Write16(p, FloatToHalf(c.r)); break;
    case TextureFormat::RGHalf:
        Write16(p, FloatToHalf(c.r));
        Write16(p + 2, FloatToHalf(c.g));
        break;
    case TextureFormat::RGBAHalf:
        Write16(p, FloatToHalf(c.r));
        Write16(p + 2, FloatToHalf(c.g));
        Write16(p + 4, FloatToHalf(c.b));
        Write16(p + 6, FloatToHalf(c.a));
        break;
    case TextureFormat::RFloat: WriteF(p, c.r); break;
    case TextureFormat::RGFloat:
        WriteF(p, c.r);
        WriteF(p + 4, c.g);
        break;
    case TextureFormat::RGBAFloat:
        WriteF(p, c.r);
        WriteF(p + 4, c.g);
        WriteF(p + 8, c.b);
        WriteF(p + 12, c.a);
        break;
    default: break;
    }
}

// Coordinates outside the level are wrapped against that level's own size, not level 0's. A
// refused level or format returns a default colour after the log line.
Color Texture2D::GetPixel(int x, int y, int mipLevel) const {
    if (!CheckLevel(mipLevel, "GetPixel")) return {};
    int w = LevelWidth(mipLevel), h = LevelHeight(mipLevel);
    x = WrapIndex(x, w, wrapModeU);
    y = WrapIndex(y, h, wrapModeV);
    return Decode(data_.data() + LevelOffset(mipLevel) + (static_cast<size_t>(y) * w + x) * BytesPerPixel(format_));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!CheckLevel(0, "GetPixelBilinear")) return {};
    // Pixel centres lie at half positions, hence the 0.5. In a texture 4 wide, u = 0.5 gives fx =
    // 1.5, an even mix of pixels 1 and 2.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    // At u = 0 fx is -0.5, and floor gives -1 where a plain cast would give 0 and a negative
    // weight. GetPixel then wraps the -1.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color a = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color b = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(a, b, ty);
}

// Rows are packed without gaps, so one running index covers the level from the bottom row up. A
// refused request returns an empty vector.
std::vector<Color> Texture2D::GetPixels(int mipLevel) const {
    if (!CheckLevel(mipLevel, "GetPixels")) return {};
    size_t n = static_cast<size_t>(LevelWidth(mipLevel)) * LevelHeight(mipLevel);
    size_t bpp = BytesPerPixel(format_);
    const uint8_t* base = data_.data() + LevelOffset(mipLevel);
    std::vector<Color> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = Decode(base + i * bpp);
    return out;
}

// The format decides the path, so Unpack32 succeeds or fails alike for all pixels of a call; the
// wider formats are decoded to float and then converted to 8 bits.
std::vector<Color32> Texture2D::GetPixels32(int mipLevel) const {
    if (!CheckLevel(mipLevel, "GetPixels32")) return {};
    const size_t n = static_cast<size_t>(LevelWidth(mipLevel)) * LevelHeight(mipLevel);
    const size_t bpp = BytesPerPixel(format_);
    const uint8_t* base = data_.data() + LevelOffset(mipLevel);
    std::vector<Color32> out(n);
    for (size_t i = 0; i < n; ++i)
        if (!Unpack32(format_, base + i * bpp, out[i])) out[i] = Decode(base + i * bpp);
    return out;
}

// Unlike GetPixel this does not wrap. The version stays the same, so the GPU copy is not marked
// stale until Apply.
void Texture2D::SetPixel(int x, int y, Color c, int mipLevel) {
    if (!CheckLevel(mipLevel, "SetPixel")) return;
    int w = LevelWidth(mipLevel), h = LevelHeight(mipLevel);
    if (x < 0 || y < 0 || x >= w || y >= h) return; // outside: ignored, as the engine does
    Encode(data_.data() + LevelOffset(mipLevel) + (static_cast<size_t>(y) * w + x) * BytesPerPixel(format_), c);
}

bool Texture2D::SetPixels(const std::vector<Color>& colors, int mipLevel) {
    if (!CheckLevel(mipLevel, "SetPixels")) return false;
    size_t n = static_cast<size_t>(LevelWidth(mipLevel)) * LevelHeight(mipLevel);
    // The count is checked before the first write, so a refused call leaves the level as it was.
    if (colors.size() != n) {
        Debug::LogError("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for " + std::to_string(n) +
                        " pixels");
        return false;
    }
    size_t bpp = BytesPerPixel(format_);
    uint8_t* base = data_.data() + LevelOffset(mipLevel);
    for (size_t i = 0; i < n; ++i) Encode(base + i * bpp, colors[i]);
    return true;
}

// Follows SetPixels, but byte formats store the values unchanged, so reading them back with
// GetPixels32 gives the same bytes for the channels the format holds.
bool Texture2D::SetPixels32(const std::vector<Color32>& colors, int mipLevel) {
    if (!CheckLevel(mipLevel, "SetPixels32")) return false;
    const size_t n = static_cast<size_t>(LevelWidth(mipLevel)) * LevelHeight(mipLevel);
    if (colors.size() != n) {
        Debug::LogError("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                        std::to_string(n) + " pixels");
        return false;
    }
    const size_t bpp = BytesPerPixel(format_);
    uint8_t* base = data_.data() + LevelOffset(mipLevel);
    for (size_t i = 0; i < n; ++i)
        if (!Pack32(format_, base + i * bpp, colors[i])) Encode(base + i * bpp, colors[i]);
    return true;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    if (updateMipmaps && mipCount_ > 1 && !IsCompressed(format_)) {
        size_t bpp = BytesPerPixel(format_);
        // Ascending order is required, since each level is averaged from the one just before it.
        // This overwrites anything set by hand in the smaller levels.
        for (int level = 1; level < mipCount_; ++level) {
            int pw = LevelWidth(level - 1), ph = LevelHeight(level - 1);
            int w = LevelWidth(level), h = LevelHeight(level);
            const uint8_t* src = data_.data() + LevelOffset(level - 1);
            uint8_t* dst = data_.data() + LevelOffset(level);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Box filter over the 2x2 (or 2x1 for thin levels) parent pixels.
                    Color sum;
                    int count = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            // A parent one pixel wide or high has no second column or row, so the
                            // clamp reads the same one twice. Four samples are still counted, and
                            // the average stays right.
                            int sx = std::min(x * 2 + dx, pw - 1), sy = std::min(y * 2 + dy, ph - 1);
                            sum = sum + Decode(src + (static_cast<size_t>(sy) * pw + sx) * bpp);
                            ++count;
                        }
                    Encode(dst + (static_cast<size_t>(y) * w + x) * bpp, sum / static_cast<float>(count));
                }
        }
    }
    // Changes only what isReadable() reports; the bytes stay in data_.
    if (makeNoLongerReadable) readable_ = false;
    // Runs even when no level was rebuilt, because level 0 may have been edited since the last
    // call.
    Touch();
}

// Size, format and level count must be set beforehand, because the bytes are copied straight into
// the present layout. Surplus bytes are ignored, and no Apply is needed to raise the version.
bool Texture2D::LoadRawTextureData(const std::vector<uint8_t>& data) {
    // The range test relies on the four PVRTC values being consecutive in the enum, 30 to 33.
    if (format_ >= TextureFormat::PVRTC_RGB2 && format_ <= TextureFormat::PVRTC_RGBA4) {
        Debug::LogError("Texture2D.LoadRawTextureData: PVRTC data cannot be used on this platform");
        return false;
    }
    if (data.size() < data_.size()) {
        Debug::LogError("Texture2D.LoadRawTextureData: not enough data provided (" + std::to_string(data.size()) +
                        " bytes, " + std::to_string(data_.size()) + " needed)");
        return false;
    }
    std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(data_.size()), data_.begin());
    Touch();
    return true;
}

namespace {
// One limit for the whole process, atomic so that it can be changed while another thread is
// loading an image.
std::atomic<uint64_t> gMaxImagePixels{Texture2D::kDefaultMaxImagePixels};
} // namespace

uint64_t Texture2D::MaxImagePixels() { return gMaxImagePixels.load(); }
void Texture2D::SetMaxImagePixels(uint64_t pixels) { gMaxImagePixels.store(pixels); }

bool Texture2D::LoadImage(const std::vector<uint8_t>& encoded, bool markNonReadable) {
    const std::string label = name.empty() ? std::string("the data") : name;
    // Every failure ends here, after one log line, with a zeroed 8x8 texture that has a single
    // level. The old pixels and mip chain are gone by then.
    auto fail = [&](const std::string& why) {
        Debug::LogError("Texture2D.LoadImage: " + label + " " + why);
        Reinitialize(8, 8, TextureFormat::RGBA32, false);
        return false;
    };
    ImageHeader header;
    std::string error;
    if (!ImageDecoder::ReadHeader(encoded.data(), encoded.size(), header, error))
        return fail("is not a readable PNG or JPEG image (" + error + ")");
    // Refused on the header alone, before any pixel memory is taken.
    const uint64_t pixels = static_cast<uint64_t>(header.width) * static_cast<uint64_t>(header.height);
    const std::string size = std::to_string(header.width) + "x" + std::to_string(header.height);
    if (header.width > 16384 || header.height > 16384) return fail("is " + size + " pixels, more than 16384 a side");
    if (pixels > MaxImagePixels())
        return fail("is " + size + " pixels, more than the limit of " + std::to_string(MaxImagePixels()));
    // PNG comes in as ARGB32 and JPEG as RGB24, as the engine loads them; the
    // decoder writes level 0 in place, image rows running top down.
    Reinitialize(header.width, header.height,
                 header.kind == ImageKind::Png ? TextureFormat::ARGB32 : TextureFormat::RGB24, mipCount_ > 1);
    // The decoder's pixel size has to equal that of the format chosen above, as these row
    // addresses take the place of the usual offset arithmetic.
    const size_t stride = static_cast<size_t>(header.width) * ImageDecoder::BytesPerPixel(header.kind);
    // Image row 0 is the top but texture row 0 is the bottom, so the pointers run backwards: with
    // height 4, image row 0 goes to texture row 3. They point into data_ and hold only until it is
    // next resized, so Reinitialize has to come first.
    std::vector<uint8_t*> rows(static_cast<size_t>(header.height));
    for (int y = 0; y < header.height; ++y)
        rows[static_cast<size_t>(y)] = data_.data() + static_cast<size_t>(header.height - 1 - y) * stride;
    if (!ImageDecoder::Decode(encoded.data(), encoded.size(), header, rows.data(), error))
        return fail("is not a readable PNG or JPEG image (" + error + ")");
    // Decoding filled level 0 only; this derives the other levels and raises the version once the
    // pixels are complete.
    Apply(true, markNonReadable);
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    if (IsCompressed(format_)) {
        Debug::LogError("Texture2D.EncodeToPNG: not supported for compressed format " +
                        std::to_string(static_cast<int>(format_)));
        return {};
    }
    // These three formats have no alpha and are written with three channels. The others get four,
    // even those like R16 whose alpha always reads as opaque.
    bool alpha = format_ != TextureFormat::RGB24 && format_ != TextureFormat::RGB565 && format_ != TextureFormat::R8;
    int comp = alpha ? 4 : 3;
    const std::vector<Color32> colors = GetPixels32(0);
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * comp);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Color32 c = colors[static_cast<size_t>(y) * width_ + x];
            // Turns the rows over again, since PNG starts at the top: with height 4, texture row 0
            // is written as row 3.
            uint8_t* p = rgba.data() + (static_cast<size_t>(height_ - 1 - y) * width_ + x) * comp;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            if (alpha) p[3] = c.a;
        }
    std::vector<uint8_t> out;
    // The writer hands its output to a plain function pointer, so the lambda captures nothing and
    // reaches the vector through ctx. Appending keeps the result right however many pieces arrive.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* o = static_cast<std::vector<uint8_t>*>(ctx);
            o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, width_, height_, comp, rgba.data(), width_ * comp);
    return out;
}

namespace {
// The 16 colours must match the 4x4 size, or SetPixels would refuse them and leave the texture
// zeroed.
std::shared_ptr<Texture2D> SolidTexture(Color c, const char* name) {
    auto tex = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    tex->SetPixels(std::vector<Color>(16, c));
    tex->Apply(false);
    tex->name = name;
    return tex;
}
} // namespace

// Built on the first call, which C++ makes thread-safe for a local static. Callers all get the
// same object, so a change made through one pointer shows everywhere.
std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    static std::shared_ptr<Texture2D> t = SolidTexture(Color::white(), "white");
    return t;
}

std::shared_ptr<Texture2D> Texture2D::blackTexture() {
    static std::shared_ptr<Texture2D> t = SolidTexture(Color::black(), "black");
    return t;
}

// All checks come before the device is asked, so a refused call costs no read-back. The version is
// not raised here.
bool Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    RenderDevice* device = RenderDevice::current();
    if (!device) {
        Debug::LogError("Texture2D.ReadPixels: no GPU back end to read from");
        return false;
    }
    if (IsCompressed(format_)) {
        Debug::LogError("Texture2D.ReadPixels: not supported for compressed format " +
                        std::to_string(static_cast<int>(format_)));
        return false;
    }
    // Rounds to the nearest whole pixel, halves away from zero, so a source.x of 2.5 starts at 3.
    int x = static_cast<int>(std::lround(source.x)), y = static_cast<int>(std::lround(source.y));
    int w = static_cast<int>(std::lround(source.width)), h = static_cast<int>(std::lround(source.height));
    // The copy is not clipped to fit: 4 columns at destX 6 in a texture 8 wide would end at 10, so
    // the whole call is refused.
    if (destX < 0 || destY < 0 || destX + w > width_ || destY + h > height_) {
        Debug::LogError("Texture2D.ReadPixels: the rectangle does not fit at " + std::to_string(destX) + ", " +
                        std::to_string(destY));
        return false;
    }
    std::vector<Color32> pixels = device->ReadPixels(RenderTexture::active(), x, y, w, h);
    // No pixels came back, so the call reports false with level 0 untouched.
    if (pixels.empty()) return false;
    const size_t bpp = BytesPerPixel(format_);
    uint8_t* base = data_.data() + LevelOffset(0);
    for (int row = 0; row < h; ++row) {
        // Returned rows are stored in the order they arrive, the first at destY, without the flip
        // used for PNG. The step to the next row is the texture's width, not the rectangle's, so
        // pixels beside it are kept.
        uint8_t* out = base + (static_cast<size_t>(destY + row) * width_ + destX) * bpp;
        const Color32* in = pixels.data() + static_cast<size_t>(row) * w;
        for (int col = 0; col < w; ++col, out += bpp)
            if (!Pack32(format_, out, in[col])) Encode(out, in[col]);
    }
    return true;
}

} // namespace Engine
