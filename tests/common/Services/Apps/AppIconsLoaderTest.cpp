/*
 * Checks how an app's icon is chosen by size, downloaded and kept in the cache. The first test
 * looks at the choice of the URL alone. The others run against a local file server, whose request
 * log tells whether an icon came over the network or from the cache. Loads end some frames after
 * the call, so the tests run frames until the completion has been counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "../../LogCapture.h"
#include "../../NetFixture.h"
#include "../../TempDir.h"
#include "common/Services/Apps/AppIconsLoader.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Apps::AppIconsLoader;
using Morvane::Apps::AppInfo;

AppInfo App(const std::string& id, const std::string& source, std::vector<std::string> sizes) {
    AppInfo app;
    app.Identifier = id;
    app.Icon.Identifier = id + "-icon";
    app.Icon.SourceUrl = source;
    app.Icon.Sizes = std::move(sizes);
    return app;
}

TEST(AppIconsLoader, TheSmallestSizeAtOrAboveTheSlotElseTheLargest) {
    // Some lists are out of order on purpose: with x180, x60, x120 and a slot of 61, taking the
    // first size that is large enough would give x180, but x120 is the closest. The pair x157.5
    // and 157.5 shows that fractions are kept and that an equal size counts as large enough.
    struct Case {
        std::vector<std::string> sizes;
        double desired;
        const char* chosen;
    } cases[] = {
        {{"x60", "x120", "x180"}, 120, "x120"}, {{"x60", "x120", "x180"}, 100, "x120"},
        {{"x60", "x120", "x180"}, 50, "x60"},   {{"x60", "x120", "x180"}, 200, "x180"},
        {{"x512", "x1024"}, 600, "x1024"},      {{"x512", "x1024"}, 2000, "x1024"},
        {{"x512", "x1024"}, 100, "x512"},       {{"x180", "x60", "x157.5"}, 157.5, "x157.5"},
        {{"x180", "x60", "x120"}, 61, "x120"},
    };
    // The chosen size's text is appended to the source as it stands, so "a_" and "x120" end in
    // "a_x120".
    for (const Case& c : cases)
        EXPECT_EQ(AppIconsLoader::GenerateURL(App("a", "https://icons.example/a_", c.sizes), c.desired),
                  std::string("https://icons.example/a_") + c.chosen)
            << c.desired;
    EXPECT_FALSE(AppIconsLoader::GenerateURL(App("a", "", {"x60"}), 60));
    EXPECT_FALSE(AppIconsLoader::GenerateURL(App("a", "https://icons.example/a_", {}), 60));
    TestSupport::LogCapture log;
    // One unreadable size spoils the whole choice: there is no URL although x60 could be read, and
    // the log names the size at fault.
    EXPECT_FALSE(AppIconsLoader::GenerateURL(App("a", "https://icons.example/a_", {"x60", "big"}), 100));
    EXPECT_EQ(log.CountStartingWith("AppIconsLoader.GenerateURL: can't parse icon size: big"), 1u);
}

class AppIconsLoaderTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        fs::create_directories(home_.Path() / "served" / "icons");
        // A width of 6 is checked after the load, so the test knows that this very picture was
        // decoded.
        Engine::Texture2D t(6, 6, Engine::TextureFormat::RGBA32, false);
        auto png = t.EncodeToPNG();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the server starts.
        std::ofstream(home_.Path() / "served" / "icons" / "sky_x120", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        server_ = TestSupport::ServerProcess::Files((home_.Path() / "served").string());
    }
    // The log is fetched anew at each call. Only GET requests for exactly this path count, so
    // reading the log does not disturb the result.
    int Gets(const std::string& path) {
        int n = 0;
        for (auto& r : nlohmann::json::parse(TestSupport::HttpFetch(server_->Url("/__log"))))
            n += r["path"] == path && r["method"] == "GET";
        return n;
    }
    std::unique_ptr<TestSupport::ServerProcess> server_;
};

TEST_F(AppIconsLoaderTest, DownloadedOnceIntoTheCacheThenReadFromThere) {
    auto app = App("sky", server_->Url("/f/icons/sky_"), {"x60", "x120", "x180"});
    // The cached file is named after the slot that was asked for, not after the size that was
    // downloaded: a slot of 100 gives icon_sky_x100, although the picture comes from sky_x120.
    EXPECT_EQ(AppIconsLoader::IconsPath(app, 100), (cache_ / "Icons" / "icon_sky_x100").string());
    EXPECT_EQ(AppIconsLoader::IconsPath(app, 157.5), (cache_ / "Icons" / "icon_sky_x157.5").string());
    std::vector<std::shared_ptr<Engine::Texture2D>> got;
    auto completion = [&](const AppInfo& a, std::shared_ptr<Engine::Texture2D> t) {
        EXPECT_EQ(a.Identifier, "sky");
        got.push_back(t);
    };
    AppIconsLoader::Load(app, 100, completion);
    ASSERT_TRUE(FramesUntil([&] { return got.size() == 1; }));
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->width(), 6);
    EXPECT_TRUE(fs::exists(cache_ / "Icons" / "icon_sky_x100"));
    AppIconsLoader::Load(app, 100, completion);
    ASSERT_TRUE(FramesUntil([&] { return got.size() == 2; }));
    EXPECT_TRUE(got[1]);
    // Two loads have completed with a single request, so the second one was answered from the
    // cached file.
    EXPECT_EQ(Gets("/f/icons/sky_x120"), 1);
}

TEST_F(AppIconsLoaderTest, NoSourceOrAFailedDownloadNeverCallsBack) {
    int calls = 0;
    auto completion = [&](const AppInfo&, std::shared_ptr<Engine::Texture2D>) { ++calls; };
    AppIconsLoader::Load({App("none", "", {"x60"}), App("gone", server_->Url("/f/icons/gone_"), {"x60"})}, 60,
                         completion);
    // Once the server has seen the request, thirty more frames give a wrong callback time to
    // arrive; checking the count at once would prove little.
    ASSERT_TRUE(FramesUntil([&] { return Gets("/f/icons/gone_x60") >= 1; }));
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(fs::exists(cache_ / "Icons" / "icon_gone_x60"));

    // A cached file that is not a picture gives the completion no texture.
    TestSupport::TempDir::Write(cache_ / "Icons" / "icon_bad_x60", "not a picture");
    std::vector<bool> textures;
    AppIconsLoader::Load(
        App("bad", server_->Url("/f/icons/bad_"), {"x60"}), 60,
        [&](const AppInfo&, std::shared_ptr<Engine::Texture2D> t) { textures.push_back(t != nullptr); });
    ASSERT_TRUE(FramesUntil([&] { return textures.size() == 1; }));
    EXPECT_FALSE(textures[0]);
    // The unreadable file still counts as cached: the completion is called with a null texture and
    // nothing is requested from the server.
    EXPECT_EQ(Gets("/f/icons/bad_x60"), 0);
}

} // namespace
