/*
 * Times a headless frame that blurs a fixed rectangle through a component on a camera. Setup runs
 * from the GL context to the device, its screen target, the renderer and the player, and the scene
 * is built last. The device, the camera and the pixel read share one render texture, so the read
 * covers what the frame drew. The inner block ends the player before the renderer, device and
 * context it relies on are destroyed.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "common/Interface/Blur/BlurManager.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/OpenGL/GLContext.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"

namespace {

// A full blur each frame of a bottom panel's rectangle (1080 x 640 pixels) on a
// 1080 x 1920 headless phone screen; each frame ends with a one-pixel read so
// the GPU work is inside the measured time.
void BM_BlurPanelRectangle(benchmark::State& state) {
    // A value already in the environment wins; otherwise the source tree's resources are used.
    // This comes before the reset and the shader lookups below.
    if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    auto context = Engine::HeadlessGLContext::Create();
    if (!context) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    auto device = std::make_unique<Engine::GraphicsDevice>();
    Engine::Screen::SetSize(1080, 1920);
    auto screen = std::make_shared<Engine::RenderTexture>(1080, 1920, 24);
    device->SetScreenTarget(screen);
    Engine::DeviceFrameRenderer renderer(*device);
    {
        Engine::HeadlessPlayer player;
        player.SetRenderer(&renderer);
        auto* camera = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
        camera->SetTargetTexture(screen);
        // An empty mask selects no layers, so the camera draws no scene objects and the frame's
        // cost is left to the blur.
        camera->SetCullingMask(0);
        auto* blur = camera->sceneObject()->AddComponent<Morvane::Interface::BlurManager>();
        blur->blurShader = Engine::Shader::Find("Interface/BlurRect");
        blur->screenShader = Engine::Shader::Find("Interface/BlurRectScreen");
        blur->screenTexture = std::make_shared<Engine::RenderTexture>(1080, 1920, 0);
        // Given as x, y, width, height: 1280 + 640 = 1920, so the rectangle ends exactly at the
        // screen's edge.
        blur->bluredRects({{0, 1280, 1080, 640}});
        for (auto _ : state) {
            player.Step(1.0 / 60.0);
            benchmark::DoNotOptimize(device->ReadPixels(screen, 0, 0, 1, 1));
        }
        // Reported as it stands, not divided by the number of iterations.
        state.counters["full_blurs"] = blur->FullBlurs();
        // Detached before Quit, so the player's teardown runs without the renderer.
        player.SetRenderer(nullptr);
        player.Quit();
    }
}
BENCHMARK(BM_BlurPanelRectangle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
