/*
 * Times whole sky frames, drawn directly or through the compositing, and the per-frame cost of the
 * sleigh's particle trails. ComposedSky builds the scene for one of three drawing paths, and its
 * Frame() steps the player and then reads a pixel back. The sky benchmark makes a new ComposedSky
 * on each call, so process-wide settings such as the quality level are set in its constructor and
 * the quality is put back in its destructor. The sleigh benchmark uses no renderer and drives its
 * objects by hand.
 */
#include <benchmark/benchmark.h>

#include "app/CamerasEffects/FastBlur.h"
#include "app/CamerasEffects/SkyBlendManager.h"
#include "app/Objects/Sky/NoctiloStarsScript.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/StarFieldBuilder.h"
#include "common/Device.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/OpenGL/GLContext.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Rendering/ParticleSystem.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Santa/Santa.h"
#include "sky/Objects/Stars/StarQuad.h"

#include <cstdlib>
#include <memory>

namespace {

using namespace Morvane;

// The order is tied to the benchmark's arguments 0, 1 and 2, which are cast to this type, and to
// the labels chosen from the same numbers.
enum class Path { Direct, Composed, LowTier };

// The prepared star field on a headless 1920x1080 screen, drawn the engine's
// way (its camera straight onto the screen) or through the compositing with the
// blur, or composed on a low tier (no blur); a frame ends with a one-pixel read
// so the GPU work is inside the measured time.
struct ComposedSky {
    explicit ComposedSky(Path path) {
        // A value already in the environment wins; the source tree is only the fallback.
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        // A static initialised through the comma operator, so the root is added once per process
        // however many skies are built.
        static const bool rooted = (Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES), true);
        (void)rooted;
        // Composed and LowTier build the same scene and differ only in this value, which is set
        // before any scene component exists to read it.
        Device::DynamicQuality(path == Path::LowTier ? 1 : 100);
        context = Engine::HeadlessGLContext::Create();
        device = std::make_unique<Engine::GraphicsDevice>();
        Engine::Screen::SetSize(1920, 1080);
        screen = std::make_shared<Engine::RenderTexture>(1920, 1080, 24);
        device->SetScreenTarget(screen);
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
        auto* rig = Engine::SceneObject::Create("Sky");
        auto* viewer = rig->AddComponent<Noctilo::SkyViewerScript>();
        auto* camera = Engine::SceneObject::Create("StarCamera", rig)->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Engine::Color(0, 0, 0, 1));
        camera->SetDepth(-10);
        viewer->StarCamera = camera;
        viewer->SetUniversalFieldOfView(90.0);
        // Looks along the first direction with the second one as up; the two must not be parallel.
        viewer->SetRotation(MathLib::QuaternionD::LookRotation(MathLib::Vector3D(Sky::StarQuad::Direction(5.6, 0)),
                                                               MathLib::Vector3D(Sky::StarQuad::Direction(0, 90))));
        auto* field = Noctilo::StarFieldBuilder::Build(rig);
        field->SetStarParameters(0.5f, viewer->Scale());
        // Taken after the field of view and rotation are set, as both go into the matrix. It is a
        // static member, so each new sky overwrites the last one's.
        Sky::StarsScript::mvp1 = viewer->StarProjection() * viewer->StarWorldToCamera();
        if (path != Path::Direct) {
            auto* node = Engine::SceneObject::Create("SkyBlend");
            // Kept inactive while it is put together, so the effects don't start before the blend
            // manager has the star camera in its list.
            node->SetActive(false);
            auto* compositing = node->AddComponent<Engine::Camera>();
            // Above the star camera's -10, so this camera comes after it. With an empty culling
            // mask and no clearing it adds no objects and keeps what is already drawn.
            compositing->SetDepth(-1);
            compositing->SetCullingMask(0);
            compositing->SetClearFlags(Engine::CameraClearFlags::Nothing);
            node->AddComponent<Noctilo::FastBlur>();
            node->AddComponent<Noctilo::SkyBlendManager>()->mainCameras.emplace_back(camera);
            node->SetActive(true);
        }
    }
    ~ComposedSky() {
        // The player lets go of the renderer before the scene is shut down. The members then go in
        // reverse order of declaration, so the GL context outlives the device, the screen and the
        // renderer.
        player.SetRenderer(nullptr);
        player.Quit();
        Device::DynamicQuality(-1);
    }
    void Frame() {
        player.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(device->ReadPixels(screen, 0, 0, 1, 1));
    }
    std::unique_ptr<Engine::HeadlessGLContext> context;
    std::unique_ptr<Engine::GraphicsDevice> device;
    std::shared_ptr<Engine::RenderTexture> screen;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    Engine::HeadlessPlayer player;
};

void BM_SkyFrame(benchmark::State& state) {
    ComposedSky sky(static_cast<Path>(state.range(0)));
    // An untimed first frame takes the work that is done once, such as first uploads, out of the
    // measurement.
    sky.Frame();
    for (auto _ : state) sky.Frame();
    state.SetLabel(state.range(0) == 0 ? "direct" : state.range(0) == 1 ? "composed+blur" : "composed, low tier");
}
BENCHMARK(BM_SkyFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The sleigh's motion and its two trails at full boost: the particle step and
// the camera-facing quads written into their meshes, per frame.
void BM_SleighWithTrails(benchmark::State& state) {
    Engine::HeadlessPlayer player;
    Sky::Santa santa(10.0f);
    Engine::SceneObject* space = Engine::SceneObject::Create("SantaWorldSpace");
    Engine::ParticleSystem* trails[2];
    for (int i = 0; i < 2; ++i) {
        auto* node = Engine::SceneObject::Create(i ? "Particle System Right" : "Particle System Left");
        node->AddComponent<Engine::MeshFilter>();
        trails[i] = node->AddComponent<Engine::ParticleSystem>();
        trails[i]->startLifetime = 2.0f;
        trails[i]->simulationSpace = Engine::ParticleSystemSimulationSpace::Custom;
        // Particles live in the space of a separate, still node, so they stay behind as the
        // emitter moves on and form a trail.
        trails[i]->customSimulationSpace = space;
        // (boost x 0.5 + 1) x base rate at the boost's peak of 10, for a base of 40 a second.
        trails[i]->rateOverTimeMultiplier = 240.0f;
        // At 240 a second and a lifetime of 2 seconds, 480 particles would be alive, so this limit
        // sets the load.
        trails[i]->maxParticles = 240;
    }
    const float dt = 1.0f / 60.0f;
    // 240 steps of 1/60 s are 4 seconds, twice the lifetime, so the first particles have expired
    // and been replaced before timing starts.
    for (int i = 0; i < 240; ++i)
        for (auto* t : trails) t->Simulate(dt);
    for (auto _ : state) {
        santa.Update({}, MathLib::QuaternionD::identity(), MathLib::QuaternionD::identity(), 1.0f, dt);
        for (auto* t : trails) {
            t->transform()->SetPosition(static_cast<Engine::Vector3>(santa.GetPosition(0.0, MathLib::Vector3D())));
            t->Simulate(dt);
            t->LateUpdate();
        }
        benchmark::DoNotOptimize(trails[0]->particleCount());
    }
    // Read before Quit(), as the trails are plain pointers to components of the scene.
    state.counters["particles"] = trails[0]->particleCount() + trails[1]->particleCount();
    player.Quit();
}
BENCHMARK(BM_SleighWithTrails)->Unit(benchmark::kMicrosecond);

} // namespace
