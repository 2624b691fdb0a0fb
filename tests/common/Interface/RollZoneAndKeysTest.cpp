/*
 * Checks the curved roll, the safe zone control and the hardware keys by driving them by hand: a
 * test sets scroll fields, screen insets or released keys, runs a layout, a frame or an input
 * update, and reads the result back. The input devices, the input wrapper and the quit state are
 * shared between tests, so the fixture resets them before and after. The roll tests use a straight
 * curve, which lets the expected positions be worked out on paper.
 */
#include "InterfaceFixture.h"

#include "common/AndroidPermissions.h"
#include "common/Input/NewInput.h"
#include "common/Interface/Controls/CurveRoll.h"
#include "common/Interface/Controls/SafeZoneControl.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "platform/Core/Application.h"
#include "platform/Input/InputDevices.h"

namespace {

using namespace Morvane::Interface;
using Engine::Vector2;

class RollZoneAndKeysTest : public TestSupport::InterfaceTest {
protected:
    RollZoneAndKeysTest() {
        Engine::InputDevices::Current().Reset();
        Morvane::InputWrapper::ResetForTests();
        Morvane::ApplicationExtensions::ResetForTests();
        Engine::Application::ResetForTests();
    }
    ~RollZoneAndKeysTest() override {
        Engine::InputDevices::Current().Reset();
        Morvane::InputWrapper::ResetForTests();
        Morvane::ApplicationExtensions::ResetForTests();
        // The constructor does not reset the safe zones, so this keeps the insets set by one test
        // from reaching the next.
        Morvane::SafeZones::ResetForTests();
        Engine::Application::ResetForTests();
    }
    // One frame in which the key was released.
    void Release(Engine::InputDevices::Key k) {
        auto& d = Engine::InputDevices::Current();
        // After a reset there may be no keyboard device, so one is created before a key is put
        // into it.
        if (!d.keyboard) d.keyboard.emplace();
        d.keyboard->releasedThisFrame.insert(k);
        // Update has to run between the insert and EndFrame: it reads the released keys, and
        // EndFrame then closes the frame so that the same release is not counted again by a later
        // call.
        HardwareInputManager::Update();
        d.EndFrame();
    }
};

// A straight curve along the roll's width, items 10 points square.
class LineRoll : public CurveRoll {
public:
    // On a roll of 100 by 20, progress 0.37 gives (37, 10): measured from a corner and halfway up
    // the height.
    Vector2 CurveOffset(float p) override { return {p * size.x, size.y / 2}; }
    Vector2 CurveSize(float) override { return {10, 10}; }
};

// With the scroll at 2, item k sits at (k - 2 + 0.5) / 5, the middle of its fifth of the curve:
// item 4 at 2.5 / 5 = 0.5.
TEST_F(RollZoneAndKeysTest, CurveProgressOfTheVisibleItems) {
    auto* roll = Make<LineRoll>("Roll", nullptr, {100, 20});
    roll->scrollPosition = 2;
    const float expected[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
    for (int k = 2; k <= 6; ++k) {
        EXPECT_FLOAT_EQ(roll->Progress(k), expected[k - 2]);
        EXPECT_TRUE(roll->OnCurve(roll->Progress(k)));
    }
    // By the same steps of 0.2, item 1 falls at -0.1 and item 7 at 1.1, both off the ends of the
    // curve.
    EXPECT_FALSE(roll->OnCurve(roll->Progress(1)));
    EXPECT_FALSE(roll->OnCurve(roll->Progress(7)));
}

TEST_F(RollZoneAndKeysTest, AReleaseSnapsToTheNextWholeItem) {
    auto* roll = Make<LineRoll>("Roll", nullptr, {100, 20});
    roll->scrollPosition = 4.3f;
    roll->scrollSpeed = 3;
    // The positive speed picks the item ahead, 5, although 4 is nearer to 4.3.
    EXPECT_EQ(roll->TargetPos(), 5);
    roll->OnSlide({50, 50}, {0, 0}, 0); // no motion: the current speed decides
    // A negative scrollTime means the roll is at rest. The limit of 200 frames ends the loop even
    // if the roll does not settle, and the check below then fails.
    for (int i = 0; i < 200 && roll->scrollTime >= 0; ++i) Frame(0.1);
    EXPECT_LT(roll->scrollTime, 0);
    EXPECT_NEAR(roll->scrollPosition, 5.0f, 1e-5f);
}

TEST_F(RollZoneAndKeysTest, ScrollToItemWithoutAnimationLandsNextFrame) {
    auto* roll = Make<LineRoll>("Roll", nullptr, {100, 20});
    roll->ScrollToItem(7, false);
    Frame();
    EXPECT_FLOAT_EQ(roll->scrollPosition, 7);
    EXPECT_LT(roll->scrollTime, 0);
}

TEST_F(RollZoneAndKeysTest, NearestProgressFollowsTheCurve) {
    auto* roll = Make<LineRoll>("Roll", nullptr, {100, 20});
    // The roll is laid out before it is asked about screen points, since these depend on where it
    // lies.
    roll->Layout(nullptr);
    // Screen x 50 + (p * 100 - 50): p = 0.37 at x 37.
    EXPECT_NEAR(roll->NearestProgress({37, 50}), 0.37f, 1e-3f);
    // The curve runs at y 50 and items are 10 points high, so y 52 is inside the item band, while
    // y 95 is 45 points away.
    EXPECT_TRUE(roll->HitTest({37, 52}));
    EXPECT_FALSE(roll->HitTest({37, 95}));
}

TEST_F(RollZoneAndKeysTest, SafeZoneEdgeToleranceIsAThousandthOfAPixel) {
    const struct {
        float inside;
        bool touches;
    } cases[] = {{0.0005f, true}, {0.002f, false}};
    for (auto& c : cases) {
        // A 50-pixel parent whose left edge lies `inside` pixels from the screen's left edge.
        Vector2 centre(-25 + c.inside, 0);
        // The parent is 50 wide, so its left edge is at -50 + inside and its right edge near 0,
        // far from the screen's right edge at 50. Its height of 100 fills the screen, so the last
        // two edges touch in both cases.
        auto edges = SafeZoneControl::CalcIsNearScreenEdge(centre, {50, 100});
        EXPECT_EQ(edges[0], c.touches) << c.inside;
        EXPECT_FALSE(edges[1]);
        EXPECT_TRUE(edges[2]);
        EXPECT_TRUE(edges[3]);
    }
}

TEST_F(RollZoneAndKeysTest, SafeZoneTakesTheInsetsOfTheEdgesItFaces) {
    Morvane::SafeZones::ResetForTests();
    Engine::Screen::SetSafeArea(Engine::Rect(10, 40, 70, 30)); // insets 10 left, 20 right, 30 top, 40 bottom
    auto insets = Morvane::SafeZones::GetInterfaceSafeZoneInsets();
    // Zero insets would let the border checks below pass even if the zone did nothing.
    ASSERT_GT(insets.left, 0);
    ASSERT_GT(insets.bottom, 0);
    auto* root = Make("Root", nullptr);
    root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* zone = Make<SafeZoneControl>("Zone", root->sceneObject());
    zone->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    root->Layout(nullptr);
    EXPECT_FLOAT_EQ(zone->BorderMin.x, insets.left);
    EXPECT_FLOAT_EQ(zone->BorderMax.x, insets.right);
    EXPECT_FLOAT_EQ(zone->BorderMax.y, insets.top);
    EXPECT_FLOAT_EQ(zone->BorderMin.y, insets.bottom);
    // The override clears the left border at once, without another layout.
    zone->ForcedLeftSafeZone(SafeZoneControl::ForcedDisabled);
    EXPECT_FLOAT_EQ(zone->BorderMin.x, 0);
    // Anchored to the right side only, the zone no longer faces the left edge. Lifting the
    // override afterwards therefore leaves the left border at 0, while the right one keeps its
    // inset.
    zone->Anchor[0] = Control::MAX_SIDE;
    zone->Automatic(false);
    zone->Automatic(true);
    zone->ForcedLeftSafeZone(SafeZoneControl::NotForced);
    EXPECT_FLOAT_EQ(zone->BorderMin.x, 0); // it does not face the left edge
    EXPECT_FLOAT_EQ(zone->BorderMax.x, insets.right);
}

TEST_F(RollZoneAndKeysTest, BackWithAFocusedTextFieldOnlyClosesTheKeyboard) {
    int backs = 0, menus = 0, keyboardClosed = 0;
    HardwareInputManager::BackPressed().Subscribe([&] { ++backs; });
    HardwareInputManager::MenuPressed().Subscribe([&] { ++menus; });
    HardwareInputManager::EditTextBackPressed() = [&] {
        ++keyboardClosed;
        return true;
    };
    auto& d = Engine::InputDevices::Current();
    d.keyboard.emplace();
    // Both keys go into one frame here, which Release cannot do because it updates after a single
    // key.
    d.keyboard->releasedThisFrame = {Engine::InputDevices::Key::Escape, Engine::InputDevices::Key::ContextMenu};
    HardwareInputManager::Update();
    d.EndFrame();
    EXPECT_EQ(keyboardClosed, 1);
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(menus, 0); // the menu key of the same frame is not looked at
    // Without the handler, Escape reaches the Back listener again, and the menu key is looked at
    // in its own frame.
    HardwareInputManager::EditTextBackPressed() = nullptr;
    Release(Engine::InputDevices::Key::Escape);
    Release(Engine::InputDevices::Key::ContextMenu);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(menus, 1);
}

TEST_F(RollZoneAndKeysTest, BackWithNoListenerQuitsUnlessACheckRefuses) {
    bool allow = false;
    // The check reads `allow` by reference, so changing the variable later changes its answer.
    Morvane::ApplicationExtensions::AddCanQuitCheck([&] { return allow; });
    Release(Engine::InputDevices::Key::Escape);
    EXPECT_FALSE(player->quitRequested() || Engine::Application::isQuitRequested());
    allow = true;
    Release(Engine::InputDevices::Key::Escape);
    EXPECT_TRUE(player->quitRequested() || Engine::Application::isQuitRequested());
}

TEST_F(RollZoneAndKeysTest, ExternalClicksRaiseWithoutTheQuitFallback) {
    int clicks = 0;
    // Escape from the keyboard would ask to quit in this situation; an external Back click with no
    // listener must not.
    HardwareInputManager::ExternalClick(HardwareInputManager::HardwareButton::Back); // nobody listens: nothing
    EXPECT_FALSE(player->quitRequested() || Engine::Application::isQuitRequested());
    // Subscribed after the Back click, so the count covers just the click that follows.
    HardwareInputManager::ClickPressed().Subscribe([&] { ++clicks; });
    HardwareInputManager::ExternalClick(7);
    EXPECT_EQ(clicks, 1);
}

} // namespace
