#include <benchmark/benchmark.h>

#include "app/Objects/Sky/NoctiloStarsScript.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/StarFieldBuilder.h"
#include "bench/sky/HeadlessSkyScreen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/Stars/StarMesh.h"
#include "sky/Objects/Stars/StarQuad.h"

#include <algorithm>
#include <filesystem>

namespace {

using namespace Morvane;

// The prepared star field on a headless 1920x1080 screen, looking at (ra, dec)
// through a universal field of view.
struct StarSky : BenchSupport::HeadlessSkyScreen {
    StarSky(double ra, double dec, double universalFov, bool everyStar = false) {
        auto* rig = Engine::SceneObject::Create("Sky");
        auto* viewer = rig->AddComponent<Noctilo::SkyViewerScript>();
        auto* camera = Engine::SceneObject::Create("StarCamera", rig)->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Engine::Color(0, 0, 0, 1));
        viewer->StarCamera = camera;
        viewer->SetUniversalFieldOfView(universalFov);
        viewer->SetRotation(MathLib::QuaternionD::LookRotation(MathLib::Vector3D(Sky::StarQuad::Direction(ra, dec)),
                                                               MathLib::Vector3D(Sky::StarQuad::Direction(0, 90))));
        field = Noctilo::StarFieldBuilder::Build(rig);
        field->SetStarParameters(0.5f, viewer->Scale());
        Sky::StarsScript::mvp1 = viewer->StarProjection() * viewer->StarWorldToCamera();
        // The worst case: every buffer shown and no star below the limit.
        if (everyStar)
            for (auto& mesh : field->stars) {
                mesh->SetAlpha(1.0f);
                mesh->scale = std::max(mesh->scale, Sky::StarsScript::MinRadius());
                mesh->limit = -20.0f;
            }
    }
    Noctilo::NoctiloStarsScript* field = nullptr;
};

// Every prepared star buffer, each cut to its visible prefix and drawn as point sprites.
void BM_StarFieldFrame(benchmark::State& state) {
    if (!std::filesystem::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/StarsIndex.bytes")) {
        state.SkipWithError("the prepared star field was not generated");
        return;
    }
    const double fov = static_cast<double>(state.range(0));
    // Towards the galactic centre, where the most stars crowd a narrow view.
    StarSky sky(17.76, -29.0, fov, state.range(1) != 0);
    sky.Frame(); // upload and compile outside the timing
    int draws = 0;
    for (auto _ : state) draws = sky.Frame();
    long drawn = 0;
    for (size_t b = 0; b < sky.field->stars.size(); ++b)
        if (sky.field->starMeshes[b] && sky.field->stars[b]->sceneObject()->activeInHierarchy())
            drawn += sky.field->starMeshes[b]->drawnIndexCount(0);
    state.counters["draws"] = draws;
    state.counters["stars_submitted"] = static_cast<double>(drawn);
}
// Field of view in degrees; 1 = every star of every buffer drawn whatever the setting.
BENCHMARK(BM_StarFieldFrame)->Args({90, 0})->Args({5, 0})->Args({90, 1})->Unit(benchmark::kMillisecond);

} // namespace
