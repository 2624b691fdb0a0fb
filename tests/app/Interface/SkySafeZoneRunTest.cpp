// The sky screen's safe area in the running app: on a screen whose unsafe band lies
// only along the bottom, the sky screen keeps the same band free at the top too, so
// the buttons along the top edge come down by it.
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "app/Objects/Other/SkySafeZoneControl.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::SkySafeZoneControl;

class SkySafeZoneRun : public AppTestSupport::InProcessAppTest {
protected:
    SkySafeZoneRun() : InProcessAppTest("noctilo-safe-zone-run-" + std::to_string(getpid())) {}
};

TEST_F(SkySafeZoneRun, ABandAlongTheBottomOnlyIsKeptFreeAtTheTopToo) {
    constexpr int kWidth = 640, kHeight = 480, kBand = 40;
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("Device");
    Engine::Object::DontDestroyOnLoad(node);
    // The device's unsafe band, from the first frame on.
    node->AddComponent<FrameScript>()->step = [](int) {
        Engine::Screen::SetSafeArea(Engine::Rect(0, kBand, static_cast<float>(Engine::Screen::width()),
                                                 static_cast<float>(Engine::Screen::height() - kBand)));
    };
    auto ready = [] {
        auto* screen = InterfaceScript::Instance();
        return screen && screen->timePicker && screen->timePicker->sceneObject()->activeInHierarchy();
    };
    ASSERT_TRUE(RunUntil(player, kWidth, kHeight, 10, ready, "start.png"));
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 10, [] { return true; }, "settled.png"));
    auto* screen = InterfaceScript::Instance();
    auto* safe = dynamic_cast<SkySafeZoneControl*>(screen->_safeZoneControl.get());
    ASSERT_NE(safe, nullptr) << "the sky screen's safe area is not the sky's own control";
    const float ps = safe->PixelScale();
    EXPECT_FLOAT_EQ(safe->BorderMin.y * ps, kBand);
    EXPECT_FLOAT_EQ(safe->BorderMax.y, safe->BorderMin.y);
    // The clock in the top-right corner sits below the band: its upper edge (screen-centred) under H/2 - band.
    const Morvane::Interface::Control* clock = screen->timePicker.get();
    EXPECT_LE(clock->position.y + clock->size.y / 2, kHeight / 2.0f - kBand + 0.5f);
}

} // namespace
