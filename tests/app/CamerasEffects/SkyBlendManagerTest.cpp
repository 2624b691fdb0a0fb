/*
 * Checks how SkyBlendManager composes a frame by reading the calls its rendering makes on a
 * recording device, without real drawing. Tests build sky cameras and a manager, step the player,
 * then search the recorded list for target, blit and viewport entries, which name textures by
 * their name. Many clear the list between steps so that an entry belongs to one frame. Keywords,
 * global textures, device tier, screen size and AR mode are process-wide, so the fixture resets
 * them. The last two tests check the plain arithmetic for sun and crop without the fixture.
 */
#include "app/CamerasEffects/SkyBlendManager.h"

#include "app/CamerasEffects/FastBlur.h"
#include "app/Objects/Sky/States.h"
#include "common/Device.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/GL.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "tests/common/LogCapture.h"
#include "tests/platform/Rendering/CountingRenderDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace Morvane::Noctilo;

namespace {

// The compositing camera with two sky cameras, on a device that writes down
// every call instead of drawing.
class SkyBlend : public ::testing::Test {
protected:
    SkyBlend() {
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Shader::ResetForTests();
        Engine::Screen::ResetForTests();
        Engine::Screen::SetSize(320, 200);
        Engine::RenderTexture::ResetForTests();
        Engine::GL::ResetForTests();
        Morvane::Device::ResetForTests();
        States::isARMode = false;
        player.SetRenderer(&renderer);
    }
    ~SkyBlend() override {
        player.SetRenderer(nullptr);
        player.Quit();
        States::isARMode = false;
        Morvane::Device::ResetForTests();
        Engine::Screen::ResetForTests();
    }

    // The empty culling mask keeps scene objects out of the recorded calls, so a test sees which
    // targets a camera uses and in what order.
    Engine::Camera* MakeCamera(const char* name, float depth) {
        auto* camera = Engine::SceneObject::Create(name)->AddComponent<Engine::Camera>();
        camera->SetDepth(depth);
        camera->SetCullingMask(0);
        return camera;
    }
    SkyBlendManager* MakeManager(std::vector<Engine::Camera*> sky) {
        auto* node = Engine::SceneObject::Create("SkyBlend");
        // Activation waits until FastBlur, the manager and its camera list are in place, so the
        // manager does not start up half filled.
        node->SetActive(false);
        auto* camera = node->AddComponent<Engine::Camera>();
        // Depth -1 places the compositing camera after the sky cameras the tests create, which use
        // -5 and lower.
        camera->SetDepth(-1);
        camera->SetCullingMask(0);
        camera->SetClearFlags(Engine::CameraClearFlags::Nothing);
        node->AddComponent<FastBlur>();
        auto* manager = node->AddComponent<SkyBlendManager>();
        for (Engine::Camera* c : sky) manager->mainCameras.emplace_back(c);
        node->SetActive(true);
        return manager;
    }
    // The targets bound in order, without repeats in a row.
    std::vector<std::string> Targets() const {
        std::vector<std::string> out;
        // Only direct neighbours are merged: A, A, B, A comes out as A, B, A. A return to an
        // earlier target therefore stays visible.
        for (const std::string& c : device.calls)
            if (c.rfind("Target(", 0) == 0 && (out.empty() || out.back() != c)) out.push_back(c);
        return out;
    }
    bool Called(const std::string& call) const {
        // The whole text has to match, and the position in the list is not looked at. Checks of
        // order go through Targets instead.
        return std::find(device.calls.begin(), device.calls.end(), call) != device.calls.end();
    }

    // The renderer is built from the device and the player points to the renderer, so this order
    // lets them be destroyed from the user down to what it uses.
    CountingRenderDevice device;
    Engine::DeviceFrameRenderer renderer{device};
    Engine::HeadlessPlayer player;
};

TEST_F(SkyBlend, SkyCamerasGoIntoTheSkyTextureInDepthOrderThenToTheScreenWithABlurredSixteenth) {
    Engine::Camera* late = MakeCamera("Late", -5);
    Engine::Camera* early = MakeCamera("Early", -10);
    // The cameras are passed in the wrong order on purpose. Early, at depth -10, must come to the
    // front of the list, which shows that the manager sorts by depth. It also disables both, since
    // it draws them itself.
    SkyBlendManager* manager = MakeManager({late, early});
    player.Step();
    ASSERT_TRUE(manager->IsVisualEffectsActiveBlur());
    EXPECT_FALSE(late->enabled());
    EXPECT_FALSE(early->enabled());
    EXPECT_EQ(manager->mainCameras.front().get(), early);
    ASSERT_TRUE(manager->SkyTexture());
    EXPECT_EQ(manager->SkyTexture()->width(), 320);
    EXPECT_EQ(manager->SkyTexture()->height(), 200);
    EXPECT_TRUE(Called("Blit(SkyTexture screen)"));
    auto blur = Engine::Shader::GetGlobalTexture(SkyBlendManager::kBlurTextureName);
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur, manager->BlurTexture());
    EXPECT_EQ(blur->width(), 320 / 16);
    // Whole texels again: 320 / 16 is 20, and 200 / 16 is 12.5, which truncates to 12.
    EXPECT_EQ(blur->height(), 200 / 16);
    EXPECT_TRUE(Called("Blit(SkyTexture _BluredTargetTexture)"));
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("BLUR_ON"));
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("BLUR_OFF"));
}

TEST_F(SkyBlend, TheSkyTextureIsKeptFromFrameToFrameUntilTheScreenSizeChanges) {
    SkyBlendManager* manager = MakeManager({MakeCamera("Stars", -10)});
    player.Step();
    // The second frame must return this same texture, so a steady screen size costs no new
    // allocation. A changed size must replace it, not stretch it.
    const auto first = manager->SkyTexture();
    player.Step();
    EXPECT_EQ(manager->SkyTexture(), first);
    Engine::Screen::SetSize(200, 100);
    player.Step();
    EXPECT_NE(manager->SkyTexture(), first);
    EXPECT_EQ(manager->SkyTexture()->width(), 200);
}

TEST_F(SkyBlend, ALowTierSetsBlurOffAndMakesNoBlurTexture) {
    // The tier is lowered before the first frame, so no blur texture from an earlier frame can be
    // left over.
    Morvane::Device::DynamicQuality(1);
    SkyBlendManager* manager = MakeManager({MakeCamera("Stars", -10)});
    player.Step();
    EXPECT_FALSE(manager->IsVisualEffectsActiveBlur());
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("BLUR_OFF"));
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("BLUR_ON"));
    EXPECT_FALSE(manager->BlurTexture());
    EXPECT_FALSE(Engine::Shader::GetGlobalTexture(SkyBlendManager::kBlurTextureName));
    // Without the blur the sky cameras draw straight onto the screen.
    EXPECT_FALSE(manager->SkyTexture());
    EXPECT_EQ(Targets(), std::vector<std::string>({"Target(screen)"}));
}

TEST_F(SkyBlend, AFrostedCopyNobodyReadsStopsUntilAReaderSamplesTheLastOneAgain) {
    SkyBlendManager* manager = MakeManager({MakeCamera("Stars", -10)});
    // Made on the first frame, then kept for kUnreadFrames frames without a reader.
    for (int i = 0; i < SkyBlendManager::kUnreadFrames; ++i) player.Step();
    // With N for kUnreadFrames, the loop has run frames 1 to N. Frame N + 1 still refreshes the
    // copy, and frame N + 2 is the first to stop. The list is cleared before each, so the checks
    // see one frame at a time.
    device.calls.clear();
    player.Step();
    EXPECT_TRUE(Called("Blit(SkyTexture _BluredTargetTexture)"));
    device.calls.clear();
    player.Step();
    // Once the copy is no longer wanted, the sky texture has no use either, and the sky cameras
    // draw straight to the screen.
    EXPECT_EQ(Targets(), std::vector<std::string>({"Target(screen)"}));
    EXPECT_FALSE(Called("Blit(SkyTexture screen)"));
    // The last copy stays for whoever reads it next.
    ASSERT_TRUE(manager->BlurTexture());
    EXPECT_EQ(Engine::Shader::GetGlobalTexture(SkyBlendManager::kBlurTextureName), manager->BlurTexture());
    // Marks the texture as a shader read would. The manager picks this up on the next step and
    // goes back to composing through the sky texture and refreshing the copy.
    manager->BlurTexture()->MarkSampled();
    device.calls.clear();
    player.Step();
    EXPECT_TRUE(Called("Blit(SkyTexture screen)"));
    EXPECT_TRUE(Called("Blit(SkyTexture _BluredTargetTexture)"));
}

TEST_F(SkyBlend, EachKeywordPairIsSwitchedOncePerChange) {
    MakeManager({MakeCamera("Stars", -10)});
    player.Step();
    ASSERT_TRUE(Engine::Shader::IsKeywordEnabled("AR_OFF"));
    ASSERT_TRUE(Engine::Shader::IsKeywordEnabled("BLUR_ON"));
    // Someone else clears them: an unchanged mode does not set them again.
    Engine::Shader::DisableKeyword("AR_OFF");
    Engine::Shader::DisableKeyword("BLUR_ON");
    player.Step();
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("AR_OFF"));
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("BLUR_ON"));
    // A real change of mode writes both halves of the pair, turning one on and the other off.
    // AR_OFF was cleared by hand above, so its return further down must come from the manager.
    States::isARMode = true;
    player.Step();
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("AR_ON"));
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("AR_OFF"));
    States::isARMode = false;
    player.Step();
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("AR_OFF"));
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("AR_ON"));
    Morvane::Device::DynamicQuality(1);
    player.Step();
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("BLUR_OFF"));
}

TEST_F(SkyBlend, AScreenshotWithAReplacementUsesTheStillPictureNotTheLiveCamera) {
    Engine::Camera* live = MakeCamera("RealityCamera", -20);
    SkyBlendManager* manager = MakeManager({MakeCamera("Stars", -10)});
    manager->realityCameras = {Engine::Ref<Engine::Camera>(live)};
    auto still = std::make_shared<Engine::Texture2D>(8, 8, Engine::TextureFormat::RGBA32, false);
    still->name = "Still";
    auto shot = std::make_shared<Engine::RenderTexture>(160, 100, 24);
    shot->name = "Shot";
    // With a target on the compositing camera, the finished picture must go to this texture and
    // not to the screen.
    manager->GetComponent<Engine::Camera>()->SetTargetTexture(shot);
    States::isARMode = true;

    manager->ScreenshotMode(true);
    manager->realityTextureReplace = still;
    player.Step();
    EXPECT_EQ(manager->ContentOutputRenderTexture(), shot);
    EXPECT_TRUE(Called("Blit(Still RealityTexture)"));
    // A blit into RealityTexture is recorded under another name than binding it as a target for a
    // camera, so the two checks together tell the still picture from the live camera.
    EXPECT_FALSE(Called("Target(RealityTexture)"));
    EXPECT_TRUE(Called("Blit(RealityTexture Shot)"));

    device.calls.clear();
    // Without a replacement the live camera is drawn again, even though screenshot mode is still
    // on.
    manager->realityTextureReplace = nullptr;
    player.Step();
    EXPECT_FALSE(Called("Blit(Still RealityTexture)"));
    EXPECT_TRUE(Called("Target(RealityTexture)"));
}

TEST_F(SkyBlend, AHalfScreenPreBlurCameraIsDrawnAtItsRectangleAFullScreenOneDirectly) {
    SkyBlendManager* manager = MakeManager({MakeCamera("Stars", -10)});
    Engine::Camera* half = MakeCamera("Half", 1);
    half->SetRect(Engine::Rect(0.5f, 0, 0.5f, 1));
    // The camera is disabled so that the manager alone draws it, as the sky cameras are.
    half->SetEnabled(false);
    manager->AddPreBlurCamera(half);
    player.Step();
    // Drawn whole into a picture of its own size, then laid as a quad into the sky.
    const std::vector<std::string> targets = Targets();
    auto at = std::find(targets.begin(), targets.end(), "Target(PreBlurPicture)");
    ASSERT_NE(at, targets.end());
    // Half of 320 is 160, so the picture is 160 x 200. The viewport starts at 0 and not at 160,
    // because the camera fills its own picture first and is moved to its place afterwards.
    EXPECT_TRUE(Called("Viewport(0,0,160,200)"));
    auto quad = std::find(device.calls.begin(), device.calls.end(), "Bind(SkyTexture)");
    ASSERT_NE(quad, device.calls.end());
    // The camera's rectangle must read the same after the frame, whatever was used while drawing
    // it whole.
    EXPECT_EQ(half->rect().x, 0.5f);

    device.calls.clear();
    // The half-screen camera is taken out first, so the missing picture and quad in the next frame
    // can be put down to the full-screen one.
    manager->RemovePreBlurCamera(half);
    Engine::Camera* full = MakeCamera("Full", 1);
    full->SetEnabled(false);
    manager->AddPreBlurCamera(full);
    player.Step();
    const std::vector<std::string> direct = Targets();
    EXPECT_EQ(std::find(direct.begin(), direct.end(), "Target(PreBlurPicture)"), direct.end());
    EXPECT_FALSE(Called("Bind(SkyTexture)"));
}

TEST_F(SkyBlend, AWindowNarrowerThanSixteenPixelsStillGetsAOnePixelBlur) {
    Engine::Screen::SetSize(10, 7);
    SkyBlendManager* manager = MakeManager({MakeCamera("Stars", -10)});
    player.Step();
    ASSERT_TRUE(manager->BlurTexture());
    EXPECT_EQ(manager->BlurTexture()->width(), 1);
    EXPECT_EQ(manager->BlurTexture()->height(), 1);
    struct Case {
        int side, downsample, expected;
    };
    // Here the downsample counts halvings, unlike a plain divisor: 4 means 16, so 1920 gives 120
    // and 1080 gives 67. A side of 15 would fall to 0 and is held at 1, and a downsample of 0
    // leaves 7 as it is.
    for (const Case& c : {Case{1920, 4, 120}, Case{1080, 4, 67}, Case{15, 4, 1}, Case{0, 4, 1}, Case{7, 0, 7}})
        EXPECT_EQ(SkyBlendManager::DownsampledSide(c.side, c.downsample), c.expected) << c.side;
}

TEST_F(SkyBlend, TheFrozenFrameIsComposedOnceAndCopiedAfterwards) {
    SkyBlendManager* manager = MakeManager({MakeCamera("Stars", -10)});
    manager->FreezeNeeded(true);
    // The first frozen frame still composes the sky, keeps the result in its own texture and shows
    // that. The next one shows the kept picture without touching the sky texture, and after
    // unfreezing the sky is composed again.
    player.Step();
    EXPECT_TRUE(Called("Target(SkyTexture)"));
    EXPECT_TRUE(Called("Blit(SkyBlendManager.Frame screen)"));
    device.calls.clear();
    player.Step();
    EXPECT_FALSE(Called("Target(SkyTexture)"));
    EXPECT_TRUE(Called("Blit(SkyBlendManager.Frame screen)"));
    manager->FreezeNeeded(false);
    device.calls.clear();
    player.Step();
    EXPECT_TRUE(Called("Target(SkyTexture)"));
}

TEST(SkyBlendSun, TheSunSetsTheCameraPictureBlend) {
    struct Case {
        double altitude, b;
    };
    // The blend rises in a straight line from 0 at -10 degrees to 1 at the horizon and is held at
    // those ends. An altitude of -2.5 gives (-2.5 + 10) / 10 = 0.75.
    for (const Case& c : {Case{-5, 0.5}, Case{-12, 0}, Case{3, 1}, Case{-10, 0}, Case{0, 1}, Case{-2.5, 0.75}})
        EXPECT_DOUBLE_EQ(SkyBlendManager::SunBlend(c.altitude), c.b) << c.altitude;
}

TEST(SkyBlendAspect, TheCropKeepsTheScreensAspectCutEvenlyFromTheLongerSide) {
    struct Case {
        float w, h, aspect, u, v, uw, vh;
    };
    // A 400 x 200 picture has aspect 2, so for 1.6 it keeps 1.6 / 2 = 0.8 of its width and starts
    // at (1 - 0.8) / 2 = 0.1. For a picture that is too tall the height is cut in the same way,
    // and a matching one stays whole.
    for (const Case& c : {Case{400, 200, 1.6f, 0.1f, 0, 0.8f, 1}, Case{200, 200, 0.5f, 0.25f, 0, 0.5f, 1},
                          Case{100, 200, 1.0f, 0, 0.25f, 1, 0.5f}, Case{320, 200, 1.6f, 0, 0, 1, 1}}) {
        // These start without values, so the function has to write all four, even when nothing is
        // cropped.
        float u, v, uw, vh;
        SkyBlendManager::CropToAspect(c.w, c.h, c.aspect, u, v, uw, vh);
        EXPECT_NEAR(u, c.u, 1e-6f);
        EXPECT_NEAR(v, c.v, 1e-6f);
        EXPECT_NEAR(uw, c.uw, 1e-6f);
        EXPECT_NEAR(vh, c.vh, 1e-6f);
    }
    Engine::Screen::SetSize(320, 200);
    TestSupport::LogCapture log;
    auto wide = std::make_shared<Engine::Texture2D>(400, 200, Engine::TextureFormat::RGBA32, false);
    auto same = std::make_shared<Engine::Texture2D>(640, 400, Engine::TextureFormat::RGBA32, false);
    auto out = std::make_shared<Engine::RenderTexture>(320, 200, 0);
    EXPECT_TRUE(SkyBlendManager::FixScreenAspectRatioIfNeeded(wide, out));
    // The message is counted before the next two calls and must appear once for the picture that
    // needed cropping.
    EXPECT_EQ(log.CountStartingWith("Fix screen aspect ratio"), 1u);
    // 640 x 400 has the screen's aspect of 1.6 despite its larger size, so no fix is reported. A
    // null source gives false as well.
    EXPECT_FALSE(SkyBlendManager::FixScreenAspectRatioIfNeeded(same, out));
    EXPECT_FALSE(SkyBlendManager::FixScreenAspectRatioIfNeeded(nullptr, out));
    Engine::Screen::ResetForTests();
}

} // namespace
