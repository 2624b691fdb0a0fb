// The tutorial without the app: which slides a machine gets, the pager's
// springs and swipes, the skip button's words and reports, the pixel scale.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Interface/Tutorial/PageIndicator.h"
#include "app/Interface/Tutorial/TutorialSlideView.h"
#include "app/Interface/Tutorial/TutorialView.h"
#include "app/NoctiloTypes.h"
#include "common/Analytics/Analytics.h"
#include "common/AssetLocations.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/FadeClippingPanel.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Singleton.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Template.h"
#include "tests/app/Interface/Menu/ShippedStyles.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Noctilo::SlideView;
using Morvane::Noctilo::TutorialView;

// Ten entries that between them reach the filter's branches: two have no usable slide data, and
// others depend on pointing, on notifications or on their action. Tests name slides by position in
// the filtered list, not by the number in the title. With pointing off and notifications off,
// positions 0, 1 and 2 are slides 3, 13 and 15.
const char* kSlides = R"([
  {"title": "tutorial_slide_1_title", "texts": ["a"]},
  {"title": "tutorial_slide_2_title", "texts": ["b"]},
  {"title": "tutorial_slide_3_title", "texts": ["c", "d"], "image": "Look", "icon": "LookIcon"},
  "not a slide",
  {"title": "", "texts": []},
  {"title": "tutorial_slide_11_title", "texts": ["e"]},
  {"title": "tutorial_slide_12_title", "texts": ["f"]},
  {"title": "tutorial_slide_13_title", "texts": ["g"],
   "button": {"title": "b13", "icon": "BellIcon", "action": "turn_on_notifications"}},
  {"title": "tutorial_slide_14_title", "texts": ["h"], "button": {"title": "b14", "action": "rate_the_app"}},
  {"title": "tutorial_slide_15_title", "texts": ["i"], "image": "none"}
])";

// Gives each test its own slide file, resources, analytics recorder and availability hooks. Much
// of this is static state shared by the whole process, so what the constructor installs the
// destructor has to take back, or the next test in the same process would inherit it.
class Tutorial : public TestSupport::InterfaceTest {
protected:
    Tutorial() {
        // The process id and the test name keep test processes running side by side from
        // overwriting or deleting each other's slide file.
        assets_ = fs::temp_directory_path() / ("noctilo-tutorial-" + std::to_string(getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(assets_);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a view reads it.
        std::ofstream(assets_ / "tutorial.json") << kSlides;
        Morvane::AssetLocations::SetStreamingAssetsPath(assets_.string());
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Morvane::Noctilo::NoctiloTypes::Register();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        TestSupport::RestoreShippedStyles();
        Morvane::Metrics::Analytics::ResetForTests();
        Morvane::Metrics::Analytics::AddAnalytics(events);
        // The hooks read the fixture's flags at call time, so a test can flip `pointing` or
        // `allowed` after the view is open and see the next query change.
        TutorialView::PointingAvailable = [this] { return pointing; };
        // Speech stays unavailable in this fixture, and slide 12 is in none of the expected lists.
        TutorialView::SpeechAvailable = [] { return false; };
        TutorialView::NotificationsAllowed = [this] { return allowed; };
        TutorialView::NotificationsAsked = [] { return false; };
        // The size is set before the root is fetched, so the interface starts from a known 360 by
        // 640 window. The fade test later sets its own sizes.
        Engine::Screen::SetSize(360, 640);
        root_ = Root();
    }
    ~Tutorial() override {
        player.reset();
        // Two of these static hooks capture `this`. Left in place, they would point at a destroyed
        // fixture.
        TutorialView::PointingAvailable = TutorialView::SpeechAvailable = nullptr;
        TutorialView::NotificationsAllowed = TutorialView::NotificationsAsked = nullptr;
        Morvane::Metrics::Analytics::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::ResetAllSingletonsForTests();
        Morvane::AssetLocations::SetStreamingAssetsPath("");
        unsetenv("NOCTILO_RESOURCES");
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
        fs::remove_all(assets_);
    }
    // Builds the view from its template, attaches it to the root, opens it and runs two frames so
    // that layout and the first slide are in place. Returns null if the template gives no view, so
    // callers assert on the result before using it. Flags that decide the slides must be set
    // before this call, unless the test calls FillSlideData again.
    TutorialView* Open() {
        auto* view = Morvane::Utils::CreateComponent<TutorialView>(TutorialView::kTemplatePath);
        if (!view) return nullptr;
        view->sceneObject()->transform()->SetParent(root_->sceneObject()->transform(), false);
        // The qualified name calls the base Panel's Open directly, without virtual dispatch to a
        // derived version.
        view->Morvane::Interface::Panel::Open();
        Frame();
        Frame();
        return view;
    }
    static std::vector<std::string> Titles(TutorialView* view) {
        std::vector<std::string> out;
        for (const auto& s : view->slideView->slideData) out.push_back(s.titleStringTag);
        return out;
    }

    fs::path assets_;
    // With these defaults slide 13 is left out. Tests that need a third slide with a button set
    // `allowed` to false before Open.
    bool pointing = false, allowed = true;
    std::shared_ptr<TestSupport::AnalyticsRecorder> events = std::make_shared<TestSupport::AnalyticsRecorder>();
    Morvane::Noctilo::BaseInterfaceScript* root_ = nullptr;
};

TEST_F(Tutorial, TheSlidesAMachineGetsFollowPointingNotificationsAndTheFixedRules) {
    TestSupport::LogCapture logs;
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    // No pointing mode, no speech, notifications allowed: the button slide is left out too.
    EXPECT_EQ(Titles(view), (std::vector<std::string>{"tutorial_slide_3_title", "tutorial_slide_15_title"}));
    // Two entries are unusable, but exactly one message with this prefix is expected. Neither
    // entry appears among the titles above.
    EXPECT_EQ(logs.CountStartingWith("TutorialView.FillSlideData: name = tutorial.json can't parse item: "), 1u);
    EXPECT_EQ(view->slideView->slideData[0].mainTextStringTags, (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(view->slideView->slideData[1].imagePath, std::optional<std::string>("Textures/Interface/Tutorial/none"));
    // The page dots must agree with the filtered list, not with the ten entries in the file.
    EXPECT_EQ(view->pageIndicator->pageCount(), 2);
    pointing = true;
    allowed = false;
    // Filling again replaces the list instead of adding to it: the two slides from Open give way
    // to five.
    view->FillSlideData("tutorial.json");
    EXPECT_EQ(Titles(view),
              (std::vector<std::string>{"tutorial_slide_1_title", "tutorial_slide_2_title", "tutorial_slide_3_title",
                                        "tutorial_slide_13_title", "tutorial_slide_15_title"}))
        << "slide 11 never, slide 14's action never, slide 13 while notifications are off";
    // The seen flags are resized with the slides, one for each, because HasSeenAll depends on
    // them.
    EXPECT_EQ(view->viewedSlides.size(), 5u);
    // This is valid JSON with an object at the top level. The five slides loaded before must go,
    // not stay as leftovers.
    std::ofstream(assets_ / "tutorial.json") << R"({"title": "x"})";
    view->FillSlideData("tutorial.json");
    EXPECT_TRUE(view->slideView->slideData.empty()) << "not an array: no slides";
    fs::remove(assets_ / "tutorial.json");
    view->FillSlideData("tutorial.json");
    EXPECT_TRUE(view->slideView->slideData.empty()) << "no file: no slides";
}

TEST_F(Tutorial, TheButtonShowsWhileNotificationsAreOffAndHidesWhenTheyAreOn) {
    allowed = false;
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->slideView->ItemCount(), 3);
    view->slideView->CurrentSlide(1);
    ASSERT_NE(view->slideView->Button(), nullptr);
    EXPECT_TRUE(view->slideView->Button()->sceneObject()->activeSelf());
    allowed = true;
    // The slide list is not rebuilt here, so slide 13 stays at position 1 and only its button
    // reacts to the new permission.
    view->slideView->UpdateButton(1);
    EXPECT_FALSE(view->slideView->Button()->sceneObject()->activeSelf());
    view->slideView->CurrentSlide(0);
    EXPECT_FALSE(view->slideView->Button()->sceneObject()->activeSelf()) << "a slide without a button";
}

TEST_F(Tutorial, ASlideShowsItsWholePictureBelowTheTextAndItsIconsAndHidesWhatIsMissing) {
    allowed = false;
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    auto* slides = view->slideView.get();
    ASSERT_EQ(slides->ItemCount(), 3);
    // These pointers are dereferenced below, so a missing one has to stop the test here.
    ASSERT_TRUE(slides->Image() && slides->TitleIcon() && slides->ButtonIcon() && slides->Text());
    auto shown = [](Morvane::Interface::Sprite* s) { return s->sceneObject()->activeSelf(); };
    // "Look around": the drawn picture whole at the slide's picture size, under the text; the icon at half size.
    Frame();
    auto* image = slides->Image();
    ASSERT_TRUE(shown(image));
    // The uv size and the design size are both 310 by 150, so the picture is neither cropped nor
    // stretched.
    EXPECT_EQ(image->uv_width, 310);
    EXPECT_EQ(image->uv_height, 150);
    EXPECT_EQ(image->DesignSize, Engine::Vector2(310, 150));
    // A text height of zero would let the next check pass without showing that the picture clears
    // the text.
    EXPECT_GT(slides->Text()->DesignSize.y, 0);
    // The picture starts 8 units below the text's lower edge: a text at offset 60 and 40 high puts
    // it at 60 + 40 + 8 = 108.
    EXPECT_FLOAT_EQ(image->BorderMax.y, slides->Text()->BorderMax.y + slides->Text()->DesignSize.y + 8);
    ASSERT_TRUE(shown(slides->TitleIcon()));
    EXPECT_EQ(slides->TitleIcon()->DesignSize, Engine::Vector2(32, 32));
    // The icon's offset is compared with the width of the drawn title, so a longer title has to
    // push the icon further out.
    EXPECT_GT(slides->TitleIcon()->BorderMax.x, slides->Title()->RealTextWidth()) << "left of the title's text";
    EXPECT_FALSE(shown(slides->ButtonIcon()));
    // The notification slide: no picture, the bell on its button.
    slides->CurrentSlide(1);
    Frame();
    EXPECT_FALSE(shown(image));
    EXPECT_TRUE(shown(slides->ButtonIcon()));
    EXPECT_EQ(slides->ButtonIcon()->uv_width, 64);
    const auto captions =
        slides->Button()->sceneObject()->GetComponentsInChildren<Morvane::Interface::SpriteText>(true);
    // Without a caption the loop below would check nothing and still pass.
    ASSERT_FALSE(captions.empty());
    for (auto* caption : captions)
        EXPECT_GE(caption->BorderMin.x, slides->ButtonIcon()->BorderMin.x + slides->ButtonIcon()->DesignSize.x)
            << "the caption clear of the icon";
    // A picture the resources lack hides its sprite, as does a slide without an icon.
    slides->CurrentSlide(2);
    Frame();
    EXPECT_FALSE(shown(image));
    EXPECT_FALSE(shown(slides->TitleIcon()));
}

TEST_F(Tutorial, ClosingBeforeSeeingAllIsASkipAtTheSlideAndAfterwardsAClose) {
    allowed = false;
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SkipCaption(), "Skip");
    view->slideView->CurrentSlide(2);
    // Opening showed position 0 and the jump showed position 2, so position 1 is still unseen.
    // Reaching the last slide is not enough.
    EXPECT_FALSE(view->HasSeenAll());
    view->CloseTutorial();
    auto logged = events->Named("Tutorial");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].action, "Skip");
    // The reported id is the zero-based position in the filtered list. Here 2 stands for slide 15.
    EXPECT_EQ(logged[0].Get("Id"), "2");
    // The missing slide completes the set although it is not the last in the list. Order of
    // viewing does not matter.
    view->slideView->CurrentSlide(1);
    EXPECT_TRUE(view->HasSeenAll());
    EXPECT_EQ(view->SkipCaption(), "Close");
    view->CloseTutorial();
    logged = events->Named("Tutorial");
    // The recorder keeps earlier events, so the second close adds to the first and is found at
    // index 1.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[1].action, "Close");
}

TEST_F(Tutorial, AShortDragSpringsBackAndASwipeOfAnyLengthMoves) {
    allowed = false;
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    auto* pager = view->slideView.get();
    const float s = pager->ItemSize();
    ASSERT_GT(s, 0);
    // Touch handlers take pixels while scrollPosition is in interface units, so each gesture below
    // is multiplied by this scale.
    const float scale = pager->PixelScale();
    // A drag a third of an item to the left, released: back to slide 0.
    pager->OnMove({}, {-s / 3 * scale, 0});
    // Dragging left is negative in x but raises scrollPosition, which grows towards later slides.
    EXPECT_NEAR(pager->scrollPosition, s / 3, 1e-3);
    pager->OnEnd();
    // Sixty frames give the spring time to settle, so the exact comparison with 0 below can hold.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(pager->CurrentSlide(), 0);
    EXPECT_FLOAT_EQ(pager->scrollPosition, 0);
    // A short swipe the same way: slide 1.
    pager->OnSlide({}, {-5 * scale, 0}, 0.05f);
    pager->OnEnd();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(pager->CurrentSlide(), 1);
    // Pulling back past slide 0 from slide 0 goes half as far and springs back.
    pager->CurrentSlide(0);
    pager->OnMove({}, {40 * scale, 0});
    // Before the first slide the drag is halved: 40 units to the right give -20, not -40.
    EXPECT_NEAR(pager->scrollPosition, -20, 1e-3);
    pager->OnEnd();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(pager->CurrentSlide(), 0);
    EXPECT_EQ(pager->currentState, SlideView::state::NORMAL);
}

// The slide draws only through the panel's clipping camera, which is up to three slides
// wide and fades over the space beside the slide: none at the narrow portrait width,
// a slide's width on each side in a wide window.
TEST_F(Tutorial, TheSlideMovesUnderAPanelWhoseEdgesFadeBesideIt) {
    struct Case {
        int width, height;
        float clipWidth, fade;
    };
    // The clip is the window's width up to 3 * 320 = 960, and the fade is half of what exceeds
    // 320. So 360 gives (360 - 320) / 2 = 20, 1280 gives (960 - 320) / 2 = 320, and 300 leaves
    // nothing to fade.
    const Case cases[] = {{360, 640, 360, 20}, {1280, 400, 960, 320}, {300, 600, 300, 0}};
    const int layer = Engine::LayerMask::NameToLayer(TutorialView::kSlideLayerName);
    // A negative layer would also make the shift `1 << layer` below undefined.
    ASSERT_GE(layer, 0) << "the slides' layer is named";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Screen::SetSize(c.width, c.height);
        auto* view = Open();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->clipPanel && view->slideView && view->slideView->item);
        EXPECT_EQ(view->slideView->clippingPanel.get(), view->clipPanel.get());
        auto* clip = view->clipPanel.get();
        const float scale = clip->PixelScale();
        EXPECT_NEAR(clip->get_size(false).x, c.clipWidth * scale, 0.5);
        EXPECT_NEAR(view->FadeBorder(), c.fade / scale, 1e-3);
        EXPECT_NEAR(view->UnfadedWidth(), (c.clipWidth - 2 * c.fade) / scale, 1e-3);
        EXPECT_FLOAT_EQ(clip->leftFade, view->FadeBorder());
        EXPECT_FLOAT_EQ(clip->rightFade, view->FadeBorder());
        // Only the panel's camera draws the slide, within the panel's rectangle.
        ASSERT_NE(clip->clippingCamera, nullptr);
        EXPECT_EQ(clip->clippingCamera->cullingMask(), 1 << layer);
        EXPECT_EQ(view->slideView->item->sceneObject()->layer(), layer);
        for (auto* label :
             view->slideView->item->sceneObject()->GetComponentsInChildren<Morvane::Interface::SpriteText>())
            EXPECT_EQ(label->sceneObject()->layer(), layer) << "the slide's text \"" << label->Text() << "\"";
        EXPECT_NEAR(clip->clippingCamera->pixelRect().width, c.clipWidth * scale, 0.5);
        EXPECT_NEAR(clip->clippingCamera->pixelRect().height, view->slideView->get_size(false).y, 0.5);
        clip->clippingCamera->Render();
        auto material = clip->material();
        ASSERT_TRUE(material) << "the fade shader was found";
        // The shader takes the fade as a fraction of the panel's width: 20 / 360 is about 0.056
        // and 320 / 960 about 0.333.
        EXPECT_NEAR(material->GetFloat("_FadeLeft"), c.fade / c.clipWidth, 1e-3);
        // Removes this view at once, so the next window size starts without a second tutorial on
        // the same root.
        Engine::Object::DestroyImmediate(view->sceneObject());
    }
}

// The cases fit the shorter side divided by 320, rounded down: 1080 / 320 = 3.375 gives 3, and 720
// gives 2 in either orientation. 240 would round to 0, which the minimum of 1 prevents.
TEST(TutorialScale, ThePixelScaleIsAWholeNumberOfThreeHundredTwentiesAndAtLeastOne) {
    EXPECT_EQ(TutorialView::PixelScaleFor(1080, 1920), 3);
    EXPECT_EQ(TutorialView::PixelScaleFor(720, 1280), 2);
    EXPECT_EQ(TutorialView::PixelScaleFor(1280, 720), 2);
    EXPECT_EQ(TutorialView::PixelScaleFor(240, 320), 1) << "a small window still draws";
}

} // namespace
