#include "app/Objects/Sky/PictureMemory.h"

#include "platform/Rendering/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>

using Morvane::Noctilo::PictureMemory;

namespace {

// 8x4 RGBA with its chain: 8x4, 4x2, 2x1, 1x1 pixels of 4 bytes.
constexpr size_t kArtworkBytes = (32 + 8 + 2 + 1) * 4;
// 4x4 RGB, one level.
constexpr size_t kPictureBytes = 16 * 3;

TEST(PictureMemoryTest, CountsTheChainsOfTexturesStillHeldOnceEach) {
    PictureMemory memory;
    auto artwork = std::make_shared<Engine::Texture2D>(8, 4, Engine::TextureFormat::RGBA32, true);
    auto second = std::make_shared<Engine::Texture2D>(8, 4, Engine::TextureFormat::RGBA32, true);
    auto picture = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGB24, false);
    memory.Add(artwork, PictureMemory::Kind::Artwork);
    memory.Add(second, PictureMemory::Kind::Artwork);
    memory.Add(picture, PictureMemory::Kind::DeepSky);
    // The loader may hand the same texture out again: it is held once.
    memory.Add(picture, PictureMemory::Kind::DeepSky);
    EXPECT_EQ(memory.Bytes(), 2 * kArtworkBytes + kPictureBytes);
    EXPECT_EQ(memory.Count(PictureMemory::Kind::Artwork), 2);
    EXPECT_EQ(memory.Count(PictureMemory::Kind::DeepSky), 1);

    // Once its last owner lets a texture go, it no longer counts.
    second.reset();
    EXPECT_EQ(memory.Bytes(), kArtworkBytes + kPictureBytes);
    EXPECT_EQ(memory.Count(PictureMemory::Kind::Artwork), 1);
    picture.reset();
    EXPECT_EQ(memory.Bytes(), kArtworkBytes);
    EXPECT_EQ(memory.Count(PictureMemory::Kind::DeepSky), 0);
    EXPECT_EQ(memory.Line(), "picture memory: bytes=" + std::to_string(kArtworkBytes) + " artworks=1 deepsky=0");
}

} // namespace
