/*
 * Checks how dynamic buttons change their width, caption and colour tags, and how a scrolling menu
 * fades at its edges. Many tests write straight into a button's working fields, such as its width,
 * target width and caption alpha, and then call a single step, so the numbers do not depend on an
 * animation played earlier. The menu test instead moves a scroll view and plays enough frames for
 * the fade to finish.
 */
#include "InterfaceFixture.h"

#include "common/Interface/Controls/AnimatedDynamicButton.h"
#include "common/Interface/Controls/Colored.h"
#include "common/Interface/Controls/DynamicButton.h"
#include "common/Interface/Controls/FadeClippingPanel.h"
#include "common/Interface/Controls/PanelMenuFade.h"
#include "common/Interface/Controls/ScrollView.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "platform/Scene/LayerMask.h"

namespace {

using Morvane::Interface::AnimatedDynamicButton;
using Morvane::Interface::Control;
using Morvane::Interface::DynamicButton;
using Morvane::Interface::PanelMenuFade;
using Morvane::Interface::ScrollView;

// Frame length in seconds by which the width checks divide to get points per second. It has to
// equal the step that Frame() plays, or the expected speeds no longer hold.
constexpr float kDt = 1.0f / 60;

class DynamicButtonTest : public TestSupport::InterfaceTest {
protected:
    DynamicButtonTest() {
        Engine::Screen::SetSize(400, 400);
        Engine::LayerMask::SetLayerName(9, "List");
    }
    // Layer names are shared by the whole process, so the name given to layer 9 is taken back for
    // the tests that follow.
    ~DynamicButtonTest() override { Engine::LayerMask::ResetNames(); }
    // The caption and its measurer are in place before the node is activated, and one frame is
    // played before the button is returned, so a test starts with a button that has already been
    // through its first frame.
    template <class B>
    B* MakeButton() {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Pill", root->sceneObject());
        node->SetActive(false);
        auto* caption = Make<Morvane::Interface::SpriteText>("Caption", node);
        caption->SetMeasurer(std::make_unique<Morvane::Interface::FixedAdvanceMeasurer>());
        auto* b = node->AddComponent<B>();
        b->forcedScale = 1;
        b->_caption = caption;
        node->SetActive(true);
        Frame();
        return b;
    }
};

TEST_F(DynamicButtonTest, AWidthChangeStartsFastAndEndsAtFiftyPointsPerSecond) {
    auto* b = MakeButton<DynamicButton>();
    b->_caption->Text("Orion");
    b->_captionString = "Orion";
    // The caption control and the button's own copy of the text agree and no resize is pending,
    // which leaves the widths set below as the only change under test.
    b->_needResize = false;
    b->alpha = 1;
    b->DesignSize.x = 100;
    b->_targetWidth = 300;
    Frame(); // sets the frame time the step reads
    // The frame just played may have moved the width, so it is put back to 100 to measure exactly
    // one step: 2,000 points per second for a sixtieth of a second is about 33.3 points.
    b->DesignSize.x = 100;
    b->Resize(true);
    EXPECT_NEAR((b->DesignSize.x - 100) / kDt, 2000, 1) << "200 points to go: 2,000 points per second";
    // Three points are left, inside the slow stretch; one step adds 50 / 60, about 0.83, and ends
    // near 297.83.
    b->DesignSize.x = 297;
    b->Resize(true);
    EXPECT_NEAR((b->DesignSize.x - 297) / kDt, 50, 0.1) << "the last 5 points at 50 points per second";
    // Half a point is less than one slow step of 0.83, so the width must land on 300 exactly and
    // not run past it. The caption's target stays at 0 in that step and turns to 1 in the next
    // call, which finds nothing left to travel.
    b->DesignSize.x = 299.5f;
    b->_targetAlphaCaption = 0;
    b->Resize(true);
    EXPECT_EQ(b->DesignSize.x, 300);
    EXPECT_EQ(b->_targetAlphaCaption, 0) << "the caption comes back only once the width was already there";
    b->Resize(true);
    EXPECT_EQ(b->_targetAlphaCaption, 1);
}

TEST_F(DynamicButtonTest, TheSameCaptionChangesNothingAndANewOneFadesTheOldOut) {
    auto* b = MakeButton<DynamicButton>();
    b->CaptionText("Lyra");
    EXPECT_EQ(b->_targetAlphaCaption, 0);
    // Setting the target back to 1 by hand makes a second fade-out visible: had the repeated
    // caption started one, the target would be 0 again.
    b->_targetAlphaCaption = 1;
    b->CaptionText("Lyra");
    EXPECT_EQ(b->_targetAlphaCaption, 1) << "the same caption again does nothing";
    b->CaptionText("Cygnus");
    EXPECT_EQ(b->CaptionText(), "Cygnus");
}

TEST_F(DynamicButtonTest, ADirectlySizedButtonStaysAtItsMinimum) {
    auto* b = MakeButton<AnimatedDynamicButton>();
    b->_minSize = 80;
    b->ChangeSizeDirectly(true);
    // A limit of 40 lies below the minimum of 80 and gives 80, while 120 is taken as it is. Both
    // widths are there at once, without a frame in between.
    b->WidthLimit(40);
    EXPECT_EQ(b->DesignSize.x, 80);
    b->WidthLimit(120);
    EXPECT_EQ(b->DesignSize.x, 120);
}

TEST_F(DynamicButtonTest, AWithoutFlashOverlayNeverFlashes) {
    auto* b = MakeButton<DynamicButton>();
    b->_captionString = b->_caption->Text();
    b->Blink();
    // Two seconds of frames give a flash time to show itself if Blink() had started one.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_FALSE(b->_captionReady);
}

TEST_F(DynamicButtonTest, ColourTagsGoToTheCaptionAndBothLooks) {
    auto* root = Root();
    auto* node = Engine::SceneObject::Create("Pill", root->sceneObject());
    node->SetActive(false);
    // Unlike the caption, these two children are never assigned to the button. It has to find them
    // itself, so they are created before the node becomes active.
    auto* normal = Make<Morvane::Interface::Colored>("normal", node);
    auto* pressed = Make<Morvane::Interface::Colored>("pressed", node);
    auto* caption = Make<Morvane::Interface::SpriteText>("Caption", node);
    caption->SetMeasurer(std::make_unique<Morvane::Interface::FixedAdvanceMeasurer>());
    auto* b = node->AddComponent<DynamicButton>();
    b->_caption = caption;
    node->SetActive(true);
    b->UpdateColorTags("ButtonText", "ButtonNormal", "ButtonPressed");
    EXPECT_EQ(caption->colorTag, "ButtonText");
    EXPECT_EQ(normal->colorTag, "ButtonNormal");
    EXPECT_EQ(pressed->colorTag, "ButtonPressed");
}

TEST_F(DynamicButtonTest, TheMenuFadeStartsBeyondTwentySixPoints) {
    auto* root = Root();
    auto* view = Make<ScrollView>("Menu", root->sceneObject(), {400, 100});
    view->Dimension = 0;
    // A view 400 points wide over 1,000 points of content can scroll by 600. The furthest position
    // tried is 300, so the far end stays out of reach and its fade stays on.
    view->ContentSize(1000);
    auto* panelNode = Engine::SceneObject::Create("Fade", root->sceneObject());
    auto* panel = panelNode->AddComponent<Morvane::Interface::FadeClippingPanel>();
    auto* fade = Engine::SceneObject::Create("MenuFade", root->sceneObject())->AddComponent<PanelMenuFade>();
    fade->scrollView = view;
    fade->clippingPanel = panel;
    auto* leftArrow = Make<Morvane::Interface::Sprite>("ArrowLeft", root->sceneObject());
    fade->arrowLeft = leftArrow;
    Frame();
    ASSERT_NE(view->theOnlyItem, nullptr);
    struct Case {
        float scroll;
        float begTarget;
    };
    for (const Case& c : {Case{26, 0}, Case{27, 1}, Case{0, 0}, Case{300, 1}}) {
        // Position and target are moved together so that the view has nowhere left to glide. The
        // cases go from no fade to full, back to none and to full again, so the change is seen in
        // both directions, each within a quarter of a second of frames.
        view->scrollPosition = view->targetPosition = c.scroll;
        view->releaseTime = 0;
        for (int i = 0; i < 15; ++i) Frame();
        EXPECT_FLOAT_EQ(fade->displacement, -c.scroll);
        EXPECT_EQ(fade->begTarget, c.begTarget) << c.scroll;
        // The panel's fade runs from 0 to 50 while the arrow's alpha runs from 0 to 1, both
        // following the same target.
        EXPECT_FLOAT_EQ(panel->leftFade, c.begTarget * 50) << "a full change in a tenth of a second";
        EXPECT_FLOAT_EQ(leftArrow->color.a, c.begTarget);
        EXPECT_EQ(fade->endTarget, 1) << "600 points lie beyond the end";
        EXPECT_EQ(panel->topFade, 0);
    }
}

} // namespace
