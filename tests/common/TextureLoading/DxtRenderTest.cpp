/*
 * Draws block-compressed textures and compares the rendered pixels with two references:
 * libsquish's own decode of the same blocks, and the uncompressed picture. The test builds a mip
 * chain, compresses each level and writes it all as one DDS file. A near quad then shows the
 * texture that TextureManager read back from that file, and a far quad shows one uploaded with the
 * whole chain, so both the file route and mip selection are covered. TextureManager and Dispatcher
 * are shared state, which the fixture resets before and after a test. Without libsquish the test
 * is replaced by one that fails.
 */
#include <cmath>
#include <filesystem>

#include "../TempDir.h"
#include "TextureFixtures.h"
#include "common/TextureLoading/TextureManager.h"
#include "common/Utils/Dispatcher.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"

#ifdef NOCTILO_HAVE_SQUISH
#include <squish.h>
#endif

namespace {

using Engine::Color32;
using TestSupport::TextureFixtures;

constexpr int kEdge = 128;
// The near quad fills columns 0 to 127 of the target and the far quad, 32 pixels wide, columns 144
// to 175, so the two regions compared later do not overlap.
constexpr int kWidth = 192, kHeight = 128;
// The far quad shows the texture at a quarter of its size: mip level 2.
constexpr int kFarLevel = 2, kFarX = 144, kFarY = 48, kFarEdge = kEdge >> kFarLevel;

// RGBA levels of a test picture: smooth ramps, a disc and stripes, each mip
// level the 2 x 2 box average of the one above.
std::vector<std::vector<uint8_t>> SourceLevels() {
    std::vector<std::vector<uint8_t>> levels(1, std::vector<uint8_t>(size_t(kEdge) * kEdge * 4));
    for (int y = 0; y < kEdge; ++y)
        for (int x = 0; x < kEdge; ++x) {
            // Rows are stored one after another, four bytes a texel. The ramps stay within a byte:
            // x * 2 reaches 254 and 128 + y reaches 255.
            uint8_t* p = &levels[0][(size_t(y) * kEdge + x) * 4];
            double dx = x - 80.0, dy = y - 48.0;
            bool disc = dx * dx + dy * dy < 30.0 * 30.0;
            p[0] = static_cast<uint8_t>(disc ? 240 : x * 2);
            p[1] = static_cast<uint8_t>(disc ? 200 : y * 2);
            p[2] = static_cast<uint8_t>(((x / 16) % 2) ? 220 : 40);
            p[3] = static_cast<uint8_t>(x < 64 ? 255 : 128 + y);
        }
    // Edges run from 64 down to 1, which with the full picture makes eight levels.
    for (int edge = kEdge / 2; edge >= 1; edge /= 2) {
        // This reference points into levels, so it must not be used after the push_back below,
        // which may move the elements.
        const auto& up = levels.back();
        std::vector<uint8_t> level(size_t(edge) * edge * 4);
        for (int y = 0; y < edge; ++y)
            for (int x = 0; x < edge; ++x)
                for (int c = 0; c < 4; ++c) {
                    // k / 2 picks the row and k % 2 the column of the 2 x 2 box in the level
                    // above, whose rows are edge * 2 texels long.
                    int sum = 0;
                    for (int k = 0; k < 4; ++k)
                        sum += up[((size_t(2 * y + k / 2)) * (edge * 2) + 2 * x + k % 2) * 4 + c];
                    // Adding 2 before the division rounds to nearest: a sum of 10 gives 3, a sum
                    // of 9 gives 2.
                    level[(size_t(y) * edge + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
                }
        levels.push_back(std::move(level));
    }
    return levels;
}

class DxtRenderTest : public GLScene {
protected:
    DxtRenderTest() {
        Morvane::TextureManager::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance(); // the texture reads report through it
    }
    // This body runs before the members are destroyed, so the shared manager is reset while the
    // render target and the temp folder still exist.
    ~DxtRenderTest() override {
        Morvane::TextureManager::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
    }

    std::shared_ptr<Engine::RenderTexture> wide_ = std::make_shared<Engine::RenderTexture>(kWidth, kHeight, 24);
    TestSupport::TempDir dir_;
};

#ifdef NOCTILO_HAVE_SQUISH

struct Format {
    const char* fourcc;
    int squishFlags;
    int tolerance;    // per channel, against the reference decode of the same blocks
    double meanError; // mean per channel against the uncompressed picture
};

// What the blocks decode to, with libsquish as the reference decoder.
std::vector<uint8_t> Decoded(const std::vector<uint8_t>& blocks, int edge, int flags) {
    std::vector<uint8_t> rgba(size_t(edge) * edge * 4);
    squish::DecompressImage(rgba.data(), edge, edge, blocks.data(), flags);
    return rgba;
}

// Both formats go through the same steps; the failure messages carry the fourcc to tell them
// apart.
TEST_F(DxtRenderTest, MipmappedBlocksDrawNearAndFarAsTheirSourceImages) {
    const Format formats[] = {{"DXT1", squish::kDxt1, 3, 6.0}, {"DXT5", squish::kDxt5, 3, 6.0}};
    auto source = SourceLevels();
    for (const auto& f : formats) {
        // The file: header, then every level's blocks.
        auto file = TextureFixtures::DdsHeader(kEdge, kEdge, static_cast<uint32_t>(source.size()), f.fourcc);
        std::vector<std::vector<uint8_t>> decoded;
        for (size_t level = 0; level < source.size(); ++level) {
            int edge = std::max(1, kEdge >> level);
            // Storage is counted in whole 4 x 4 blocks, so the 2 x 2 and 1 x 1 levels still take
            // one block: 8 bytes for DXT1, 16 for DXT5.
            std::vector<uint8_t> blocks(size_t(squish::GetStorageRequirements(edge, edge, f.squishFlags)));
            squish::CompressImage(source[level].data(), edge, edge, blocks.data(),
                                  f.squishFlags | squish::kColourIterativeClusterFit);
            // The decode starts from the very blocks that go into the file, so compression loss is
            // the same on both sides of the strict comparison below.
            decoded.push_back(Decoded(blocks, edge, f.squishFlags));
            file.insert(file.end(), blocks.begin(), blocks.end());
        }
        std::string base = (dir_.Path() / f.fourcc).string();
        TextureFixtures::Write(base + ".dds", file);

        // Read at its full size through the texture manager, as the loader does.
        std::shared_ptr<Engine::Texture2D> texture;
        // A separate flag, because a failed read may deliver a null texture and must still end the
        // wait.
        bool done = false;
        Morvane::TextureManager::Instance().GetTexture(base, kEdge, [&](auto t) { texture = t, done = true; });
        // The read finishes in a later step of the player, so the loop keeps stepping, with a
        // bound of 2000 turns to stop a lost callback from hanging the test.
        for (int i = 0; i < 2000 && !done; ++i) {
            player.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(texture) << f.fourcc;
        EXPECT_EQ(texture->width(), kEdge);
        EXPECT_EQ(texture->mipmapCount(), 1); // a file gives the one level asked for
        // The whole chain of the same blocks, uploaded with its mip levels.
        auto chain = std::make_shared<Engine::Texture2D>(kEdge, kEdge, texture->format(), true);
        ASSERT_EQ(chain->mipmapCount(), static_cast<int>(source.size()));
        // Skipping 128 bytes drops the DDS header; what remains is the blocks of all eight levels,
        // largest first.
        ASSERT_TRUE(chain->LoadRawTextureData(std::vector<uint8_t>(file.begin() + 128, file.end())));
        // The far quad maps 128 texels onto 32 pixels, a ratio of 4, so the level of detail is
        // log2(4) = 2. At a whole number trilinear filtering takes that level alone, which is what
        // makes an exact comparison with level 2 possible.
        chain->filterMode = Engine::FilterMode::Trilinear;
        chain->Apply(false);

        // Near: one texel a pixel; far: a quarter of the size.
        auto* cam = MakeCamera(true, {0, 0, 0, 1});
        cam->SetTargetTexture(wide_);
        // The orthographic size is half the visible height: 64 makes 128 units cover 128 rows, one
        // unit a pixel. With the camera centred at (96, 64), world (0, 0) falls on the corner of
        // the target and quad coordinates equal pixel coordinates.
        cam->SetOrthographicSize(kHeight / 2.0f);
        cam->transform()->SetPosition({kWidth / 2.0f, kHeight / 2.0f, -10});
        auto read = MakeMaterial("Unlit/Texture", Engine::Color::white());
        read->SetMainTexture(texture);
        auto mipmapped = MakeMaterial("Unlit/Texture", Engine::Color::white());
        mipmapped->SetMainTexture(chain);
        auto* nearQuad = AddObject(Quad(0, 0, kEdge, kEdge), read);
        auto* farQuad = AddObject(Quad(kFarX, kFarY, kFarX + kFarEdge, kFarY + kFarEdge), mipmapped);
        player.Step();
        auto pixels = device->ReadPixels(wide_, 0, 0, kWidth, kHeight);
        ASSERT_EQ(pixels.size(), size_t(kWidth) * kHeight);

        // The picture, for a look: the render beside nothing else.
        Engine::Texture2D shot(kWidth, kHeight, Engine::TextureFormat::RGBA32, false);
        shot.SetPixels32(pixels);
        // This goes to the system temp folder and not to dir_, so the image outlives the test; the
        // next run overwrites it.
        TextureFixtures::Write(std::filesystem::temp_directory_path() /
                                   (std::string("noctilo_dxt_render_") + f.fourcc + ".png"),
                               shot.EncodeToPNG());

        struct Region {
            int x0, y0, level;
        };
        // The near region is held against level 0 and the far one against level 2 of the same
        // chain.
        for (const Region& r : {Region{0, 0, 0}, Region{kFarX, kFarY, kFarLevel}}) {
            int edge = kEdge >> r.level;
            int worstDecoded = 0;
            double sourceError = 0;
            for (int y = 0; y < edge; ++y)
                for (int x = 0; x < edge; ++x) {
                    // The region's origin is added for the render but not for the references,
                    // which start at their own texel (0, 0). The far quad's first texel is pixel
                    // 48 * 192 + 144 = 9360.
                    Color32 got = pixels[size_t(r.y0 + y) * kWidth + r.x0 + x];
                    const uint8_t* ref = &decoded[size_t(r.level)][(size_t(y) * edge + x) * 4];
                    const uint8_t* src = &source[size_t(r.level)][(size_t(y) * edge + x) * 4];
                    const int channels[3] = {got.r, got.g, got.b};
                    // Red, green and blue are compared; alpha is left out.
                    for (int c = 0; c < 3; ++c) {
                        worstDecoded = std::max(worstDecoded, std::abs(channels[c] - ref[c]));
                        sourceError += std::abs(channels[c] - src[c]);
                    }
                }
            // Three channels a texel: at level 2 the sum is divided by 3 * 32 * 32 = 3072.
            sourceError /= 3.0 * edge * edge;
            // The worst single channel may be off by 3 from the decode, a bound on the drawing
            // itself. The bound on the source is a mean, since compression can miss single texels
            // by much more.
            EXPECT_LE(worstDecoded, f.tolerance) << f.fourcc << " level " << r.level;
            EXPECT_LE(sourceError, f.meanError) << f.fourcc << " level " << r.level;
        }
        // The scene lives across both formats, so these objects must go before the next pass
        // renders into the same target.
        Engine::Object::DestroyImmediate(nearQuad);
        Engine::Object::DestroyImmediate(farQuad);
        Engine::Object::DestroyImmediate(cam->sceneObject());
    }
}

#else

// Keeps the same test name, so a build without libsquish shows a failure and not a silently absent
// test.
TEST_F(DxtRenderTest, MipmappedBlocksDrawNearAndFarAsTheirSourceImages) {
    FAIL() << "libsquish is missing: run scripts/setup (package libsquish-dev) and configure again";
}

#endif

} // namespace
