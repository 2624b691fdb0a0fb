// The shipped app off screen with the menu's spectrum switch turned on: the band
// drum slides in at the left edge, a flick up on it turns the Milky Way to a band
// beyond the visible one where it comes to rest, and held between two bands it
// shows the nearer one blended with the other and their names.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/MainScreenBars.h"
#include "app/Interface/RainbowBand.h"
#include "app/Objects/Sky/States.h"
#include "common/Interface/Controls/Spinner.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Host/Player.h"
#include "platform/Input/InputDevices.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/MilkyWay/GalaScript.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::States;
using Morvane::Sky::GalaModes;
namespace Bars = Morvane::Noctilo::MainScreenBars;

constexpr int kWidth = 640, kHeight = 360;

class MainScreenBarsRun : public AppTestSupport::InProcessAppTest {
protected:
    MainScreenBarsRun() : InProcessAppTest("noctilo-bars-run-" + std::to_string(getpid())) {}
    ~MainScreenBarsRun() override { Engine::InputDevices::Current().Reset(); }
};

// A mouse drag on the drum: down at `fromY` (pixels from the bottom), `steps` frames of `dy` each, held.
void Drag(int step, float x, float fromY, float dy, int steps) {
    auto& devices = Engine::InputDevices::Current();
    if (step > steps + 1) {
        if (devices.mouse) devices.mouse->left = false;
        return;
    }
    devices.mouse = Engine::InputDevices::Mouse{};
    devices.mouse->position = {x, fromY + dy * static_cast<float>(std::min(step, steps))};
    devices.mouse->left = true;
}

} // namespace

TEST_F(MainScreenBarsRun, AFlickTurnsTheMilkyWayToABandAndAHoldBetweenTwoBlendsThem) {
    struct Seen {
        bool made = false, hiddenAtStart = false;
        float borderIn = 1;
        double restCells = 0;
        GalaModes rested = GalaModes::Visible;
        float restedFade = 1;
        double heldCells = -9;
        GalaModes held = GalaModes::GammaRay;
        std::optional<GalaModes> heldBlend;
        std::array<float, 7> heldAlpha{};
        int heldX = 0, heldY = 0, heldLabelHalf = 0, heldNearest = 0;
    } seen;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("BarsScript");
        Engine::Object::DontDestroyOnLoad(node);
        int first = 0;
        node->AddComponent<FrameScript>()->step = [&](int frame) {
            auto* screen = InterfaceScript::Instance();
            if (!screen || !screen->spectrumBar) return;
            auto* bar = screen->spectrumBar;
            auto* galaNode = Engine::SceneObject::FindGlobal("/Sky/Gala");
            auto* gala = galaNode ? galaNode->GetComponent<Morvane::Sky::GalaScript>() : nullptr;
            if (!gala) return;
            if (!first) first = frame;
            const int f = frame - first;
            const float x = kWidth / 2.0f + bar->position.x, y = kHeight / 2.0f + bar->position.y;
            // A cell of the drum's travel in pixels.
            const float cell = static_cast<float>(Bars::kCell) * bar->PixelScale();
            if (f == 0) {
                seen.made = screen->spectrumLabels.size() == 7 && screen->magnitudeBar && screen->blendBar;
                seen.hiddenAtStart = !bar->sceneObject()->activeSelf();
                States::isSpectrumBarVisible = true;
            } else if (f == 32) {
                seen.borderIn = bar->BorderMin.x;
            } else if (f > 32 && f <= 44) {
                // A flick of a cell up; the drum runs on and comes to rest on a band.
                Drag(f - 33, x, y - cell / 2, cell / 8, 8);
            } else if (f == 90) {
                seen.restCells = bar->sliderPos / bar->discretization;
                seen.rested = gala->GalaMode();
                seen.restedFade = States::visibleSpectreFade;
            } else if (f > 90) {
                // From the band it rests on, half a cell down, held to the end for the picture.
                Drag(std::min(f - 91, 9), x, y, -cell / 16, 8);
                seen.heldCells = bar->sliderPos / bar->discretization;
                seen.held = gala->GalaMode();
                seen.heldBlend = gala->BlendedMode();
                for (size_t i = 0; i < 7; ++i) seen.heldAlpha[i] = screen->spectrumLabels[i]->alpha;
                const auto nearest = static_cast<size_t>(std::clamp(2 + std::lround(seen.heldCells), 0L, 6L));
                auto* middle = screen->spectrumLabels[nearest];
                seen.heldNearest = static_cast<int>(nearest);
                seen.heldX = static_cast<int>(kWidth / 2.0f + middle->position.x);
                seen.heldY = static_cast<int>(kHeight / 2.0f - middle->position.y);
                seen.heldLabelHalf = static_cast<int>(middle->size.y / 2);
            }
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 108, "bars.png")));
        player.Quit();
    }
    EXPECT_TRUE(seen.made) << "seven band labels and both slider bars";
    EXPECT_TRUE(seen.hiddenAtStart) << "the switch is off on a fresh install";
    EXPECT_EQ(seen.borderIn, 0) << "slid in at the left edge";
    EXPECT_GE(seen.restCells, 1) << "the flick turned it up";
    EXPECT_EQ(seen.restCells, std::round(seen.restCells)) << "at rest on a band";
    EXPECT_EQ(static_cast<int>(seen.rested), 2 + static_cast<int>(std::round(seen.restCells)));
    EXPECT_EQ(seen.restedFade, 0) << "a band or more away from the visible one";
    EXPECT_NEAR(seen.heldCells, seen.restCells - 0.5, 0.2) << "held where the finger is";
    // Between two bands: the nearer one with the other blended over it.
    const auto band = Morvane::Noctilo::SpectrumBand::For(seen.heldCells * Bars::kCell, Bars::kCell);
    EXPECT_EQ(static_cast<int>(seen.held), band.mode);
    ASSERT_TRUE(seen.heldBlend && band.blendTowards);
    EXPECT_EQ(static_cast<int>(*seen.heldBlend), *band.blendTowards);
    EXPECT_GT(seen.heldAlpha[static_cast<size_t>(seen.heldNearest)], 0.75f) << "the name in the middle is bright";
    EXPECT_EQ(seen.heldAlpha[0], 0) << "gamma rays, over two and a half cells away";
    // The middle name's letters stand out of the drum's dark shading.
    const AppTestSupport::Picture picture = AppTestSupport::ReadPicture(home_ / "bars.png");
    ASSERT_EQ(picture.width, kWidth);
    int bright = 0;
    for (int py = seen.heldY - seen.heldLabelHalf; py < seen.heldY + seen.heldLabelHalf; ++py)
        for (int px = seen.heldX - 30; px < seen.heldX + 30; ++px) {
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
            const uint8_t* p = &picture.argb[(static_cast<size_t>(py) * picture.width + px) * 4];
            if (p[1] > 150 && p[2] > 150 && p[3] > 150) ++bright;
        }
    EXPECT_GT(bright, 10) << "no letters at " << seen.heldX << "," << seen.heldY;
}
