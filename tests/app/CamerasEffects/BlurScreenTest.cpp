/*
 * Runs BlurScreen, PreBlurCameraHelper and HudCameraScript in a headless player and checks the
 * state they leave: texture sizes, shader keywords, the global blur texture, a manager's camera
 * list and a camera's size. Much of that state is process-wide, so the fixture resets it around
 * each test. The blur and heads-up tests set the screen size or device tier, step the player, then
 * look. The helper test takes no step, because enabling and disabling act at once.
 */
#include "app/CamerasEffects/BlurScreen.h"

#include "app/CamerasEffects/HudCameraScript.h"
#include "app/CamerasEffects/PreBlurCameraHelper.h"
#include "app/CamerasEffects/SkyBlendManager.h"
#include "common/Device.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "tests/platform/Rendering/CountingRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Morvane::Noctilo;

namespace {

class StandAloneBlur : public ::testing::Test {
protected:
    StandAloneBlur() {
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Shader::ResetForTests();
        Engine::RenderTexture::ResetForTests();
        Morvane::Device::ResetForTests();
        player.SetRenderer(&renderer);
    }
    ~StandAloneBlur() override {
        player.SetRenderer(nullptr);
        player.Quit();
        Morvane::Device::ResetForTests();
        Engine::Screen::ResetForTests();
    }
    BlurScreen* Make() {
        auto* node = Engine::SceneObject::Create("Blur");
        // The node stays inactive until the camera is in the list, so the component is not
        // activated with an empty one.
        node->SetActive(false);
        auto* blur = node->AddComponent<BlurScreen>();
        auto* camera = Engine::SceneObject::Create("StarCamera")->AddComponent<Engine::Camera>();
        camera->SetEnabled(false);
        blur->cameras.emplace_back(camera);
        node->SetActive(true);
        return blur;
    }
    // Declaration order matters: the renderer is built from the device, and the player holds a
    // pointer to the renderer. Destruction runs in reverse, so the player goes first.
    CountingRenderDevice device;
    Engine::DeviceFrameRenderer renderer{device};
    Engine::HeadlessPlayer player;
};

TEST_F(StandAloneBlur, TheTargetIsAQuarterOfEachSideAndNeverEmpty) {
    // A quarter of 3 x 2 truncates to 0 x 0, which has to be raised to 1 x 1. The later 640 x 360
    // gives 160 x 90.
    Engine::Screen::SetSize(3, 2);
    BlurScreen* blur = Make();
    player.Step();
    ASSERT_TRUE(blur->targetTexture);
    EXPECT_EQ(blur->targetTexture->width(), 1);
    EXPECT_EQ(blur->targetTexture->height(), 1);
    EXPECT_EQ(Engine::Shader::GetGlobalTexture(SkyBlendManager::kBlurTextureName), blur->targetTexture);
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("BLUR_ON"));
    Engine::Screen::SetSize(640, 360);
    player.Step();
    EXPECT_EQ(blur->targetTexture->width(), 160);
    EXPECT_EQ(blur->targetTexture->height(), 90);
    struct Case {
        int side, downsample, expected;
    };
    // The side is divided by the downsample and kept at 1 or more: 1920 / 4 is 480, and 3 / 4
    // truncates to 0 and becomes 1. A downsample of 0 also yields 1 instead of a division by zero.
    for (const Case& c : {Case{1920, 4, 480}, Case{3, 4, 1}, Case{0, 6, 1}, Case{100, 0, 1}})
        EXPECT_EQ(BlurScreen::TargetSide(c.side, c.downsample), c.expected) << c.side;
}

TEST_F(StandAloneBlur, ALowerTierTurnsItOffAndTakesTheBlurAway) {
    Engine::Screen::SetSize(640, 360);
    BlurScreen* blur = Make();
    player.Step();
    // Proves the texture was published first, so that its absence after the tier change means
    // something.
    ASSERT_TRUE(Engine::Shader::GetGlobalTexture(SkyBlendManager::kBlurTextureName));
    Morvane::Device::DynamicQuality(1);
    player.Step();
    EXPECT_FALSE(blur->targetTexture);
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("BLUR_OFF"));
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("BLUR_ON"));
    EXPECT_FALSE(Engine::Shader::GetGlobalTexture(SkyBlendManager::kBlurTextureName));
}

TEST_F(StandAloneBlur, PanelCamerasJoinTheSkyBlurWhileTheHelperIsEnabled) {
    auto* blend = Engine::SceneObject::Create("SkyBlend");
    blend->AddComponent<Engine::Camera>();
    auto* manager = blend->AddComponent<SkyBlendManager>();
    auto* panel = Engine::SceneObject::Create("Panel");
    auto* camera = panel->AddComponent<Engine::Camera>();
    auto* plain = Engine::SceneObject::Create("Plain");
    auto* node = Engine::SceneObject::Create("Helper");
    node->SetActive(false);
    auto* helper = node->AddComponent<PreBlurCameraHelper>();
    // The second panel carries no camera, so it must be passed over and leave one entry in the
    // manager.
    helper->clippingPanels = {Engine::Ref<Engine::SceneObject>(panel), Engine::Ref<Engine::SceneObject>(plain)};
    node->SetActive(true);
    ASSERT_EQ(manager->preBlurCameras.size(), 1u);
    EXPECT_EQ(manager->preBlurCameras[0].get(), camera);
    helper->SetEnabled(false);
    EXPECT_TRUE(manager->preBlurCameras.empty());
}

TEST_F(StandAloneBlur, TheHeadsUpCameraKeepsOneUnitPerPixel) {
    Engine::Screen::SetSize(800, 600);
    auto* hud = Engine::SceneObject::Create("HudCamera")->AddComponent<Engine::Camera>();
    Engine::SceneObject::Create("Hud")->AddComponent<HudCameraScript>()->hudCamera = hud;
    player.Step();
    // An orthographic size is half the visible height, so 600 pixels need 300.
    EXPECT_FLOAT_EQ(hud->orthographicSize(), 300.0f);
}

} // namespace
