/*
 * Draws the composed sky on a real GL device, reads the pixels back and compares them with what
 * the same scene gives by another path or by calculation. The large fixture loads the app's sky
 * scene with clock, place and view pinned, then checks the composed picture, its blurred copy and
 * a frosted panel against each other. The smaller tests build their own scenes from flat colours,
 * where the expected pixel is known exactly. Size, shader, resource and clock settings are global,
 * so they are set before a scene is built and mostly put back afterwards.
 */
#include "app/CamerasEffects/FastBlur.h"
#include "app/CamerasEffects/SkyBlendManager.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "common/AssetLocations.h"
#include "common/EngineLib/GLExt.h"
#include "common/Interface/Blur/BluredInterfaceDynamicObject.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Rendering/OpenGL/GLShaderLibrary.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/Template.h"
#include "platform/Time/Clock.h"
#include "tests/platform/Rendering/OpenGL/GLTestScene.h"
#include "tests/support/PngFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace Morvane;

namespace {

// The blur is a sixteenth of each side in whole texels: 960 / 16 is 60, while 540 / 16 truncates
// to 33. A texel therefore covers exactly 16 pixels across but a little more than 16 down.
constexpr int kW = 960, kH = 540;
constexpr int kPanelLayer = 5;

// Alpha is left out of the comparisons: index 0 is red, 1 is green and anything else is blue.
int Channel(const Engine::Color32& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : c.b; }

// The sky scene as the app loads it, at dusk over Berlin with the view to the west.
class Compositing : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here leaves the device null and no scene loaded. GoogleTest still calls
        // TearDown after a skip in SetUp, so TearDown has to cope with that half-built state.
        if (!std::filesystem::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/sky_objects.sqlite"))
            GTEST_SKIP() << "the catalogue was not generated (catalogue inputs missing)";
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        // The generated root is added after Reset, which would otherwise drop it again.
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Engine::Shader::ResetForTests();
        Engine::RenderTexture::ResetForTests();
        Engine::Screen::SetSize(kW, kH);
        Noctilo::NoctiloTypes::Register();
        // The clock, place and view are set before LoadScene, so the sky starts from them and not
        // from the real time. The fixed moment is what makes pictures from different calls to
        // Frames comparable.
        Engine::Clock::SetUtcNowMs(*Noctilo::SkyStartOptions::ParseUtc("2026-03-20T18:40:00Z"));
        Noctilo::SkyStartOptions::Current().place = Noctilo::SkyStartOptions::ParsePlace("52.52,13.40");
        Noctilo::SkyStartOptions::Current().view = Noctilo::SkyStartOptions::ParseView("270,10,90");
        device = &TestDevice();
        screen = std::make_shared<Engine::RenderTexture>(kW, kH, 24);
        screen->name = "Screen";
        // The player's output goes to this texture in place of a window, which gives ReadPixels a
        // picture of known size to read.
        device->SetScreenTarget(screen);
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
        Dispatcher::ResetForTests();
        Dispatcher::Instance();
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Sky").IsValid());
    }
    void TearDown() override {
        // The player lets go of the renderer before it quits, and the device lets go of the screen
        // texture before the fixture releases its own reference. The device comes from TestDevice
        // and outlives this test, so a target left set would carry over into the next one.
        player.SetRenderer(nullptr);
        player.Quit();
        Dispatcher::ResetForTests();
        if (device) device->SetScreenTarget(nullptr);
        Noctilo::SkyStartOptions::Current() = {};
        Engine::Clock::Reset();
        Engine::Screen::ResetForTests();
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
    }
    // Frames with no time passing, so twinkling and the clock stand still.
    std::vector<Engine::Color32> Frames(int n) {
        for (int i = 0; i < n; ++i) player.Step(0.0);
        return device->ReadPixels(screen, 0, 0, kW, kH);
    }
    // A frosted panel over the middle half of the screen, drawn by an interface camera after the sky.
    void AddFrostedPanel() {
        // The panel's layer is the interface's alone.
        for (Engine::Camera* c : Engine::SceneObject::FindObjectsOfType<Engine::Camera>(true))
            c->SetCullingMask(c->cullingMask() & ~(1 << kPanelLayer));
        auto* ui = Engine::SceneObject::Create("InterfaceCamera");
        ui->transform()->SetPosition({0, 0, -10});
        auto* camera = ui->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        // Half the screen height makes one unit equal one pixel. The quad below, 480 x 270 units
        // from (-240, -135), then covers pixels 240 to 719 across and 135 to 404 up, the middle
        // half of each side.
        camera->SetOrthographicSize(kH / 2.0f);
        // The higher depth puts this camera after the sky cameras, and clearing depth alone keeps
        // the sky's colours that are already on the screen.
        camera->SetDepth(10);
        camera->SetClearFlags(Engine::CameraClearFlags::Depth);
        camera->SetCullingMask(1 << kPanelLayer);
        auto* panel = Engine::SceneObject::Create("FrostedPanel");
        panel->SetLayer(kPanelLayer);
        panel->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
            EngineLib::GLExt::CreateQuadMesh(Engine::Rect(-kW / 4.0f, -kH / 4.0f, kW / 2.0f, kH / 2.0f)));
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Interface/Frosted"));
        // The tint has zero alpha, and the test below expects the panel to show the blurred colour
        // with nothing mixed in.
        material->SetColor("_Color", Engine::Color(1, 1, 1, 0));
        panel->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        panel->AddComponent<Interface::BluredInterfaceDynamicObject>();
    }

    Engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    std::shared_ptr<Engine::RenderTexture> screen;
    Engine::HeadlessPlayer player;
};

TEST_F(Compositing, TheComposedSkyEqualsTheDirectOneAndItsBlurredSixteenthFrostsAPanel) {
    // Past the first frames, once what loads in the background has come in.
    const std::vector<Engine::Color32> composed = Frames(30);
    Noctilo::SkyBlendManager* manager = Noctilo::SkyBlendManager::Instance();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(manager->IsVisualEffectsActiveBlur());
    // The shader global is handed out as a plain texture, and ReadPixels is given a render texture
    // here, hence the cast. A null result covers both a missing global and one of another type.
    auto blur = std::dynamic_pointer_cast<Engine::RenderTexture>(
        Engine::Shader::GetGlobalTexture(Noctilo::SkyBlendManager::kBlurTextureName));
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur->width(), kW / 16);
    EXPECT_EQ(blur->height(), kH / 16);
    const std::vector<Engine::Color32> blurred = device->ReadPixels(blur, 0, 0, blur->width(), blur->height());
    TestSupport::WritePng("compositing-composed.png", composed, kW, kH);
    TestSupport::WritePng("compositing-blur.png", blurred, blur->width(), blur->height());

    // The same sky drawn the engine's way: every sky camera straight onto the screen.
    manager->SetEnabled(false);
    // Disabling the component is followed by an explicit shutdown of its effects, so that the two
    // frames read next come from the sky cameras themselves and not from the composed texture.
    manager->DisableAllEffects();
    const std::vector<Engine::Color32> direct = Frames(2);
    TestSupport::WritePng("compositing-direct.png", direct, kW, kH);
    int worst = 0;
    size_t worstAt = 0;
    double lit = 0;
    for (size_t i = 0; i < direct.size(); ++i)
        for (int c = 0; c < 3; ++c) {
            // Keeps the largest difference of a single channel, not an average, so one wrong pixel
            // is enough to fail. Its index is kept too, and is turned back into x and y for the
            // message.
            const int d = std::abs(Channel(direct[i], c) - Channel(composed[i], c));
            if (d > worst) worst = d, worstAt = i;
            // Two black pictures would agree perfectly. The sum of the channels lets the check
            // after the loop reject that case.
            lit += Channel(direct[i], c);
        }
    EXPECT_LE(worst, 1) << "at x " << worstAt % kW << ", y " << worstAt / kW;
    ASSERT_GT(lit, 0.0) << "the sky came out black; nothing was compared";

    // The blurred copy averages sixteen by sixteen blocks of the sky, and smooths them.
    double blurMean = 0, skyMean = 0, blurStep = 0, skyStep = 0;
    for (const auto& p : blurred) blurMean += p.r + p.g + p.b;
    for (const auto& p : direct) skyMean += p.r + p.g + p.b;
    blurMean /= static_cast<double>(blurred.size());
    skyMean /= static_cast<double>(direct.size());
    // Both means add up three channels, so they run from 0 to 765. The tolerance is 5 % of the
    // sky's mean plus 3, which leaves a dark sky some room: a mean of 40 allows 5, a mean of 0
    // still allows 3.
    EXPECT_NEAR(blurMean, skyMean, 0.05 * skyMean + 3.0);
    for (int y = 0; y < blur->height(); ++y)
        for (int x = 1; x < blur->width(); ++x)
            blurStep +=
                std::abs(blurred[size_t(y * blur->width() + x)].g - blurred[size_t(y * blur->width() + x - 1)].g);
    for (int y = 0; y < kH; ++y)
        for (int x = 1; x < kW; ++x)
            skyStep += std::abs(direct[size_t(y * kW + x)].g - direct[size_t(y * kW + x - 1)].g);
    blurStep /= static_cast<double>(blur->height() * (blur->width() - 1));
    skyStep /= static_cast<double>(kH * (kW - 1));
    // Neighbouring texels lie 16 screen pixels apart, so their step is divided by 16 to give a
    // change per pixel. A blurred step of 8 counts as 0.5 and must stay below the sky's own
    // average step.
    EXPECT_LT(blurStep / 16.0, skyStep);

    // Behind a frosted panel the screen shows the blurred copy; around it the sharp sky.
    manager->SetEnabled(true);
    AddFrostedPanel();
    // No time passes in these frames either, so the sky around the panel can still be compared
    // with the picture composed at the start.
    const std::vector<Engine::Color32> frosted = Frames(3);
    TestSupport::WritePng("compositing-frosted.png", frosted, kW, kH);
    // The blur is read again after the frosted frames, so the expected colours come from the copy
    // made with the manager switched back on. This uses the texture fetched earlier, so the
    // manager has to go on filling that same one.
    const std::vector<Engine::Color32> blurNow = device->ReadPixels(blur, 0, 0, blur->width(), blur->height());
    const int bw = blur->width(), bh = blur->height();
    int panelWorst = 0;
    // The margin of 4 pixels keeps the panel's border out of the check. The stride of 7 shares no
    // factor with the 16 pixels of a texel, so the samples fall at changing positions inside the
    // texels and not at one repeated offset.
    for (int y = kH / 4 + 4; y < kH * 3 / 4 - 4; y += 7)
        for (int x = kW / 4 + 4; x < kW * 3 / 4 - 4; x += 7) {
            // The blurred texel the panel's pixel samples, bilinearly.
            const float u = (x + 0.5f) / kW * bw - 0.5f, v = (y + 0.5f) / kH * bh - 0.5f;
            // Texel centres lie at half positions, hence the 0.5 taken off above. Pixel 480 gives
            // 480.5 / 960 * 60 - 0.5 = 29.53, so texels 29 and 30 are mixed with a weight of 0.53
            // on the second. The clamps repeat the border texel at the picture's edge.
            const int x0 = std::clamp(int(std::floor(u)), 0, bw - 1), y0 = std::clamp(int(std::floor(v)), 0, bh - 1);
            const int x1 = std::min(x0 + 1, bw - 1), y1 = std::min(y0 + 1, bh - 1);
            const float fx = std::clamp(u - x0, 0.0f, 1.0f), fy = std::clamp(v - y0, 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int i, int j) { return float(Channel(blurNow[size_t(j * bw + i)], c)); };
                const float expected = (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) +
                                       (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
                panelWorst = std::max(panelWorst,
                                      int(std::lround(std::fabs(expected - Channel(frosted[size_t(y * kW + x)], c)))));
            }
        }
    // Allows two levels, since the GPU's filtering and the rounding to 8 bits need not match this
    // float calculation exactly.
    EXPECT_LE(panelWorst, 2);
    int outsideWorst = 0;
    // Looks at rows 0 to 132 over the full width. The panel starts at row 135, so two rows at its
    // border are left out.
    for (int y = 0; y < kH / 4 - 2; ++y)
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < 3; ++c)
                outsideWorst = std::max(outsideWorst, std::abs(Channel(frosted[size_t(y * kW + x)], c) -
                                                               Channel(composed[size_t(y * kW + x)], c)));
    EXPECT_LE(outsideWorst, 1);
}

} // namespace

namespace {

TEST(CompositingShaders, EveryPassCompiles) {
    if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    Engine::Shader::ResetForTests();
    // The result is dropped; the call is here to have the GL device up before the library builds
    // programs.
    TestDevice();
    Engine::GLShaderLibrary library;
    for (const char* name : {"CamerasEffects/SimpleMat", "CamerasEffects/Blur", "Interface/Frosted"}) {
        auto shader = Engine::Shader::Find(name);
        ASSERT_TRUE(shader) << name;
        // Each pass is built with an empty keyword list, so variants chosen by keywords are not
        // covered here.
        for (int pass = 0; pass < shader->passCount(); ++pass)
            EXPECT_TRUE(library.Program(shader, pass, {})) << name << " pass " << pass;
    }
}

// A pre-blur camera over the right half is laid into the sky at its place, under the blur.
TEST(CompositingPreBlur, AHalfScreenCameraLandsAtItsRectangle) {
    if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    Engine::Shader::ResetForTests();
    Engine::RenderTexture::ResetForTests();
    constexpr int w = 128, h = 64;
    Engine::Screen::SetSize(w, h);
    Engine::GraphicsDevice& device = TestDevice();
    auto screen = std::make_shared<Engine::RenderTexture>(w, h, 24);
    device.SetScreenTarget(screen);
    {
        // The renderer and player live in an inner block, so both are gone before the screen
        // target is cleared and the screen size is reset.
        Engine::DeviceFrameRenderer renderer(device);
        Engine::HeadlessPlayer player;
        player.SetRenderer(&renderer);
        auto* sky = Engine::SceneObject::Create("StarCamera")->AddComponent<Engine::Camera>();
        sky->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        sky->SetBackgroundColor(Engine::Color(0, 0, 1, 1));
        // With an empty culling mask a camera draws no objects and leaves just its clear colour:
        // blue for the sky, red for the panel. A pixel's colour then tells which camera it came
        // from.
        sky->SetCullingMask(0);
        auto* panel = Engine::SceneObject::Create("PanelCamera")->AddComponent<Engine::Camera>();
        panel->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        panel->SetBackgroundColor(Engine::Color(1, 0, 0, 1));
        panel->SetCullingMask(0);
        // The rectangle covers the right half, pixels 64 to 127 of 128. The camera is disabled, so
        // the red can reach the screen only through the manager.
        panel->SetRect(Engine::Rect(0.5f, 0, 0.5f, 1));
        panel->SetEnabled(false);
        auto* node = Engine::SceneObject::Create("SkyBlend");
        node->SetActive(false);
        auto* compositing = node->AddComponent<Engine::Camera>();
        // The compositing camera clears nothing, so it adds no colour of its own to the result.
        compositing->SetClearFlags(Engine::CameraClearFlags::Nothing);
        compositing->SetCullingMask(0);
        node->AddComponent<Noctilo::FastBlur>();
        auto* manager = node->AddComponent<Noctilo::SkyBlendManager>();
        manager->mainCameras.emplace_back(sky);
        node->SetActive(true);
        manager->AddPreBlurCamera(panel);
        player.Step();
        player.Step();
        const auto pixels = device.ReadPixels(screen, 0, 0, w, h);
        TestSupport::WritePng("compositing-preblur.png", pixels, w, h);
        // The first two samples sit in the middle of each half, at x 32 and 96. The next two sit
        // close to the seam on row 2, at x 66 and 61, so a quad shifted or scaled by a few pixels
        // is caught.
        EXPECT_EQ(pixels[size_t(h / 2 * w + w / 4)], Engine::Color32(0, 0, 255, 255));
        EXPECT_EQ(pixels[size_t(h / 2 * w + w * 3 / 4)], Engine::Color32(255, 0, 0, 255));
        EXPECT_EQ(pixels[size_t(2 * w + w / 2 + 2)], Engine::Color32(255, 0, 0, 255));
        EXPECT_EQ(pixels[size_t(2 * w + w / 2 - 3)], Engine::Color32(0, 0, 255, 255));
        player.SetRenderer(nullptr);
        player.Quit();
    }
    device.SetScreenTarget(nullptr);
    Engine::Screen::ResetForTests();
}

} // namespace

namespace {

// A 2:1 picture onto a 4:3 screen keeps its middle two thirds: the outer bands go.
TEST(CompositingAspect, TheCentreOfAWiderPictureFillsTheDestination) {
    if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    Engine::Shader::ResetForTests();
    constexpr int w = 120, h = 90;
    Engine::Screen::SetSize(w, h);
    Engine::GraphicsDevice& device = TestDevice();
    Engine::HeadlessPlayer player;
    auto* node = Engine::SceneObject::Create("SkyBlend");
    node->AddComponent<Engine::Camera>();
    node->AddComponent<Noctilo::SkyBlendManager>();
    // Twelve columns: red, then green, then blue in thirds of a sixth, a two-thirds and a sixth.
    auto source = std::make_shared<Engine::Texture2D>(12, 6, Engine::TextureFormat::RGBA32, false);
    std::vector<Engine::Color32> columns;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x)
            columns.push_back(x < 2    ? Engine::Color32(255, 0, 0, 255)
                              : x < 10 ? Engine::Color32(0, 255, 0, 255)
                                       : Engine::Color32(0, 0, 255, 255));
    source->SetPixels32(columns);
    source->Apply();
    // Point sampling keeps neighbouring columns from mixing. With smoothing, the outermost pixels
    // could pick up red or blue even from a correct crop.
    source->filterMode = Engine::FilterMode::Point;
    auto destination = std::make_shared<Engine::RenderTexture>(w, h, 0);
    // The screen's 4:3 over the picture's 2:1 keeps 2/3 of the width. That is 8 of 12 columns,
    // with 2 cut from each side, so columns 2 to 9 remain and they are all green.
    ASSERT_TRUE(Noctilo::SkyBlendManager::FixScreenAspectRatioIfNeeded(source, destination));
    const auto pixels = device.ReadPixels(destination, 0, 0, w, h);
    // The first and last pixels matter most: a crop that is too wide shows red at x 0 or blue at x
    // 119.
    for (int x : {0, 1, w / 2, w - 2, w - 1})
        EXPECT_EQ(pixels[size_t(h / 2 * w + x)], Engine::Color32(0, 255, 0, 255)) << x;
    player.Quit();
    Engine::Screen::ResetForTests();
}

} // namespace
