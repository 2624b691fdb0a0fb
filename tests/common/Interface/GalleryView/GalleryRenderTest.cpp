// The gallery grid of real pictures and the full-screen pager half-way
// between two of them, drawn by the GPU from the media disk cache. Each drawn
// cell and page is measured where it should be; no drawn reference is kept.
#include "tests/common/Interface/ReferencePicture.h"

#include <filesystem>

#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/GalleryView/FullscreenPicture.h"
#include "common/Interface/GalleryView/GalleryList.h"
#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Interface/Orientation.h"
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

using namespace Morvane::Interface;
using namespace Morvane::Service::Media;
using Engine::Vector2;

constexpr int W = 320, H = 180;
// The camera's clear colour in bytes: 0.05 * 255 = 12.75 rounds to 13 and 0.1 * 255 = 25.5 to 26.
// Change both together, or Covered will count bare background as picture.
const Engine::Color32 kBackground(13, 13, 26, 255);

// Holds the scene, the disk cache and the provider for the gallery tests. Items fills the cache,
// StepUntil runs the player until pictures have arrived, and Shot lays out once more, draws and
// returns the pixels that Covered measures.
class GalleryRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    GalleryRenderTest() : InterfaceScreenScene(W, H) {
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Orientation::ResetForTests();
        // The cache root must point at the temporary directory before a picture is asked for,
        // because Items puts its files in the Media folder below it.
        Morvane::Paths::TemporaryCachePath(temp.Path().string());
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.05f, 0.05f, 0.1f, 1));
        root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        // One point is one pixel here, so layout sizes can be used directly as pixel boxes in the
        // shot.
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    }
    ~GalleryRenderTest() override {
        // The scene goes first, because its image managers hold a raw pointer to the provider
        // freed on the next line. The temporary directory is a member, so it outlives this body.
        Engine::Object::DestroyImmediate(root->sceneObject());
        provider.reset();
        Orientation::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Paths::ResetForTests();
    }
    // Three xplanet pictures cut into the disk cache (cutting is the slow part), as media
    // items, repeated to `count`.
    std::vector<ImageMediaItemPtr> Items(std::size_t count) {
        auto media = temp.Path() / "Media";
        std::filesystem::create_directories(media);
        std::vector<ImageMediaItemPtr> cuts;
        for (const char* id : {"earth", "night", "sun"}) {
            auto cut = TestSupport::MediaPictureFixtures::Cut(std::string(id) + ".jpg", id, temp.Path(),
                                                              "http://127.0.0.1:9/f/");
            auto item = std::make_shared<const ImageMediaItem>(&cut.node);
            for (const MediaFile& f : *item->Content()->Thumbnails()) {
                // The picture's id goes in front of the thumbnail's file name, so thumbnails of
                // different pictures with the same name can share the folder.
                std::string copy = (media / (std::string(id) + "_" + *f.FileName)).string();
                std::filesystem::copy_file(temp.Path() / *f.FileName, copy);
                Morvane::Network::DownloadFile::SaveEtagToFile(copy, *f.Etag);
            }
            cuts.push_back(item);
        }
        std::vector<ImageMediaItemPtr> items;
        // Repeats share one item object: a count of 7 gives earth, night, sun, earth, night, sun,
        // earth. The pager test relies on index 1 being the night side and index 2 the Sun.
        for (std::size_t i = 0; i < count; ++i) items.push_back(cuts[i % cuts.size()]);
        return items;
    }
    GridMediaPicture* Cell(Engine::SceneObject* parent) { return GridMediaPicture::Create(parent, ASPECT_FILL); }
    bool StepUntil(const std::function<bool()>& done) {
        // At most 600 steps, which is 10 seconds of player time. The short real sleep gives work
        // outside this thread time to finish, and done() is asked again after the loop so that a
        // result from the last step still counts.
        for (int i = 0; i < 600 && !done(); ++i) {
            root->Layout(nullptr);
            player.Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    std::vector<Engine::Color32> Shot(const std::string& name) {
        root->Layout(nullptr);
        // A step of zero time draws the current state without moving animations on, so a page left
        // half-way is drawn half-way.
        player.Step(0);
        auto px = device->ReadPixels(screen, 0, 0, W, H);
        Engine::Texture2D shot(W, H, Engine::TextureFormat::RGBA32, false);
        shot.SetPixels32(px);
        Engine::HeadlessHost::WriteFile((std::filesystem::current_path() / name).string(), shot.EncodeToPNG());
        return px;
    }
    // Share of pixels unlike the background in a box (pixels from the bottom left).
    static double Covered(const std::vector<Engine::Color32>& px, int x0, int y0, int x1, int y1) {
        int n = 0, covered = 0;
        // The box is clamped to the screen, and n counts the pixels really visited. A box wholly
        // outside gives 0, which passes an upper limit but fails a lower one.
        for (int y = std::max(0, y0); y < std::min(H, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(W, x1); ++x, ++n)
                covered += !Near(px[static_cast<std::size_t>(y) * W + x], kBackground, 6);
        return n ? static_cast<double>(covered) / n : 0;
    }

    TestSupport::TempDir temp;
    Control* root = nullptr;
    std::unique_ptr<CacheMediaDataProvider> provider = std::make_unique<CacheMediaDataProvider>();
};

TEST_F(GalleryRenderTest, TheGridDrawsEveryPictureInItsCellWithGapsBetween) {
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    auto* grid = Engine::SceneObject::Create("Grid", root->sceneObject())->AddComponent<GalleryList_OptimalPicsCount>();
    grid->forcedScale = 1;
    grid->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    grid->imageSpacing = 8;
    grid->optimalPicsInRowCount = 6;
    // Both minimums are set, so the expected sizes hold whether or not the screen counts as a
    // tablet.
    grid->minPictureWidth = grid->minTabletPictureWidth = 40;
    auto* images = grid->sceneObject()->AddComponent<ImagesManager_MediaItem>();
    images->mediaDataProvider = provider.get();
    images->Init(Items(7));
    grid->imagesManager = images;
    grid->rowTemplate = [](Engine::SceneObject* parent) {
        auto* row = Engine::SceneObject::Create("row", parent)->AddComponent<Control>();
        row->forcedScale = 1;
        row->Anchor = {Control::BOTH_SIDE, Control::CENTER};
        return row;
    };
    grid->pictureTemplate = [this](Engine::SceneObject* parent) { return Cell(parent); };
    int ready = 0;
    grid->Init();
    // The cells are read after a layout pass, and the counter is attached before StepUntil takes
    // its first step, so pictures that arrive during the loop are counted.
    root->Layout(nullptr);
    for (auto& [index, cell] : grid->Pictures()) cell->ImageReady.Subscribe([&ready] { ++ready; });
    ASSERT_EQ(grid->Pictures().size(), 7u);
    ASSERT_TRUE(StepUntil([&] { return ready >= 7; })) << ready << " pictures shown";
    // Landscape: the side is the height, 180: (180 + 8 - 32) / 6 - 8 = 18 is under 40, so 3 of 44.
    const Vector2 cell = grid->PictureSize();
    // Five and four cells fall short too: 156 / 5 - 8 = 23.2 and 156 / 4 - 8 = 31, while 156 / 3 -
    // 8 = 44 passes the minimum of 40.
    EXPECT_EQ(cell, Vector2(44, 44));
    EXPECT_EQ(grid->PicsInRow(), 6) << "floor((320 + 8) / 52)";
    auto px = Shot("gallery_grid.png");
    for (auto& [index, c] : grid->Pictures()) {
        // Positions are cell centres measured from the middle of the screen; adding half the
        // screen and taking off half the cell gives the bottom-left corner in pixels. The boxes
        // below stay 2 pixels inside the 44 of the cell and 1 pixel inside the gap of 8, so
        // blended edges don't count.
        const int x = static_cast<int>(c->position.x + W / 2 - c->size.x / 2);
        const int y = static_cast<int>(c->position.y + H / 2 - c->size.y / 2);
        EXPECT_EQ(c->size, cell);
        EXPECT_GT(Covered(px, x + 2, y + 2, x + 42, y + 42), 0.9) << "cell " << index;
        EXPECT_LT(Covered(px, x + 45, y + 2, x + 51, y + 42), 0.05) << "the gap after cell " << index;
    }
    // Seven cells at six a row take two rows of 44 + 8 = 52, so 104 of the 180 pixels are used.
    EXPECT_LT(Covered(px, 0, 0, W, 40), 0.02) << "two rows of cells leave the bottom empty";
}

TEST_F(GalleryRenderTest, ThePagerHalfWayShowsTheTwoPicturesSideBySide) {
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    auto* pager = Engine::SceneObject::Create("Pager", root->sceneObject())->AddComponent<FullscreenPicture>();
    pager->forcedScale = 1;
    pager->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* images = pager->sceneObject()->AddComponent<ImagesManager_MediaItem>();
    images->mediaDataProvider = provider.get();
    auto items = Items(3);
    images->Init(items);
    pager->imagesManager = images;
    int ready = 0;
    // The pager works with three pages that must be in place before Init. They are tied to the
    // left side and stretched in height, which leaves x free for sliding.
    for (auto** slot : {&pager->previousPicture, &pager->currentPicture, &pager->nextPicture}) {
        auto* page = Cell(pager->sceneObject());
        page->Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
        page->ImageReady.Subscribe([&ready] { ++ready; });
        *slot = page;
    }
    pager->Init(1);
    ASSERT_TRUE(StepUntil([&] { return ready >= 1; }));
    // Half of the 320 width: the current page now covers columns 0 to 160 and the next one 160 to
    // 320.
    pager->OnMove({}, {-160, 0});
    ASSERT_TRUE(StepUntil([&] { return ready >= 2; }));
    auto px = Shot("gallery_pager_half.png");
    // The night side at the left half, the Sun at the right: the Sun's picture is far brighter.
    auto mean = [&](int x0, int x1) {
        // Mean of r + g + b over full-height columns x0 up to but not including x1, from 0 to 765.
        // The ranges used below leave out 10 pixels on both sides of the seam.
        double sum = 0;
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = x0; x < x1; ++x, ++n) {
                const auto& p = px[static_cast<std::size_t>(y) * W + x];
                sum += p.r + p.g + p.b;
            }
        return sum / n;
    };
    EXPECT_GT(Covered(px, 0, 0, W, H), 0.95);
    EXPECT_GT(mean(170, 320), 1.5 * mean(0, 150)) << "the Sun comes in from the right";
    // A drag of exactly half the width turns the page, so index 1 becomes 2. Waiting for IsShifted
    // to clear as well makes sure the slide has ended.
    pager->OnEnd();
    ASSERT_TRUE(StepUntil([&] { return pager->CurrentIndex() == 2 && !pager->IsShifted(); }));
}

} // namespace
