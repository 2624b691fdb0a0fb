#include <benchmark/benchmark.h>

#include "app/NoctiloTypes.h"
#include "app/Objects/Constellations/ConstellationBoundaryLines.h"
#include "app/Objects/Constellations/ConstellationObjectSet.h"
#include "app/Objects/Constellations/SkyConstellationView.h"
#include "app/Objects/Sky/NoctiloStarsScript.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/StarFieldBuilder.h"
#include "bench/sky/HeadlessSkyScreen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Constellations/StarGraph.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/Objects/Stars/StarMesh.h"
#include "sky/Objects/Stars/StarQuad.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using namespace Morvane;

// The prepared star field on a headless 1920x1080 screen, looking at (ra, dec)
// through a universal field of view.
struct StarSky : BenchSupport::HeadlessSkyScreen {
    StarSky(double ra, double dec, double universalFov, bool everyStar = false) {
        auto* rig = Engine::SceneObject::Create("Sky");
        viewer = rig->AddComponent<Noctilo::SkyViewerScript>();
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
    // Adds the constellation layer's drawing: the figure of one constellation
    // fully shown and every boundary line.
    void AddConstellations(const std::string& name) {
        static const bool registered = (Noctilo::NoctiloTypes::Register(), true);
        (void)registered;
        // Published by the sky core in the app: line widths and star sizes are in pixels of it.
        Engine::Shader::SetGlobalVector("_DeviceScreenParams", Engine::Vector4(1920, 1080, 1920.0f / 1080.0f, 1.5f));
        db = std::make_unique<Sky::SQLiteSkyObjectsDB>(NOCTILO_GENERATED_RESOURCES "/catalogs/sky_objects.sqlite");
        provider = std::make_unique<Sky::SkyObjectsDataProvider>(*db);
        objects = std::make_unique<Noctilo::ConstellationObjectSet>(provider.get());
        view = std::make_unique<Noctilo::SkyConstellationView>(viewer);
        for (auto& c : objects->SkyObjects<Sky::Constellation>(Sky::SkyObjectType::Constellation)) {
            if (c->name != name) continue;
            auto* node = Engine::Instantiate(Engine::Template::Load("Prefabs/Constellations/Graph"));
            graph = node->GetComponent<Sky::StarGraph>();
            graph->GetStar = [this](std::int32_t id) {
                return objects->SkyObject<Sky::Star>(Sky::SkyObjectType::Star, id);
            };
            graph->Set(c, nullptr, view.get(), nullptr);
            graph->UpdateParameters(true, false, true, 0.5f, true);
        }
        auto* lines = Engine::SceneObject::Create("Boundaries")->AddComponent<Noctilo::ConstellationBoundaryLines>();
        lines->material = Engine::Resources::Load<Engine::Material>("Materials/Sky/ConstellationBoundary");
    }
    std::unique_ptr<Sky::SQLiteSkyObjectsDB> db;
    std::unique_ptr<Sky::SkyObjectsDataProvider> provider;
    std::unique_ptr<Noctilo::ConstellationObjectSet> objects;
    std::unique_ptr<Noctilo::SkyConstellationView> view;
    Sky::StarGraph* graph = nullptr;
    Noctilo::SkyViewerScript* viewer = nullptr;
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

// The same frame with Orion's figure and all boundary lines (the constellation
// layer's share of the first sky a user sees), looking at Orion.
void BM_StarFieldWithConstellationsFrame(benchmark::State& state) {
    if (!std::filesystem::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/StarsIndex.bytes")) {
        state.SkipWithError("the prepared star field was not generated");
        return;
    }
    StarSky sky(5.6, 3.0, static_cast<double>(state.range(0)));
    sky.AddConstellations("Ori");
    if (!sky.graph) {
        state.SkipWithError("no figure for Orion in the catalogue");
        return;
    }
    sky.Frame();
    int draws = 0;
    for (auto _ : state) draws = sky.Frame();
    state.counters["draws"] = draws;
    state.counters["figure_stars"] = static_cast<double>(sky.graph->GetStars()->size());
}
BENCHMARK(BM_StarFieldWithConstellationsFrame)->Arg(90)->Arg(30)->Unit(benchmark::kMillisecond);

} // namespace
