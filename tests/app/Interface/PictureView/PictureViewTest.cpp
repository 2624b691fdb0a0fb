/*
 * Takes InfoPictureView through opening, tapping, paging, its info text and closing, one fixed
 * time step at a time. The fixture wires a bar, a pager, an image manager and a text holder into
 * the viewer by hand; Open shows a set of pictures and Frames lets time pass, while the tests read
 * sizes, alphas and visibility in between. Leaving takes two steps: the viewer asks through
 * CloseDelegate, which is counted here, and shrinks away only when Hide is called. A last test
 * needs no viewer and checks how picture credits become links.
 */
#include "tests/common/Interface/InterfaceFixture.h"

#include "app/Interface/InfoView/InfoPictureView.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "common/Interface/GalleryView/FullscreenPicture.h"
#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Orientation.h"
#include "common/Services/Media/ImageContent.h"
#include "platform/Scene/Template.h"

namespace {

using namespace Morvane::Interface;
using Engine::Vector2;
using Morvane::Json;
using Morvane::Noctilo::InfoPictureView;
using Morvane::Service::Media::ImageMediaItem;

// A transition lasts ten frames of kFrame, so one frame moves an even fade by 0.1. The checks at
// half time allow 0.11, which covers one frame of slip.
constexpr float kDuration = 0.5f;
constexpr double kFrame = 0.05;

// Picture 1 has a null name, for the test of an empty title. With `described` false the items
// carry neither description nor credits, which leaves the info button nothing to show.
Morvane::Noctilo::PictureView::Items Pictures(int n, bool described = true) {
    Morvane::Noctilo::PictureView::Items items;
    for (int i = 0; i < n; ++i) {
        Json content = {{"langCode", "en"},
                        {"sourceUrl", "https://pictures.example/" + std::to_string(i)},
                        {"name", i == 1 ? Json() : Json("Picture " + std::to_string(i))}};
        if (described) {
            content["description"] = "About picture " + std::to_string(i);
            content["copyrights"] = Json::array({{{"author", "NASA"}, {"url", "https://nasa.example/p"}}});
        }
        Json node = {{"id", "pic" + std::to_string(i)}, {"content", content}};
        items.push_back(std::make_shared<const ImageMediaItem>(&node));
    }
    return items;
}

// The card's viewer built as its template would: a bar with a back button, a
// title and the two buttons, the pager with three pages, an info text holder.
class PictureViewTest : public TestSupport::InterfaceTest {
protected:
    PictureViewTest() {
        Engine::Screen::SetSize(1080, 1920);
        Orientation::ResetForTests();
        // The builders stand in for template files: the bar's three parts are loaded below by
        // these same paths, so the paths must match.
        Engine::Template::RegisterBuilder("Tests/Viewer/BackButton", [](Engine::SceneObject& r) {
            r.SetName("BackButton");
            r.AddComponent<Button>()->forcedScale = 1;
        });
        Engine::Template::RegisterBuilder("Tests/Viewer/Title", [](Engine::SceneObject& r) {
            r.SetName("Title");
            auto* t = r.AddComponent<SpriteText>();
            t->forcedScale = 1;
            t->SetMeasurer(std::make_unique<FixedAdvanceMeasurer>());
        });
        Engine::Template::RegisterBuilder("Tests/Viewer/Buttons", [](Engine::SceneObject& r) {
            r.SetName("Buttons");
            r.AddComponent<Control>()->forcedScale = 1;
            for (const char* name : {"InfoButton", "ShareButton"})
                Engine::SceneObject::Create(name, &r)->AddComponent<Button>()->forcedScale = 1;
        });
        auto* root = Root();
        view = Make<InfoPictureView>("Viewer", root->sceneObject());
        view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        view->_animationDuration = kDuration;
        auto* bar = Make<NavigationBar>("Bar", view->sceneObject(), {360, 50}, true); // slots made on waking
        bar->leftObject = Engine::Template::Load("Tests/Viewer/BackButton");
        bar->centerObject = Engine::Template::Load("Tests/Viewer/Title");
        bar->rightObject = Engine::Template::Load("Tests/Viewer/Buttons");
        view->_bar = bar;
        // The bar wakes only after its three objects are assigned; woken earlier, it would make
        // its slots without them.
        bar->sceneObject()->SetActive(true);
        auto* pager = Make<FullscreenPicture>("Pager", view->sceneObject());
        pager->Anchor = {Control::MIN_SIDE, Control::MAX_SIDE};
        // Goes over the addresses of the pager's three page fields, so that each gets a page of
        // its own.
        for (auto** slot : {&pager->previousPicture, &pager->currentPicture, &pager->nextPicture}) {
            auto* p = Make<GridMediaPicture>("Page", pager->sceneObject());
            p->Anchor = {Control::MIN_SIDE, Control::CENTER};
            *slot = p;
        }
        // Viewer and pager must share this one manager, so that both work on the same pictures.
        view->_imagesManager = view->sceneObject()->AddComponent<ImagesManager_MediaItem>();
        pager->imagesManager = view->_imagesManager;
        view->_fullscreenPicture = pager;
        view->_infoTextHolder = Make<Control>("InfoText", view->sceneObject());
        // Only counts the request; nothing here hides the viewer, so a test can tell being asked
        // to close from closing.
        view->CloseDelegate = [this] { ++closes; };
        Frame(kFrame);
    }
    // Templates and orientation are global state and would otherwise carry over into the next
    // test.
    ~PictureViewTest() override {
        Engine::Template::ClearCache();
        Orientation::ResetForTests();
    }
    // The small margin absorbs rounding. Ten additions of 0.05 end just below 0.5, and without the
    // margin Frames(0.5) would run an eleventh frame.
    void Frames(double seconds) {
        for (double t = 0; t < seconds - 1e-6; t += kFrame) Frame(kFrame);
    }
    // Three frames more than the transition needs, so the viewer is ready when a test goes on.
    void Open(int index = 0, int count = 3) {
        view->Show(index, Pictures(count), {100, 200}, {116, 116});
        Frames(kDuration + 3 * kFrame);
    }

    InfoPictureView* view = nullptr;
    int closes = 0;
};

TEST_F(PictureViewTest, ThePagerGrowsOutOfTheThumbnailAndTapsAndClosesWaitForIt) {
    view->Show(1, Pictures(3), {100, 200}, {116, 116});
    auto* pager = view->_fullscreenPicture;
    Frame(kFrame);
    // After one frame the pager is already wider than the 116 wide thumbnail but still short of
    // the 1080 wide screen.
    EXPECT_GT(pager->DesignSize.x, 116);
    EXPECT_LT(pager->DesignSize.x, 1080);
    EXPECT_GT(pager->BorderMin.x, 0);
    EXPECT_TRUE(pager->IsLocked);
    EXPECT_FALSE(view->ViewIsReady());
    // Mid-transition taps, swipes and back are ignored.
    const float bar = view->NavBarAlpha();
    view->OnPictureClick(1);
    view->OnVerticalSwipe();
    view->HandleBackButton();
    EXPECT_EQ(closes, 0);
    Frames(kDuration + 2 * kFrame);
    EXPECT_TRUE(view->ViewIsReady());
    EXPECT_FALSE(pager->IsLocked);
    EXPECT_EQ(pager->DesignSize, Vector2(1080, 1920)) << "the whole viewer";
    EXPECT_EQ(pager->BorderMin, Vector2(0, 0));
    // Full alpha also proves that the tap in mid-transition was dropped and not kept for later, as
    // it would have started to hide the bar.
    EXPECT_EQ(view->NavBarAlpha(), 1);
    EXPECT_GE(bar, 0);
    EXPECT_EQ(view->Index(), 1);
    // The same swipe that was ignored above now counts, because the viewer is ready.
    view->OnVerticalSwipe();
    EXPECT_EQ(closes, 1);
    // Closing shrinks into the given thumbnail and deactivates the viewer.
    view->Hide({10, 20}, {100, 100});
    Frame(kFrame);
    EXPECT_LT(pager->DesignSize.x, 1080);
    Frames(kDuration + 2 * kFrame);
    EXPECT_FALSE(view->sceneObject()->activeSelf());
}

TEST_F(PictureViewTest, ABarFadeRunsToItsEndBeforeItCanReverse) {
    Open();
    view->OnPictureClick(0);
    // NavBarVisible tells where the fade is heading and changes at the tap, while NavBarAlpha
    // follows over the duration.
    EXPECT_FALSE(view->NavBarVisible());
    Frames(kDuration / 2);
    const float half = view->NavBarAlpha();
    EXPECT_NEAR(half, 0.5f, 0.11f);
    view->OnPictureClick(0);
    EXPECT_FALSE(view->NavBarVisible()) << "a tap during the fade is ignored";
    // The fade goes on to zero as if the second tap had not happened; only then does a tap turn it
    // round.
    Frames(kDuration / 2 + 2 * kFrame);
    EXPECT_EQ(view->NavBarAlpha(), 0);
    view->OnPictureClick(0);
    EXPECT_TRUE(view->NavBarVisible());
}

TEST_F(PictureViewTest, TheInfoTextReversedHalfwayTakesHalfTheTime) {
    Open();
    EXPECT_FALSE(view->InfoTextVisible());
    ASSERT_TRUE(view->InfoButton());
    ASSERT_TRUE(view->ShareButton());
    ASSERT_TRUE(view->Title());
    EXPECT_TRUE(view->InfoButton()->sceneObject()->activeSelf());
    EXPECT_EQ(view->Title()->Text(), "Picture 0");
    // Raises the button's own event, so no pointer position or hit test is involved.
    view->InfoButton()->OnButtonClick.Raise(view->InfoButton());
    EXPECT_TRUE(view->InfoTextVisible());
    // Both buttons go away as soon as the text starts to show, not at the end of its fade.
    EXPECT_FALSE(view->InfoButton()->sceneObject()->activeSelf());
    EXPECT_FALSE(view->ShareButton()->sceneObject()->activeSelf());
    Frames(kDuration / 2);
    const float a = view->InfoTextAlpha();
    EXPECT_NEAR(a, 0.5f, 0.11f);
    // While it shows, a tap on the picture does nothing; back reverses the fade at once.
    view->OnPictureClick(0);
    EXPECT_TRUE(view->NavBarVisible());
    // Back takes one layer at a time: with the text up it only hides the text, and the close count
    // stays at zero until back is pressed again.
    view->HandleBackButton();
    EXPECT_FALSE(view->InfoTextVisible());
    EXPECT_EQ(closes, 0);
    // The way back lasts in proportion to the alpha reached: from 0.4 it takes 0.4 * 0.5 = 0.2
    // seconds. Just before that the text must still show, and two frames later it must be gone; a
    // fade of full length would still be above zero then.
    Frames(a * kDuration - kFrame / 2);
    EXPECT_GT(view->InfoTextAlpha(), 0);
    Frames(2 * kFrame);
    EXPECT_EQ(view->InfoTextAlpha(), 0) << "back from " << a << " took " << a << " of the duration";
    view->HandleBackButton();
    EXPECT_EQ(closes, 1);
}

TEST_F(PictureViewTest, PagingUpdatesTheBarOncePerIndexAndBareItemsShowNoInfoButton) {
    Open(0, 3);
    ASSERT_TRUE(view->Title());
    ASSERT_TRUE(view->InfoButton());
    // Taken after opening, so the updates made by Show do not count towards the paging.
    const int before = view->UpdateCount();
    view->_fullscreenPicture->MoveToIndex(1);
    Frames(1.0);
    EXPECT_EQ(view->Index(), 1);
    // The title must be cleared, not left at "Picture 0" from the page before.
    EXPECT_EQ(view->Title()->Text(), "") << "a picture without a name";
    // The move spreads over many frames, yet the bar may be refreshed only once, when the index
    // changes.
    EXPECT_EQ(view->UpdateCount() - before, 1);
    view->Hide({0, 0}, {10, 10});
    Frames(kDuration + 2 * kFrame);
    // Hiding ended with the viewer inactive, so it has to be woken before it can show again.
    view->sceneObject()->SetActive(true);
    view->Show(0, Pictures(2, false), {0, 0}, {10, 10});
    Frames(kDuration + 3 * kFrame);
    // Only the info button depends on description and credits; sharing stays on offer for a bare
    // picture.
    EXPECT_FALSE(view->InfoButton()->sceneObject()->activeSelf());
    EXPECT_TRUE(view->ShareButton()->sceneObject()->activeSelf());
}

TEST(InfoPictureViewLinks, CreditsBecomeAuthorImageLinks) {
    Json node = {{"langCode", "en"},
                 {"sourceUrl", "https://pictures.example/a"},
                 {"copyrights", Json::array({{{"author", "A"}, {"url", "https://a"}}, {{"author", "B"}}})}};
    Morvane::Service::Media::ImageContent content("id", &node);
    auto links = InfoPictureView::CreditLinks(content);
    ASSERT_EQ(links.size(), 2u);
    // The title is optional; a missing one reads as an empty text here and fails the comparison
    // instead of throwing.
    EXPECT_EQ(links[0].Title.value_or(""), "A");
    EXPECT_EQ(links[0].Url, "https://a");
    EXPECT_EQ(links[1].Url, "");
    EXPECT_FALSE(links[1].IsAuthor()) << "a credit without an address is no link";
    // The relations are set whether or not there is an address, so IsAuthor must look at more than
    // the relations.
    EXPECT_EQ(links[1].Relations, (std::vector<std::string>{"author", "image"}));
}

} // namespace
