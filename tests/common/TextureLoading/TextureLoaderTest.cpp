/*
 * Tests the routes by which TextureLoader gets a texture: a numbered image series under a resource
 * root, HTTP URLs served by a local process, and file URLs. WriteSeries supplies the images, whose
 * width and red value tell which one arrived. URL loads answer through a callback, so those tests
 * hold a MainLoop and run frames until it has been called. Resource roots and the connection limit
 * are shared by the whole process, so the tests that change them reset or restore them at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "../LogCapture.h"
#include "../MainLoop.h"
#include "../TempDir.h"
#include "common/TextureLoading/TextureLoader.h"
#include "platform/Http/Http.h"
#include "platform/Resources/Resources.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using Engine::Color32;

// Images Star0 .. Star3 of 32 .. 256 pixels, each one flat colour.
void WriteSeries(const std::filesystem::path& folder) {
    for (int i = 0; i < 4; ++i) {
        // Edges are 32, 64, 128 and 256 with red values 10, 70, 130 and 190.
        int edge = 32 << i;
        Engine::Texture2D t(edge, edge, Engine::TextureFormat::RGBA32, false);
        t.SetPixels32(std::vector<Color32>(size_t(edge) * edge, Color32(static_cast<uint8_t>(10 + 60 * i), 7, 9, 255)));
        auto png = t.EncodeToPNG();
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the next one is begun.
        std::ofstream(folder / ("Star" + std::to_string(i) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}

TEST(TextureLoader, MipSeriesFillsLevelsFromTheLastImageDown) {
    TestSupport::TempDir dir;
    WriteSeries(dir.Path());
    // Clears earlier roots, so that "Star" and "Nothing" are looked up in this test's folder.
    Engine::Resources::Reset();
    Engine::Resources::AddRoot(dir.Path().string());
    auto texture = Morvane::TextureLoader::LoadMipMapedTexture("Star");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 256);
    EXPECT_EQ(texture->height(), 256);
    EXPECT_EQ(texture->filterMode, Engine::FilterMode::Trilinear);
    // Level and image numbers run in opposite directions: level 0 is 256 pixels from Star3 with
    // red 190, level 3 is 32 pixels from Star0 with red 10.
    for (int level = 0; level < 4; ++level) {
        auto pixels = texture->GetPixels32(level);
        ASSERT_EQ(pixels.size(), size_t(256 >> level) * (256 >> level)) << level;
        EXPECT_EQ(pixels[0].r, 10 + 60 * (3 - level)) << level; // level 0 from Star3
    }
    // Below the smallest image the level is as the texture was made.
    EXPECT_NE(texture->GetPixels32(4)[0].r, 10);

    TestSupport::LogCapture log;
    EXPECT_EQ(Morvane::TextureLoader::LoadMipMapedTexture("Nothing"), nullptr);
    EXPECT_EQ(log.CountStartingWith("TextureLoader.LoadMipMapedTexture: no image under Nothing"), 1u);
    Engine::Resources::Reset();
}

TEST(TextureLoader, UrlsQueuedInOneFrameDownloadInOrderEachToItsOwnTexture) {
    TestSupport::MainLoop loop;
    TestSupport::TempDir dir;
    WriteSeries(dir.Path());
    auto server = TestSupport::ServerProcess::Files(dir.Path().string());
    // One connection, so the server sees the requests in the order they start.
    int connections = Engine::Http::DefaultConnectionLimit();
    Engine::Http::SetDefaultConnectionLimit(1);
    std::vector<std::shared_ptr<Engine::Texture2D>> got(4);
    // Kept apart from the textures, because the missing file completes with null and could not be
    // told from a request still pending.
    std::vector<bool> called(4, false);
    const char* files[] = {"Star2.png", "Star0.png", "Star1.png", "Missing.png"};
    // The callback captures i by value, since it runs after the loop has moved on; the two vectors
    // are captured by reference and outlive the wait below.
    for (int i = 0; i < 4; ++i)
        Morvane::TextureLoader::LoadTextureDirect(server->Url(std::string("/f/") + files[i]), [&, i](auto t) {
            got[static_cast<size_t>(i)] = t, called[static_cast<size_t>(i)] = true;
        });
    ASSERT_TRUE(loop.FramesUntil([&] { return called[0] && called[1] && called[2] && called[3]; }));
    // Results are indexed by request, not by image number: slot 0 asked for Star2, which is 128
    // pixels wide.
    EXPECT_EQ(got[0]->width(), 128);
    EXPECT_EQ(got[1]->width(), 32);
    EXPECT_EQ(got[2]->width(), 64);
    EXPECT_EQ(got[2]->GetPixels32()[0].r, 70);
    EXPECT_EQ(got[3], nullptr); // 404
    std::vector<std::string> paths;
    // The server's own log shows the order in which requests arrived, which the callbacks alone
    // would not prove.
    for (const auto& entry : nlohmann::json::parse(TestSupport::HttpFetch(server->Url("/__log"))))
        paths.push_back(entry["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"/f/Star2.png", "/f/Star0.png", "/f/Star1.png", "/f/Missing.png"}));
    Engine::Http::SetDefaultConnectionLimit(connections);
}

TEST(TextureLoader, FileUrlsAreReadFromDiskInALaterTurn) {
    TestSupport::MainLoop loop;
    TestSupport::TempDir dir;
    WriteSeries(dir.Path());
    // This file exists but cannot be decoded, a different failure from the absent one; both must
    // end in a callback with null.
    TestSupport::TempDir::Write(dir.Path() / "noise.png", "not a picture");
    struct Case {
        std::string file;
        int width; // 0: no texture
    } cases[] = {{"Star1.png", 64}, {"noise.png", 0}, {"absent.png", 0}};
    for (const Case& c : cases) {
        bool called = false;
        std::shared_ptr<Engine::Texture2D> got;
        Morvane::TextureLoader::LoadTextureDirect("file://" + (dir.Path() / c.file).string(),
                                                  [&](auto t) { got = t, called = true; });
        // No frame has run yet, so the callback must still be waiting even though the file is
        // local.
        EXPECT_FALSE(called) << c.file;
        ASSERT_TRUE(loop.FramesUntil([&] { return called; })) << c.file;
        EXPECT_EQ(got ? got->width() : 0, c.width) << c.file;
    }
}

} // namespace
