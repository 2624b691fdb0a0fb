/*
 * Drives the touch router with simulated fingers, held keys and wheel turns, and checks which
 * control receives a gesture and in what order. Probe controls write their callbacks into a shared
 * log or keep the moves they were given, and the tests compare these with expected sequences. A
 * touching test builds its tree, runs one frame to place it, then sets the input and runs a frame
 * for each step. The router's state is static and outlives a test's controls, so subscriptions and
 * switches are undone by hand.
 */
#include "InterfaceFixture.h"

#include "platform/Input/InputDevices.h"
#include "platform/Rendering/Camera.h"

namespace {

using Engine::Vector2;
using Morvane::Interface::Control;
using Morvane::Interface::MouseManager;
using Strings = std::vector<std::string>;

// Offsets are taken from the screen centre at (50, 50): a probe at {-30, 30} is tapped at (20,
// 80), and one at {-25, 0} with a width of 50 covers x from 0 to 50.
class TouchRouterTest : public TestSupport::InterfaceTest {
protected:
    // A tap: down at a screen point for `frames` frames, then lifted for one.
    void Tap(Vector2 at, int frames = 2) {
        for (int i = 0; i < frames; ++i) {
            input.Finger(at.x, at.y);
            Frame();
        }
        // The release needs a frame of its own, because the router learns of it only when it next
        // reads the input.
        input.Lift();
        Frame();
    }
    // Down at `from`, then one move per point, then lifted.
    void Drag(Vector2 from, const std::vector<Vector2>& points) {
        // The starting point gets its own frame, so the first entry of the list is already a move
        // and not the begin.
        input.Finger(from.x, from.y);
        Frame();
        for (auto p : points) {
            input.Finger(p.x, p.y);
            Frame();
        }
        input.Lift();
        Frame();
    }
};

// The limit is 20 x dpi / 100: the starting 20 fits a dpi of 100, and 160 gives 20 x 160 / 100 =
// 32.
TEST_F(TouchRouterTest, ClickLimitIsSensitivityTimesDpiOverHundred) {
    auto* c = Make("C", nullptr);
    EXPECT_FLOAT_EQ(c->ClickLimit(), 20);
    Engine::Screen::SetDpi(160);
    EXPECT_FLOAT_EQ(c->ClickLimit(), 32);
    Engine::Screen::SetDpi(0);
    // A dpi of 0 would make the limit 0 and refuse every click, so the pixel scale stands in for
    // the dpi factor.
    EXPECT_FLOAT_EQ(c->ClickLimit(), 20 * Morvane::Utils::PixelScale(1));
}

TEST_F(TouchRouterTest, ATapBeginsClicksAndEnds) {
    auto* root = Root();
    MakeProbe("B", root->sceneObject(), {0, 0}, {40, 40});
    Frame(); // the router runs before the layout: place the controls first
    Tap({50, 50}, 3);
    // Focus comes before the begin. The extra frames of holding add no entry, and the release
    // yields the click, a slide of zero and the end, in that order.
    EXPECT_EQ(log, (Strings{"B.GetFocus", "B.Begin", "B.Click", "B.Slide0", "B.End"}));
    // Lifting the finger does not take the focus away.
    EXPECT_EQ(MouseManager::FocusControl()->sceneObject()->name(), "B");
}

TEST_F(TouchRouterTest, AMoveOfExactlyTheClickLimitIsNoClick) {
    for (float distance : {19.9f, 20.0f}) {
        auto* root = Root();
        MakeProbe("B", root->sceneObject(), {0, 0}, {80, 80});
        Frame();
        log.clear();
        // The finger returns to its start, so the release point alone would allow a click. What
        // counts is the farthest distance reached: 19.9 out and back still clicks although the
        // path is 39.8 long, while 20 does not.
        Drag({50, 50}, {{50 + distance, 50}, {50, 50}});
        bool clicked = std::count(log.begin(), log.end(), "B.Click") == 1;
        EXPECT_EQ(clicked, distance < 20) << distance;
        // The old tree must go before the next pass, or two probes would lie under the same point.
        Engine::Object::DestroyImmediate(root->sceneObject());
    }
}

TEST_F(TouchRouterTest, HalfAlphaIsTheLeastThatCanBeHit) {
    for (float alpha : {0.49f, 0.5f}) {
        auto* root = Root();
        auto* b = MakeProbe("B", root->sceneObject(), {0, 0}, {40, 40});
        b->alpha = alpha;
        Control* hit = nullptr;
        // The handler writes to a local of this pass, so it has to be unsubscribed before the pass
        // ends.
        int id = MouseManager::MouseBegin().Subscribe([&](Vector2, Control* c) { hit = c; });
        Frame(); // lays out first
        Tap({50, 50});
        MouseManager::MouseBegin().Unsubscribe(id);
        // At 0.49 the probe is passed over and hit stays null or is set to null; at exactly 0.5 it
        // is taken.
        EXPECT_EQ(hit == b, alpha >= 0.5f) << alpha;
        Engine::Object::DestroyImmediate(root->sceneObject());
    }
}

TEST_F(TouchRouterTest, InnermostWinsThenSmallestZThenEarlierRegistered) {
    auto* root = Root();
    auto* outer = MakeProbe("Outer", root->sceneObject(), {0, 0}, {40, 40});
    outer->transform()->SetLocalPosition({0, 0, -5}); // nearer than its child, but an ancestor
    auto* inner = MakeProbe("Inner", outer->sceneObject(), {0, 0}, {20, 20});
    inner->transform()->SetLocalPosition({0, 0, 10});
    // Far is made before Near at the same place, so registration order alone would choose it; the
    // smaller z of Near has to outrank that order.
    auto* far = MakeProbe("Far", root->sceneObject(), {35, 0}, {20, 20});
    auto* near = MakeProbe("Near", root->sceneObject(), {35, 0}, {20, 20});
    far->transform()->SetLocalPosition({0, 0, 5});
    near->transform()->SetLocalPosition({0, 0, 1});
    // Same place, same z, neither inside the other: only the order of creation is left to decide.
    MakeProbe("TieA", root->sceneObject(), {-30, 30}, {10, 10});
    MakeProbe("TieB", root->sceneObject(), {-30, 30}, {10, 10});
    Frame();
    Strings begins;
    int id = MouseManager::MouseBegin().Subscribe(
        [&](Vector2, Control* c) { begins.push_back(c ? c->sceneObject()->name() : "none"); });
    Tap({50, 50});
    Tap({85, 50});
    Tap({20, 80});
    Tap({5, 5});
    MouseManager::MouseBegin().Unsubscribe(id);
    // A touch that hits no control still raises the begin, with a null control, hence the last
    // entry.
    EXPECT_EQ(begins, (Strings{"Inner", "Near", "TieA", "none"}));
}

// What a later camera draws lies over what an earlier one drew, whatever the depths along z.
TEST_F(TouchRouterTest, TheControlALaterCameraDrawsWinsOverANearerOne) {
    struct Case {
        float rowCamera, boxCamera;
        std::string taken;
    };
    // The higher camera depth wins in the first two cases. With equal depths the cameras decide
    // nothing and the smaller z does, which favours the row.
    for (const Case& c : {Case{50, 55, "Box"}, Case{50, 40, "Row"}, Case{50, 50, "Row"}}) {
        auto* root = Root();
        auto camera = [&](const char* name, float depth, int layer) {
            auto* cam = Engine::SceneObject::Create(name, root->sceneObject())->AddComponent<Engine::Camera>();
            cam->SetDepth(depth);
            // Each camera draws a single layer, so the layer given to a control below settles
            // which camera draws it.
            cam->SetCullingMask(1 << layer);
        };
        camera("RowCamera", c.rowCamera, 9);
        camera("BoxCamera", c.boxCamera, 13);
        auto* row = MakeProbe("Row", root->sceneObject(), {0, 0}, {40, 40});
        row->sceneObject()->SetLayer(9);
        row->transform()->SetLocalPosition({0, 0, -5}); // nearer along z
        auto* box = MakeProbe("Box", root->sceneObject(), {0, 0}, {40, 40});
        box->sceneObject()->SetLayer(13);
        Frame();
        // Asks for the control at a point directly, with no gesture begun.
        EXPECT_EQ(MouseManager::ControlAt({50, 50}), c.taken == "Box" ? box : row) << c.rowCamera << " " << c.boxCamera;
        Engine::Object::DestroyImmediate(root->sceneObject());
    }
}

TEST_F(TouchRouterTest, ClipPanelLayersRefuseTouchesOutsideTheirPanels) {
    // Layer names are global to the engine, which is why the test resets them at its end.
    Engine::LayerMask::SetLayerName(9, "List");
    auto* root = Root();
    auto* panel = Make<Morvane::Interface::ClippingPanel>("Panel", root->sceneObject(), {40, 40});
    // The item covers 5 to 95 and its panel only 30 to 70, so (90, 90) lies on the item but
    // outside the panel.
    auto* item = MakeProbe("Item", panel->sceneObject(), {0, 0}, {90, 90});
    item->sceneObject()->SetLayer(9);
    Frame();
    Strings begins;
    int id = MouseManager::MouseBegin().Subscribe(
        [&](Vector2, Control* c) { begins.push_back(c ? c->sceneObject()->name() : "none"); });
    Tap({50, 50}); // inside the panel
    Tap({90, 90}); // on the item, outside the panel
    panel->sceneObject()->SetActive(false);
    // Under the inactive panel the item would be inactive as well; moved to the root it can be hit
    // again, and with no panel to clip its layer the same point now reaches it.
    item->sceneObject()->AttachTo(root->sceneObject()); // no panel of the layer is registered any more
    Frame();
    Tap({90, 90});
    MouseManager::MouseBegin().Unsubscribe(id);
    EXPECT_EQ(begins, (Strings{"Item", "none", "Item"}));
    Engine::LayerMask::ResetNames();
}

TEST_F(TouchRouterTest, TheFirstDominantAxisLocksTheGesture) {
    auto* root = Root();
    auto* list = MakeProbe("List", root->sceneObject(), {0, 0}, {90, 90});
    list->vertical = true;
    list->scrollable = true;
    auto* item = MakeProbe("Item", list->sceneObject(), {0, 0}, {40, 20});
    Frame();
    Drag({50, 50}, {{51, 60}, {52, 75}, {80, 76}});
    // The first step is (1, 10), mostly vertical, so the list takes the gesture and the sideways
    // part is dropped: {0, 10}. The second, (1, 15), becomes {0, 15}. The third, (28, 1), runs
    // across the locked axis and is delivered to neither probe.
    EXPECT_EQ(list->moves, (std::vector<Vector2>{{0, 10}, {0, 15}}));
    EXPECT_TRUE(item->moves.empty());
    // The item gave the touch up once the move reached its click limit.
    Strings expected{"Item.GetFocus", "Item.Begin", "List.Move",      "List.Move",
                     "Item.End",      "List.Begin", "Item.LoseFocus", "List.GetFocus"};
    // Must stop the test when the log is short, since the next line forms an iterator eight
    // entries in.
    ASSERT_GE(log.size(), expected.size());
    // The handover follows the second move: 10 points up is under the limit of 20, 25 is not. The
    // list receives that move first, then the item ends, the list begins and the focus changes
    // hands.
    EXPECT_EQ(Strings(log.begin(), log.begin() + 8), expected);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item.Click"), 0);
    EXPECT_EQ(log.back(), "List.End");
}

TEST_F(TouchRouterTest, ATapInAVerticalListHandsTheZeroSlideToTheList) {
    auto* root = Root();
    auto* list = MakeProbe("List", root->sceneObject(), {0, 0}, {90, 90});
    list->vertical = true;
    list->scrollable = true;
    MakeProbe("Button", list->sceneObject(), {0, 0}, {40, 20});
    Frame();
    Tap({50, 50}, 2);
    // The button keeps its click, but a slide belongs to the list that scrolls along the axis. The
    // list is therefore begun after the button has ended, takes the focus, gets the slide and is
    // ended in turn.
    EXPECT_EQ(log, (Strings{"Button.GetFocus", "Button.Begin", "Button.Click", "Button.End", "List.Begin",
                            "Button.LoseFocus", "List.GetFocus", "List.Slide0", "List.End"}));
}

TEST_F(TouchRouterTest, TwoFingersBeginAtTheirMidpointAndALateSecondFingerCancelsTheClick) {
    auto* root = Root();
    MakeProbe("Left", root->sceneObject(), {-25, 0}, {50, 100});
    MakeProbe("Right", root->sceneObject(), {25, 0}, {50, 100});
    Frame();
    Strings begins;
    // The two halves cover the whole width, so the touches of this test land on a control and its
    // name can be read.
    int id = MouseManager::MouseBegin().Subscribe(
        [&](Vector2 p, Control* c) { begins.push_back(c->sceneObject()->name() + "@" + std::to_string(int(p.x))); });
    auto two = [&](Vector2 a, Vector2 b, Morvane::TouchPhase phase) {
        input.buttons[0] = true;
        input.touches.assign(2, Morvane::Touch{});
        input.touches[0].position = a;
        input.touches[1].position = b;
        input.touches[0].phase = input.touches[1].phase = phase;
        input.touches[0].deltaTime = input.touches[1].deltaTime = 1.0f / 60;
        Frame();
    };
    // The first finger alone would be over the left half, so Right@60 shows that the midpoint, (40
    // + 80) / 2, picks the control.
    two({40, 50}, {80, 50}, Morvane::TouchPhase::Began); // midpoint 60: the right half
    two({38, 50}, {84, 50}, Morvane::TouchPhase::Moved);
    input.Lift();
    Frame();
    // Only the log is cleared, so that clicks are counted for the second gesture alone; the begins
    // of both are kept.
    log.clear();
    input.Finger(20, 50); // one finger ...
    Frame();
    // The midpoint of 25 is still on the left half. The gesture goes on without another begin, but
    // its click is lost.
    two({20, 50}, {30, 50}, Morvane::TouchPhase::Began); // ... joined by a second
    // Back to one finger at its first position: neither the short distance nor the lone release
    // brings the click back.
    input.Finger(20, 50);
    Frame();
    input.Lift();
    Frame();
    MouseManager::MouseBegin().Unsubscribe(id);
    EXPECT_EQ(begins, (Strings{"Right@60", "Left@20"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Left.Click"), 0);
}

TEST_F(TouchRouterTest, TwoFingerMovesReachTheCurrentControl) {
    auto* root = Root();
    MakeProbe("Pad", root->sceneObject(), {0, 0}, {100, 100});
    Frame();
    input.buttons[0] = true;
    input.touches.assign(2, Morvane::Touch{});
    input.touches[0].position = {40, 50};
    input.touches[1].position = {60, 50};
    Frame();
    input.touches[0].position = {30, 50};
    input.touches[0].phase = input.touches[1].phase = Morvane::TouchPhase::Moved;
    input.touches[0].deltaTime = 0.1f;
    Frame();
    // One finger ending is enough to finish the pair. Its last change of position is still
    // reported as a move, so this frame adds both the second Move2 and the only Slide2.
    input.touches[0].phase = Morvane::TouchPhase::Ended;
    input.touches[0].position = {20, 50};
    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Pad.Move2"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Pad.Slide2"), 1);
}

TEST_F(TouchRouterTest, MoreThanTwoTouchesAreIgnored) {
    auto* root = Root();
    auto* pad = MakeProbe("Pad", root->sceneObject(), {0, 0}, {100, 100});
    Frame();
    input.Finger(50, 50);
    Frame();
    input.touches.assign(3, Morvane::Touch{});
    // The pointer jumps 40 points, which would show up as a move if the router fell back on it
    // while three touches are down.
    input.pointer = {90, 90};
    Frame();
    EXPECT_TRUE(pad->moves.empty());
    // The gesture is neither moved nor ended by the extra touches; it just stands still.
    EXPECT_EQ(log, (Strings{"Pad.GetFocus", "Pad.Begin"}));
}

TEST_F(TouchRouterTest, AHeldKeyboardAxisBeginsAtTheOriginAndMovesFiftyPixelsAFrame) {
    auto* root = Root();
    auto* pad = MakeProbe("Pad", root->sceneObject(), {-50, -50}, {10, 10}); // covers screen (0, 0)
    pad->scrollable = true;
    Frame();
    input.axes = {1, 0};
    for (int i = 0; i < 3; ++i) Frame();
    input.axes = {};
    Frame();
    Frame();
    // Three held frames give three moves, so the frame that begins the gesture already moves by
    // 50. That is past the click limit, hence no click on release.
    EXPECT_EQ(pad->moves, (std::vector<Vector2>{{50, 0}, {50, 0}, {50, 0}}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Pad.Begin"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Pad.End"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Pad.Click"), 0);
}

TEST_F(TouchRouterTest, ADestroyedResponderIsNeverCalledAndARemovedOneStays) {
    for (bool destroy : {false, true}) {
        auto* root = Root();
        auto* list = MakeProbe("List", root->sceneObject(), {0, 0}, {90, 90});
        list->vertical = true;
        MakeProbe("Item", list->sceneObject(), {0, 0}, {40, 20});
        Frame();
        input.Finger(50, 50);
        Frame();
        // Three points upward make the list the vertical responder but stay under the click limit,
        // so the item has not yet handed over the touch.
        input.Finger(50, 53);
        Frame();
        ASSERT_EQ(list->moves.size(), 1u);
        // Destroying ends the responder at once, while switching its mouse control off only takes
        // it out of later searches: a gesture it already holds still reaches it.
        if (destroy) Engine::Object::DestroyImmediate(list->sceneObject()->GetComponent<TestSupport::Probe>());
        else list->sceneObject()->GetComponent<TestSupport::Probe>()->MouseControl(false);
        input.Finger(50, 56);
        Frame();
        // After the destruction the list pointer dangles, so that pass asks the router for its
        // responder instead of reading the probe's moves.
        if (!destroy) EXPECT_EQ(list->moves.size(), 2u);
        else EXPECT_EQ(MouseManager::VerticalResponder(), nullptr);
        // The finger is lifted before the tree is destroyed, so the next pass starts with no
        // gesture under way.
        input.Lift();
        Frame();
        Engine::Object::DestroyImmediate(root->sceneObject());
        log.clear();
    }
}

TEST_F(TouchRouterTest, AStillPointerRaisesNothingAfterTheBegin) {
    auto* root = Root();
    MakeProbe("B", root->sceneObject(), {0, 0}, {40, 40});
    Frame();
    for (int i = 0; i < 4; ++i) {
        input.Finger(50, 50);
        Frame();
        MouseManager::Update(); // a second step in the same frame
    }
    // Eight router steps with a resting finger give one begin; a move of zero is not reported.
    EXPECT_EQ(log, (Strings{"B.GetFocus", "B.Begin"}));
}

TEST_F(TouchRouterTest, InactiveRouterDoesNothingAndSwitchingOffEndsTheGesture) {
    auto* root = Root();
    MakeProbe("B", root->sceneObject(), {0, 0}, {40, 40});
    Frame();
    input.Finger(50, 50);
    Frame();
    MouseManager::Active(false);
    input.Lift();
    Frame();
    // Switching off sends the end without a click or slide, and the later release goes unnoticed.
    EXPECT_EQ(log, (Strings{"B.GetFocus", "B.Begin", "B.End"}));
    // The switch is static and would leave the router dead for the tests that follow.
    MouseManager::Active(true);
}

// The wheel belongs to what lies under the pointer: the nearest scrollable control at or
// above the picked one (a list under its row), else the picked control; over nothing
// touchable it goes nowhere. One turn is delivered once however often the router runs.
TEST_F(TouchRouterTest, TheWheelGoesToTheScrollableControlUnderThePointer) {
    auto* root = Root();
    auto* list = MakeProbe("List", root->sceneObject(), {-25, 0}, {40, 80});
    list->scrollable = true;
    // The list covers x 5 to 45 and y 10 to 90, the row only y 40 to 60 within it, so (25, 80)
    // meets the list alone. The button reaches up to y 65 and is missed at (75, 90).
    MakeProbe("Row", list->sceneObject(), {0, 0}, {30, 20});
    MakeProbe("Button", root->sceneObject(), {25, 0}, {30, 30});
    Frame();
    auto& devices = Engine::InputDevices::Current();
    devices.mouse = Engine::InputDevices::Mouse{};
    const struct {
        Vector2 at;
        Strings wheel;
    } cases[] = {
        {{25, 50}, {"List.Wheel"}},   // over the row: its list scrolls
        {{25, 80}, {"List.Wheel"}},   // over the list itself
        {{75, 50}, {"Button.Wheel"}}, // a plain control takes it and keeps it from the sky
        {{75, 90}, {}},               // nothing touchable there
    };
    for (const auto& c : cases) {
        log.clear();
        devices.mouse->position = c.at;
        devices.mouse->scroll = Vector2(0, -1);
        Frame();
        MouseManager::Update(); // a second screen root in the same frame
        // The wheel is put back to rest so that no turn is left over for the next case.
        devices.mouse->scroll = Vector2();
        EXPECT_EQ(log, c.wheel) << c.at.x << "," << c.at.y;
    }
    // The devices are shared by the whole process, so the mouse added here is taken out again.
    devices.Reset();
}

// Only a focused text field keeps the screen's keys: a tapped button takes the focus but
// not the keys, and a field that goes away gives them back.
TEST_F(TouchRouterTest, TextFocusIsAFocusedActiveFieldOnly) {
    auto* root = Root();
    auto* field = MakeProbe("Field", root->sceneObject(), {-25, 0}, {40, 40});
    field->takesText = true;
    MakeProbe("Button", root->sceneObject(), {25, 0}, {30, 30});
    Frame();
    EXPECT_FALSE(MouseManager::TextFocus());
    Tap({25, 50});
    EXPECT_TRUE(MouseManager::TextFocus());
    Tap({75, 50});
    EXPECT_EQ(MouseManager::FocusControl()->sceneObject()->name(), "Button");
    EXPECT_FALSE(MouseManager::TextFocus());
    Tap({25, 50});
    // No frame runs after this, so the answer has to follow the field's present state and not one
    // noted at the last update.
    field->sceneObject()->SetActive(false);
    EXPECT_FALSE(MouseManager::TextFocus());
}

} // namespace
