/*
 * Drives the interface controls through the shared InterfaceTest fixture and checks the events,
 * flags and sizes they end up with. The tap test goes through simulated fingers and frames, while
 * the others call handlers such as OnClick, OnSlide or Layout directly and read the result at
 * once. Layout cases build a parent with children, lay it out and compare DesignSize, offsets and
 * anchors. Cases run in a loop destroy their nodes at the end of each pass, so that the next one
 * starts without the old controls.
 */
#include "InterfaceFixture.h"

#include "common/Interface/Controls/BridgeControl.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ButtonDisabled.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/PortionsControl.h"
#include "common/Interface/Controls/ProportionFitter.h"
#include "common/Interface/Controls/Switcher.h"

namespace {

using namespace Morvane::Interface;
using Engine::Vector2;
using Strings = std::vector<std::string>;

class ButtonAndLayoutTest : public TestSupport::InterfaceTest {};

TEST_F(ButtonAndLayoutTest, ATapRaisesDownClickUpAndASlideAwayOnlyDownUp) {
    for (bool slideAway : {false, true}) {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Button", root->sceneObject());
        // Both children exist before the Button is added. The test does not assign b->normal or
        // b->pressed, so the button has to pick them up itself.
        Make("normal", node, {40, 40});
        Make("pressed", node, {40, 40});
        auto* b = node->AddComponent<Button>();
        b->forcedScale = 1;
        b->DesignSize = {40, 40};
        b->MouseControl(true);
        Strings events;
        b->OnButtonDown.Subscribe([&](Button*) { events.push_back("down"); });
        b->OnButtonClick.Subscribe([&](Button*) { events.push_back("click"); });
        b->OnButtonUp.Subscribe([&](Button*) { events.push_back("up"); });
        Frame();
        EXPECT_TRUE(b->normal->activeSelf());
        input.Finger(50, 50);
        Frame();
        EXPECT_TRUE(b->pressed->activeSelf());
        EXPECT_FALSE(b->normal->activeSelf());
        if (slideAway) {
            // The finger is now 25 away from where it went down, more than 20, half the height of
            // the button, so lifting it there must not count as a click.
            input.Finger(50, 75);
            Frame();
        }
        input.Lift();
        Frame();
        // All three handlers append to one list, so the comparison checks the order as well as the
        // set: a click comes between down and up, and up is raised even after a slide away.
        EXPECT_EQ(events, (slideAway ? Strings{"down", "up"} : Strings{"down", "click", "up"}));
        EXPECT_TRUE(b->normal->activeSelf());
        Engine::Object::DestroyImmediate(root->sceneObject());
    }
}

TEST_F(ButtonAndLayoutTest, SwitcherFlingsAboveTenPixelsASecond) {
    const struct {
        float speed;
        // A leftward fling turns the switcher off and a rightward one turns it on. Each case
        // starts in the state its direction would change, so a speed of 9 that wrongly counted as
        // a fling would show.
        bool startOn, endOn;
    } cases[] = {{-11, true, false}, {-9, true, true}, {11, false, true}, {9, false, false}};
    for (auto& c : cases) {
        auto* node = Engine::SceneObject::Create("Switcher");
        auto* s = node->AddComponent<Switcher>();
        s->SetOn(c.startOn, false);
        // The slide is speed * 0.1 long and lasts 0.1 s, which gives the speed back: -11 becomes
        // -1.1 pixels in 0.1 s.
        s->OnSlide({}, {c.speed * 0.1f, 0}, 0.1f);
        EXPECT_EQ(s->GetOn(), c.endOn) << c.speed;
        Engine::Object::DestroyImmediate(node);
    }
    // A fling during the thumb animation is ignored.
    auto* s = Engine::SceneObject::Create("Switcher")->AddComponent<Switcher>();
    s->SetOn(true, true);
    // -2 pixels in 0.1 s is -20 a second, well past the limit, so only the running animation can
    // keep the switcher on.
    s->OnSlide({}, {-2, 0}, 0.1f);
    EXPECT_TRUE(s->GetOn());
}

TEST_F(ButtonAndLayoutTest, CheckBoxToggles) {
    auto* node = Engine::SceneObject::Create("Check");
    auto* off = Make("off", node);
    auto* on = Make("on", node);
    auto* c = node->AddComponent<CheckBox>();
    EXPECT_TRUE(c->MouseControl());
    EXPECT_TRUE(off->sceneObject()->activeSelf());
    EXPECT_FALSE(on->sceneObject()->activeSelf());
    c->OnClick({});
    EXPECT_TRUE(c->GetOn());
    EXPECT_TRUE(on->sceneObject()->activeSelf());
}

TEST_F(ButtonAndLayoutTest, DisabledButtonKeepsItsFlagsWhenSetToItsValue) {
    auto* node = Engine::SceneObject::Create("B");
    Make("normal", node);
    Make("disabled", node);
    auto* b = node->AddComponent<ButtonDisabled>();
    EXPECT_TRUE(b->Enabled());
    // The button is enabled already, so this call must leave MouseControl as it was, which is off.
    b->Enabled(true);
    EXPECT_FALSE(b->MouseControl());
    b->Enabled(false);
    EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(b->normal->activeSelf());
    // Input is switched on by hand while the button is disabled; repeating Enabled(false) must not
    // switch it off again.
    b->MouseControl(true);
    b->Enabled(false);
    EXPECT_TRUE(b->MouseControl());
}

TEST_F(ButtonAndLayoutTest, BridgeForwardsByFlagsOrToTheDefault) {
    auto* dest = MakeProbe("Dest", nullptr, {}, {});
    auto* fallback = MakeProbe("Default", nullptr, {}, {});
    auto* bridge = Make<BridgeControl>("Bridge", nullptr);
    bridge->_defaultDestination = fallback;
    bridge->OnClick({}); // no destination: everything to the default
    bridge->Destination(dest);
    // With only the begin flag set, OnBegin goes to the destination and OnClick still falls
    // through to the default.
    bridge->_actionType = BridgeControl::OnBeginFlag;
    bridge->OnBegin({});
    bridge->OnClick({});
    EXPECT_EQ(log, (Strings{"Default.Click", "Dest.Begin", "Default.Click"}));
    EXPECT_FALSE(bridge->IsScrollable());
}

TEST_F(ButtonAndLayoutTest, PortionsSplitTheWidth) {
    // Without portions the width is split into whole units and the last child takes the rest: 101
    // gives 33, 33 and 101 - 66 = 35. With them, 0.25 is a fraction of 200 and gives 50, 60 is
    // taken as a width, and the last child gets the remaining 90 rather than the 100 that 0.5
    // would give.
    const struct {
        float width;
        std::vector<float> portions;
        std::vector<float> widths, offsets;
    } cases[] = {{101, {}, {33, 33, 35}, {0, 33, 66}}, {200, {0.25f, 60, 0.5f}, {50, 60, 90}, {0, 50, 110}}};
    for (auto& c : cases) {
        auto* p = Make<PortionsControl>("Portions", nullptr, {c.width, 20});
        std::vector<Control*> kids;
        // Attached with their controls: the portions control looks each new child up once.
        for (int i = 0; i < 3; ++i) {
            kids.push_back(Make("Kid", nullptr));
            kids.back()->sceneObject()->AttachTo(p->sceneObject());
        }
        if (!c.portions.empty()) p->Portions(c.portions);
        p->Layout(nullptr);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(kids[i]->DesignSize.x, c.widths[i]) << c.width << " #" << i;
            EXPECT_FLOAT_EQ(kids[i]->BorderMin.x, c.offsets[i]);
            EXPECT_FLOAT_EQ(kids[i]->size.y, 20);
        }
        Engine::Object::DestroyImmediate(p->sceneObject());
    }
    // Given portions of the wrong length leave the children alone.
    auto* p = Make<PortionsControl>("Portions", nullptr, {100, 20});
    // Three portions, but only two children are attached below, so Layout must keep their size and
    // centre anchor.
    p->Portions({0.5f, 0.25f, 0.25f});
    Make("Kid", nullptr, {7, 7})->sceneObject()->AttachTo(p->sceneObject());
    auto* kid = Make("Kid2", nullptr, {7, 7});
    kid->sceneObject()->AttachTo(p->sceneObject());
    p->Layout(nullptr);
    EXPECT_EQ(kid->DesignSize, Vector2(7, 7));
    EXPECT_EQ(kid->Anchor[0], Control::CENTER);
}

TEST_F(ButtonAndLayoutTest, ProportionFitterFitsFillsAndSkipsAFlatParent) {
    // The fitter starts at 200 x 100, twice as wide as high. Fitting in 100 x 100 is bound by the
    // width and gives 100 x 50; filling is bound by the height and gives 200 x 100. A parent of
    // zero width leaves the size unchanged.
    const struct {
        int mode;
        Vector2 parent, expect;
    } cases[] = {{ProportionFitter::FitInParent, {100, 100}, {100, 50}},
                 {ProportionFitter::FillInParent, {100, 100}, {200, 100}},
                 {ProportionFitter::FitInParent, {0, 100}, {200, 100}}};
    for (auto& c : cases) {
        auto* parent = Make("Parent", nullptr, c.parent);
        auto* f = Make<ProportionFitter>("Fit", parent->sceneObject(), {200, 100});
        f->aspectMode = c.mode;
        parent->Layout(nullptr);
        EXPECT_EQ(f->DesignSize, c.expect) << c.mode;
        Engine::Object::DestroyImmediate(parent->sceneObject());
    }
    auto* f = Make<ProportionFitter>("Fit", nullptr, {40, 10});
    f->aspectMode = ProportionFitter::WidthControlsHeight;
    // The ratio multiplies the width here: 40 * 0.5 gives a height of 20 in place of the initial
    // 10.
    f->aspectRatio = 0.5f;
    f->size = {40, 10}; // as the previous pass left it: its width drives the height
    f->Layout(nullptr);
    EXPECT_EQ(f->DesignSize, Vector2(40, 20));
}

} // namespace
