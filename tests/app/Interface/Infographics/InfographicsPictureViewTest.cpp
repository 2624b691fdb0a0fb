/*
 * Drives the infographics slide viewer frame by frame in a scene built by hand, and checks its
 * layout, fades, paging and bar buttons. Build makes the viewer, its bar and its pager, and has to
 * run before any helper that reads the pointers; Open then shows some slides and waits out the
 * zoom, and Turn moves to another page. The tests pass frame time in steps of a fixed length, so
 * animation states are checked at known moments. Two tests at the end stand outside this fixture:
 * one for the share texts and one for viewer parts created from a JSON template.
 */
#include "tests/common/Interface/InterfaceFixture.h"

#include <cmath>

#include "app/Interface/Infographics/InfographicsFeedView.h"
#include "app/Interface/Infographics/Viewer/InfographicsFullscreenPicture.h"
#include "app/Interface/Infographics/Viewer/InfographicsPictureView.h"
#include "app/Interface/Infographics/Viewer/ProgressControl.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Orientation.h"
#include "common/Localization/ILocalizationModifier.h"
#include "common/Localization/Localization.h"
#include "platform/Scene/Template.h"

namespace {

using namespace Morvane::Interface;
using Engine::Vector2;
using Morvane::Json;
using Morvane::Noctilo::InfographicsFullscreenPicture;
using Morvane::Noctilo::InfographicsPictureView;
using Morvane::Noctilo::Point;
using Morvane::Noctilo::ProgressControl;
using Morvane::Service::Media::ImageMediaItem;

// At 0.05 seconds a frame the zoom lasts 10 frames and the arrow fade 4, so tests can stop partway
// through either one.
constexpr float kDuration = 0.5f, kArrowFade = 0.2f;
constexpr double kFrame = 0.05;
// Neighbouring dots start 12 + 8 = 20 units apart; the portrait test relies on that pitch.
constexpr float kDotWidth = 12, kGap = 8;

// Makes n slides with ids slide0, slide1 and so on. Slide 1 gets an empty name on purpose, which
// the share text test needs for its unnamed case; the others are named after their number.
Morvane::Noctilo::PictureView::Items Slides(int n) {
    Morvane::Noctilo::PictureView::Items items;
    for (int i = 0; i < n; ++i) {
        Json content = {{"langCode", "en"},
                        {"sourceUrl", "https://pictures.example/" + std::to_string(i)},
                        {"shareUrl", "https://share.example/" + std::to_string(i)},
                        {"name", i == 1 ? Json("") : Json("Slide " + std::to_string(i))}};
        Json node = {{"id", "slide" + std::to_string(i)}, {"content", content}};
        items.push_back(std::make_shared<const ImageMediaItem>(&node));
    }
    return items;
}

// Null counts as not shown, and so does a control whose own node is active under an inactive
// parent.
bool Shown(const Control* c) { return c && c->sceneObject()->activeInHierarchy(); }

// The infographics screen's viewer as its template would build it.
class InfographicsViewerTest : public TestSupport::InterfaceTest {
protected:
    // Builds the scene from nothing for one screen size. The size and the orientation reset come
    // first, and each template is registered before the Load call that asks for it by path.
    void Build(int width, int height) {
        Engine::Screen::SetSize(width, height);
        Orientation::ResetForTests();
        Engine::Template::RegisterBuilder("Tests/Slides/BackButton", [](Engine::SceneObject& r) {
            r.SetName("BackButton");
            r.AddComponent<Button>()->forcedScale = 1;
        });
        Engine::Template::RegisterBuilder("Tests/Slides/Title", [](Engine::SceneObject& r) {
            r.SetName("Title");
            auto* t = r.AddComponent<SpriteText>();
            t->forcedScale = 1;
            t->SetMeasurer(std::make_unique<FixedAdvanceMeasurer>());
        });
        Engine::Template::RegisterBuilder("Tests/Slides/Buttons", [](Engine::SceneObject& r) {
            r.SetName("Buttons");
            r.AddComponent<Control>()->forcedScale = 1;
            for (const char* name : {"ShareButton", "CloseButton"}) {
                auto* node = Engine::SceneObject::Create(name, &r);
                node->AddComponent<Button>()->forcedScale = 1;
                // This node starts inactive, so the later check that the close button shows proves
                // that the viewer turned it on.
                if (std::string(name) == "CloseButton") node->SetActive(false);
            }
        });
        Engine::Template::RegisterBuilder("Tests/Slides/Dot", [](Engine::SceneObject& r) {
            r.SetName("Dot");
            auto* dot = r.AddComponent<Point>();
            dot->forcedScale = 1;
            dot->DesignSize = {kDotWidth, kDotWidth};
            dot->Anchor = {Control::MIN_SIDE, Control::MIN_SIDE};
            // The loop runs over the addresses of the two pointers, so one body creates both nodes
            // and stores each in its own field. Both nodes start active, a state LitDot reports as
            // -2 until the progress control picks one look.
            for (auto** look : {&dot->active, &dot->disabled}) {
                auto* node = Engine::SceneObject::Create(look == &dot->active ? "Active" : "Disabled", &r);
                *look = node->AddComponent<Control>();
            }
        });
        auto* root = Root();
        view = Make<InfographicsPictureView>("Viewer", root->sceneObject());
        view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        view->_animationDuration = kDuration;
        view->defaultBackgroundAlpha = 0.6f;
        view->_picureBackground = Make<Control>("Background", view->sceneObject());
        auto* bar = Make<NavigationBar>("Bar", view->sceneObject(), {360, 50}, true);
        bar->leftObject = Engine::Template::Load("Tests/Slides/BackButton");
        bar->centerObject = Engine::Template::Load("Tests/Slides/Title");
        bar->rightObject = Engine::Template::Load("Tests/Slides/Buttons");
        view->_bar = bar;
        // The bar's three objects and the view's pointer to it are set before this call, so
        // whatever runs on activation finds them in place.
        bar->sceneObject()->SetActive(true);
        pager = Make<InfographicsFullscreenPicture>("Pager", view->sceneObject());
        pager->Anchor = {Control::MIN_SIDE, Control::MAX_SIDE};
        pager->animationDuration = kArrowFade;
        pager->progressUpperOffset = 15;
        // The three page slots are filled by address, with the same anchor for each, so the
        // previous, current and next pages start out alike.
        for (auto** slot : {&pager->previousPicture, &pager->currentPicture, &pager->nextPicture}) {
            auto* p = Make<GridMediaPicture>("Page", pager->sceneObject());
            p->Anchor = {Control::MIN_SIDE, Control::CENTER};
            *slot = p;
        }
        // The arrows and the dots hang under this one node, so anything that hides it hides them
        // together, and Shown reports all of them as hidden.
        pager->controls = Make<Control>("Controls", pager->sceneObject());
        pager->controls->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        pager->leftArrow = Make<Button>("Left", pager->controls->sceneObject(), {100, 100});
        pager->rightArrow = Make<Button>("Right", pager->controls->sceneObject(), {100, 100});
        pager->progress = Make<ProgressControl>("Dots", pager->controls->sceneObject());
        pager->progress->Anchor = {Control::CENTER, Control::CENTER};
        pager->progress->pointTemplate = Engine::Template::Load("Tests/Slides/Dot");
        pager->progress->offset = kGap;
        // View and pager share one images manager; the pager must be given the same instance that
        // the view holds.
        view->_imagesManager = view->sceneObject()->AddComponent<ImagesManager_MediaItem>();
        pager->imagesManager = view->_imagesManager;
        view->_fullscreenPicture = pager;
        // Two separate counters tell leaving the screen from closing the viewer into the grid, so
        // a button wired to the wrong delegate shows up in the bar test.
        view->ExitDelegate = [this] { ++exits; };
        view->CloseDelegate = [this] { ++closes; };
        Frame(kFrame);
    }
    // Templates and orientation are reached through static calls and outlive a test, so they are
    // cleared here to keep one test's screen from leaking into the next.
    ~InfographicsViewerTest() override {
        Engine::Template::ClearCache();
        Orientation::ResetForTests();
    }
    // Runs whole frames until the time is covered. The small margin absorbs rounding: ten
    // additions of 0.05 can end just below 0.5, and without it a wait of 0.5 seconds would run an
    // eleventh frame.
    void Frames(double seconds) {
        for (double t = 0; t < seconds - 1e-6; t += kFrame) Frame(kFrame);
    }
    // Waits three frames more than the zoom takes, 0.5 + 0.15 seconds or 13 frames, so that
    // callers start with the viewer at rest.
    void Open(int index, int count) {
        view->Show(index, Slides(count), {100, 200}, {116, 116});
        Frames(kDuration + 3 * kFrame);
    }
    // Gives the index of the one lit dot. A dot showing both looks or neither gives -2, and no lit
    // dot or several give -3, so a failed comparison tells which rule broke. Dots under a hidden
    // parent show neither look and also give -2.
    int LitDot() const {
        int lit = -1, count = 0;
        for (std::size_t i = 0; i < pager->progress->points.size(); ++i) {
            Point* p = pager->progress->points[i];
            if (Shown(p->active) == Shown(p->disabled)) return -2; // both looks or neither
            if (Shown(p->active)) {
                lit = static_cast<int>(i);
                ++count;
            }
        }
        return count == 1 ? lit : -3;
    }
    // Turns through the pager but checks the index on the view, so the two must agree once the 20
    // frames have passed. A failed ASSERT here leaves only this helper, and the calling test goes
    // on.
    void Turn(int index) {
        pager->MoveToIndex(index);
        Frames(1.0);
        ASSERT_EQ(view->Index(), index);
    }

    // Both pointers stay null until Build has run, which is why each test of this fixture calls it
    // first.
    InfographicsPictureView* view = nullptr;
    InfographicsFullscreenPicture* pager = nullptr;
    int exits = 0, closes = 0;
};

TEST_F(InfographicsViewerTest, PortraitShowsTheDotsAndNeverTheArrows) {
    Build(540, 960);
    Open(0, 4);
    ASSERT_EQ(pager->progress->points.size(), 4u);
    EXPECT_TRUE(Shown(pager->progress));
    for (int i = 0; i < 4; ++i) {
        // The dots start at 0, 20, 40 and 60: no margin before the first one, and only the gap
        // between neighbours.
        EXPECT_EQ(pager->progress->points[static_cast<std::size_t>(i)]->BorderMin.x, (kDotWidth + kGap) * i);
    }
    // Four dots and three gaps make 4 * 12 + 3 * 8 = 72 units in width, with no gap after the last
    // dot.
    EXPECT_EQ(pager->progress->DesignSize, Vector2(4 * kDotWidth + 3 * kGap, kDotWidth));
    // The dots' top border: the square of the slide (540 wide) plus the offset, in even pixels.
    const float p = pager->PixelScale(), top = pager->progress->BorderMax.y * p;
    EXPECT_EQ(std::fmod(top, 2.0f), 0) << top;
    // The two units of slack leave room for rounding up to an even pixel. At a pixel scale of 1
    // the bounds are 555 and 557, and the even value between them is 556.
    EXPECT_GE(top, 540 + 15 * p);
    EXPECT_LE(top, 540 + 15 * p + 2);
    // Page 0 is already open and needs no turn. The step from 0 to 2 skips a page, so the lit dot
    // has to follow a jump as well as a move to the neighbour.
    for (int index : {0, 2, 3}) {
        if (index) Turn(index);
        EXPECT_EQ(LitDot(), index);
        EXPECT_FALSE(Shown(pager->leftArrow)) << index;
        EXPECT_FALSE(Shown(pager->rightArrow)) << index;
    }
}

TEST_F(InfographicsViewerTest, LandscapeShowsTheArrowsThatLeadSomewhere) {
    Build(960, 540);
    Open(0, 3);
    EXPECT_FALSE(Shown(pager->progress));
    const float p = pager->PixelScale(), arrow = pager->leftArrow->DesignSize.x;
    EXPECT_EQ(std::fmod(arrow * p, 1.0f), 0) << "whole pixels";
    // A square slide takes 540 of the 960 pixels and leaves 420, so each arrow gets 210. Half a
    // pixel of tolerance allows for the rounding to whole pixels checked above.
    EXPECT_NEAR(arrow, (960 - 540) / 2.0f / p, 0.5f / p) << "half of what the square slide leaves";
    EXPECT_EQ(pager->rightArrow->DesignSize.x, arrow);
    const struct {
        int index;
        bool left, right;
    } cases[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    // The cases run in page order and depend on it: the loop ends on page 2, where the left arrow
    // shows and the click below can lead back to page 1.
    for (const auto& c : cases) {
        if (c.index) Turn(c.index);
        EXPECT_EQ(Shown(pager->leftArrow), c.left) << c.index;
        EXPECT_EQ(Shown(pager->rightArrow), c.right) << c.index;
    }
    pager->leftArrow->OnButtonClick.Raise(pager->leftArrow);
    Frames(1.0);
    EXPECT_EQ(view->Index(), 1) << "the left arrow turns one page back";
}

TEST_F(InfographicsViewerTest, ASingleSlideHasOneLitDotAndNoArrows) {
    Build(540, 960);
    Open(0, 1);
    ASSERT_EQ(pager->progress->points.size(), 1u);
    EXPECT_EQ(LitDot(), 0);
    // Reopened with more slides, the old dots go.
    view->Hide({0, 0}, {10, 10});
    Frames(kDuration + 2 * kFrame);
    // The test switches the view's node on itself before the second Show, so the reopening does
    // not depend on the state Hide left it in.
    view->sceneObject()->SetActive(true);
    Open(2, 3);
    // Had the dot of the first showing stayed, there would be four here instead of three.
    EXPECT_EQ(pager->progress->points.size(), 3u);
    EXPECT_EQ(LitDot(), 2);
}

// With one slide there is no page on either side, so both arrows stay hidden, while the dots are
// hidden because the screen is landscape.
TEST_F(InfographicsViewerTest, ASingleSlideInLandscapeHasNoArrows) {
    Build(960, 540);
    Open(0, 1);
    EXPECT_FALSE(Shown(pager->leftArrow));
    EXPECT_FALSE(Shown(pager->rightArrow));
    EXPECT_FALSE(Shown(pager->progress));
}

TEST_F(InfographicsViewerTest, HidingTheBarMakesTheBackgroundOpaqueAndTheControlsInvisible) {
    Build(540, 960);
    // Show is called directly because Open would wait until the zoom is over, and the first checks
    // need its early frames.
    view->Show(0, Slides(3), {100, 200}, {116, 116});
    Frame(kFrame);
    Frame(kFrame);
    EXPECT_EQ(pager->ControlsAlpha(), 0) << "nothing over the slide while it zooms";
    EXPECT_GT(view->BackgroundAlpha(), 0);
    // Two frames are 0.1 of the 0.5 seconds, so the background must have begun to darken but still
    // be under half of its final 0.6, that is under 0.3.
    EXPECT_LT(view->BackgroundAlpha(), 0.6f * 0.5f);
    Frames(kDuration + 3 * kFrame);
    EXPECT_FLOAT_EQ(view->BackgroundAlpha(), 0.6f);
    EXPECT_EQ(pager->ControlsAlpha(), 1);
    // A click on the picture takes the bar away, and the wait then covers the whole change: the
    // background goes from 0.6 to 1 while the controls fade from 1 to 0.
    view->OnPictureClick(0);
    Frames(kDuration + 2 * kFrame);
    EXPECT_FALSE(view->NavBarVisible());
    EXPECT_EQ(view->BackgroundAlpha(), 1);
    EXPECT_EQ(pager->ControlsAlpha(), 0);
}

TEST_F(InfographicsViewerTest, DraggingFadesTheArrowsOutAndTheSnapBringsThemBack) {
    Build(960, 540);
    // The middle page of three has a neighbour on both sides, so both arrows have a reason to show
    // before the drag.
    Open(1, 3);
    ASSERT_EQ(pager->ArrowsAlpha(), 1);
    pager->OnMove({500, 270}, {-40, 0});
    Frame(kFrame);
    pager->OnMove({460, 270}, {-40, 0});
    Frame(kFrame);
    // Two frames of 0.05 seconds are half of the 0.2 second fade, so the alpha has to lie strictly
    // between its ends.
    const float part = pager->ArrowsAlpha();
    EXPECT_GT(part, 0);
    EXPECT_LT(part, 1);
    // These four frames add a full fade duration while OnEnd has not been called, so the arrows
    // must reach zero during the drag itself.
    Frames(kArrowFade);
    EXPECT_EQ(pager->ArrowsAlpha(), 0) << "gone within the fade's duration while the finger stays";
    pager->OnEnd();
    Frames(1.0);
    EXPECT_EQ(view->Index(), 1) << "a short drag snaps back";
    EXPECT_EQ(pager->ArrowsAlpha(), 1);
}

TEST_F(InfographicsViewerTest, TheBarNamesTheScreenAndItsCloseButtonLeavesIt) {
    Build(540, 960);
    Open(0, 2);
    ASSERT_TRUE(view->Title());
    // The expected title comes from the same localization call, so the check holds whatever text
    // is loaded for the tag.
    EXPECT_EQ(view->Title()->Text(), Morvane::Localization::Localize("INFOGRAPHICS_TITLE"));
    ASSERT_TRUE(view->CloseButton());
    EXPECT_TRUE(Shown(view->CloseButton()));
    // Raising the close button must count as an exit and leave the close counter alone; the back
    // button below does the reverse.
    view->CloseButton()->OnButtonClick.Raise(view->CloseButton());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(closes, 0);
    // The button is looked up by the node name that its template sets in Build, so the two strings
    // must stay equal.
    auto* back = view->_bar->GetLeftControl<Button>("BackButton");
    ASSERT_TRUE(back);
    back->OnButtonClick.Raise(back);
    EXPECT_EQ(closes, 1) << "back closes into the grid";
    EXPECT_EQ(exits, 1);
}

// Share texts from a table layer, as the packaged "share" table would give them.
class ShareTexts : public Morvane::ILocalizationModifier {
public:
    bool MapTag(const std::string&, const std::string&, std::string&) override { return false; }
    // Answers just the two sharing tags of the "share" table. Any other request fails in the way
    // the caller asked for: no value when nullIfFail is set, otherwise the tag itself.
    std::optional<std::string> Localize(const std::string& tag, const std::string& table, const std::string&,
                                        bool nullIfFail) override {
        if (table == "share" && tag == "SHARING_INFOGRAPHICS_IMAGE_SUBJECT")
            return "Slide \"%{RT_INFOGRAPHICS_IMAGE_TITLE}\" of the sky";
        if (table == "share" && tag == "SHARING_INFOGRAPHICS_IMAGE_MESSAGE") return "Look at this";
        return nullIfFail ? std::nullopt : std::optional<std::string>(tag);
    }
    // The texts here do not change, so the handler is dropped, a fixed id is returned and removal
    // has nothing to do.
    int AddMappingUpdatedHandler(std::function<void()>) override { return 1; }
    void RemoveMappingUpdatedHandler(int) override {}
};

TEST(InfographicsShareTexts, TheSubjectNamesTheSlideOrNothing) {
    ShareTexts texts;
    // The localization gets a pointer to a local object, so it must be taken out again before this
    // test ends. Both share results are computed while it is installed, and it is removed ahead of
    // the checks.
    Morvane::Localization::LocalizationModifier(&texts);
    const auto slides = Slides(2);
    const auto named = InfographicsPictureView::ShareOf(slides[0]);
    const auto unnamed = InfographicsPictureView::ShareOf(slides[1]);
    Morvane::Localization::LocalizationModifier(nullptr);
    EXPECT_EQ(named.subject, "Slide \"Slide 0\" of the sky");
    // An empty name leaves the quotes empty; neither the placeholder nor a substitute title may
    // appear in the subject.
    EXPECT_EQ(unnamed.subject, "Slide \"\" of the sky");
    EXPECT_EQ(named.message, "Look at this");
    EXPECT_EQ(named.url, "https://share.example/0");
    // A null slide must be accepted and give an empty link. The test texts are no longer installed
    // at this point, so only the link is compared.
    EXPECT_EQ(InfographicsPictureView::ShareOf(nullptr).url, "");
}

TEST(InfographicsViewerTypes, ATemplateNamesTheViewerPartsAndSetsTheirValues) {
    // The component types have to be registered before the tree is instantiated, because the JSON
    // refers to them by name.
    Morvane::Interface::InterfaceTypes::Register();
    Morvane::Noctilo::Infographics::InfographicsFeedView::RegisterComponentType();
    // The dots component below names this path in its pointTemplate field, so the builder must
    // exist before the tree is made.
    Engine::Template::RegisterBuilder("Tests/Infographics/Dot",
                                      [](Engine::SceneObject& r) { r.AddComponent<Point>(); });
    const auto tree = Json::parse(R"({"children": [
        {"name": "Viewer", "components": [{"type": "Morvane.Noctilo.InfographicsPictureView",
            "fields": {"defaultBackgroundAlpha": 0.4, "_animationDuration": 0.2, "DesignSize": [10, 20]}}]},
        {"name": "Pager", "components": [{"type": "Morvane.Noctilo.InfographicsFullscreenPicture",
            "fields": {"progressUpperOffset": 7, "animationDuration": 0.1, "scrollSpeedCoef": 0.5}}]},
        {"name": "Dots", "components": [{"type": "Morvane.Noctilo.ProgressControl",
            "fields": {"offset": 5, "pointTemplate": "Tests/Infographics/Dot"}}]},
        {"name": "Dot", "components": [{"type": "Morvane.Noctilo.Point"}]}]})");
    auto* root = Engine::Instantiate(Engine::Template::FromJson("viewer.json", tree));
    ASSERT_NE(root, nullptr);
    auto* viewer = root->GetComponentInChildren<InfographicsPictureView>();
    auto* pager = root->GetComponentInChildren<InfographicsFullscreenPicture>();
    auto* dots = root->GetComponentInChildren<ProgressControl>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(pager, nullptr);
    ASSERT_NE(dots, nullptr);
    EXPECT_NE(root->GetComponentInChildren<Point>(), nullptr);
    EXPECT_FLOAT_EQ(viewer->defaultBackgroundAlpha, 0.4f);
    EXPECT_FLOAT_EQ(viewer->_animationDuration, 0.2f);
    // The JSON gives this size as an array, and its second element has to arrive as y.
    EXPECT_FLOAT_EQ(viewer->DesignSize.y, 20);
    EXPECT_FLOAT_EQ(pager->progressUpperOffset, 7);
    EXPECT_FLOAT_EQ(pager->animationDuration, 0.1f);
    EXPECT_FLOAT_EQ(pager->scrollSpeedCoef, 0.5f);
    EXPECT_FLOAT_EQ(dots->offset, 5);
    // The field was written as a path string in the JSON, so a pointer that is not null shows that
    // the path was resolved to a template.
    EXPECT_NE(dots->pointTemplate, nullptr);
    // No fixture cleans up after this test, so it destroys the tree and clears the registered
    // templates itself.
    Engine::Object::DestroyImmediate(root);
    Engine::Template::ClearCache();
}

} // namespace
