/*
 * Checks how a video provider chooses files, signs their addresses, names its cache files and
 * hands videos and thumbnails to a player. The first fixture works on plain values with a fixed
 * clock and screen; the second runs the provider against a loopback catalogue and file server.
 * There a test posts a category to the catalogue, loads it through the provider while frames run,
 * and uses the resulting items to ask for videos or pictures. The config, states factory, screen
 * size and viewer state are static, so both fixtures reset what they set.
 */
#include "common/Interface/Video/VideoProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Localization/Localization.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Services/Core/BaseServiceStates.h"
#include "common/Services/Core/ViewerState.h"
#include "common/Services/Media/Authorization.h"
#include "common/Versions.h"
#include "math/Cryptography.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Time/Clock.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/common/Services/Media/MediaPictureFixtures.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace Morvane::Interface::Video {
namespace {

using Service::Media::MediaFile;
using Service::Media::VideoMediaItem;

// Shared by the config, the expected token and the file server's .authkey file; they have to agree
// for a signed address to be accepted.
constexpr const char* kKey = "loopback-media-key";

// A remote config that knows one name. It drops its subscribers, so no fetch is ever announced and
// the key is simply there from the start.
class FixedConfig : public Initializer::IRemoteConfig {
public:
    std::optional<nlohmann::json> key;
    void Init(std::shared_ptr<Initializer::IConfigDataProvider>) override {}
    int SubscribeFetchComplete(std::function<void()>) override { return 0; }
    void UnsubscribeFetchComplete(int) override {}
    std::optional<nlohmann::json> GetValue(const std::string& name) override {
        return name == "galleryAuthKey" ? key : std::nullopt;
    }
};

// The name doubles as the chosen address, so the expectations can tell files apart by a letter.
// The height follows from the width and only width and length are varied.
MediaFile File(const std::string& name, int width, int length = 1) {
    return MediaFile(name, "\"e\"", width, width / 2, length, "video/mp4");
}

class VideoProviderRules : public testing::Test {
protected:
    void SetUp() override {
        config_ = std::make_shared<FixedConfig>();
        config_->key = kKey;
        // Drops a config that an earlier test may have left, so that the creator below is the one
        // asked.
        Initializer::RemoteConfigLocator::Reset();
        Initializer::RemoteConfigLocator::SetCreator([this] { return config_; });
        Engine::Screen::SetSize(1080, 1920);
        // The timestamp is part of the signed address, so the clock has to stand still for the
        // expected text to match.
        Engine::Clock::SetUtcNowMs(1700000000000);
    }
    void TearDown() override {
        // The creator captures this fixture and must not outlive it.
        Initializer::RemoteConfigLocator::Reset();
        Engine::Screen::ResetForTests();
        Engine::Clock::Reset();
        Localization::ResetActiveLanguages();
    }
    std::shared_ptr<FixedConfig> config_;
};

TEST_F(VideoProviderRules, ChoosesTheNearestWidthAndTheLaterOrShorterOnATie) {
    using Files = std::vector<MediaFile>;
    // The target is half the screen width, 540: the distances are 220, 100 and 740.
    EXPECT_EQ(VideoProvider::ChooseThumbImageUrl(Files{File("a", 320), File("b", 640), File("c", 1280)}), "b");
    // Both are 100 away from 540, and for thumbnails the later one wins.
    EXPECT_EQ(VideoProvider::ChooseThumbImageUrl(Files{File("a", 440), File("b", 640)}), "b");
    // A width of 0 and an empty name rule a file out, even one that is exactly 540 wide, so the
    // only usable file wins from 1460 away.
    EXPECT_EQ(VideoProvider::ChooseThumbImageUrl(Files{File("a", 0), File("", 540), File("c", 2000)}), "c");
    EXPECT_FALSE(VideoProvider::ChooseThumbImageUrl(std::nullopt));
    EXPECT_FALSE(VideoProvider::ChooseThumbImageUrl(Files{}));
    // Videos are measured against the full width of 1080. The two at 1280 tie at 200, and the
    // shorter length decides, not the order; the next line swaps the lengths to show it.
    EXPECT_EQ(VideoProvider::ChooseVideoUrl(Files{File("a", 1280, 9), File("b", 1280, 5), File("c", 640)}), "b");
    EXPECT_EQ(VideoProvider::ChooseVideoUrl(Files{File("a", 1280, 5), File("b", 1280, 9)}), "a");
    Engine::Screen::SetSize(1920, 1080); // landscape: half the height, 540
    EXPECT_EQ(VideoProvider::ChooseThumbImageUrl(Files{File("a", 320), File("b", 640), File("c", 1280)}), "b");
    // The width counts here and not the shorter side: measured against 1080 the 1280 file would be
    // 200 away and win.
    EXPECT_EQ(VideoProvider::ChooseVideoUrl(Files{File("a", 1280), File("b", 1920), File("c", 640)}), "b");
}

TEST_F(VideoProviderRules, BuildsSignedItemsAndSkipsWhatCannotPlay) {
    auto item = [](Json content) {
        Json node = {{"id", "abc"}, {"shareUrl", "https://share/abc"}, {"content", content}};
        return VideoMediaItem(&node);
    };
    // The outer braces make an array with one object in it; a list of pairs that start with a
    // string is read as an object.
    Json thumbs = {{{"fileName", "t 1.jpg"},
                    {"etag", "\"e\""},
                    {"width", 540},
                    {"height", 270},
                    {"length", 9},
                    {"contentType", "image/jpeg"}}};
    Json videos = {{{"fileName", "v.mp4"},
                    {"etag", "\"e\""},
                    {"width", 1080},
                    {"height", 540},
                    {"length", 9},
                    {"contentType", "video/mp4"}}};
    Json full = {{"name", "Moon"},
                 {"durationSec", 61.5},
                 {"httpStreamPlaylist", "abc/index.m3u8"},
                 {"sourceUrl", "http://m/f/"},
                 {"thumbnails", thumbs},
                 {"videos", videos}};
    // The token is the MD5 of the timestamp's digits followed directly by the key, and the
    // timestamp is sent along in clear.
    const std::string sign =
        "?timestamp=1700000000000&token=" + MathLib::Cryptography::MD5Hash(std::string("1700000000000") + kKey);

    // The temporary item lives until the end of this statement, so the pointer is good for the
    // whole call and not beyond it.
    auto built = VideoProvider::BuildItem(std::make_unique<VideoMediaItem>(item(full)).get());
    ASSERT_TRUE(built);
    EXPECT_EQ(built->Identifier, "abc");
    EXPECT_EQ(built->LocalizedName, "Moon");
    EXPECT_FLOAT_EQ(built->Duration, 61.5f);
    // The thumbnail's address is escaped but carries no signature, unlike the two video addresses.
    EXPECT_EQ(built->ThumbImageUrl, "http://m/f/t%201.jpg");
    EXPECT_EQ(built->UrlHttpStream, "http://m/f/abc/index.m3u8" + sign);
    EXPECT_EQ(built->UrlMp4, "http://m/f/v.mp4" + sign);
    EXPECT_EQ(built->ShareURL, "https://share/abc");

    Json streamOnly = full;
    // One playable address is enough, so an item without video files is still built.
    streamOnly.erase("videos");
    built = VideoProvider::BuildItem(std::make_unique<VideoMediaItem>(item(streamOnly)).get());
    ASSERT_TRUE(built);
    EXPECT_TRUE(built->UrlHttpStream);
    EXPECT_FALSE(built->UrlMp4);

    TestSupport::LogCapture log;
    Json climbing = full;
    // A step up and a bare dot segment are both refused. That removes both addresses, and with
    // nothing left to play the item is dropped although its thumbnail is fine.
    climbing["videos"][0]["fileName"] = "../../x.mp4";
    climbing["httpStreamPlaylist"] = "a/./b.m3u8";
    EXPECT_FALSE(VideoProvider::BuildItem(std::make_unique<VideoMediaItem>(item(climbing)).get()));
    // One message for the video and one for the playlist: the second is examined even though the
    // first has failed.
    EXPECT_EQ(log.CountStartingWith("VideoProvider: unusable file name"), 2u);

    Json noPlaylist = full; // the content fails to parse: no content
    noPlaylist.erase("httpStreamPlaylist");
    Json noThumbs = full;
    // The only thumbnail becomes unusable, and an item without a picture is not built.
    noThumbs["thumbnails"][0]["width"] = 0;
    for (const Json& c : {noPlaylist, noThumbs})
        EXPECT_FALSE(VideoProvider::BuildItem(std::make_unique<VideoMediaItem>(item(c)).get())) << c.dump();
    EXPECT_FALSE(VideoProvider::BuildItem(nullptr));
    // Stores a JSON null in the optional instead of emptying it, so the config still answers, but
    // with no usable text.
    config_->key = nullptr; // without the key neither address is signed
    EXPECT_FALSE(VideoProvider::BuildItem(std::make_unique<VideoMediaItem>(item(full)).get()));
}

TEST_F(VideoProviderRules, CacheNamesCarryTheVideoLanguageAndStayInTheFolder) {
    VideoProvider provider;
    provider.DirectoryName = "NXKVideos";
    struct Case {
        const char* language;
        const char* prefix;
    };
    // Ukrainian has no videos of its own and falls back to English, while the other three
    // languages keep their own prefix.
    for (Case c : {Case{"pt", "pt_"}, Case{"uk", "en_"}, Case{"ja", "ja_"}, Case{"de", "de_"}}) {
        Localization::activeLanguage(c.language);
        auto path = provider.CombineVideoPath("abc");
        ASSERT_TRUE(path);
        EXPECT_EQ(std::filesystem::path(*path).filename().string(), std::string(c.prefix) + "abc") << c.language;
        EXPECT_EQ(std::filesystem::path(*path).parent_path().filename(), "NXKVideos");
    }
    Localization::activeLanguage("pt");
    EXPECT_EQ(VideoProvider::VideoLanguage(), "pt");
    Localization::activeLanguage("uk");
    EXPECT_EQ(VideoProvider::VideoLanguage(), "en");
    for (const char* bad : {"..", "a/b", "", "."}) {
        // A thumbnail's file name is the identifier alone, so an empty one or a dot name would
        // point at a folder and is refused along with the separator.
        EXPECT_FALSE(provider.CombineThumbImagePath(bad)) << bad;
        // With the language before it, only a separator is left to refuse.
        EXPECT_EQ(provider.CombineVideoPath(bad).has_value(), std::string(bad) != "a/b") << bad;
    }
}

// Sends every type of request to the one loopback address.
class LoopbackStates : public Service::Core::BaseServiceStates {
public:
    std::string url;
    std::string ServerUrl(Service::Core::RequestType) override { return url; }
};

class VideoProviderTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        Service::Core::ViewerState::ResetForTests();
        Versions::Version(*VersionNumber::TryParse("3.2.1"));
        files_ = home_.Path() / "served";
        std::filesystem::create_directories(files_ / "protected");
        // The key and the lesson are written before the file server is started on the folder.
        std::ofstream(files_ / ".authkey") << kKey;
        lesson_ = "not a real movie, only bytes served as video/mp4\n";
        // Binary mode keeps the bytes equal to the string, which later serves both as the stated
        // length and as the expected body.
        std::ofstream(files_ / "protected" / "lesson.mp4", std::ios::binary) << lesson_;
        TestSupport::MediaPictureFixtures::AddType(files_, "protected/lesson.mp4", "video/mp4");
        fileServer_ = TestSupport::ServerProcess::Files(files_.string());
        graph_ = TestSupport::ServerProcess::GraphQL();
        auto url = graph_->Url("");
        // The address is captured by value, so the factory does not depend on the fixture.
        VideoProvider::SetStatesFactory([url] {
            auto base = std::make_shared<LoopbackStates>();
            base->url = url;
            return std::make_shared<Service::AdCore::StatesProvider>(base);
        });
        config_ = std::make_shared<FixedConfig>();
        config_->key = kKey;
        Initializer::RemoteConfigLocator::Reset();
        Initializer::RemoteConfigLocator::SetCreator([this] { return config_; });
        Engine::Screen::SetSize(1080, 1920);
        // The catalogue starts each test with nothing set, and a test then describes only what it
        // needs.
        Control({{"reset", true}});
    }
    void TearDown() override {
        VideoProvider::SetStatesFactory(nullptr);
        Initializer::RemoteConfigLocator::Reset();
        Engine::Screen::ResetForTests();
        // Set by one test only, but cleared here so that it is undone even when that test stops
        // early.
        Engine::Android::StandInSettings::SetSdkInt(std::nullopt);
        Service::Core::ViewerState::ResetForTests();
    }
    void Control(const Json& body) { TestSupport::HttpFetch(graph_->Url("/__control"), body.dump()); }
    // Each load of a test asks for its own category: the client cache would answer a repeated request.
    void Category(int count, Json thumbnails = Json::array(), const std::string& id = "nxk-videos") {
        // Each item of the category names this same video file; the items differ in their
        // identifier, name and playlist.
        Json videos = {{{"fileName", "lesson.mp4"},
                        {"etag", "\"e\""},
                        {"width", 1280},
                        {"height", 720},
                        {"length", lesson_.size()},
                        {"contentType", "video/mp4"}}};
        Control({{"set",
                  {{"media",
                    {{"categories",
                      {{id,
                        {{"count", count},
                         {"sourceUrl", fileServer_->Url("/f/protected/")},
                         {"thumbnails", thumbnails},
                         {"videos", videos}}}}}}}}}});
    }
    // Runs one load to its end and returns the items, or an empty list when it failed. The failure
    // count is written to the caller's variable, not added to it, so the variable can be used
    // again.
    std::vector<VideoItem> Load(VideoProvider& provider, int* failed = nullptr, const std::string& id = "nxk-videos") {
        std::vector<VideoItem> got;
        int failures = 0;
        // Both subscriptions are made before the load starts so that no answer is missed, and
        // removed before the return because they write to locals.
        const int changed = provider.ItemsChanged.Subscribe(
            [&got](VideoProvider*, const std::vector<VideoItem>& items) { got = items; });
        const int failedId = provider.LoadFailed.Subscribe([&failures] { ++failures; });
        provider.LoadItems(id);
        // The load is under way as soon as the call returns; its answer needs frames to arrive.
        EXPECT_TRUE(provider.IsUpdating);
        EXPECT_TRUE(FramesUntil([&] { return !got.empty() || failures > 0; }));
        EXPECT_FALSE(provider.IsUpdating);
        provider.ItemsChanged.Unsubscribe(changed);
        provider.LoadFailed.Unsubscribe(failedId);
        if (failed) *failed = failures;
        return got;
    }

    std::filesystem::path files_;
    std::string lesson_;
    std::unique_ptr<TestSupport::ServerProcess> fileServer_, graph_;
    std::shared_ptr<FixedConfig> config_;
};

// A lesson not kept from before is handed over as its signed remote address inside the call,
// with nothing fetched, so the player streams it; a kept one plays from the disk.
TEST_F(VideoProviderTest, LoadsTheFirstTwentyAndStreamsALessonNotKeptAtOnce) {
    // Items without a thumbnail are left out of the list, so one is named here although no such
    // picture is written to the served folder.
    Json thumbs = {{{"fileName", "t.png"},
                    {"etag", "\"e\""},
                    {"width", 540},
                    {"height", 270},
                    {"length", 9},
                    {"contentType", "image/png"}}};
    Category(45, thumbs);
    // Set up before the load so that the check on tokens at the end covers the load as well.
    TestSupport::LogCapture log;
    VideoProvider provider;
    provider.DirectoryName = "NXKVideos";
    auto items = Load(provider);
    // The catalogue holds 45, of which one load takes the first 20.
    ASSERT_EQ(items.size(), 20u);
    ASSERT_TRUE(provider.Items);
    EXPECT_EQ(provider.Items->size(), 20u);
    EXPECT_EQ(items[0].Identifier, "lesson-01");
    EXPECT_EQ(items[0].LocalizedName, "Lesson 1");
    ASSERT_TRUE(items[0].UrlMp4);
    // Clears the server's request log, so that it shows only what the calls below cause.
    TestSupport::HttpFetch(fileServer_->Url("/__reset"), "", true);

    const auto kept = provider.CombineVideoPath("lesson-02");
    ASSERT_TRUE(kept);
    std::filesystem::create_directories(std::filesystem::path(*kept).parent_path());
    // Puts the file where the provider itself would look for it; nothing else marks a lesson as
    // kept.
    std::ofstream(*kept, std::ios::binary) << lesson_;
    // Copies of loaded items with addresses removed, for the cases the catalogue does not supply.
    VideoItem playlistOnly = items[2];
    playlistOnly.UrlMp4.reset();
    playlistOnly.UrlHttpStream = fileServer_->Url("/f/protected/lesson-03/index.m3u8");
    VideoItem neither = items[3];
    neither.UrlMp4.reset();
    neither.UrlHttpStream.reset();
    struct Case {
        const char* name;
        const VideoItem* item;
        std::optional<std::string> url;
    };
    // A file on the disk comes before the remote video, and the playlist is used only when there
    // is no video file. With neither address the answer is an empty one.
    const std::vector<Case> cases = {
        {"not kept", &items[0], items[0].UrlMp4},
        {"kept", &items[1], "file://" + *kept},
        {"only a playlist", &playlistOnly, playlistOnly.UrlHttpStream},
        {"no address", &neither, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool answered = false;
        // The starting text differs from an empty optional, so the last case cannot pass without
        // being answered.
        std::optional<std::string> url = "unset";
        provider.PrepareVideoToPlay(c.item, [&](std::optional<std::string> u) {
            url = u;
            answered = true;
        });
        // No frame has run since the call, so the answer can only have come from within it.
        ASSERT_TRUE(answered) << "the address comes inside the call";
        EXPECT_EQ(url, c.url);
    }
    // Streaming a lesson leaves no copy of it behind.
    EXPECT_FALSE(std::filesystem::exists(*provider.CombineVideoPath("lesson-01")));
    EXPECT_EQ(Json::parse(TestSupport::HttpFetch(fileServer_->Url("/__log"))), Json::array())
        << "no lesson is fetched before the player asks";

    // The signed address is one the server streams from.
    EXPECT_EQ(TestSupport::HttpFetch(*items[0].UrlMp4), lesson_);

    // No line of the log holds a token.
    for (const auto& line : log.Messages()) EXPECT_EQ(line.find("token="), std::string::npos) << line;
}

TEST_F(VideoProviderTest, ANewerAndroidPlaysTheStreamAndDownloadsNothing) {
    Category(2, Json{{{"fileName", "t.png"},
                      {"etag", "\"e\""},
                      {"width", 540},
                      {"height", 270},
                      {"length", 9},
                      {"contentType", "image/png"}}});
    VideoProvider provider;
    provider.DirectoryName = "NXKVideos";
    auto items = Load(provider);
    ASSERT_EQ(items.size(), 2u);
    // At this system level the playlist is preferred, though the item also has a video file that
    // would otherwise be chosen.
    Engine::Android::StandInSettings::SetSdkInt(21);
    std::optional<std::string> url;
    provider.PrepareVideoToPlay(&items[0], [&](std::optional<std::string> u) { url = u; });
    EXPECT_EQ(url, items[0].UrlHttpStream);
    ASSERT_TRUE(url);
    // rfind from position 0 tests for a beginning. The rest varies, because the clock is not fixed
    // in this fixture.
    EXPECT_EQ(url->rfind(fileServer_->Url("/f/protected/lesson-01/index.m3u8?timestamp="), 0), 0u);
    // Not even the cache folder is made.
    EXPECT_FALSE(std::filesystem::exists(cache_ / "NXKVideos"));
    bool none = false;
    // A null item is answered too, with no address, so a caller is not left waiting.
    provider.PrepareVideoToPlay(nullptr, [&](std::optional<std::string> u) { none = !u; });
    EXPECT_TRUE(none);
}

TEST_F(VideoProviderTest, FailuresAndUnplayableListsAreLoadFailedAndKeepTheOldList) {
    VideoProvider provider;
    provider.DirectoryName = "NXKVideos";
    Category(3, Json{{{"fileName", "t.png"},
                      {"etag", "\"e\""},
                      {"width", 540},
                      {"height", 270},
                      {"length", 9},
                      {"contentType", "image/png"}}});
    // The first load fills the list that the failed one below has to leave alone.
    ASSERT_EQ(Load(provider).size(), 3u);

    TestSupport::LogCapture log;
    Category(3, Json::array(), "bare"); // no thumbnails: every item skipped
    int failed = 0;
    EXPECT_TRUE(Load(provider, &failed, "bare").empty());
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(log.CountStartingWith("VideosProvider.LoadItems: No parsed items."), 1u);
    // The list of three survives: it is replaced only by a load that yields items.
    ASSERT_TRUE(provider.Items);
    EXPECT_EQ(provider.Items->size(), 3u);

    VideoProvider other;
    // The server now answers with an error status; the new identifier keeps the client cache from
    // answering instead.
    Control({{"set", {{"status", 500}}}});
    EXPECT_TRUE(Load(other, &failed, "failing").empty());
    EXPECT_EQ(failed, 1);
    // A provider that has never loaded anything keeps no list at all, which differs from an empty
    // one.
    EXPECT_FALSE(other.Items);
}

TEST_F(VideoProviderTest, AThumbnailIsDownloadedOnceDecodedAndClamped) {
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    auto picture = TestSupport::MediaPictureFixtures::Cut("earth.jpg", "earth", files_ / "protected",
                                                          fileServer_->Url("/f/protected/"));
    // The thumbnails come from the cut picture's own node, so the widths the provider chooses by
    // are those of real files.
    Category(1, picture.node["content"]["thumbnails"]);
    VideoProvider provider;
    provider.DirectoryName = "NXKVideos";
    auto items = Load(provider);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].ThumbImageUrl, fileServer_->Url("/f/protected/earth_medium.png"));
    std::shared_ptr<Engine::Texture2D> texture;
    bool answered = false;
    provider.GetThumbImageAsync(items[0], [&](std::shared_ptr<Engine::Texture2D> t) {
        texture = t;
        answered = true;
    });
    // Fetching and decoding take frames, unlike the video address, which is given inside the call.
    ASSERT_TRUE(FramesUntil([&] { return answered; }));
    ASSERT_TRUE(texture);
    // Entry 1 is the medium size the provider chose above, so the width shows that the picture
    // itself was decoded.
    EXPECT_EQ(texture->width(), picture.node["content"]["thumbnails"][1]["width"].get<int>());
    EXPECT_EQ(texture->wrapMode(), Engine::TextureWrapMode::Clamp);
    EXPECT_TRUE(std::filesystem::exists(*provider.CombineThumbImagePath("lesson-01")));

    // A stored file that is no picture gives none.
    std::ofstream(*provider.CombineThumbImagePath("junk")) << "junk";
    // Only the flag is reset. The texture still holds the earth, so the last check passes only if
    // the callback really delivers null.
    answered = false;
    VideoProvider::LoadThumbImageAsync(*provider.CombineThumbImagePath("junk"),
                                       [&](std::shared_ptr<Engine::Texture2D> t) {
                                           texture = t;
                                           answered = true;
                                       });
    ASSERT_TRUE(FramesUntil([&] { return answered; }));
    EXPECT_FALSE(texture);
}

} // namespace
} // namespace Morvane::Interface::Video
