#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Rect.h"
#include "platform/Rendering/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Pixel formats, numbered as the engine numbers them.
enum class TextureFormat {
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
    R16 = 9,
    DXT1 = 10,
    DXT5 = 12,
    RGBA4444 = 13,
    BGRA32 = 14,
    RHalf = 15,
    RGHalf = 16,
    RGBAHalf = 17,
    RFloat = 18,
    RGFloat = 19,
    RGBAFloat = 20,
    YUY2 = 21,
    PVRTC_RGB2 = 30,
    PVRTC_RGBA2 = 31,
    PVRTC_RGB4 = 32,
    PVRTC_RGBA4 = 33,
    ETC_RGB4 = 34,
    EAC_R = 41,
    EAC_R_SIGNED = 42,
    EAC_RG = 43,
    EAC_RG_SIGNED = 44,
    ETC2_RGB = 45,
    ETC2_RGBA1 = 46,
    ETC2_RGBA8 = 47,
    ASTC_4x4 = 48,
    ASTC_5x5 = 49,
    ASTC_6x6 = 50,
    ASTC_8x8 = 51,
    ASTC_10x10 = 52,
    ASTC_12x12 = 53,
    RG16 = 62,
    R8 = 63,
};

// A 2D texture with its pixels on the CPU, level by level. Pixel (x, y) is at
// y * width + x, row 0 at the bottom. Compressed formats (DXT, ETC) hold their
// blocks as given; GetPixel/SetPixel work on uncompressed formats only.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
              bool linear = false);

    TextureFormat format() const { return format_; }
    int mipmapCount() const override { return mipCount_; }
    bool isLinear() const { return linear_; }
    bool isReadable() const { return readable_; }
    static bool IsCompressed(TextureFormat f);
    // Bytes of one level; 0 for an unknown format.
    static size_t LevelSize(TextureFormat f, int width, int height);
    static int FullMipCount(int width, int height);

    Color GetPixel(int x, int y, int mipLevel = 0) const;
    // Bilinear sample at u, v in 0..1 (wrap mode applied).
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color> GetPixels(int mipLevel = 0) const;
    std::vector<Color32> GetPixels32(int mipLevel = 0) const;
    void SetPixel(int x, int y, Color c, int mipLevel = 0);
    // The array must have one entry per pixel of the level.
    bool SetPixels(const std::vector<Color>& colors, int mipLevel = 0);
    bool SetPixels32(const std::vector<Color32>& colors, int mipLevel = 0);
    // Rebuilds the smaller levels from level 0 when asked, and marks the GPU copy stale.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

    // The raw bytes of every level, largest first. Refused (false, log line) when shorter.
    bool LoadRawTextureData(const std::vector<uint8_t>& data);
    const std::vector<uint8_t>& GetRawTextureData() const { return data_; }
    // Decodes PNG or JPEG into this texture,
    // resizing it: PNG becomes ARGB32 and JPEG RGB24, as in the engine. Images over
    // 16384 pixels a side or over MaxImagePixels() in all are refused from their
    // header. False (one log line) on undecodable data; the texture is then 8x8,
    // as the engine leaves it.
    bool LoadImage(const std::vector<uint8_t>& encoded, bool markNonReadable = false);
    // The most pixels LoadImage accepts; the default (8192 x 8192) bounds one load
    // near 360 MB with its mipmaps.
    static constexpr uint64_t kDefaultMaxImagePixels = 8192ull * 8192ull;
    static uint64_t MaxImagePixels();
    static void SetMaxImagePixels(uint64_t pixels);
    std::vector<uint8_t> EncodeToPNG() const;
    // Copies the pixels of `source` in the active render target (RenderTexture::active(),
    // null = the screen) to level 0 at destX, destY; Apply uploads them. Needs the GPU
    // back end and an uncompressed format; otherwise logs and leaves the pixels.
    bool ReadPixels(const Rect& source, int destX, int destY);
    // New size, format and levels; pixels become zero.
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);
    bool Reinitialize(int width, int height) { return Reinitialize(width, height, format_, mipCount_ > 1); }
    // The same, under the engine's older name.
    bool Resize(int width, int height) { return Reinitialize(width, height); }

    // Built-in 4x4 textures shared by all.
    static std::shared_ptr<Texture2D> whiteTexture();
    static std::shared_ptr<Texture2D> blackTexture();

private:
    size_t LevelOffset(int level) const;
    bool CheckLevel(int level, const char* what) const;
    Color Decode(const uint8_t* p) const;
    void Encode(uint8_t* p, Color c) const;
    int LevelWidth(int level) const { return std::max(1, width_ >> level); }
    int LevelHeight(int level) const { return std::max(1, height_ >> level); }

    TextureFormat format_;
    int mipCount_ = 1;
    bool linear_ = false;
    bool readable_ = true;
    std::vector<uint8_t> data_;
};

} // namespace Engine
