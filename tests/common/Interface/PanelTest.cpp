/*
 * Checks the size of panels and their opening and closing without comparing pictures. Tests choose
 * a screen size and density, build a panel under a fresh root, and then either read its geometry
 * at once or run frames by hand and watch its border, alpha and logged events. Density, safe zones
 * and the default panel width are static state, so the fixture resets them around each test.
 */
#include "InterfaceFixture.h"

#include "common/Device.h"
#include "common/Interface/Panel.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Interface/ScalingPanel.h"

namespace {

using namespace Morvane::Interface;
using Engine::Vector2;
using Strings = std::vector<std::string>;

class PanelTest : public TestSupport::InterfaceTest {
protected:
    PanelTest() { Panel::ResetDefaultSizeForTests(); }
    ~PanelTest() override {
        Panel::ResetDefaultSizeForTests();
        Morvane::SafeZones::ResetForTests();
        Morvane::Device::ResetDPI();
    }
    // Size and density are set first and the derived values reset afterwards, so that these are
    // worked out again from the new screen.
    void Screen(int w, int h, float dpi) {
        Engine::Screen::SetSize(w, h);
        Engine::Screen::SetDpi(dpi);
        Morvane::Device::ResetDPI();
        Panel::ResetDefaultSizeForTests();
    }
    // A side or full panel under a screen root, at a pixel scale.
    Panel* MakePanel(int anchorX, float scale) {
        // Every call makes its own root, so a test that loops over cases destroys the panel's
        // parent at the end of each round.
        auto* root = Root();
        auto* p = Make<Panel>("Panel", root->sceneObject(), {100, 100});
        p->Anchor = {anchorX, Control::BOTH_SIDE};
        p->forcedScale = scale;
        return p;
    }
    void Listen(Panel* p) {
        p->OnWillOpen.Subscribe([this](Panel*) { log.push_back("WillOpen"); });
        p->OnDidOpen.Subscribe([this](Panel*) { log.push_back("DidOpen"); });
        p->OnWillClose.Subscribe([this](Panel*) { log.push_back("WillClose"); });
        p->OnDidClose.Subscribe([this](Panel*) { log.push_back("DidClose"); });
    }
};

// The default width is 320 units, 640 pixels at scale 2. On 1200 pixels that is about 53 percent
// and stays; on 720 it is 89 percent, over two thirds, so the panel takes all 720 pixels, or 360
// units. A cap of 0.5 on 1000 pixels gives 500 pixels, or 250 units.
TEST_F(PanelTest, SidePanelWidthFollowsTheScreenTheScaleAndTheCap) {
    const struct {
        int w, h;
        float dpi, scale, maxWidth;
        float width;
    } cases[] = {
        {640, 1136, 320, 2, 0, 320},  // 640 px covers more than 2/3: the whole width
        {720, 1280, 320, 2, 0, 360},  // the whole width again, now more than the default
        {1200, 2000, 400, 2, 0, 320}, // the default width
        {1000, 1600, 400, 2, 0.5f, 250}, {1000, 1500, 100, 1, 0, 400}, // a tablet: 1000 / 100 dpi is over 4.7 inches
    };
    for (auto& c : cases) {
        Screen(c.w, c.h, c.dpi);
        auto* p = MakePanel(Control::MIN_SIDE, c.scale);
        // A zero in the table means that the panel's cap is left untouched.
        if (c.maxWidth > 0) p->MaxPanelWidth(c.maxWidth);
        EXPECT_FLOAT_EQ(p->PanelWidth(), c.width) << c.w << " px at scale " << c.scale;
        Engine::Object::DestroyImmediate(p->sceneObject()->parent());
    }
}

TEST_F(PanelTest, ARightPanelAtProgressZeroSitsJustOffTheRightEdgeBeyondTheInset) {
    Screen(1200, 2000, 400);
    Morvane::SafeZones::CustomInsets() = [] { return std::optional<Morvane::Insets>(Morvane::Insets(10, 30, 0, 0)); };
    Morvane::SafeZones::CustomDesignInsetsFactor() = [] {
        return std::optional<Morvane::Insets>(Morvane::Insets(1, 1, 1, 1));
    };
    auto* p = MakePanel(Control::MAX_SIDE, 2);
    p->InitSize();
    p->InitAppearance();
    // The default 320 units grow by the right inset: 30 pixels at scale 2 are 15 units. The left
    // inset of 10 pixels plays no part for a right panel.
    EXPECT_FLOAT_EQ(p->DesignSize.x, 335);
    EXPECT_FLOAT_EQ(p->BorderMax.x, -335);
    Frame();
    // Positions are measured from the middle of the screen to the middle of the panel, so the
    // right edge of a 1200 pixel screen is at 600.
    EXPECT_FLOAT_EQ(p->position.x - p->size.x / 2, 600) << "left edge on the screen's right edge";
}

TEST_F(PanelTest, OpenAndCloseRunTheLifeCycleFrameByFrame) {
    Screen(1200, 2000, 400);
    auto* p = MakePanel(Control::MIN_SIDE, 2);
    // An inactive panel counts as closed, so the Close below has nothing to do and raises no
    // event.
    p->SetActive(false);
    Listen(p);
    p->Close();
    EXPECT_TRUE(log.empty()) << "closing a closed panel";
    p->Open();
    EXPECT_EQ(log, Strings{"WillOpen"});
    EXPECT_TRUE(p->IsOpening());
    EXPECT_TRUE(p->sceneObject()->activeSelf());
    // The slide starts a full panel width to the left of the edge.
    EXPECT_FLOAT_EQ(p->BorderMin.x, -320);
    p->Open();
    EXPECT_EQ(log.size(), 1u) << "opening an opening panel";
    // The step is a power of two, so four of them add up to exactly 0.25 s, with no rounding that
    // could leave the panel short of its target.
    for (int i = 0; i < 4; ++i) Frame(0.0625); // 0.25 s reaches the target
    EXPECT_FLOAT_EQ(p->BorderMin.x, 0);
    EXPECT_TRUE(p->IsOpening()) << "the end is reported one frame later";
    Frame(0.0625);
    EXPECT_TRUE(p->IsOpened());
    EXPECT_EQ(log, (Strings{"WillOpen", "DidOpen"}));
    p->Open();
    EXPECT_EQ(log.size(), 2u) << "opening an opened panel";
    p->Close();
    Frame(0.1);
    EXPECT_TRUE(p->IsClosing());
    // The curve is not set in this test, so the position is checked to lie between the two ends
    // and not at an exact value.
    float halfway = p->BorderMin.x;
    EXPECT_LT(halfway, 0);
    EXPECT_GT(halfway, -320);
    p->Close();
    EXPECT_EQ(log.size(), 3u) << "closing a closing panel";
    // Another 0.4 s is more than the rest of the 0.25 s closing and the extra frame that reports
    // its end.
    for (int i = 0; i < 4; ++i) Frame(0.1);
    EXPECT_TRUE(p->IsClosed());
    EXPECT_FALSE(p->sceneObject()->activeSelf());
    EXPECT_EQ(log, (Strings{"WillOpen", "DidOpen", "WillClose", "DidClose"}));
}

TEST_F(PanelTest, AtDurationZeroTheWillEventComesBeforeTheDidEvent) {
    Screen(1200, 2000, 400);
    auto* p = MakePanel(Control::BOTH_SIDE, 2);
    p->SetActive(false);
    p->_openingTime = 0;
    Listen(p);
    // No frame runs in this test, so both events and the change of state must happen inside the
    // call.
    p->Open();
    EXPECT_TRUE(p->IsOpened());
    EXPECT_FLOAT_EQ(p->alpha, 0) << "an instant opening applies no progress of its own";
    p->Close();
    EXPECT_TRUE(p->IsClosed());
    EXPECT_EQ(log, (Strings{"WillOpen", "DidOpen", "WillClose", "DidClose"}));
}

TEST_F(PanelTest, CloseWhileOpeningTurnsBackFromTheCurrentProgress) {
    Screen(1200, 2000, 400);
    auto* p = MakePanel(Control::BOTH_SIDE, 2);
    p->SetActive(false);
    p->animationCurve = Morvane::MathLib::Curve::Linear;
    p->Open();
    Frame(0.1);
    EXPECT_NEAR(p->alpha, 0.4f, 1e-5f);
    p->Close();
    // The way back takes the full duration from wherever it starts, so a small remainder moves
    // slowly. At the opening speed the same 0.05 s would take off 0.2 and leave 0.2.
    Frame(0.05);
    EXPECT_NEAR(p->alpha, 0.32f, 1e-5f) << "0.4 falls over 0.25 s: one fifth of it in 0.05 s";
}

TEST_F(PanelTest, PanelAnchorAndTouchSkippingFollowTheHorizontalAnchor) {
    const struct {
        int anchor;
        Panel::PanelAnchorType type;
        bool skip, redraw;
    } cases[] = {{Control::MIN_SIDE, Panel::PanelAnchorType::Left, false, false},
                 {Control::MAX_SIDE, Panel::PanelAnchorType::Right, false, false},
                 {Control::BOTH_SIDE, Panel::PanelAnchorType::Full, true, false},
                 {Control::CENTER, Panel::PanelAnchorType::Custom, false, true}};
    // Skipping touches belongs to the full panel alone, and in this table just the centred one
    // asks for a redraw.
    for (auto& c : cases) {
        auto* p = MakePanel(c.anchor, 1);
        EXPECT_EQ(p->PanelAnchorX(), c.type);
        EXPECT_EQ(p->ShouldSkipTouch(), c.skip);
        EXPECT_EQ(p->NeedRedraw(0.5f), c.redraw);
        Engine::Object::DestroyImmediate(p->sceneObject()->parent());
    }
}

TEST_F(PanelTest, ScalingPanelScalesItsDesignToTheLaidOutSize) {
    Screen(300, 150, 100);
    auto* root = Root();
    auto* s = Make<ScalingPanel>("Scaling", root->sceneObject());
    s->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    s->InitialSize = {100, 50};
    // The design of 100 by 50 becomes 150 by 75 pixels at this scale. The screen is twice that in
    // both directions, hence the transform scale of 2.
    s->forcedScale = 1.5f;
    auto* child = Make("Child", s->sceneObject());
    child->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    Frame();
    Engine::Vector3 scale = s->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, 2);
    EXPECT_FLOAT_EQ(scale.y, 2);
    EXPECT_FLOAT_EQ(scale.z, 1);
    // The child is laid out in the unscaled 150 by 75 area, and the parent's transform enlarges it
    // to the screen.
    EXPECT_FLOAT_EQ(child->size.x, 150);
    EXPECT_FLOAT_EQ(child->size.y, 75);
    EXPECT_FLOAT_EQ(s->get_size(false).x, 300);
    // With true the size is in design units: 150 pixels at scale 1.5 are 100.
    EXPECT_FLOAT_EQ(s->get_size(true).y, 100);
}

} // namespace
