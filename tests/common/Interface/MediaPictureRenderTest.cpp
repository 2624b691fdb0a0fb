// A media picture of the Earth drawn by the GPU at its three stages, from the
// disk cache alone (no network): placeholder, thumbnail, the file for the view.
#include "tests/common/Interface/ReferencePicture.h"

#include <filesystem>

#include "common/Interface/Controls/Sprite.h"
#include "common/Network/DownloadFile.h"
#include "common/Services/Media/CacheMediaDataProvider.h"
#include "common/Services/Media/MediaPicture/Loader.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "common/Services/Media/MediaPicture/SimpleAnimator.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "tests/common/Services/Media/MediaPictureFixtures.h"
#include "tests/common/TempDir.h"

namespace {

using namespace Morvane::Service::Media;
using Morvane::Interface::Control;
using Morvane::Interface::Sprite;

// The picture's 160 by 80 box fills the width and leaves 16 of the 96 rows to the background.
constexpr int W = 160, H = 96;

// Holds back the requests of one width until released, so each stage can be drawn.
class GatedProvider : public CacheMediaDataProvider {
public:
    // Compared with the width of the requested file; the test sets 512, so the 128 wide thumbnail
    // passes straight through.
    int heldWidth = 0;
    std::vector<std::function<void()>> held;
    using IMediaDataProvider::LoadTexture;
    // A held request is stored as a closure that copies its arguments, because `f` and `src` are
    // references that may be gone when it is released. The closure names the base class method, so
    // a released request does not land in `held` again. It also keeps a plain `this` and must run
    // while the provider is alive.
    void LoadTexture(const MediaFile& f, const std::string& src, bool local, const LoadingArgsPtr& args) override {
        if (f.Width == heldWidth)
            held.push_back([=, this] { CacheMediaDataProvider::LoadTexture(f, src, local, args); });
        else CacheMediaDataProvider::LoadTexture(f, src, local, args);
    }
};

class MediaPictureRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    // The dispatcher is reset and created again on the test's thread, and the cache path is
    // pointed at the temporary folder, before any picture exists. The camera colour matters to the
    // measurements: 0.05 * 255 = 12.75 and 0.1 * 255 = 25.5, which the test later names as the
    // background 13, 13, 26.
    MediaPictureRenderTest() : InterfaceScreenScene(W, H) {
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Morvane::Paths::TemporaryCachePath(temp.Path().string());
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.05f, 0.05f, 0.1f, 1));
        root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    }
    // `node` is null when the test has destroyed the picture itself; otherwise it goes first,
    // while the dispatcher and the cache path are still set.
    ~MediaPictureRenderTest() override {
        if (node) Engine::Object::DestroyImmediate(node);
        Morvane::Dispatcher::ResetForTests();
        Morvane::Paths::ResetForTests();
    }
    // Lays out from the root and then steps by zero time, so a frame is produced without moving
    // any animation forward.
    void Draw() {
        root->Layout(nullptr);
        player.Step(0);
    }
    // Gives up after 600 steps, which is 10 seconds of scene time. The 2 ms sleep lets real time
    // pass as well, at least 1.2 seconds in all, for work that does not depend on the scene clock.
    // The condition is asked once more at the end, so success on the last step still counts.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            player.Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    TestSupport::TempDir temp;
    Control* root = nullptr;
    Engine::SceneObject* node = nullptr;
};

TEST_F(MediaPictureRenderTest, PlaceholderThenThumbnailThenFullSizeEachShowTheirFile) {
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    // The cut pictures go straight into the disk cache, each with its tag.
    auto media = temp.Path() / "Media";
    std::filesystem::create_directories(media);
    auto cut = TestSupport::MediaPictureFixtures::Cut("earth.jpg", "earth", temp.Path(), "http://127.0.0.1:9/f/");
    auto item = std::make_shared<const ImageMediaItem>(&cut.node);
    for (const MediaFile& f : *item->Content()->Thumbnails()) {
        std::string copy = (media / ("earth_" + *f.FileName)).string();
        std::filesystem::copy_file(temp.Path() / *f.FileName, copy);
        Morvane::Network::DownloadFile::SaveEtagToFile(copy, *f.Etag);
    }
    GatedProvider provider;
    provider.heldWidth = 512;

    node = Engine::SceneObject::Create("Picture", root->sceneObject());
    // The node stays inactive while its components are added and set up. It is switched on after
    // the ImageReady subscription, so that the first picture, the placeholder, is counted in
    // `shown` too.
    node->SetActive(false);
    auto* animator = node->AddComponent<SimpleAnimator>();
    animator->forcedScale = 1;
    animator->DesignSize = {160, 80};
    animator->scaleMode = Morvane::Interface::ASPECT_FILL;
    auto* spriteNode = Engine::SceneObject::Create("Sprite", node);
    animator->sprite = spriteNode->AddComponent<Sprite>();
    animator->sprite->forcedScale = 1;
    animator->sprite->uv_width = animator->sprite->uv_height = 1; // the scale modes set the window
    node->AddComponent<Loader>();
    auto* picture = node->AddComponent<MediaPicture>();
    std::vector<TexturePtr> shown;
    picture->ImageReady().Subscribe([&](TexturePtr t) { shown.push_back(t); });
    node->SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return shown.size() == 1; }));
    ASSERT_TRUE(shown[0]);
    // Each stage against the file it should show, stretched over the drawn box.
    const Engine::Color32 background(13, 13, 26, 255);
    const std::string small = (temp.Path() / "earth_small.png").string();
    const std::string medium = (temp.Path() / "earth_medium.png").string();
    Draw();
    const auto placeholder =
        TestSupport::MeasureDrawnPicture(*device, screen, background, small, "media_picture_placeholder.png");
    // The placeholder is measured against the same small file as the thumbnail below. It must
    // differ by more than 30 where the thumbnail must stay under 12, which shows that the later
    // match comes from the new picture.
    EXPECT_GT(placeholder.meanDifference, 30) << "the placeholder already shows the Earth";

    picture->Initialize(item, &provider);
    ASSERT_TRUE(StepUntil([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown[1]->width(), 128);
    Draw();
    const auto thumbnail =
        TestSupport::MeasureDrawnPicture(*device, screen, background, small, "media_picture_thumbnail.png");
    EXPECT_EQ(thumbnail.width, 160);
    EXPECT_NEAR(thumbnail.height, 80, 1);
    EXPECT_LT(thumbnail.meanDifference, 12);

    // Exactly one request for the 512 wide file is waiting, so the thumbnail measured above was
    // drawn before the full picture could arrive.
    ASSERT_EQ(provider.held.size(), 1u);
    provider.held[0]();
    ASSERT_TRUE(StepUntil([&] { return shown.size() == 3; }));
    EXPECT_EQ(shown[2]->width(), 512);
    Draw();
    const auto full = TestSupport::MeasureDrawnPicture(*device, screen, background, medium, "media_picture_full.png");
    EXPECT_EQ(full.width, 160);
    EXPECT_NEAR(full.height, 80, 1);
    EXPECT_LT(full.meanDifference, 12);
    // The loader gives the shown picture back to the provider, which must still be there.
    Engine::Object::DestroyImmediate(node);
    // Cleared so that the fixture's destructor does not destroy the node a second time.
    node = nullptr;
    EXPECT_EQ(provider.InUseCount(), 0u);
    // The 128 and the 512 wide pictures went through the provider. The placeholder was shown
    // before Initialize passed the provider in, so it is not part of this count.
    EXPECT_EQ(provider.ReleasedCount(), 2u);
}

} // namespace
