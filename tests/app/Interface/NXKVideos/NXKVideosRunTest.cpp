// The shipped app off screen against the loopback servers, as a new user
// meets the video lessons: the main screen opens the lessons screen, the grid
// shows two cards a row with their thumbnails, and a tap on play downloads
// the lesson and hands the player a file address that holds the served bytes.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/NXKVideos/NXKVideoItemView.h"
#include "app/Interface/NXKVideos/NXKVideosList.h"
#include "app/Interface/NXKVideos/NXKVideosView.h"
#include "common/Analytics/Analytics.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Video/VideoProvider.h"
#include "common/Network/Reachability.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Services/Core/BaseServiceStates.h"
#include "platform/Core/Application.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Video/FullScreenMovie.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Interface::Video::VideoProvider;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::NXKVideos::NXKVideoItemView;
using Morvane::Noctilo::NXKVideos::NXKVideosView;
namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 360;

class LoopbackStates : public Morvane::Service::Core::BaseServiceStates {
public:
    std::string url;
    std::string ServerUrl(Morvane::Service::Core::RequestType) override { return url; }
};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A night-sky gradient as the lessons' thumbnail, 320 x 180.
std::vector<std::uint8_t> Thumbnail() {
    Engine::Texture2D picture(320, 180, Engine::TextureFormat::RGBA32, false);
    std::vector<Engine::Color32> pixels(320 * 180);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            pixels[static_cast<std::size_t>(y) * 320 + x] =
                Engine::Color32(static_cast<std::uint8_t>(20 + x / 8), static_cast<std::uint8_t>(30 + y / 3),
                                static_cast<std::uint8_t>(90 + y / 2), 255);
    picture.SetPixels32(pixels);
    return picture.EncodeToPNG();
}

class NXKVideosRun : public AppTestSupport::InProcessAppTest {
protected:
    NXKVideosRun() : InProcessAppTest("noctilo-nxkvideos-" + std::to_string(getpid())) {
        served_ = home_ / "served";
        fs::create_directories(served_);
        std::ofstream(served_ / ".authkey") << "loopback-media-key";
        lesson_ = "bytes served as video/mp4, never decoded\n";
        std::ofstream(served_ / "lesson.mp4", std::ios::binary) << lesson_;
        auto png = Thumbnail();
        std::ofstream(served_ / "thumb.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(served_ / ".types.json") << R"({"lesson.mp4": "video/mp4", "thumb.png": "image/png"})";
        files_ = TestSupport::ServerProcess::Files(served_.string());
        graph_ = TestSupport::ServerProcess::GraphQL();
        Morvane::Json lessons = {{"count", 45},
                                 {"sourceUrl", files_->Url("/f/")},
                                 {"thumbnails",
                                  {{{"fileName", "thumb.png"},
                                    {"etag", "\"t\""},
                                    {"width", 320},
                                    {"height", 180},
                                    {"length", png.size()},
                                    {"contentType", "image/png"}}}},
                                 {"videos",
                                  {{{"fileName", "lesson.mp4"},
                                    {"etag", "\"v\""},
                                    {"width", 640},
                                    {"height", 360},
                                    {"length", lesson_.size()},
                                    {"contentType", "video/mp4"}}}}};
        Control({{"set", {{"media", {{"categories", {{"nxk-videos", lessons}}}}}}}});
        // The remote configuration as the server's seed has it, stored where the app reads it.
        auto answer = Morvane::Json::parse(
            TestSupport::HttpFetch(graph_->Url("/"), R"({"query":"{ app { config } }"})", true), nullptr, false);
        fs::create_directories(home_ / "data");
        std::ofstream(home_ / "data" / "remote_config.json") << answer["data"]["app"]["config"].dump();
        const std::string url = graph_->Url("");
        VideoProvider::SetStatesFactory([url] {
            auto base = std::make_shared<LoopbackStates>();
            base->url = url;
            return std::make_shared<Morvane::Service::AdCore::StatesProvider>(base);
        });
        Engine::FullScreenMovie::ResetForTests();
        Engine::FullScreenMovie::SetRecording(true);
    }
    ~NXKVideosRun() override {
        VideoProvider::DestroyInstance();
        VideoProvider::SetStatesFactory(nullptr);
        Engine::FullScreenMovie::ResetForTests();
    }
    void Control(const Morvane::Json& body) { TestSupport::HttpFetch(graph_->Url("/__control"), body.dump()); }
    static NXKVideosView* Panel() { return Engine::SceneObject::FindObjectOfType<NXKVideosView>(); }

    fs::path served_;
    std::string lesson_;
    std::unique_ptr<TestSupport::ServerProcess> files_, graph_;
};

} // namespace

TEST_F(NXKVideosRun, TheGridShowsTheLessonsAndATapPlaysTheDownloadedFile) {
    int openedAt = 0, shownAt = 0, tappedAt = 0;
    int columns = 0, rows = 0, cards = 0, thumbs = 0;
    float rowSpace = 0, listWidth = 0;
    std::string firstTitle, barTitle;
    bool errorShown = true;
    std::vector<std::string> played;

    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("VideosScript");
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<FrameScript>();
    script->step = [&](int frame) {
        auto* screen = InterfaceScript::Instance();
        if (!openedAt && frame > 10 && screen && InterfaceScript::Panels().OpenMenu) {
            screen->OpenNXKVideos();
            openedAt = frame;
            return;
        }
        auto* panel = Panel();
        if (!openedAt || !panel || !panel->IsOpened() || !panel->list) return;
        auto* list = panel->list.get();
        if (!shownAt && list->thumbImageMap.size() >= 2) shownAt = frame;
        if (shownAt && frame == shownAt + 3) {
            columns = list->ItemsInRow();
            rows = list->ItemCount(0);
            rowSpace = list->GetItemSpace(0, 0);
            listWidth = list->get_size(true).x;
            thumbs = static_cast<int>(list->thumbImageMap.size());
            errorShown = panel->errorText && panel->errorText->sceneObject()->activeInHierarchy();
            for (auto* card : Engine::SceneObject::FindObjectsOfType<NXKVideoItemView>()) {
                ++cards;
                if (card->sceneObject()->name() == "lesson-01" && card->title) firstTitle = card->title->Text();
            }
        }
    };
    // The last frame is the grid at rest with its thumbnails.
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 60, "nxkvideos-grid.png")));
    ASSERT_GT(shownAt, 0) << "the grid never showed its thumbnails";

    // Without network a tap does nothing; with it, the lesson is fetched and played.
    int offlineAt = 0;
    std::size_t playedOffline = 1;
    bool fadedOffline = true;
    float fadeHeld = 0;
    auto tap = [] {
        for (auto* card : Engine::SceneObject::FindObjectsOfType<NXKVideoItemView>())
            if (card->sceneObject()->name() == "lesson-01") {
                card->Play();
                return true;
            }
        return false;
    };
    auto analytics = std::make_shared<TestSupport::AnalyticsRecorder>();
    bool listening = false;
    script->step = [&](int frame) {
        if (!Panel()) return;
        if (!offlineAt) {
            if (!listening) Morvane::Metrics::Analytics::AddAnalytics(analytics);
            listening = true;
            Morvane::Network::Reachability::SetOverride(Morvane::Network::NetworkReachability::NotReachable);
            if (tap()) offlineAt = frame;
            Morvane::Network::Reachability::SetOverride(std::nullopt);
            return;
        }
        if (frame == offlineAt + 5) {
            playedOffline = Engine::FullScreenMovie::Recorded().size();
            fadedOffline = Panel()->FadeAlpha() > 0;
            // A second tap during the fade restarts it; the first still prepares its lesson.
            if (tap() && tap()) tappedAt = frame;
        }
        if (tappedAt && played.size() < 2) played = Engine::FullScreenMovie::Recorded();
        if (tappedAt && frame == tappedAt + 45) fadeHeld = Panel()->FadeAlpha();
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 60, "nxkvideos-tap.png")));
    player.Quit();

    EXPECT_EQ(columns, 2) << "a 640 x 360 screen is landscape";
    EXPECT_EQ(rows, 10) << "the first 20 of 45 lessons, two a row";
    EXPECT_FLOAT_EQ(rowSpace, NXKVideoItemView::CalcItemHeight(listWidth / 2));
    EXPECT_GE(cards, 2);
    EXPECT_GE(thumbs, 2);
    EXPECT_EQ(firstTitle, "Lesson 1");
    EXPECT_FALSE(errorShown);
    EXPECT_EQ(playedOffline, 0u);
    EXPECT_FALSE(fadedOffline) << "no network: nothing is shown";
    ASSERT_GT(tappedAt, 0);
    const auto taps = analytics->Named("NXKMovie");
    ASSERT_EQ(taps.size(), 3u) << "every tap is logged, the one without network too";
    for (const auto& t : taps) {
        EXPECT_EQ(t.action, "PlayItem");
        EXPECT_EQ(t.Get("Id"), "lesson-01");
    }
    ASSERT_EQ(played.size(), 2u) << "each tap with network hands the player the lesson";
    EXPECT_EQ(played[0], played[1]);
    const std::string prefix = "file://";
    ASSERT_EQ(played[0].rfind(prefix, 0), 0u) << played[0];
    const fs::path file = played[0].substr(prefix.size());
    EXPECT_EQ(file.filename(), "en_lesson-01");
    EXPECT_EQ(file.parent_path().filename(), "NXKVideos");
    EXPECT_EQ(Read(file), lesson_);
    // The veil is held at half black while the player takes over.
    EXPECT_FLOAT_EQ(fadeHeld, 0.5f);
    auto brightness = [](const fs::path& shot) {
        const auto picture = AppTestSupport::ReadPicture(shot);
        double sum = 0;
        for (std::size_t i = 0; i + 3 < picture.argb.size(); i += 4)
            sum += picture.argb[i + 1] + picture.argb[i + 2] + picture.argb[i + 3];
        return sum / static_cast<double>(picture.argb.size());
    };
    EXPECT_LT(brightness(home_ / "nxkvideos-tap.png"), 0.7 * brightness(home_ / "nxkvideos-grid.png"));
}

TEST_F(NXKVideosRun, AFailedLoadWithNoLessonsSaysSoAndLeavesTheGridEmpty) {
    Control({{"set", {{"status", 500}}}});
    int openedAt = 0, rows = -1;
    std::string shown;
    bool visible = false;
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("VideosScript");
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<FrameScript>();
    script->step = [&](int frame) {
        auto* screen = InterfaceScript::Instance();
        if (!openedAt && frame > 10 && screen && InterfaceScript::Panels().OpenMenu) {
            screen->OpenNXKVideos();
            openedAt = frame;
            return;
        }
        auto* panel = Panel();
        if (!panel || !panel->errorText || !panel->list) return;
        visible = panel->errorText->sceneObject()->activeInHierarchy();
        shown = panel->errorText->Text();
        rows = panel->list->ItemCount(0);
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 50, "nxkvideos-error.png")));
    player.Quit();
    EXPECT_TRUE(visible);
    EXPECT_EQ(shown, "The video lessons could not be loaded. Check the connection and try again.");
    EXPECT_EQ(rows, 0);
}

TEST_F(NXKVideosRun, InAWindowATapRunsTheDesktopPlayerWithTheLessonsPath) {
    NOCTILO_NEEDS_DISPLAY();
    // A fake desktop opener first on PATH writes what it was given.
    const fs::path bin = home_ / "bin", out = home_ / "opened";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << ".tmp'\nmv '"
                                    << out.string() << ".tmp' '" << out.string() << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    Engine::FullScreenMovie::SetRecording(false);
    int openedAt = 0, tappedAt = 0;
    {
        Engine::Player player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("VideosScript");
        Engine::Object::DontDestroyOnLoad(node);
        auto* script = node->AddComponent<FrameScript>();
        script->step = [&](int frame) {
            auto* screen = InterfaceScript::Instance();
            if (!openedAt && frame > 10 && screen && InterfaceScript::Panels().OpenMenu) {
                screen->OpenNXKVideos();
                openedAt = frame;
                return;
            }
            auto* panel = Panel();
            if (!tappedAt && panel && panel->list && !panel->list->thumbImageMap.empty()) {
                for (auto* card : Engine::SceneObject::FindObjectsOfType<NXKVideoItemView>())
                    if (card->sceneObject()->name() == "lesson-01") {
                        card->Play();
                        tappedAt = frame;
                    }
            }
            std::error_code ec;
            if (fs::exists(out, ec)) Engine::Application::Quit();
        };
        Engine::WindowHost::Options o;
        o.width = kWidth;
        o.height = kHeight;
        o.maxFrames = 900;
        Engine::WindowHost::Run(player, o);
    }
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_GT(tappedAt, 0) << "the grid never showed its thumbnails";
    ASSERT_TRUE(fs::exists(out)) << "the desktop player was not started";
    const std::string lesson = (fs::canonical(home_) / "cache" / "NXKVideos" / "en_lesson-01").string();
    EXPECT_EQ(Read(out), "1|" + lesson + "|");
    EXPECT_EQ(Read(lesson), lesson_);
}
