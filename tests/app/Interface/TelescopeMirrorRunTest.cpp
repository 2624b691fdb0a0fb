// The telescope mirror mode as a user on the desktop meets it: with the simulated
// device held toward Orion, S switches the sensor mode on and C shows the camera
// picture (blended out, so only the sky shows); the menu's TelescopeMirrorMode row
// then turns the sky over left to right, and switching it off turns it back.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/MainScreenMenu.h"
#include "app/Interface/MenuController/MenuController.h"
#include "app/Objects/Other/FlippedScreen.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Input/InputDevices.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "starspotter/SpotterMode/RealityPlane.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

namespace {

namespace fs = std::filesystem;
using AppTestSupport::FrameScript;
using Key = Engine::InputDevices::Key;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::States;

constexpr int kWidth = 640, kHeight = 480;

class TelescopeMirrorRun : public AppTestSupport::InProcessAppTest {
protected:
    TelescopeMirrorRun() : InProcessAppTest("noctilo-mirror-run-" + std::to_string(getpid())) {
        setenv("NOCTILO_SENSORS", "simulated,lat=51.48,lon=0,azimuth=190,altitude=30", 1);
        setenv("NOCTILO_WEBCAM", "synthetic", 1);
        Engine::InputDevices::Current().Reset();
    }
    ~TelescopeMirrorRun() override {
        unsetenv("NOCTILO_SENSORS");
        unsetenv("NOCTILO_WEBCAM");
        Engine::InputDevices::Current().Reset();
    }
    AppTestSupport::Picture Shot(const std::string& name) const { return AppTestSupport::ReadPicture(home_ / name); }
};

// The lit pixels of the sky part of a picture (clear of the buttons at the corners and
// the bars at the edges), and how many of them are lit too at the same place of
// `other`, or at its place mirrored left to right, give or take a pixel.
struct Match {
    int lit = 0, same = 0, mirrored = 0;
};

bool Lit(const AppTestSupport::Picture& p, int x, int y) {
    const uint8_t* px = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
    return std::max({px[1], px[2], px[3]}) > 90;
}

bool LitNear(const AppTestSupport::Picture& p, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Lit(p, x + dx, y + dy)) return true;
    return false;
}

Match Compare(const AppTestSupport::Picture& a, const AppTestSupport::Picture& b) {
    Match m;
    for (int y = a.height / 8; y < a.height * 3 / 4; ++y)
        for (int x = a.width / 6; x < a.width * 5 / 6; ++x) {
            if (!Lit(a, x, y)) continue;
            ++m.lit;
            if (LitNear(b, x, y)) ++m.same;
            if (LitNear(b, a.width - 1 - x, y)) ++m.mirrored;
        }
    return m;
}

} // namespace

TEST_F(TelescopeMirrorRun, TheMenuRowTurnsTheSkyOverLeftToRight) {
    bool sensorOn = false, pictureShown = false;
    bool overlayShown = false, keywordOn = false, keywordOffAgain = false;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("UserScript");
        Engine::Object::DontDestroyOnLoad(node);
        int phase = 0, pressedAt = -1;
        Key held = Key::Escape;
        auto press = [&](Key k, int frame) {
            Engine::InputDevices::Current().Press(k);
            held = k;
            pressedAt = frame;
        };
        node->AddComponent<FrameScript>()->step = [&](int frame) {
            auto& devices = Engine::InputDevices::Current();
            if (pressedAt >= 0 && frame == pressedAt + 1) {
                devices.EndFrame();
                devices.Release(held);
            }
            if (pressedAt >= 0 && frame >= pressedAt + 2) {
                devices.EndFrame();
                pressedAt = -1;
            }
            if (pressedAt >= 0) return;
            auto* switcher = Morvane::ServiceInitializer::Instance<Morvane::StarSpotter::SpotterSwitcher>();
            if (phase == 0 && frame > 5) {
                press(Key::S, frame);
                phase = 1;
            } else if (phase == 1 && switcher && switcher->On()) {
                sensorOn = true;
                press(Key::C, frame);
                phase = 2;
            } else if (phase == 2) {
                auto* picture = Engine::SceneObject::FindObjectOfType<Morvane::StarSpotter::RealityPlane>();
                if (picture && picture->Opened()) {
                    pictureShown = true;
                    // The blend bar at its end: the camera picture gives way to the sky.
                    States::blendLimit = 0;
                    phase = 3;
                }
            }
        };
        auto settled = [&] { return phase == 3; };
        ASSERT_TRUE(RunUntil(player, kWidth, kHeight, 20, settled, "start.png"));
        // The sky settles behind the blended-out picture.
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 60, "normal.png")));
        auto* screen = InterfaceScript::Instance();
        ASSERT_TRUE(screen && screen->Menu());
        auto& rows = screen->Menu()->Controller().BoolParameters;
        ASSERT_TRUE(rows.count("TelescopeMirrorMode"));
        rows["TelescopeMirrorMode"].Setter()(true);
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 10, "mirrored.png")));
        overlayShown = screen->flippedScreen && screen->flippedScreen->sceneObject()->activeInHierarchy();
        keywordOn = Engine::Shader::IsKeywordEnabled("MIRROR_ON");
        rows["TelescopeMirrorMode"].Setter()(false);
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 10, "back.png")));
        keywordOffAgain = !Engine::Shader::IsKeywordEnabled("MIRROR_ON");
    }
    EXPECT_TRUE(sensorOn);
    EXPECT_TRUE(pictureShown);
    EXPECT_TRUE(overlayShown) << "the mirror overlay stayed hidden";
    EXPECT_TRUE(keywordOn);
    EXPECT_TRUE(keywordOffAgain) << "the overlay was hidden before it could switch the mirror off";
    const auto normal = Shot("normal.png"), mirrored = Shot("mirrored.png"), back = Shot("back.png");
    ASSERT_EQ(normal.width, kWidth);
    ASSERT_EQ(mirrored.width, kWidth);
    ASSERT_EQ(back.width, kWidth);
    const Match m = Compare(normal, mirrored);
    ASSERT_GT(m.lit, 30) << "too little sky to compare";
    EXPECT_GT(m.mirrored, m.lit * 8 / 10) << m.mirrored << " of " << m.lit;
    EXPECT_LT(m.same, m.lit * 6 / 10) << m.same << " of " << m.lit;
    const Match again = Compare(normal, back);
    EXPECT_GT(again.same, again.lit * 8 / 10) << again.same << " of " << again.lit;
}
