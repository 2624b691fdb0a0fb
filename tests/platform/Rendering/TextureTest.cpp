/*
 * Checks how Texture2D stores pixels and how RenderTexture targets are pooled and locked. Colours
 * go in through the pixel setters, come back through the getters, and are compared with the raw
 * bytes where the layout matters. PNG and JPEG images are encoded in memory and decoded again, and
 * one PNG is also loaded through Resources. The pool and the active render target are static
 * state, so both render texture tests start by resetting them.
 */
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"

#include "../TempFolder.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// Write callback for stb_image_write, with ctx pointing to the byte vector to fill. It appends
// because the encoder may deliver one image in several calls.
void AppendTo(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

TEST(Texture2D, SizesAndMipChain) {
    Texture2D t(256, 64, TextureFormat::RGBA32, true);
    // The longer side sets the count: 256, 128, 64, 32, 16, 8, 4, 2, 1 is nine levels, and the
    // shorter side stays at 1 once it gets there.
    EXPECT_EQ(t.mipmapCount(), 9);
    // The last term covers the levels 4 x 1, 2 x 1 and 1 x 1, which are 7 texels of 4 bytes.
    EXPECT_EQ(
        t.GetRawTextureData().size(),
        Texture2D::LevelSize(TextureFormat::RGBA32, 256, 64) + Texture2D::LevelSize(TextureFormat::RGBA32, 128, 32) +
            Texture2D::LevelSize(TextureFormat::RGBA32, 64, 16) + Texture2D::LevelSize(TextureFormat::RGBA32, 32, 8) +
            Texture2D::LevelSize(TextureFormat::RGBA32, 16, 4) + Texture2D::LevelSize(TextureFormat::RGBA32, 8, 2) +
            4 * (4 * 1 + 2 + 1));
    EXPECT_EQ(Texture2D(5, 3, TextureFormat::RGB24, false).mipmapCount(), 1);
    // The DXT formats are counted in whole 4 x 4 blocks, 8 bytes each for DXT1 and 16 for DXT5,
    // with the sides rounded up. DXT5 at 5 x 4 takes two blocks, 32 bytes, and DXT1 at 2 x 2 still
    // takes a full block of 8.
    struct Case {
        TextureFormat f;
        int w, h;
        size_t bytes;
    } cases[] = {{TextureFormat::Alpha8, 3, 3, 9},    {TextureFormat::RGB24, 2, 2, 12},
                 {TextureFormat::RGBAHalf, 2, 1, 16}, {TextureFormat::DXT1, 8, 8, 32},
                 {TextureFormat::DXT5, 8, 8, 64},     {TextureFormat::DXT1, 2, 2, 8},
                 {TextureFormat::DXT5, 5, 4, 32},     {TextureFormat::RGBAFloat, 1, 1, 16}};
    for (const Case& c : cases) EXPECT_EQ(Texture2D::LevelSize(c.f, c.w, c.h), c.bytes) << static_cast<int>(c.f);
}

TEST(Texture2D, PixelsRoundTripPerFormat) {
    const Color c(0.2f, 0.4f, 0.6f, 0.8f);
    // Channels that a format does not store read back as fixed values: alpha 1 for RGB24, white
    // for Alpha8, zero green and blue for RFloat. The tolerance for the integer formats is half a
    // step of the coarsest channel: 0.5 / 255 for bytes, and 0.5 / 31 = 1 / 62 for the five-bit
    // channels of RGB565.
    struct Case {
        TextureFormat f;
        Color expected;
        float tol;
    } cases[] = {{TextureFormat::RGBA32, c, 0.5f / 255},
                 {TextureFormat::ARGB32, c, 0.5f / 255},
                 {TextureFormat::BGRA32, c, 0.5f / 255},
                 {TextureFormat::RGB24, Color(0.2f, 0.4f, 0.6f, 1), 0.5f / 255},
                 {TextureFormat::Alpha8, Color(1, 1, 1, 0.8f), 0.5f / 255},
                 {TextureFormat::RGBAHalf, c, 1e-3f},
                 {TextureFormat::RGBAFloat, c, 0},
                 {TextureFormat::RFloat, Color(0.2f, 0, 0, 1), 0},
                 {TextureFormat::RGB565, Color(0.2f, 0.4f, 0.6f, 1), 1.0f / 62}};
    for (const Case& k : cases) {
        Texture2D t(4, 2, k.f, false);
        t.SetPixel(3, 1, c);
        Color got = t.GetPixel(3, 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], k.expected[i], k.tol) << static_cast<int>(k.f) << " channel " << i;
        EXPECT_EQ(t.GetPixels()[7], got); // y * width + x, row 0 at the bottom
    }
    // Byte layout of the ARGB format.
    Texture2D argb(1, 1, TextureFormat::ARGB32, false);
    argb.SetPixel(0, 0, Color32(10, 20, 30, 40));
    // Alpha comes first in memory, followed by red, green and blue.
    EXPECT_EQ(argb.GetRawTextureData(), (std::vector<uint8_t>{40, 10, 20, 30}));
}

// The 8-bit colour calls take a short cut for the byte formats; every format must store
// and give back what the float calls do.
TEST(Texture2D, ByteColoursStoreAndReadAsTheFloatCallsDo) {
    const std::vector<Color32> colours = {{0, 0, 0, 0}, {255, 255, 255, 255}, {10, 20, 30, 40}, {200, 7, 128, 255}};
    for (TextureFormat f : {TextureFormat::RGBA32, TextureFormat::ARGB32, TextureFormat::BGRA32, TextureFormat::RGB24,
                            TextureFormat::Alpha8, TextureFormat::R8, TextureFormat::RG16, TextureFormat::RGB565,
                            TextureFormat::RGBAHalf}) {
        Texture2D bytes(2, 2, f, false), floats(2, 2, f, false);
        ASSERT_TRUE(bytes.SetPixels32(colours)) << static_cast<int>(f);
        ASSERT_TRUE(floats.SetPixels(std::vector<Color>(colours.begin(), colours.end())));
        // Comparing raw bytes catches a difference in rounding or channel order that reading back
        // through the same path could hide.
        EXPECT_EQ(bytes.GetRawTextureData(), floats.GetRawTextureData()) << static_cast<int>(f);
        // The float read-back, turned into bytes, is the reference for GetPixels32, including the
        // values given for channels the format drops.
        const std::vector<Color> back = floats.GetPixels();
        EXPECT_EQ(bytes.GetPixels32(), std::vector<Color32>(back.begin(), back.end())) << static_cast<int>(f);
    }
    Texture2D t(2, 2, TextureFormat::RGBA32, false);
    // One colour for four pixels is the wrong count and is refused.
    EXPECT_FALSE(t.SetPixels32({Color32()}));
}

TEST(Texture2D, WrapModesOnGetPixel) {
    Texture2D t(4, 1, TextureFormat::RGBA32, false);
    // Red is 80 times the column, so each value read below tells which column the coordinate was
    // mapped to.
    t.SetPixels32({{0, 0, 0, 255}, {80, 0, 0, 255}, {160, 0, 0, 255}, {240, 0, 0, 255}});
    t.SetWrapMode(TextureWrapMode::Repeat);
    // Repeat takes the coordinate modulo the width, negative ones included: 5 becomes column 1 and
    // -1 becomes column 3.
    EXPECT_EQ(Color32(t.GetPixel(5, 0)).r, 80);
    EXPECT_EQ(Color32(t.GetPixel(-1, 0)).r, 240);
    t.SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(Color32(t.GetPixel(9, 0)).r, 240);
    EXPECT_EQ(Color32(t.GetPixel(-3, 0)).r, 0);
    t.SetWrapMode(TextureWrapMode::Mirror);
    // Mirror turns back at the edge and shows the edge column twice: 4 becomes column 3 and 5
    // becomes column 2.
    EXPECT_EQ(Color32(t.GetPixel(4, 0)).r, 240);
    EXPECT_EQ(Color32(t.GetPixel(5, 0)).r, 160);
}

TEST(Texture2D, ApplyBuildsMipsUnlessTold) {
    Texture2D t(2, 2, TextureFormat::RGBA32, true);
    t.SetPixels({Color::white(), Color::black(), Color::black(), Color::white()});
    uint64_t v = t.version();
    t.Apply(false);
    // Apply raises the version even when it builds no mip levels.
    EXPECT_GT(t.version(), v);
    EXPECT_EQ(t.GetPixel(0, 0, 1), Color(0, 0, 0, 0)); // untouched level
    t.SetPixels({Color::red()}, 1);
    t.Apply(false);
    EXPECT_EQ(t.GetPixel(0, 0, 1), Color::red());
    t.Apply(true);
    // The rebuild overwrites the red put into level 1 by hand. Two white and two black pixels
    // average to 0.5, while alpha stays 1.
    EXPECT_NEAR(t.GetPixel(0, 0, 1).r, 0.5f, 1.0f / 255);
    EXPECT_EQ(t.GetPixel(0, 0, 1).a, 1.0f);
    EXPECT_FALSE(t.SetPixels({Color::red()}, 0)); // wrong count
    EXPECT_FALSE(t.SetPixels({Color::red()}, 2)); // no such level
}

TEST(Texture2D, RawDataAndCompressedFormats) {
    Texture2D dxt(8, 8, TextureFormat::DXT1, false);
    std::vector<uint8_t> blocks(32);
    for (size_t i = 0; i < blocks.size(); ++i) blocks[i] = static_cast<uint8_t>(i);
    // 8 x 8 in DXT1 is four blocks of 8 bytes, 32 in all, so data one byte short is refused.
    EXPECT_FALSE(dxt.LoadRawTextureData(std::vector<uint8_t>(31)));
    EXPECT_TRUE(dxt.LoadRawTextureData(blocks));
    EXPECT_EQ(dxt.GetRawTextureData(), blocks);
    EXPECT_EQ(dxt.GetPixel(0, 0), Color()); // not decodable: log line and clear
    EXPECT_TRUE(dxt.EncodeToPNG().empty());
    Texture2D pvr(8, 8, TextureFormat::PVRTC_RGB4, false);
    EXPECT_FALSE(pvr.LoadRawTextureData(std::vector<uint8_t>(64)));
    Texture2D bad(0, 4);
    // A side of zero is raised to 1.
    EXPECT_EQ(bad.width(), 1);
}

TEST(Texture2D, PngRoundTripAndBadImage) {
    Texture2D t(3, 2, TextureFormat::RGBA32, false);
    t.SetPixels32(
        {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {1, 2, 3, 4}, {9, 9, 9, 9}, {200, 100, 50, 25}});
    std::vector<uint8_t> png = t.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    Texture2D back(1, 1, TextureFormat::RGB24, false);
    // LoadImage replaces size and format as well as pixels: the 1 x 1 RGB24 texture becomes 3 x 2
    // ARGB32.
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.format(), TextureFormat::ARGB32);
    EXPECT_EQ(back.GetPixels32(), t.GetPixels32()); // bottom row stays the bottom row
    EXPECT_FALSE(back.LoadImage({1, 2, 3, 4, 5}));
    // A failed load does not keep the earlier 3 x 2 image; the texture is left 8 pixels wide.
    EXPECT_EQ(back.width(), 8);

    // Wider than 16384 pixels: refused.
    std::vector<uint8_t> wide;
    std::vector<uint8_t> row(17000 * 3, 200);
    // One row of 17000 RGB pixels; the last argument is the row's length in bytes.
    stbi_write_png_to_func(AppendTo, &wide, 17000, 1, 3, row.data(), 17000 * 3);
    ASSERT_FALSE(wide.empty());
    EXPECT_FALSE(back.LoadImage(wide));
    EXPECT_EQ(back.width(), 8);

    // JPEG comes in as RGB24.
    uint8_t grey[4 * 4 * 3];
    std::fill(std::begin(grey), std::end(grey), uint8_t{128});
    std::vector<uint8_t> jpeg;
    stbi_write_jpg_to_func(AppendTo, &jpeg, 4, 4, 3, grey, 95);
    ASSERT_TRUE(back.LoadImage(jpeg));
    EXPECT_EQ(back.format(), TextureFormat::RGB24);
    EXPECT_EQ(back.width(), 4);
    // JPEG is lossy, so the grey may be off by up to 3 steps of 255.
    EXPECT_NEAR(back.GetPixel(2, 2).g, 128 / 255.0f, 3 / 255.0f);
}

TEST(Texture2D, LoadedFromResources) {
    TempFolder dir;
    ScopedEnv env("NOCTILO_RESOURCES", dir.path());
    // Comes after the variable is set, so that lookups use the temp folder. The reset at the end
    // drops what was loaded from it.
    Resources::Reset();
    Texture2D t(2, 2, TextureFormat::RGBA32, false);
    t.SetPixels32({{10, 20, 30, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}});
    auto png = t.EncodeToPNG();
    std::filesystem::create_directories(dir / "Resources/Textures");
    std::ofstream(dir / "Resources/Textures/Gradient.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(dir / "Resources/Textures/Broken.png") << "not an image";
    // The lookup ignores case, but the name checked below has the spelling of the file on disk.
    auto loaded = Resources::Load<Texture2D>("Textures/gradient");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "Gradient");
    EXPECT_EQ(Color32(loaded->GetPixel(0, 0)), Color32(10, 20, 30, 255));
    // A file that exists but cannot be decoded gives null, just as a missing one does.
    EXPECT_FALSE(Resources::Load<Texture2D>("Textures/Broken"));
    EXPECT_FALSE(Resources::Load<Texture2D>("Textures/Missing"));
    Resources::Reset();
}

TEST(RenderTexture, TemporaryPoolReusesMatchingTargets) {
    RenderTexture::ResetForTests();
    auto a = RenderTexture::GetTemporary(256, 128, 24);
    EXPECT_EQ(a->depth(), 24);
    EXPECT_TRUE(a->IsCreated());
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(a); // twice: logged, pooled once
    EXPECT_EQ(RenderTexture::pooledCount(), 1);
    // The size matches but the depth does not, so the pooled target stays where it is for the next
    // request.
    EXPECT_NE(RenderTexture::GetTemporary(256, 128, 0), a); // other depth
    auto b = RenderTexture::GetTemporary(256, 128, 24);
    EXPECT_EQ(b, a);
    EXPECT_EQ(RenderTexture::pooledCount(), 0);
    RenderTexture::ReleaseTemporary(b);
    // Runs kPoolFrames + 1 times, after which a target that nobody asked for must have left the
    // pool.
    for (int i = 0; i <= RenderTexture::kPoolFrames; ++i) RenderTexture::ReleaseUnusedTemporaries();
    EXPECT_EQ(RenderTexture::pooledCount(), 0);
    auto own = std::make_shared<RenderTexture>(4, 4, 16, RenderTextureFormat::ARGBHalf);
    // Made by the caller and not by GetTemporary, so releasing it does not put it into the pool.
    RenderTexture::ReleaseTemporary(own); // not pooled
    EXPECT_EQ(RenderTexture::pooledCount(), 0);
    RenderTexture::ResetForTests();
}

// The size can be changed until the target is created. Making it active creates it, which locks
// the size at 128 x 64, and Release unlocks it again.
TEST(RenderTexture, ActiveTargetAndLockedSettings) {
    RenderTexture::ResetForTests();
    EXPECT_FALSE(RenderTexture::active());
    auto rt = std::make_shared<RenderTexture>(64, 32, 24, RenderTextureFormat::ARGB32);
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_TRUE(rt->SetSize(128, 64));
    RenderTexture::SetActive(rt);
    EXPECT_EQ(RenderTexture::active(), rt);
    EXPECT_TRUE(rt->IsCreated());
    EXPECT_FALSE(rt->SetSize(16, 16));
    EXPECT_EQ(rt->width(), 128);
    rt->Release();
    EXPECT_TRUE(rt->SetSize(16, 16));
    RenderTexture::SetActive(nullptr);
    EXPECT_FALSE(RenderTexture::active());
}

} // namespace
