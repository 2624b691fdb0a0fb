// The card's gallery drawn by the GPU from the media disk cache: the grid of
// the object's pictures, a tapped picture zooming out of its cell into the
// full-screen viewer, and back shrinking it into the cell again.
#include "tests/common/Interface/ReferencePicture.h"

#include <filesystem>

#include "app/Interface/InfoView/InfoGalleryView.h"
#include "app/Interface/InfoView/InfoLinksControl.h"
#include "app/Interface/InfoView/InfoPictureView.h"
#include "app/Interface/InfoView/InfoViewTypes.h"
#include "app/Objects/Other/MaterialsContainer.h"
#include "common/AssetLocations.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/GalleryView/FullscreenPicture.h"
#include "common/Interface/GalleryView/GalleryList.h"
#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Orientation.h"
#include "common/Interface/Styles.h"
#include "common/Network/DownloadFile.h"
#include "common/Services/Media/CacheMediaDataProvider.h"
#include "common/Services/Media/MediaPicture/SimpleAnimator.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Transform.h"
#include "tests/common/Services/Media/MediaPictureFixtures.h"
#include "tests/common/TempDir.h"

namespace {

using namespace Morvane::Interface;
using namespace Morvane::Service::Media;
using Engine::Vector2;
using Morvane::Noctilo::InfoView::InfoGalleryView;

// The screen is small and portrait, so the limits in the tests can be worked out by hand: its
// centre is (90, 160), and a 2:1 picture fitted to the width is 90 pixels high.
constexpr int W = 180, H = 320;
// The camera's clear colour from the fixture in bytes: 0.05 * 255 rounds to 13 and 0.1 * 255 to
// 26. Change the two together, or Drawn() takes the empty screen for a picture.
const Engine::Color32 kBackground(13, 13, 26, 255);

// The disk cache's loads, held while `hold` is set (the app's loads finish frames later) and run on release.
class HeldLoads : public IMediaDataProvider {
public:
    // Keeps only a reference, so the wrapped provider has to outlive this object; the fixture
    // resets `held` before `provider` for that reason.
    explicit HeldLoads(IMediaDataProvider& cache) : cache_(cache) {}
    bool hold = false;
    // The flag drops and the queue moves to a local before any load runs. A load that asks for
    // another texture then goes straight to the cache, and nothing is added to the vector being
    // walked. Loads run in the order they were asked for.
    void Release() {
        hold = false;
        auto held = std::move(held_);
        held_.clear();
        for (auto& load : held) load();
    }
    int ExpiredDaysLimit() const override { return cache_.ExpiredDaysLimit(); }
    std::string DataFolderPath() const override { return cache_.DataFolderPath(); }
    int SimultaneousLoadsCount() const override { return cache_.SimultaneousLoadsCount(); }
    void ClearOldData() override { cache_.ClearOldData(); }
    void LoadTexture(const MediaFile& file, const std::string& sourceUrl, bool local,
                     const LoadingArgsPtr& loadingArgs) override {
        // Everything is captured by value, because the reference parameters may be gone by the
        // time Release() runs a queued load. `this` is captured too, so a queued load may only run
        // while this object lives.
        auto load = [this, file, sourceUrl, local, loadingArgs] {
            cache_.LoadTexture(file, sourceUrl, local, loadingArgs);
        };
        if (hold) {
            held_.push_back(load);
        } else {
            load();
        }
    }
    void Unload(const TexturePtr& texture, bool force) override { cache_.Unload(texture, force); }
    // Answered by the cache even while loads are held, so a caller may hear that a file can load
    // fast and still wait for Release() to get it.
    bool CanFastLoad(const MediaFile& file, const std::string& sourceUrl) override {
        return cache_.CanFastLoad(file, sourceUrl);
    }

private:
    IMediaDataProvider& cache_;
    std::vector<std::function<void()>> held_;
};

// Sets up the process-wide state, a temporary folder and a root control that fills the screen. A
// test builds its gallery under `root`, drives it with Step() and checks the controls' boxes or
// the pixels from Shot(). Since the state is shared by the whole process, it is reset on the way
// in and again on the way out.
class InfoGalleryViewTest : public TestSupport::InterfaceScreenScene {
protected:
    InfoGalleryViewTest() : InterfaceScreenScene(W, H) {
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Orientation::ResetForTests();
        // The viewer's credit lines come from a packaged template.
        Morvane::Interface::InterfaceTypes::Register();
        Morvane::Noctilo::InfoView::InfoViewTypes::Register();
        Morvane::AssetLocations::SetStreamingAssetsPath(NOCTILO_SOURCE_DIR "/resources/StreamingAssets");
        Morvane::Interface::Styles::ResetForTests();
        Morvane::Interface::Styles::Instance().Load(Morvane::Interface::Styles::StyleTablePath);
        Morvane::Interface::Styles::Instance().CurrentModeTag("normal");
        // The member initialisers run before this body, so `provider` already exists here; it sees
        // this folder only in what it asks of Paths later on.
        Morvane::Paths::TemporaryCachePath(temp.Path().string());
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.05f, 0.05f, 0.1f, 1));
        root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        // With the scale forced to 1 a design unit is one pixel, which is why the tests can
        // compare DesignSize with W and H and BoxOf() with pixels of a shot.
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    }
    ~InfoGalleryViewTest() override {
        // The order matters: the scene goes first because its loaders still return textures to the
        // provider, then the holding wrapper, which refers to the disk cache, then the cache
        // itself. The resets come after all of them, so that nothing torn down here finds its
        // services already gone.
        Engine::Object::DestroyImmediate(root->sceneObject());
        held.reset();
        provider.reset();
        Orientation::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Paths::ResetForTests();
        Morvane::AssetLocations::Reset();
        Morvane::Interface::Styles::ResetForTests();
    }
    // The three pictures; `bare` names one left without description and credits.
    std::vector<std::shared_ptr<ImageContent>> Pictures(const std::string& bare = "") {
        // The provider's files are laid out by hand, so no download is needed. Each thumbnail is
        // copied to Media as the id, an underscore and its file name, so "sun" and "a.jpg" give
        // "sun_a.jpg", and its etag is saved for that copy.
        auto media = temp.Path() / "Media";
        std::filesystem::create_directories(media);
        std::vector<std::shared_ptr<ImageContent>> pictures;
        // The order here gives the indices the tests use: Earth 0, Sun 1, night 2.
        for (const char* id : {"earth", "sun", "night"}) {
            auto cut = TestSupport::MediaPictureFixtures::Cut(std::string(id) + ".jpg", id, temp.Path(),
                                                              "http://127.0.0.1:9/f/");
            // The keys are taken out before the item is made from the node, so the content never
            // sees them. The default empty `bare` matches no id and leaves all three pictures
            // complete.
            if (id == bare) {
                cut.node["content"].erase("description");
                cut.node["content"].erase("copyrights");
            }
            ImageMediaItem item(&cut.node);
            for (const MediaFile& f : *item.Content()->Thumbnails()) {
                std::string copy = (media / (std::string(id) + "_" + *f.FileName)).string();
                // Without an overwrite option copy_file throws when the target is there, so call
                // Pictures() once per test.
                std::filesystem::copy_file(temp.Path() / *f.FileName, copy);
                Morvane::Network::DownloadFile::SaveEtagToFile(copy, *f.Etag);
            }
            // The shared pointer keeps the content alive after `item` and `cut` go at the end of
            // this turn.
            pictures.push_back(std::const_pointer_cast<ImageContent>(item.Content()));
        }
        return pictures;
    }
    void Step() {
        // Layout comes before the frame, so the frame is drawn with the boxes as they stand after
        // the last change. Scene time moves by a thirtieth of a second whatever the real time is;
        // the short sleep is there to let work on other threads get on.
        root->Layout(nullptr);
        player.Step(1.0 / 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    bool StepUntil(const std::function<bool()>& done) {
        // The condition is tested before each step and once more at the end, so it should have no
        // side effects, and one that already holds costs no frame. The limit of 600 steps is 20
        // seconds of scene time, after which the result is false instead of a hang.
        for (int i = 0; i < 600 && !done(); ++i) Step();
        return done();
    }
    std::vector<Engine::Color32> Shot(const std::string& name) {
        root->Layout(nullptr);
        // A step of zero time draws the current state without moving any animation on, so a shot
        // in mid-zoom shows the same moment the controls report.
        player.Step(0);
        // The pixels come row by row from the bottom, so pixel (x, y) is at y * W + x. The PNG is
        // written to the working directory for looking at by eye; the checks use the returned
        // pixels.
        auto px = device->ReadPixels(screen, 0, 0, W, H);
        Engine::Texture2D shot(W, H, Engine::TextureFormat::RGBA32, false);
        shot.SetPixels32(px);
        Engine::HeadlessHost::WriteFile((std::filesystem::current_path() / name).string(), shot.EncodeToPNG());
        return px;
    }
    // The box of pixels unlike the background, in rows below `top` (counted from the bottom).
    static Engine::Rect Drawn(const std::vector<Engine::Color32>& px, Engine::Color32 background = kBackground,
                              int top = H) {
        // The bounds start inside out so that the first differing pixel sets all four. If none
        // differs, they stay so and the size is negative (-180 wide with W = 180). A lone "less
        // than" check would pass on that, so pair it with a lower bound.
        int x0 = W, y0 = H, x1 = -1, y1 = -1;
        for (int y = 0; y < top; ++y)
            for (int x = 0; x < W; ++x)
                if (!Near(px[static_cast<std::size_t>(y) * W + x], background, 6))
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        // Both ends are inclusive, hence the + 1: columns 10 to 19 give a width of 10.
        return Engine::Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                            static_cast<float>(y1 - y0 + 1));
    }

    TestSupport::TempDir temp;
    Control* root = nullptr;
    std::unique_ptr<CacheMediaDataProvider> provider = std::make_unique<CacheMediaDataProvider>();
    // Set only by the test that delays loads; the others give the gallery `provider` itself, and
    // resetting the empty pointer does nothing.
    std::unique_ptr<HeldLoads> held; // outlives the scene, whose loaders give their textures back to it
};

// The mean colour of a box of a shot, `box` in pixels from the bottom-left.
Engine::Color32 MeanIn(const std::vector<Engine::Color32>& px, Engine::Rect box) {
    long r = 0, g = 0, b = 0, n = 0;
    // The box is cut to the screen and its edges are truncated to whole pixels, the far edge being
    // left out: x = 10.6 with width 5 covers columns 10 to 14.
    for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(H, static_cast<int>(box.y + box.height)); ++y)
        for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(W, static_cast<int>(box.x + box.width)); ++x) {
            const auto& p = px[static_cast<std::size_t>(y) * W + x];
            r += p.r, g += p.g, b += p.b, ++n;
        }
    // A box wholly off the screen has no mean; it gives transparent black, while a real mean has
    // alpha 255.
    if (n == 0) return Engine::Color32(0, 0, 0, 0);
    return Engine::Color32(static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 255);
}

// The share of a box's pixels that are the Earth picture's ocean blue (the placeholder is flat grey).
float OceanShare(const std::vector<Engine::Color32>& px, Engine::Rect box) {
    int ocean = 0, n = 0;
    for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(H, static_cast<int>(box.y + box.height)); ++y)
        for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(W, static_cast<int>(box.x + box.width)); ++x) {
            const auto& p = px[static_cast<std::size_t>(y) * W + x];
            // Blue has to lead red by more than 30 and green by more than 20. (20, 40, 90) counts,
            // while a grey such as (128, 128, 128) and the dark background (13, 13, 26) do not.
            ocean += p.b > p.r + 30 && p.b > p.g + 20 ? 1 : 0;
            ++n;
        }
    return n ? static_cast<float>(ocean) / static_cast<float>(n) : 0.0f;
}

// A control's box in pixels from the screen's bottom-left (controls stand by their centres).
Engine::Rect BoxOf(const Control* c) {
    // Positions are taken from the middle of the screen with y going up. A 56 by 56 control at
    // (-60, 130) gets x = 90 - 60 - 28 = 2 and y = 160 + 130 - 28 = 262, which matches the pixel
    // order of a shot.
    return Engine::Rect(W / 2.0f + c->position.x - c->size.x / 2, H / 2.0f + c->position.y - c->size.y / 2, c->size.x,
                        c->size.y);
}

// The viewer draws on a layer of its own through a camera of its own over the whole card, after the
// lists' clipping cameras (which draw the grid's cells after the card's camera).
TEST_F(InfoGalleryViewTest, TheViewerDrawsThroughItsOwnCameraAfterTheLists) {
    auto* card = Engine::SceneObject::Create("Card", root->sceneObject());
    // The card gets a layer of its own before Build(), so the check further down can tell a
    // separate viewer layer from one taken over from the card.
    card->SetLayer(5);
    auto* gallery = Engine::SceneObject::Create("InfoGallery", card)->AddComponent<InfoGalleryView>();
    gallery->Build(card);
    ASSERT_NE(gallery->Viewer(), nullptr);
    // Inactive objects are searched as well, since no picture has been opened here.
    auto* camera = gallery->Viewer()->sceneObject()->GetComponentInChildren<Engine::Camera>(true);
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(camera->depth(), 50.0f) << "the lists' clipping cameras draw at 50";
    const int layer = gallery->Viewer()->sceneObject()->layer();
    EXPECT_NE(layer, 5);
    // The mask has exactly one bit, so this camera draws the viewer and nothing of the card or the
    // grid.
    EXPECT_EQ(camera->cullingMask(), 1 << layer);
    int parts = 0;
    // A part left on another layer would be missed by the viewer's camera. The count afterwards
    // makes sure the loop really had parts to look at.
    for (auto* t : gallery->Viewer()->sceneObject()->GetComponentsInChildren<Engine::Transform>(true)) {
        ++parts;
        EXPECT_EQ(t->sceneObject()->layer(), layer) << t->sceneObject()->name();
    }
    EXPECT_GT(parts, 3);
}

// As in the app: the card's camera draws the card's layer only and the grid's cells come through the
// list layer's clipping camera. The tapped picture starts over its cell as the cell shows it; mid-zoom it
// covers the cells about it and shows the cell's own thumbnail (no placeholder), from a box holding the
// cell; it ends filling the portrait screen.
TEST_F(InfoGalleryViewTest, AGrowingPictureShowsItsCellsThumbnailOverTheGridsCells) {
    // Without the picture files the test is skipped, not failed; the fixture's set-up and
    // tear-down still run.
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    constexpr int kListLayer = 9;
    // Layer names are process-wide, so the name is given only if no layer has it yet. The later
    // check on the cells' layer needs "List" to be layer 9.
    if (Engine::LayerMask::NameToLayer("List") < 0) Engine::LayerMask::SetLayerName(kListLayer, "List");
    auto* slot = Engine::SceneObject::Create("GalleryListClippingPanel", root->sceneObject())->AddComponent<Control>();
    slot->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* gallery = Engine::SceneObject::Create("InfoGallery", slot->sceneObject())->AddComponent<InfoGalleryView>();
    gallery->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    held = std::make_unique<HeldLoads>(*provider);
    HeldLoads& loads = *held;
    gallery->mediaDataProvider = &loads;
    // A second of zoom is about 30 steps, long enough to stop at the first frame and again part of
    // the way through.
    gallery->viewerDuration = 1;
    gallery->Build(root->sceneObject());
    gallery->Grid()->imageSpacing = 4;
    gallery->Grid()->minPictureWidth = gallery->Grid()->minTabletPictureWidth = 40;
    gallery->SetPictures(Pictures());
    root->Layout(nullptr);
    for (auto* camera : Engine::SceneObject::FindObjectsOfType<Engine::Camera>(true)) {
        // Narrowing the card's camera to the root's layer keeps it from drawing the cells itself;
        // otherwise they would show up even if the list camera's order were wrong.
        if (camera->targetTexture() == screen) camera->SetCullingMask(1 << root->sceneObject()->layer());
        else camera->SetTargetTexture(screen); // the clipping cameras draw on the same screen
    }
    auto cells = gallery->Grid()->Pictures();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells.at(0)->sceneObject()->layer(), kListLayer);
    int ready = 0;
    // Only events raised after this are counted, so the subscription has to come before the steps
    // that wait for them.
    for (auto& [index, cell] : cells) cell->ImageReady.Subscribe([&ready] { ++ready; });
    ASSERT_TRUE(StepUntil([&] { return ready >= 3; }));
    const auto grid = Shot("info_gallery_layers_grid.png");
    const Engine::Rect earth = BoxOf(cells.at(0)), sun = BoxOf(cells.at(1));
    // The central half each way, a quarter of the area, keeps borders and neighbours out of the
    // mean: (2, 262, 56, 56) becomes (16, 276, 28, 28).
    const auto middleOf = [](const Engine::Rect& b) {
        return Engine::Rect(b.x + b.width / 4, b.y + b.height / 4, b.width / 2, b.height / 2);
    };
    const Engine::Color32 earthColour = MeanIn(grid, middleOf(earth)), sunColour = MeanIn(grid, sun);
    // A condition for the rest of the test: the later check that the Earth covers the Sun's cell
    // looks for red falling by more than 60, which means something only if the two cells differ
    // that much to begin with.
    ASSERT_GT(sunColour.r, earthColour.r + 60) << "the Sun's cell is the bright one";
    ASSERT_GT(OceanShare(grid, middleOf(earth)), 0.25f) << "the Earth's cell shows its oceans";

    // The viewer's own loads come after the zoom.
    loads.hold = true;
    cells.at(0)->OnClick({});
    auto* viewer = gallery->Viewer();
    ASSERT_TRUE(gallery->ViewerOpen());
    Step();
    // The first frame: the picture stands over the cell as the cell showed it.
    auto* pager = viewer->_fullscreenPicture;
    // The pager's box and the picture's sprite are different things: the sprite is compared with
    // the cell here, while the pager's box is what is measured for the growth.
    auto* page = dynamic_cast<GridMediaPicture*>(pager->currentPicture);
    ASSERT_NE(page, nullptr);
    const Engine::Rect first = BoxOf(page->scaler->sprite);
    EXPECT_NEAR(first.x, earth.x, 6);
    EXPECT_NEAR(first.y, earth.y, 6);
    EXPECT_NEAR(first.x + first.width, earth.x + earth.width, 6);
    EXPECT_NEAR(first.y + first.height, earth.y + earth.height, 6) << "a cropped picture, as in its cell";
    // With the step above this makes 8 steps, about 0.27 of the one-second zoom, so the box has
    // clearly grown but is not yet full size.
    for (int i = 0; i < 7; ++i) Step();
    const auto px = Shot("info_gallery_layers_zooming.png");
    const Engine::Rect box = BoxOf(pager);
    EXPECT_LE(box.x, earth.x + 1);
    EXPECT_LE(box.y, earth.y + 1);
    EXPECT_GE(box.x + box.width, earth.x + earth.width - 1) << "the growing box holds the cell it grows from";
    EXPECT_GE(box.y + box.height, earth.y + earth.height - 1);
    // Wide enough to reach well into the next cell: for cells 56 wide, over 56 + 28 = 84. Without
    // this the overlap measured below could be too thin to tell anything.
    EXPECT_GT(box.width, earth.width + sun.width / 2) << "over half the Sun's cell by now";
    // The Sun's cell, where the picture now lies over it, shows the Earth, not the Sun.
    const Engine::Rect covered(sun.x, std::max(sun.y, box.y), std::min(sun.width, box.x + box.width - sun.x),
                               sun.height);
    // The measured strip runs from the Sun's left edge to the growing box's right edge, at most
    // the cell's width: a cell at 62, 56 wide, with the box ending at 100 gives min(56, 38) = 38
    // columns.
    const Engine::Color32 over = MeanIn(px, covered);
    EXPECT_LT(over.r, sunColour.r - 60) << "the cells draw over the growing picture";
    // The middle of the growing picture has the thumbnail's colours, not the grey placeholder's.
    const Engine::Rect shown = middleOf(BoxOf(page->scaler->sprite));
    const Engine::Color32 mid = MeanIn(px, shown);
    // The share of blue tells a picture from flat grey, which scores 0; the channel checks after
    // it tie the colours to those of this very cell, with room for scaling.
    EXPECT_GT(OceanShare(px, shown), 0.25f) << "the placeholder instead of the thumbnail";
    EXPECT_NEAR(mid.r, earthColour.r, 25);
    EXPECT_NEAR(mid.g, earthColour.g, 25);
    EXPECT_NEAR(mid.b, earthColour.b, 25);
    EXPECT_GT(mid.b, mid.r) << "the Earth's blue";

    // The queued requests go to the cache now, and later ones pass straight through, so the viewer
    // can finish with its own picture.
    loads.Release();
    ASSERT_TRUE(StepUntil([&] { return viewer->ViewIsReady(); }));
    Step();
    const Engine::Rect end = BoxOf(pager);
    EXPECT_NEAR(end.x, 0, 0.5f);
    EXPECT_NEAR(end.y, 0, 0.5f);
    EXPECT_NEAR(end.width, W, 0.5f);
    EXPECT_NEAR(end.height, H, 0.5f);
}

TEST_F(InfoGalleryViewTest, ATappedPictureZoomsOutOfItsCellAndBackClosesOnlyTheViewer) {
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    auto* slot = Engine::SceneObject::Create("GalleryListClippingPanel", root->sceneObject())->AddComponent<Control>();
    slot->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* gallery = Engine::SceneObject::Create("InfoGallery", slot->sceneObject())->AddComponent<InfoGalleryView>();
    gallery->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    gallery->mediaDataProvider = provider.get();
    // About 9 steps of zoom, so the two steps after the tap land between the cell's size and the
    // full screen.
    gallery->viewerDuration = 0.3f;
    gallery->Build(root->sceneObject());
    gallery->Grid()->imageSpacing = 4;
    gallery->Grid()->minPictureWidth = gallery->Grid()->minTabletPictureWidth = 40;
    gallery->SetPictures(Pictures());
    int ready = 0;
    root->Layout(nullptr);
    auto cells = gallery->Grid()->Pictures();
    ASSERT_EQ(cells.size(), 3u);
    for (auto& [index, cell] : cells) cell->ImageReady.Subscribe([&ready] { ++ready; });
    ASSERT_TRUE(StepUntil([&] { return ready >= 3; }));
    const auto grid = Drawn(Shot("info_gallery_grid.png"));
    // The two limits work together: the height rules out a second row, and the width rules out the
    // negative box of an empty shot.
    EXPECT_LT(grid.height, 80) << "one row of three cells at the top";
    EXPECT_GT(grid.width, 150);

    // The keys are picture indices, so 1 is the Sun, whose brightness lets the growing picture be
    // found by its pixels alone.
    GridPicture* tapped = cells.at(1);
    tapped->OnClick({});
    auto* viewer = gallery->Viewer();
    ASSERT_TRUE(gallery->ViewerOpen());
    Step();
    Step();
    auto* pager = viewer->_fullscreenPicture;
    const Vector2 mid = pager->DesignSize;
    EXPECT_GT(mid.x, tapped->DesignSize.x);
    EXPECT_LT(mid.x, W);
    // The Sun's bright picture, undimmed by the background that fades in over the grid.
    const auto px = Shot("info_gallery_zooming.png");
    // Only pixels with red and green both above 235 count, so a picture dimmed by the fading
    // background would not be found. With none found x1 stays -1 and the first check stops the
    // test before the widths are compared.
    int x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (const auto& p = px[static_cast<std::size_t>(y) * W + x]; p.r > 235 && p.g > 235)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    ASSERT_GE(x1, x0);
    EXPECT_GT(x1 - x0 + 1, tapped->size.x) << "wider than its cell";
    EXPECT_LT(x1 - x0 + 1, W) << "not yet the whole screen";
    EXPECT_GT(y0, H / 2) << "still near the top row it grows from";
    ASSERT_TRUE(StepUntil([&] { return viewer->ViewIsReady(); }));
    ASSERT_TRUE(StepUntil([&] { return ready >= 4; })) << "the viewer's page shows the picture";
    Step();
    // The picture, below the viewer's bar.
    const auto open = Drawn(Shot("info_gallery_viewer.png"), Engine::Color32(0, 0, 0, 255), H - 48);
    // The box was taken against the viewer's black and only below row 320 - 48 = 272, so the bar's
    // text cannot widen it.
    EXPECT_EQ(viewer->Index(), 1);
    EXPECT_EQ(pager->DesignSize, Vector2(W, H));
    EXPECT_GE(open.width, W - 1) << "the picture is fitted to the screen's width";
    EXPECT_NEAR(open.height, W / 2, 2) << "a 2:1 picture";

    // Back goes to the gallery, which passes it on to the open viewer: the pager shrinks first,
    // and the viewer counts as closed only when that is over.
    gallery->HandleBack();
    Step();
    Step();
    EXPECT_LT(pager->DesignSize.x, W);
    ASSERT_TRUE(StepUntil([&] { return !gallery->ViewerOpen(); }));
    EXPECT_TRUE(gallery->sceneObject()->activeInHierarchy()) << "the card's gallery stays";
    const auto after = Drawn(Shot("info_gallery_closed.png"));
    // The same measure as before the tap, so anything of the viewer left on the screen would show
    // as a taller box.
    EXPECT_NEAR(after.height, grid.height, 2);
}

// Bright pixels (text) in rows [y0, y1) of a shot, counted from the bottom.
int BrightIn(const std::vector<Engine::Color32>& px, int y0, int y1) {
    int n = 0;
    // Each channel must pass 200, which leaves white text and glyphs. The callers look at the top
    // 48 and bottom 60 rows, which a 90-pixel-high picture centred on the screen (rows 115 to 204)
    // does not reach.
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < W; ++x)
            if (const auto& p = px[static_cast<std::size_t>(y) * W + x]; p.r > 200 && p.g > 200 && p.b > 200) ++n;
    return n;
}

// The viewer's bar: back, the picture's name, the info and share buttons; the info button fades in the
// picture's description and credits over the picture, and back hides them before it closes the viewer.
TEST_F(InfoGalleryViewTest, TheViewersBarNamesThePictureAndItsInfoButtonShowsTheCredits) {
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    auto* slot = Engine::SceneObject::Create("GalleryListClippingPanel", root->sceneObject())->AddComponent<Control>();
    slot->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* gallery = Engine::SceneObject::Create("InfoGallery", slot->sceneObject())->AddComponent<InfoGalleryView>();
    gallery->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    gallery->mediaDataProvider = provider.get();
    gallery->viewerDuration = 0.2f;
    gallery->Build(root->sceneObject());
    gallery->Grid()->imageSpacing = 4;
    gallery->Grid()->minPictureWidth = gallery->Grid()->minTabletPictureWidth = 40;
    // The night picture loses its description and credits, so one run covers both a page with an
    // info button and one without.
    gallery->SetPictures(Pictures("night"));
    root->Layout(nullptr);
    auto* viewer = gallery->Viewer();
    ASSERT_NE(viewer->_bar, nullptr);

    gallery->Grid()->Pictures().at(1)->OnClick({});
    ASSERT_TRUE(gallery->ViewerOpen());
    Step();
    ASSERT_NE(viewer->Title(), nullptr);
    ASSERT_NE(viewer->InfoButton(), nullptr);
    ASSERT_NE(viewer->ShareButton(), nullptr);
    ASSERT_NE(viewer->_bar->GetLeftControl<Button>("BackButton"), nullptr);
    // Checked after a single step, while the zoom is still running; the same alpha has to be 1
    // once the view is ready.
    EXPECT_LT(viewer->NavBarAlpha(), 0.01f) << "no bar while the picture zooms";
    ASSERT_TRUE(StepUntil([&] { return viewer->ViewIsReady(); }));
    Step();
    EXPECT_EQ(viewer->Title()->Text(), "sun");
    EXPECT_FLOAT_EQ(viewer->NavBarAlpha(), 1);
    EXPECT_TRUE(viewer->InfoButton()->sceneObject()->activeSelf());
    EXPECT_TRUE(viewer->ShareButton()->sceneObject()->activeSelf());
    const auto closedInfo = Shot("info_gallery_bar.png");
    EXPECT_GT(BrightIn(closedInfo, H - 48, H), 20) << "the bar's title and glyphs";
    EXPECT_EQ(BrightIn(closedInfo, 0, 60), 0) << "no info text yet";

    // The click is raised directly with the button as its sender, so no touch has to be aimed at
    // it.
    viewer->InfoButton()->OnButtonClick.Raise(viewer->InfoButton());
    ASSERT_TRUE(StepUntil([&] { return !viewer->ProcessingAnimation(); }));
    EXPECT_TRUE(viewer->InfoTextVisible());
    EXPECT_FLOAT_EQ(viewer->InfoTextAlpha(), 1);
    EXPECT_FALSE(viewer->InfoButton()->sceneObject()->activeSelf());
    EXPECT_FALSE(viewer->ShareButton()->sceneObject()->activeSelf());
    ASSERT_GE(viewer->_infoLinks->VisibleLineCount(), 1u);
    // rfind with position 0 tries only the start of the text, so a result of 0 means "begins with"
    // and the rest of the line is left open.
    EXPECT_EQ(viewer->_infoLinks->Line(0)->Text().rfind("From the xplanet-images package", 0), 0u);
    Step();
    const auto openInfo = Shot("info_gallery_info.png");
    EXPECT_GT(BrightIn(openInfo, 0, 60), 20) << "the description over the bottom";

    gallery->HandleBack();
    // StepUntil() tests before it steps, so this waits only if the fade is already under way when
    // HandleBack() returns.
    ASSERT_TRUE(StepUntil([&] { return !viewer->ProcessingAnimation(); }));
    EXPECT_TRUE(gallery->ViewerOpen()) << "back first hides the info text";
    EXPECT_FALSE(viewer->InfoTextVisible());
    EXPECT_TRUE(viewer->ShareButton()->sceneObject()->activeSelf());

    // Paged on to the night side: its name, and no info button without a description or credits.
    Step(); // the pager is unlocked by the layout after the fade
    viewer->_fullscreenPicture->MoveToIndex(2);
    // Both the index and the title are waited for, so the buttons are not checked while the bar
    // still belongs to the previous page.
    ASSERT_TRUE(StepUntil([&] { return viewer->Index() == 2 && viewer->Title()->Text() == "night"; }));
    EXPECT_FALSE(viewer->InfoButton()->sceneObject()->activeSelf());
    EXPECT_TRUE(viewer->ShareButton()->sceneObject()->activeSelf());

    // Here the info text is hidden already, so the bar's button closes the viewer directly.
    viewer->_bar->GetLeftControl<Button>("BackButton")
        ->OnButtonClick.Raise(viewer->_bar->GetLeftControl<Button>("BackButton"));
    ASSERT_TRUE(StepUntil([&] { return !gallery->ViewerOpen(); })) << "the bar's back closes the viewer";
}

// With the sky scene's holder of the shipped text-alpha material, the credit
// lines draw through it: its opacity follows the info text's fade, and the
// glyphs show as text (the material carries the font's atlas), not as boxes.
TEST_F(InfoGalleryViewTest, TheCreditLinesFadeThroughTheScenesTextAlphaMaterial) {
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    // The root has to be added before the material is loaded by its path below.
    Engine::Resources::AddRoot(NOCTILO_SOURCE_DIR "/resources/Resources");
    auto* holder =
        Engine::SceneObject::Create("MaterialsContainer")->AddComponent<Morvane::Noctilo::MaterialsContainer>();
    // The field is filled by hand, and before the gallery is built, so the holder is complete by
    // the time the credit lines look for a material.
    holder->_textAlphaMaterial = Engine::Resources::Load<Engine::Material>("Materials/Interface/TextAlpha");
    ASSERT_NE(holder->_textAlphaMaterial, nullptr) << "no shipped text-alpha material";
    auto* slot = Engine::SceneObject::Create("GalleryListClippingPanel", root->sceneObject())->AddComponent<Control>();
    slot->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* gallery = Engine::SceneObject::Create("InfoGallery", slot->sceneObject())->AddComponent<InfoGalleryView>();
    gallery->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    gallery->mediaDataProvider = provider.get();
    gallery->viewerDuration = 0.2f;
    gallery->Build(root->sceneObject());
    gallery->Grid()->imageSpacing = 4;
    gallery->Grid()->minPictureWidth = gallery->Grid()->minTabletPictureWidth = 40;
    gallery->SetPictures(Pictures("night"));
    root->Layout(nullptr);
    auto* viewer = gallery->Viewer();
    gallery->Grid()->Pictures().at(1)->OnClick({});
    ASSERT_TRUE(StepUntil([&] { return viewer->ViewIsReady(); }));
    Step();
    viewer->InfoButton()->OnButtonClick.Raise(viewer->InfoButton());
    ASSERT_TRUE(StepUntil([&] { return !viewer->ProcessingAnimation(); }));
    ASSERT_GE(viewer->_infoLinks->VisibleLineCount(), 1u);
    auto* line = viewer->_infoLinks->Line(0);
    const auto material = line->TextMaterial();
    // The line must use what the holder hands out, and that must not be the loaded material
    // itself: the fade writes _Alpha, which would otherwise change the shared resource.
    ASSERT_EQ(material, holder->TextAlphaMaterial()) << "the line does not draw through the holder's material";
    EXPECT_NE(material, holder->_textAlphaMaterial) << "the shipped material itself was handed out";
    ASSERT_NE(material->mainTexture(), nullptr);
    Step();
    // Compared after a step, so that the line has had a frame to pass its current opacity to the
    // material.
    EXPECT_FLOAT_EQ(material->GetFloat("_Alpha"), line->FinalAlpha());
    const auto shown = Shot("info_gallery_text_alpha.png");
    const int text = BrightIn(shown, 0, 60);
    EXPECT_GT(text, 20) << "the credit text is not drawn";
    // The limit is a third of the bottom strip, 180 * 60 / 3 = 3600 pixels: thin glyphs stay well
    // below it, filled boxes would not.
    EXPECT_LT(text, W * 60 / 3) << "glyph boxes, not glyphs";
    // Hiding the info text fades the line through the material.
    gallery->HandleBack();
    bool midFade = false;
    // Written out in place of StepUntil() because the material has to be compared on the frames in
    // between, not just at the end. The margins of 0.05 leave out the ends of the fade, and
    // `midFade` makes the test fail if no frame was compared.
    for (int i = 0; i < 600 && viewer->ProcessingAnimation(); ++i) {
        Step();
        const float a = line->FinalAlpha();
        if (a > 0.05f && a < 0.95f) {
            midFade = true;
            EXPECT_FLOAT_EQ(material->GetFloat("_Alpha"), a);
        }
    }
    EXPECT_TRUE(midFade) << "the fade was never seen between its ends";
    // The holder has no parent, so the fixture, which destroys only the root's tree, would leave
    // it for the next test to find.
    Engine::Object::DestroyImmediate(holder->sceneObject());
}

} // namespace
