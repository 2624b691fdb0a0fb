/*
 * Times RealityPlane's still capture at full HD with a headless GL context and a scripted
 * synthetic camera. The set-up order matters: context, graphics device, renderer and player come
 * first, then the process-wide services, then the camera and plane objects. One camera frame and
 * one player step run before the loop, and the tear-down puts the shared services back.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Camera/SyntheticWebCam.h"
#include "platform/Camera/WebCamTexture.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/OpenGL/GLContext.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"
#include "starspotter/SpotterMode/RealityPlane.h"

namespace {

using namespace Engine;
using Morvane::StarSpotter::RealityPlane;

// One still of a 1920 x 1080 test-pattern picture on a 1920 x 1080 screen:
// the render into the off-screen target and the read back, without the
// frame wait of a size change.
void BM_RealityCaptureWithoutWait(benchmark::State& state) {
    if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    auto context = HeadlessGLContext::Create();
    // The context is declared before the device, renderer and player, so it is destroyed after
    // them and is still there while they clean up.
    if (!context) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    auto device = std::make_unique<GraphicsDevice>();
    Screen::SetSize(1920, 1080);
    auto renderer = std::make_unique<DeviceFrameRenderer>(*device);
    HeadlessPlayer player;
    player.SetRenderer(renderer.get());
    Morvane::Dispatcher::ResetForTests();
    Morvane::Dispatcher::Instance();
    LayerMask::SetLayerName(9, "Reality");
    Morvane::Device::DynamicQuality(10);
    WebCamTexture::SetBackEndForTests(WebCamTexture::BackEnd::Synthetic);
    SyntheticWebCam::SetScripted(true);
    Morvane::ServiceInitializer::RegisterInstance(std::make_shared<Morvane::StarSpotter::ARGyroCompass>());

    auto* camObject = SceneObject::Create("RealityCamera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetNearClipPlane(0.1f);
    cam->SetFarClipPlane(100);
    camObject->transform()->SetPosition({0, 0, -10});
    auto* o = SceneObject::Create("RealityPlane");
    // The object stays inactive while the component is added and wired, so the plane first becomes
    // active with its realityCamera already set.
    o->SetActive(false);
    auto* plane = o->AddComponent<RealityPlane>();
    plane->realityCamera = cam;
    o->SetActive(true);
    plane->Opened(true);
    // Releases a single scripted frame and steps the player once, so this first frame is not part
    // of the measured time.
    SyntheticWebCam::ReleaseFrames(1);
    player.Step(1.0 / 60);
    for (auto _ : state) {
        auto tex = plane->SimpleCaptureImageViaCameraRender(true, 1);
        benchmark::DoNotOptimize(tex->GetRawTextureData().data());
    }
    plane->Opened(false);
    // The renderer is detached before the player quits. The service registry, synthetic camera,
    // back-end choice and dispatcher are process-wide, so they are reset for whatever benchmark
    // runs next.
    player.SetRenderer(nullptr);
    player.Quit();
    Morvane::ServiceInitializer::ClearAll();
    SyntheticWebCam::ResetForTests();
    WebCamTexture::SetBackEndForTests(std::nullopt);
    Morvane::Dispatcher::ResetForTests();
}
BENCHMARK(BM_RealityCaptureWithoutWait)->Unit(benchmark::kMillisecond);

} // namespace
