/*
 * Times whole frames drawn through OpenGL without a window, first for one large mesh and then for
 * many small ones. Headless joins a player, a device and an offscreen target; a benchmark fills
 * the scene, draws one frame untimed and times the rest through Headless::Frame. Headless has to
 * be built before the scene, so that meshes, materials and shaders are made with a GL context in
 * place.
 */
#include <benchmark/benchmark.h>

#include "platform/Core/Random.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/OpenGL/GLContext.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using namespace Engine;

// A headless 1920x1080 screen with a camera at the origin; frames end with a
// one-pixel read so the GPU work is inside the measured time.
struct Headless {
    Headless() {
        // A value already in the environment wins over the source tree's resources folder.
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        context = HeadlessGLContext::Create();
        device = std::make_unique<GraphicsDevice>();
        Screen::SetSize(1920, 1080);
        screen = std::make_shared<RenderTexture>(1920, 1080, 24);
        device->SetScreenTarget(screen);
        renderer = std::make_unique<DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color(0, 0, 0, 1));
        camera->SetFieldOfView(60);
        camera->SetNearClipPlane(0.1f);
        camera->SetFarClipPlane(1000);
    }
    // The player holds a raw pointer to the renderer, so it is detached first; Quit then runs
    // while the device and context are still alive.
    ~Headless() {
        player.SetRenderer(nullptr);
        player.Quit();
    }
    int Frame() {
        player.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(device->ReadPixels(screen, 0, 0, 1, 1));
        return device->TakeDrawCount();
    }
    // Members are destroyed in reverse order, so the context comes first to outlast the device,
    // the target and the renderer that were made on it.
    std::unique_ptr<HeadlessGLContext> context;
    std::unique_ptr<GraphicsDevice> device;
    std::shared_ptr<RenderTexture> screen;
    std::unique_ptr<DeviceFrameRenderer> renderer;
    HeadlessPlayer player;
    Camera* camera = nullptr;
};

// The star field's shape: n small quads on a sphere round the camera, each facing it.
void BM_StarFieldQuadsInOneMesh(benchmark::State& state) {
    Headless h;
    const int n = static_cast<int>(state.range(0));
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<Color> c;
    std::vector<int> tri;
    v.reserve(size_t(n) * 4);
    // A fixed seed gives the same stars in every run, so timings compare like with like.
    Random::InitState(7);
    for (int i = 0; i < n; ++i) {
        Vector3 d = Random::onUnitSphere();
        Vector3 p = d * 100.0f;
        // Crossing d with a nearly parallel axis gives a vector close to zero, with no usable
        // direction; near the poles the helper axis therefore changes from up to right. The
        // half-width of 0.3 makes a quad 0.6 units across, about 5.6 pixels at distance 100 in the
        // middle of the 1080-pixel, 60-degree view.
        Vector3 right = Vector3::Cross(std::fabs(d.y) < 0.9f ? Vector3::up() : Vector3::right(), d).normalized() * 0.3f;
        Vector3 up = Vector3::Cross(d, right).normalized() * 0.3f;
        int b = static_cast<int>(v.size());
        v.insert(v.end(), {p - right - up, p + right - up, p - right + up, p + right + up});
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        c.insert(c.end(), 4, Color(1, 1, 1, Random::value()));
        // Both triangles wind the same way and share the diagonal b+1 to b+2; the first star gives
        // 0, 2, 1 and 2, 3, 1.
        tri.insert(tri.end(), {b, b + 2, b + 1, b + 2, b + 3, b + 1});
    }
    auto mesh = std::make_shared<Mesh>("stars");
    // 100,000 stars have 400,000 vertices, far beyond the 65,535 that a 16-bit index can reach.
    mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetVertices(std::move(v));
    mesh->SetUV(std::move(uv));
    mesh->SetColors(std::move(c));
    mesh->SetTriangles(tri, 0);
    auto* o = SceneObject::Create("Stars");
    o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/Transparent")));
    h.Frame(); // upload and compile outside the timing
    for (auto _ : state) h.Frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StarFieldQuadsInOneMesh)->Arg(100000)->Unit(benchmark::kMillisecond);

// n separate small meshes, each with its own material (and so its own uniform values).
void BM_SmallMeshesWithDistinctMaterials(benchmark::State& state) {
    Headless h;
    const int n = static_cast<int>(state.range(0));
    auto shader = Shader::Find("Unlit/Color");
    Random::InitState(11);
    for (int i = 0; i < n; ++i) {
        auto mesh = std::make_shared<Mesh>("cube");
        mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
        mesh->SetTriangles({0, 2, 1, 2, 3, 1}, 0);
        auto m = std::make_shared<Material>(shader);
        m->SetColor(Color(Random::value(), Random::value(), Random::value(), 1));
        auto* o = SceneObject::Create("o");
        // The ranges keep the meshes in view: at z = 50, the nearest, the camera sees 28.9 units
        // up and 51.3 sideways from the centre, against at most 22.5 and 40.5 here.
        o->transform()->SetPosition(
            {Random::Range(-40.0f, 40.0f), Random::Range(-22.0f, 22.0f), Random::Range(50.0f, 90.0f)});
        o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    }
    h.Frame();
    int draws = 0;
    for (auto _ : state) draws = h.Frame();
    // The count of the last frame, not a sum over the iterations.
    state.counters["draws"] = draws;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SmallMeshesWithDistinctMaterials)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
