/*
 * Checks how the last photo is cropped, drawn and loaded for its thumbnail button. PhotoViewUtils
 * works out the centred crop from the sizes of sprite and photo and stores it on the sprite, whose
 * mesh then carries two sets of coordinates: uv for the sliced frame and uv2 for the photo.
 * SetTexture2 puts the photo into a material that belongs to that sprite alone. Loading from disk
 * works off the main thread and answers through a callback on it, so that test has to keep the
 * main loop turning until the answer arrives.
 */
#include "app/Interface/PhotoView/LastPhotoButtonSprite.h"
#include "app/Interface/PhotoView/PhotoViewUtils.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/Sprite9.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/SceneObject.h"
#include "tests/common/LogCapture.h"
#include "tests/common/MainLoop.h"

namespace {

using Morvane::Noctilo::LastPhotoButtonSprite;
using Morvane::Noctilo::PhotoViewUtils;

// The crop has the sprite's proportions and is as large as the photo allows, with the excess split
// evenly between two sides. For a 200 x 100 sprite and a 3000 x 4000 photo, the full width of 3000
// needs a height of 1500, which leaves (4000 - 1500) / 2 = 1250 above.
TEST(LastPhoto, AspectFillShowsTheCentredPartThatFillsTheSprite) {
    struct Case {
        Engine::Vector2 sprite, texture;
        float width, height, left, top;
    };
    for (const Case c :
         {Case{{100, 100}, {4000, 3000}, 3000, 3000, 500, 0}, Case{{200, 100}, {3000, 4000}, 3000, 1500, 0, 1250},
          Case{{100, 50}, {200, 100}, 200, 100, 0, 0}}) {
        Engine::Vector2 area;
        float w = 0, h = 0, l = 0, t = 0;
        ASSERT_TRUE(PhotoViewUtils::ApplyAspectFill(c.sprite, c.texture, area, w, h, l, t));
        EXPECT_FLOAT_EQ(w, c.width);
        EXPECT_FLOAT_EQ(h, c.height);
        EXPECT_FLOAT_EQ(l, c.left);
        EXPECT_FLOAT_EQ(t, c.top);
        // The area is the photo's whole size, not the crop's, since the crop's edges are given in
        // photo pixels.
        EXPECT_EQ(area, c.texture);
    }
}

// One case has a sprite without width, the other a photo without height. Either makes the call
// return false before it touches its outputs, so a sprite keeps the crop it had.
TEST(LastPhoto, AZeroSizeLogsAndKeepsThePreviousCrop) {
    for (const auto& [sprite, texture] :
         {std::pair<Engine::Vector2, Engine::Vector2>{{0, 100}, {40, 30}}, {{100, 100}, {40, 0}}}) {
        TestSupport::LogCapture log;
        Engine::Vector2 area{7, 7};
        float w = 1, h = 2, l = 3, t = 4;
        EXPECT_FALSE(PhotoViewUtils::ApplyAspectFill(sprite, texture, area, w, h, l, t));
        EXPECT_EQ(area, (Engine::Vector2{7, 7}));
        // The outputs start as 1, 2, 3 and 4, so a sum of 10 shows that they were left alone.
        EXPECT_EQ(w + h + l + t, 10.0f);
        EXPECT_EQ(log.CountStartingWith("ApplyAspectFill: Zero size dimension: sprite size(" +
                                        std::to_string(static_cast<int>(sprite.x)) + ".0"),
                  1u);
    }
}

TEST(LastPhoto, TheButtonSpriteSlicesTheFrameAndSpreadsThePhotoUnsliced) {
    TestSupport::MainLoop loop;
    auto* o = Engine::SceneObject::Create("Thumb");
    // The object is inactive while its fields are filled in, so the sprite finds the complete set
    // when it is activated.
    o->SetActive(false);
    auto* s = o->AddComponent<LastPhotoButtonSprite>();
    s->forcedScale = 2;
    s->uv_size = {64, 64};
    s->uv_left = 8;
    s->uv_top = 16;
    s->uv_width = 32;
    s->uv_height = 32;
    s->BorderLeft = s->BorderRight = s->BorderTop = s->BorderBottom = 4;
    o->SetActive(true);
    s->size = {100, 50};
    // A 4000 x 3000 photo in a 2 : 1 button: the middle 4000 x 2000.
    PhotoViewUtils::ApplyAspectFillForTexture2(s, {100, 50}, {4000, 3000});
    // At full width the 2 : 1 crop is 2000 high, so (3000 - 2000) / 2 = 500 pixels are cut off at
    // the top.
    EXPECT_FLOAT_EQ(s->uv2_top, 500);
    Engine::Mesh* mesh = s->mesh();
    ASSERT_TRUE(mesh);
    // Four columns of four rows make the 16 corners of a nine-part frame.
    ASSERT_EQ(mesh->vertices().size(), 16u);
    EXPECT_EQ(mesh->triangles(), Morvane::Interface::Sprite9::Triangles());
    const auto& v = mesh->vertices();
    const auto& uv = mesh->uv();
    const auto& uv2 = mesh->uv2();
    ASSERT_EQ(uv2.size(), 16u);
    // Vertex 4 x column + row: column 1 sits 4 points (8 pixels) in from the left.
    EXPECT_FLOAT_EQ(v[4].x, -50 + 8);
    // The frame starts at pixel 8 of the 64 pixel atlas and its border is 4 wide, so the second
    // column reads from pixel 12.
    EXPECT_FLOAT_EQ(uv[4].x, 12.0f / 64);
    // The atlas counts from the top but uv from the bottom, hence the 1 minus. Row 0 is the lower
    // edge, at 16 + 32 = 48 pixels down, which gives 0.25; row 3 is the upper edge, at 16 down,
    // which gives 0.75.
    EXPECT_FLOAT_EQ(uv[0].y, 1 - 48.0f / 64);
    EXPECT_FLOAT_EQ(uv[3].y, 1 - 16.0f / 64);
    for (int i = 0; i < 16; ++i) {
        // Turns the vertex position into a fraction of the sprite's 100 x 50. The photo's
        // coordinates must follow that fraction even at the border vertices, or the photo would be
        // stretched like the frame. Across, they run from 0 to 1, and upwards from 500 / 3000 to
        // 2500 / 3000.
        const float fx = (v[i].x + 50) / 100, fy = (v[i].y + 25) / 50;
        EXPECT_FLOAT_EQ(uv2[i].x, fx) << i;
        EXPECT_FLOAT_EQ(uv2[i].y, (500 + fy * 2000) / 3000) << i;
    }
}

// The two refusals come first, without a material and then without a texture; both return false
// and log one line. The accepted photo must then land in a copy of the material.
TEST(LastPhoto, ThePhotoGoesIntoTheSpritesOwnMaterial) {
    TestSupport::MainLoop loop;
    auto* s = Engine::SceneObject::Create("Thumb")->AddComponent<LastPhotoButtonSprite>();
    auto photo = std::make_shared<Engine::Texture2D>(4, 3);
    {
        TestSupport::LogCapture log;
        EXPECT_FALSE(s->SetTexture2(photo));
        EXPECT_EQ(log.CountStartingWith("LastPhotoButtonSprite.SetTexture2: no mesh renderer"), 1u);
    }
    auto shared = std::make_shared<Engine::Material>(Engine::Shader::Find("Interface/SimpleColored"));
    s->meshRenderer->SetSharedMaterial(shared);
    {
        TestSupport::LogCapture log;
        EXPECT_FALSE(s->SetTexture2(nullptr));
        EXPECT_EQ(log.CountStartingWith("LastPhotoButtonSprite.SetTexture2: texture is null"), 1u);
    }
    EXPECT_TRUE(s->SetTexture2(photo));
    EXPECT_EQ(s->meshRenderer->sharedMaterial()->GetTexture(LastPhotoButtonSprite::kPhotoProperty), photo);
    // The sprite has swapped the shared material for its own. Writing into the shared one would
    // show this photo on the other sprites that use it.
    EXPECT_NE(s->meshRenderer->sharedMaterial(), shared);
    EXPECT_EQ(shared->GetTexture(LastPhotoButtonSprite::kPhotoProperty), nullptr) << "other sprites keep theirs";
}

TEST(LastPhoto, ImagesLoadOffTheMainThreadAndArriveOnIt) {
    TestSupport::MainLoop loop;
    const auto dir = std::filesystem::temp_directory_path() / ("noctilo-lastphoto-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Engine::Texture2D picture(6, 4, Engine::TextureFormat::RGBA32, false);
    // One colour for each of the 6 x 4 = 24 pixels.
    std::vector<Engine::Color32> pixels(24, Engine::Color32{200, 10, 10, 255});
    picture.SetPixels32(pixels);
    {
        // The inner block closes the stream, so the whole file is on disk before it is loaded.
        std::ofstream out(dir / "photo.png", std::ios::binary);
        const auto bytes = picture.EncodeToPNG();
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    {
        std::ofstream out(dir / "broken.jpg", std::ios::binary);
        out << "not a picture";
    }
    const auto main = std::this_thread::get_id();
    // Held by a shared pointer that the callback copies, so a late answer still has somewhere to
    // write if a failed assertion has already left the test.
    struct Result {
        bool done = false;
        std::shared_ptr<Engine::Texture2D> texture;
        std::thread::id thread;
    };
    // Pairs a path with the expected size; no size means that the answer must be a null texture.
    // Missing, damaged and empty paths are answered as well, so a caller is not left waiting.
    for (const auto& [path, size] :
         {std::pair<std::string, std::optional<Engine::Vector2>>{(dir / "photo.png").string(), Engine::Vector2{6, 4}},
          {(dir / "missing.jpg").string(), std::nullopt},
          {(dir / "broken.jpg").string(), std::nullopt},
          {"", std::nullopt}}) {
        SCOPED_TRACE(path);
        auto result = std::make_shared<Result>();
        PhotoViewUtils::LoadImageAsync(path, [result](std::shared_ptr<Engine::Texture2D> t) {
            result->done = true;
            result->texture = std::move(t);
            result->thread = std::this_thread::get_id();
        });
        EXPECT_FALSE(result->done) << "never answered in the call";
        // The answer is delivered by the main loop, so frames have to run before it can arrive.
        ASSERT_TRUE(loop.FramesUntil([&] { return result->done; }));
        EXPECT_EQ(result->thread, main);
        if (!size) {
            EXPECT_EQ(result->texture, nullptr);
            continue;
        }
        ASSERT_TRUE(result->texture);
        EXPECT_EQ(result->texture->width(), 6);
        EXPECT_EQ(result->texture->height(), 4);
        // Clamping keeps the photo's edges from blending with the opposite side when it is drawn
        // scaled.
        EXPECT_EQ(result->texture->wrapMode(), Engine::TextureWrapMode::Clamp);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
