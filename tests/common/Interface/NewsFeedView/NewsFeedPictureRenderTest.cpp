// A gallery document's picture in an article's picture control, drawn by the
// GPU: the document and its attachments come from the loopback gallery, the
// thumbnail covers the control and matches the served file.
#include "tests/common/Interface/ReferencePicture.h"

#include <curl/curl.h>

#include <filesystem>
#include <fstream>

#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/NewsFeedView/NewsFeedPicture.h"
#include "common/Interface/Orientation.h"
#include "common/Services/Gallery/GalleryProvider.h"
#include "common/Services/Gallery/PictureProvider.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "tests/common/Services/Ads/FakeRemoteConfig.h"
#include "tests/common/Services/Media/MediaPictureFixtures.h"
#include "tests/common/TempDir.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using namespace Morvane::Interface;
using namespace Morvane::Service::Gallery;
using Fixtures = TestSupport::MediaPictureFixtures;

// The screen is 16 rows higher than the 160 by 80 picture, so some background remains and the
// drawn height can be measured.
constexpr int W = 160, H = 96;

// Turns a path into a single file name by percent-escaping it: "cdn/earth/8x4" becomes
// "cdn%2Fearth%2F8x4", so no subfolders are needed. The escaped text belongs to curl and is copied
// before it is freed.
std::string Flat(const std::string& raw) {
    char* escaped = curl_easy_escape(nullptr, raw.c_str(), static_cast<int>(raw.size()));
    std::string name(escaped);
    curl_free(escaped);
    return name;
}

// Runs a loopback file server over a temporary folder. Serve puts files there, StepUntil drives
// frames while the requests run, and Requests counts what was asked for.
class NewsFeedPictureRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    NewsFeedPictureRenderTest() : InterfaceScreenScene(W, H) {
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Orientation::ResetForTests();
        // The cache has its own folder beside the served one, so downloaded files never mix with
        // those the server offers.
        Morvane::Paths::TemporaryCachePath((temp.Path() / "cache").string());
        std::filesystem::create_directories(temp.Path() / "served");
        server = TestSupport::ServerProcess::Files((temp.Path() / "served").string());
        // Attachments are fetched from this address, whereas documents come from the one given to
        // GalleryProvider. Both lie under /g/, which is why Serve takes its paths without that
        // prefix.
        remote.values["gallery_cdn"] = server->Url("/g/cdn");
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.05f, 0.05f, 0.1f, 1));
        root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    }
    ~NewsFeedPictureRenderTest() override {
        Engine::Object::DestroyImmediate(root->sceneObject());
        Orientation::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Paths::ResetForTests();
    }
    void Serve(const std::string& raw, const std::vector<std::uint8_t>& bytes, const std::string& type) {
        auto folder = temp.Path() / "served";
        std::ofstream(folder / Flat(raw), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        Fixtures::AddType(folder, Flat(raw), type);
    }
    // The condition is tested before each step and once more at the end: if it already holds no
    // frame is spent, and if the last step fulfils it that still counts. The sleep gives the
    // server and the download real time.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            root->Layout(nullptr);
            player.Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    int Requests(const std::string& path) {
        int n = 0;
        // Parsing without exceptions turns an unreadable log into a value that is not an array, so
        // the count is then 0.
        auto log = Morvane::Json::parse(TestSupport::HttpFetch(server->Url("/__log")), nullptr, false);
        if (log.is_array())
            for (auto& entry : log) n += entry.value("path", "") == path;
        return n;
    }

    // Members are destroyed in reverse order, so the server goes before the folder it serves.
    TestSupport::TempDir temp;
    std::unique_ptr<TestSupport::ServerProcess> server;
    TestSupport::Ads::FakeRemoteConfig remote;
    Control* root = nullptr;
};

TEST_F(NewsFeedPictureRenderTest, TheDocumentsThumbnailCoversThePictureAndMatchesTheServedFile) {
    if (!Fixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    // The Earth at a sixteenth and a quarter of its size, as the document's two attachments.
    std::ifstream in(Fixtures::SourceFolder() / "earth.jpg", std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 2 by 2 size is only a start; LoadImage replaces it, and the widths and heights used
    // below are those of the file.
    Engine::Texture2D full(2, 2);
    ASSERT_TRUE(full.LoadImage(bytes));
    Morvane::Json attachments = Morvane::Json::object();
    std::string thumbFile;
    // The attachments are named by their size: a source of 2048 by 1024 would give 128x64 and
    // 512x256. The smaller one is the thumbnail the control is expected to pick, so it is also
    // saved as the reference for the drawn picture.
    for (int factor : {16, 4}) {
        auto cut = Fixtures::Reduce(full, factor);
        const std::string id = std::to_string(cut->width()) + "x" + std::to_string(cut->height());
        Serve("cdn/earth/" + id, cut->EncodeToPNG(), "image/png");
        attachments[id] = {{"content_type", "image/png"}};
        if (factor == 16) {
            thumbFile = (temp.Path() / "thumb.png").string();
            Engine::HeadlessHost::WriteFile(thumbFile, cut->EncodeToPNG());
        }
    }
    // The attachment entries hold only a content type; width and height can be read from their
    // names alone.
    Morvane::Json doc = {{"_id", "earth"}, {"data", {{"name", "The Earth"}}}, {"_attachments", attachments}};
    const std::string text = doc.dump();
    Serve("-/earth", std::vector<std::uint8_t>(text.begin(), text.end()), "application/json");

    GalleryProvider gallery({server->Url("/g/-/"), "", &remote});
    // Both providers are declared before the picture that uses them, and the picture is destroyed
    // explicitly at the end of the test while they still exist.
    GalleryImageProvider pictures(&gallery);
    auto* node = Engine::SceneObject::Create("Picture", root->sceneObject());
    // Inactive until its fields are set, so that the control does not come alive half configured.
    node->SetActive(false);
    auto* picture = node->AddComponent<NewsFeed::NewsFeedPicture>();
    picture->forcedScale = 1;
    picture->DesignSize = {160, 80};
    picture->imageSprite = Engine::SceneObject::Create("Sprite", node)->AddComponent<Sprite>();
    picture->imageSprite->forcedScale = 1;
    picture->imageSprite->uv_width = picture->imageSprite->uv_height = 1; // the fit sets the window
    bool ready = false;
    // Captures the flag by reference, so the test opens the gate later simply by changing ready.
    picture->IsReadyToRequestImage = [&ready] { return ready; };
    int updates = 0;
    picture->imageUpdated.Subscribe([&updates] { ++updates; });
    node->SetActive(true);
    picture->Initialize(&pictures, std::string("earth"));
    root->Layout(nullptr);
    player.Step(0);
    EXPECT_EQ(Requests("/g/-/earth"), 0) << "not ready: nothing asked";
    EXPECT_TRUE(picture->isDummy);
    ready = true;
    // A change to another id and back, followed by the same id again, must still lead to one
    // request for the document and one for the thumbnail, as the two counts below check.
    picture->ImageId(std::string("other"));
    picture->ImageId(std::string("earth"));
    picture->ImageId(std::string("earth"));
    ASSERT_TRUE(StepUntil([&] { return !picture->isDummy; }));
    EXPECT_EQ(Requests("/g/-/earth"), 1);
    EXPECT_EQ(Requests("/g/cdn/earth/" + std::to_string(full.width() / 16) + "x" + std::to_string(full.height() / 16)),
              1);
    EXPECT_TRUE(picture->HasMedia());
    // One more frame lays out the arrived picture before its pixels are read.
    root->Layout(nullptr);
    player.Step(0);
    // The background is the camera's colour in bytes: 0.05 * 255 = 12.75 rounds to 13 and 0.1 *
    // 255 = 25.5 to 26.
    const auto drawn = TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(13, 13, 26, 255), thumbFile,
                                                        "news_feed_picture_gallery.png");
    EXPECT_EQ(drawn.width, 160);
    EXPECT_NEAR(drawn.height, 80, 1);
    EXPECT_LT(drawn.meanDifference, 12);
    // The picture goes before the providers it holds.
    Engine::Object::DestroyImmediate(node);
}

} // namespace

namespace {

// Checks only how the image is fitted, with sizes set by hand; no document is served and no pixels
// are read.
TEST_F(NewsFeedPictureRenderTest, TheFullImageCoversItsAreaEnlargedByATenthAndTheThumbnailExactly) {
    auto* node = Engine::SceneObject::Create("Picture", root->sceneObject());
    auto* picture = node->AddComponent<NewsFeed::NewsFeedPicture>();
    picture->forcedScale = 1;
    picture->DesignSize = {100, 100};
    picture->imageSprite = Engine::SceneObject::Create("Sprite", node)->AddComponent<Sprite>();
    picture->imageSprite->forcedScale = 1;
    picture->imageSprite->SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/SimpleColored"), true);
    struct Case {
        bool thumb;
        Engine::Vector2 uvSize, origin;
    };
    // A 2000 by 1000 image covering a square is twice as wide as what is seen, so the thumbnail
    // gets a uv size of 2 by 1 and starts at (2 - 1) / 2 = 0.5 and 0. The full image is a tenth
    // larger, 2.2 by 1.1, and starts at 0.6 and 0.05, so it stays centred.
    for (Case c : {Case{false, {2.2f, 1.1f}, {0.6f, 0.05f}}, Case{true, {2, 1}, {0.5f, 0}}}) {
        picture->isThumb = c.thumb;
        picture->ImageSize({2000, 1000});
        root->Layout(nullptr);
        EXPECT_NEAR(picture->imageSprite->uv_size.x, c.uvSize.x, 1e-4) << c.thumb;
        EXPECT_NEAR(picture->imageSprite->uv_size.y, c.uvSize.y, 1e-4) << c.thumb;
        EXPECT_NEAR(picture->imageSprite->uv_left, c.origin.x, 1e-4) << c.thumb;
        EXPECT_NEAR(picture->imageSprite->uv_top, c.origin.y, 1e-4) << c.thumb;
        // The sprite itself keeps the control's size; the enlargement lies in the uv values alone.
        EXPECT_EQ(picture->imageSprite->DesignSize, Engine::Vector2(100, 100));
        // Leaves a different size behind, so that 2000 by 1000 is a real change in the next round
        // too.
        picture->ImageSize({1, 1});
    }
}

} // namespace
