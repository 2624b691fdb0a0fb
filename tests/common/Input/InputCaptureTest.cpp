/*
 * Covers the choice of an input manager by editing an initializer group's class list, the replay
 * of one recorded frame through the cache manager, and the keyboard shortcut. The group is
 * installed as static state, so the utility functions edit the same object the test holds and the
 * test reads the outcome from its class list. TearDown removes it again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../LogCapture.h"
#include "common/Input/InputCaptureUtils.h"
#include "common/Input/InputManagers/CacheInputManager.h"
#include "platform/Host/Player.h"
#include "platform/Input/InputDevices.h"
#include "platform/Scene/SceneObject.h"

namespace {

using namespace Morvane::InputCapture;

class InputCaptureTest : public ::testing::Test {
protected:
    void TearDown() override { InputCaptureUtils::SetGroupForTests(nullptr); }
    // The returned pointer and the installed group are one object, so edits made by the utilities
    // show up in g->Classes.
    std::shared_ptr<Morvane::InitializerGroup> Group(std::vector<std::string> classes) {
        auto g = std::make_shared<Morvane::InitializerGroup>();
        g->Classes = std::move(classes);
        InputCaptureUtils::SetGroupForTests(g);
        return g;
    }
};

TEST_F(InputCaptureTest, AGroupWithoutAManagerGetsTheDefaultOne) {
    auto g = Group({"Morvane.Other"});
    // Reading the mode is not a pure query: with no manager listed, it appends the default one.
    // The list is therefore checked after this call.
    EXPECT_EQ(InputCaptureUtils::GetCurrentMode(), InputCaptureMode::Default);
    EXPECT_EQ(g->Classes, (std::vector<std::string>{"Morvane.Other", "Morvane.InputCapture.DefaultInputManager"}));
}

TEST_F(InputCaptureTest, AddingAManagerReplacesTheListedOne) {
    TestSupport::LogCapture log;
    auto g = Group({"Morvane.InputCapture.DefaultInputManager", "Morvane.Other"});
    InputCaptureUtils::AddClassToInputInitializerGroup(InputCaptureMode::Caching);
    // The old manager is taken out and the new one goes to the end, so the unrelated class moves
    // to the front.
    EXPECT_EQ(g->Classes, (std::vector<std::string>{"Morvane.Other", "Morvane.InputCapture.CacheInputManager"}));
    EXPECT_EQ(InputCaptureUtils::GetCurrentMode(), InputCaptureMode::Caching);
    // A second add of the same mode leaves a message and nothing more, which gives two log lines
    // in total.
    InputCaptureUtils::AddClassToInputInitializerGroup(InputCaptureMode::Caching);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"<color=yellow>InputCapture:</color> InputCaptureWindow.AddClass(): added "
                                        "Morvane.InputCapture.CacheInputManager to InputInitializerGroup",
                                        "<color=yellow>InputCapture:</color> InputCaptureWindow.AddClass(): "
                                        "Morvane.InputCapture.CacheInputManager is already in InputInitializerGroup"}));
    // 7 is outside the named modes; the answer is an empty name rather than a failure.
    EXPECT_EQ(InputCaptureUtils::GetInputManagerName(static_cast<InputCaptureMode>(7)), "");
}

// The phase is stored as text in a recording and as an enum in a live touch. This checks both
// directions: "Moved" to the enum while replaying, and Ended to its text while recording.
TEST_F(InputCaptureTest, RecordedTouchesReplayWithTheirPhase) {
    Engine::HeadlessPlayer player;
    auto* cache = Engine::SceneObject::Create("Input")->AddComponent<CacheInputManager>();
    InputInfo frame;
    frame.TouchCount = 1;
    TouchInfo touch;
    touch.Position = {10, 20};
    touch.Phase = "Moved";
    frame.Touches[0] = touch;
    frame.Axis["Horizontal"] = 0.5f;
    frame.Keys[static_cast<int>(Engine::KeyCode::LeftShift)] = true;
    cache->SetInfo(frame);
    EXPECT_TRUE(cache->Prepare());
    EXPECT_EQ(cache->TouchCount(), 1);
    EXPECT_EQ(cache->GetTouch(0).phase, Morvane::TouchPhase::Moved);
    EXPECT_EQ(cache->GetTouch(0).position, Engine::Vector2(10, 20));
    EXPECT_EQ(cache->GetAxis("Horizontal"), 0.5f);
    // An axis that was not recorded reads as zero, and below an unrecorded key reads as not
    // pressed.
    EXPECT_EQ(cache->GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(cache->GetKey(Engine::KeyCode::LeftShift));
    EXPECT_FALSE(cache->GetKey(Engine::KeyCode::RightShift));
    Morvane::Touch live;
    live.phase = Morvane::TouchPhase::Ended;
    EXPECT_EQ(TouchInfo::FromTouch(live).Phase, "Ended");
}

TEST_F(InputCaptureTest, TheShortcutIsMetaWithShift) {
    auto& devices = Engine::InputDevices::Current();
    // The devices are shared state, so they are reset before the test and again at its end.
    devices.Reset();
    devices.keyboard.emplace();
    // Meta alone must not trigger the shortcut. It stays down while Shift is added, so the second
    // check sees both keys held.
    devices.Press(Engine::InputDevices::Key::Meta);
    EXPECT_FALSE(InputCaptureUtils::IsShortcutImput());
    devices.Press(Engine::InputDevices::Key::LeftShift);
    EXPECT_TRUE(InputCaptureUtils::IsShortcutImput());
    devices.Reset();
}

} // namespace
