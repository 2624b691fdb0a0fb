// The slide viewer at rest, drawn by the GPU: page dots under the slide in
// portrait, arrow buttons beside it in landscape. Each part is measured where
// it should be drawn; no drawn reference is kept.
#include "tests/common/Interface/ReferencePicture.h"

#include <filesystem>

#include "app/Interface/Infographics/Viewer/InfographicsFullscreenPicture.h"
#include "app/Interface/Infographics/Viewer/InfographicsPictureView.h"
#include "app/Interface/Infographics/Viewer/ProgressControl.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ScalerHelper.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Interface/Orientation.h"
#include "common/Network/DownloadFile.h"
#include "common/Services/Media/CacheMediaDataProvider.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Template.h"
#include "tests/common/Services/Media/MediaPictureFixtures.h"
#include "tests/common/TempDir.h"

namespace {

using namespace Morvane::Interface;
using namespace Morvane::Service::Media;
using Morvane::Noctilo::InfographicsFullscreenPicture;
using Morvane::Noctilo::InfographicsPictureView;
using Morvane::Noctilo::Point;
using Morvane::Noctilo::ProgressControl;

// The floating-point twins of kOrange32 and kGrey32 below: 0.5 * 255 rounds to 128 and 0.4 * 255
// is 102. Change both forms together, or the pixel checks look for a colour that is not drawn.
const Engine::Color kOrange(1, 0.5f, 0, 1), kGrey(0.4f, 0.4f, 0.4f, 1);

// Anchored to both sides on both axes, so the patch takes its size from the parent: a dot's or an
// arrow's DesignSize decides what is drawn.
Sprite* Fill(Engine::SceneObject* parent, const char* name, Engine::Color color) {
    auto* s = Engine::SceneObject::Create(name, parent)->AddComponent<Sprite>();
    s->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    s->color = color;
    // A plain white patch of the interface atlas, tinted.
    s->uv_size = {64, 64};
    s->uv_left = 54, s->uv_top = 6, s->uv_width = 4, s->uv_height = 4;
    s->SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1"), true);
    return s;
}

// Builds the viewer's object tree by hand and wires the pointers between its parts. The
// constructor leaves the viewer closed; a test calls OpenAndSettle, then Shot, then measures boxes
// of the returned pixels with Share.
class ViewerRender : public TestSupport::InterfaceScreenScene {
protected:
    ViewerRender(int w, int h) : InterfaceScreenScene(w, h), W(w), H(h) {
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Orientation::ResetForTests();
        Morvane::Paths::TemporaryCachePath(temp.Path().string());
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0, 0, 0, 1));
        // Registered before Template::Load asks for the same name further down. Each dot holds
        // both looks, white for lit and grey for unlit, so a test can tell its state by colour.
        Engine::Template::RegisterBuilder("Tests/SlideDot", [](Engine::SceneObject& r) {
            auto* dot = r.AddComponent<Point>();
            dot->DesignSize = {8, 8};
            dot->Anchor = {Control::MIN_SIDE, Control::CENTER};
            dot->active = Fill(&r, "Active", Engine::Color::white());
            dot->disabled = Fill(&r, "Disabled", kGrey);
        });
        root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        view = Engine::SceneObject::Create("Viewer", root->sceneObject())->AddComponent<InfographicsPictureView>();
        view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        // Six steps of 1/60 s, which keeps the wait in OpenAndSettle short.
        view->_animationDuration = 0.1f;
        view->defaultBackgroundAlpha = 0.6f;
        view->_picureBackground = Fill(view->sceneObject(), "Background", Engine::Color(0.1f, 0.1f, 0.5f, 1));
        pager =
            Engine::SceneObject::Create("Pager", view->sceneObject())->AddComponent<InfographicsFullscreenPicture>();
        pager->Anchor = {Control::MIN_SIDE, Control::MAX_SIDE};
        pager->progressUpperOffset = 10;
        // Walks the addresses of the three slots so that one loop can fill them. All three pages
        // raise the same counter, which OpenAndSettle waits on.
        for (auto** slot : {&pager->previousPicture, &pager->currentPicture, &pager->nextPicture}) {
            auto* page = GridMediaPicture::Create(pager->sceneObject(), ASPECT_FIT);
            page->Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
            page->ImageReady.Subscribe([this] { ++ready; });
            *slot = page;
        }
        pager->controls = Engine::SceneObject::Create("Controls", pager->sceneObject())->AddComponent<Control>();
        pager->controls->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        for (auto** arrow : {&pager->leftArrow, &pager->rightArrow}) {
            auto* b = Engine::SceneObject::Create("Arrow", pager->controls->sceneObject())->AddComponent<Button>();
            // Compares the slot's address, not the button it points to, because the slot is not
            // filled until the end of the turn.
            b->Anchor = {arrow == &pager->leftArrow ? Control::MIN_SIDE : Control::MAX_SIDE, Control::CENTER};
            // The height of 40 is what the landscape test measures, rows 70..110 about the middle
            // of 180. The width there is expected to be 70, so the 10 does not decide it.
            b->DesignSize = {10, 40};
            Fill(b->sceneObject(), "Look", kOrange);
            *arrow = b;
        }
        pager->progress =
            Engine::SceneObject::Create("Dots", pager->controls->sceneObject())->AddComponent<ProgressControl>();
        pager->progress->Anchor = {Control::CENTER, Control::CENTER};
        pager->progress->pointTemplate = Engine::Template::Load("Tests/SlideDot");
        // With dots 8 wide, three of them and two gaps make 3 * 8 + 2 * 6 = 36, the row width the
        // portrait test relies on.
        pager->progress->offset = 6;
        auto* images = view->sceneObject()->AddComponent<ImagesManager_MediaItem>();
        // A raw pointer: the fixture owns the provider, which is built before this body runs and
        // has to outlive the scene.
        images->mediaDataProvider = provider.get();
        view->_imagesManager = images;
        pager->imagesManager = images;
        view->_fullscreenPicture = pager;
        // At scale 1 a design unit is a pixel, so the sizes above can be compared with pixel
        // boxes. It comes last so that the recursion reaches the controls built before it.
        root->ForcedScaleRecursive(1);
    }
    ~ViewerRender() override {
        // The scene goes first: its images manager points at the provider reset below, and its
        // pages' callbacks write to this fixture.
        Engine::Object::DestroyImmediate(root->sceneObject());
        Engine::Template::ClearCache();
        provider.reset();
        Orientation::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Paths::ResetForTests();
    }
    // Three pictures cut into the disk cache as slides.
    InfographicsPictureView::Items Slides() {
        auto media = temp.Path() / "Media";
        std::filesystem::create_directories(media);
        InfographicsPictureView::Items items;
        for (const char* id : {"earth", "night", "sun"}) {
            auto cut = TestSupport::MediaPictureFixtures::Cut(std::string(id) + ".jpg", id, temp.Path(),
                                                              "http://127.0.0.1:9/f/");
            auto item = std::make_shared<const ImageMediaItem>(&cut.node);
            // Each thumbnail must have a file name and an etag, since both are dereferenced
            // unchecked.
            for (const MediaFile& f : *item->Content()->Thumbnails()) {
                std::string copy = (media / (std::string(id) + "_" + *f.FileName)).string();
                // Throws if the copy already exists, so Slides can run once per fixture.
                std::filesystem::copy_file(temp.Path() / *f.FileName, copy);
                Morvane::Network::DownloadFile::SaveEtagToFile(copy, *f.Etag);
            }
            items.push_back(item);
        }
        return items;
    }
    // Opened at the middle slide out of a corner cell, run until it rests with its picture.
    bool OpenAndSettle() {
        // Index 1 of three gives the slide a neighbour on each side, so there is a page to go to
        // both ways.
        view->Show(1, Slides(), {4, 4}, {40, 40});
        // At most 600 steps, ten seconds of game time; running out returns false and fails the
        // caller's assertion.
        for (int i = 0; i < 600; ++i) {
            root->Layout(nullptr);
            player.Step(1.0 / 60);
            // A loaded picture is not enough: a slide still moving or arrows still fading would
            // put wrong positions or colours into the shot.
            if (ready >= 1 && view->ViewIsReady() && !view->ProcessingAnimation() && !pager->ArrowsFading() &&
                !pager->ProcessingAnimation())
                return true;
            // Game time advances by fixed steps whatever the wall clock does. The sleep gives
            // loading outside the step real time, at least 1.2 s over all turns.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    std::vector<Engine::Color32> Shot(const std::string& name) {
        root->Layout(nullptr);
        // A step of zero draws without moving any animation on. The second round lets the layout
        // take up what the first step changed.
        player.Step(0);
        root->Layout(nullptr);
        player.Step(0);
        auto px = device->ReadPixels(screen, 0, 0, W, H);
        Engine::Texture2D shot(W, H, Engine::TextureFormat::RGBA32, false);
        shot.SetPixels32(px);
        Engine::HeadlessHost::WriteFile((std::filesystem::current_path() / name).string(), shot.EncodeToPNG());
        return px;
    }
    // Share of pixels near a colour in a box (pixels from the bottom left).
    double Share(const std::vector<Engine::Color32>& px, Engine::Color32 c, int x0, int y0, int x1, int y1) const {
        int n = 0, hit = 0;
        // The box is clamped to the screen and its upper bounds are excluded: 73..79 by 61..67 is
        // 36 pixels, so a share above 0.9 allows three misses.
        for (int y = std::max(0, y0); y < std::min(H, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(W, x1); ++x, ++n)
                hit += Near(px[static_cast<std::size_t>(y) * W + x], c, 10);
        // An empty box yields 0, which would satisfy a check for absence, so keep the boxes on the
        // screen.
        return n ? static_cast<double>(hit) / n : 0;
    }

    const int W, H;
    TestSupport::TempDir temp;
    Control* root = nullptr;
    InfographicsPictureView* view = nullptr;
    InfographicsFullscreenPicture* pager = nullptr;
    int ready = 0;
    std::unique_ptr<CacheMediaDataProvider> provider = std::make_unique<CacheMediaDataProvider>();
};

const Engine::Color32 kWhite32(255, 255, 255, 255), kGrey32(102, 102, 102, 255), kOrange32(255, 128, 0, 255);

class PortraitViewerRender : public ViewerRender {
protected:
    // The slide's square takes the full width of 180 and leaves (320 - 180) / 2 = 70 rows below it
    // for the dots.
    PortraitViewerRender() : ViewerRender(180, 320) {}
};

class LandscapeViewerRender : public ViewerRender {
protected:
    LandscapeViewerRender() : ViewerRender(320, 180) {}
};

TEST_F(PortraitViewerRender, TheDotsHangUnderTheSlideWithTheMiddleOneLit) {
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    ASSERT_TRUE(OpenAndSettle());
    auto px = Shot("infographics_viewer_portrait.png");
    // The bottom left corner lies outside the slide, so it gives the background as blended, with
    // no need to compute it from the alpha.
    const Engine::Color32 kBackground32 = px[0];
    // The clear colour is black, with blue equal to red, so a margin of 20 tells the two apart.
    EXPECT_GT(kBackground32.b, kBackground32.r + 20) << "the viewer's background, not the clear colour";
    // The slide's square spans y 70..250; the dots' border, 180 + 10 made even (192), puts the
    // row's middle 96 below the pager's: rows 60..68 from the bottom, 36 wide about the
    // centre: 72..80, 86..94, 100..108.
    EXPECT_GT(Share(px, kGrey32, 73, 61, 79, 67), 0.9) << "the first dot is unlit";
    // Boxes are drawn in by a pixel on each side of the dot, which keeps its edges out of the
    // count.
    EXPECT_GT(Share(px, kWhite32, 87, 61, 93, 67), 0.9) << "the middle dot is lit";
    EXPECT_GT(Share(px, kGrey32, 101, 61, 107, 67), 0.9) << "the last dot is unlit";
    EXPECT_GT(Share(px, kBackground32, 81, 61, 85, 67), 0.9) << "a gap between dots";
    EXPECT_GT(Share(px, kBackground32, 0, 0, 180, 58), 0.98) << "nothing else below the slide";
    // The box also runs 45 rows into the slide's square, so it passes only if the fitted picture
    // leaves that band as background.
    EXPECT_GT(Share(px, kBackground32, 0, 69, 180, 115), 0.98) << "the dots stay clear of the slide";
    EXPECT_EQ(Share(px, kOrange32, 0, 0, 180, 320), 0) << "no arrows in portrait";
    EXPECT_LT(Share(px, kBackground32, 0, 75, 180, 245), 0.5) << "the slide is drawn";
}

TEST_F(LandscapeViewerRender, TheArrowsFillTheSidesAndNoDotsShow) {
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    ASSERT_TRUE(OpenAndSettle());
    auto px = Shot("infographics_viewer_landscape.png");
    const Engine::Color32 kBackground32 = px[0];
    // The square slide spans x 70..250; each arrow is (320 - 180) / 2 = 70 wide and 40 high.
    EXPECT_GT(Share(px, kOrange32, 1, 72, 69, 108), 0.95) << "the left arrow";
    EXPECT_GT(Share(px, kOrange32, 251, 72, 319, 108), 0.95) << "the right arrow";
    EXPECT_EQ(Share(px, kOrange32, 0, 20, 70, 66), 0) << "the arrow is 40 high";
    // Inset by two columns from the square's edges at 70 and 250, so an arrow reaching further in
    // fails here.
    EXPECT_EQ(Share(px, kOrange32, 72, 72, 248, 108), 0) << "nothing over the slide";
    // Shares are not negative, so the sum is zero only when both are.
    EXPECT_EQ(Share(px, kWhite32, 0, 0, 70, 180) + Share(px, kGrey32, 250, 0, 320, 180), 0) << "no dots";
    EXPECT_LT(Share(px, kBackground32, 75, 5, 245, 175), 0.5) << "the slide is drawn";
}

} // namespace
