/*
 * Times how long it takes to find the object under a tap in the prepared star field. The benchmark
 * builds a viewer, the star field and three cameras in a headless scene, wires them into a
 * SelectionScript, draws one frame and then repeats the same tap. It runs once with a 90-degree
 * field and once with a 1-degree field.
 */
#include <benchmark/benchmark.h>

#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/NoctiloStarsScript.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/StarFieldBuilder.h"
#include "bench/sky/HeadlessSkyScreen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/SceneObject.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Stars/StarQuad.h"

#include <filesystem>
#include <memory>

namespace {

using namespace Morvane;
using MathLib::QuaternionD;
using MathLib::Vector3D;

// The observer sits at the origin with the same axes at every date, so the view depends only on
// the rotation given to the viewer.
class StillNavigator : public Sky::INavigator {
public:
    Vector3D Position(double) override { return Vector3D(); }
    Vector3D Center(double) override { return Vector3D(); }
    Vector3D Forward(double) override { return Vector3D::forward(); }
    Vector3D Up(double) override { return Vector3D::up(); }
    QuaternionD LookRotation(double) override { return QuaternionD::identity(); }
    QuaternionD PlanetLocalRotation(double) override { return QuaternionD::identity(); }
};

// The one object that GetStar returns for whatever star is hit, so no catalogue lookup enters the
// time.
class Picked : public Sky::SkyObject {
public:
    Sky::SkyObjectType type() const override { return Sky::SkyObjectType::Star; }
    double GetMagnitude(Sky::SolarObject*, double, Sky::INavigator&) override { return 0; }
};

// One tap hit test over the whole prepared star field, reading the star
// meshes' CPU copy in place, towards the galactic centre at a universal field
// of range(0) degrees, tapped half-way to the screen's corner.
void BM_TapHitTest(benchmark::State& state) {
    if (!std::filesystem::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/StarsIndex.bytes")) {
        state.SkipWithError("the prepared star field was not generated");
        return;
    }
    BenchSupport::HeadlessSkyScreen screen;
    auto navigator = std::make_shared<StillNavigator>();
    Sky::DezOdirBase::Instance().GetNavigator.Set([navigator] { return navigator; });
    auto* rig = Engine::SceneObject::Create("Sky");
    auto* viewer = rig->AddComponent<Noctilo::SkyViewerScript>();
    viewer->SetUniversalFieldOfView(static_cast<double>(state.range(0)));
    // Direction takes hours of right ascension and degrees of declination: 17.76 hours is 266.4
    // degrees. The second direction, at declination 90, is the celestial pole and serves as up.
    viewer->SetRotation(QuaternionD::LookRotation(Vector3D(Sky::StarQuad::Direction(17.76, -29.0)),
                                                  Vector3D(Sky::StarQuad::Direction(0, 90))));
    auto* field = Noctilo::StarFieldBuilder::Build(rig);
    field->SetStarParameters(0.5f, viewer->Scale());
    auto camera = [](const char* name) { return Engine::SceneObject::Create(name)->AddComponent<Engine::Camera>(); };
    auto* selection = Engine::SceneObject::Create("Selection")->AddComponent<Noctilo::SelectionScript>();
    selection->observerCamera = camera("Observer");
    selection->starCamera = camera("Stars");
    selection->hudCamera = camera("Hud");
    selection->skyViewer = viewer;
    selection->starsScript = field;
    auto picked = std::make_shared<Picked>();
    selection->GetStar = [picked](int, int) { return picked; };
    // Drawn before the loop, so the work of a first frame is not counted in the hit test.
    screen.Frame();
    // On a screen of 1920 by 1080 the centre is (960, 540), and this is half of both.
    const Engine::Vector2 tap(480, 270);
    long hits = 0;
    for (auto _ : state) hits += selection->ObjectByScreenPosition(tap) != nullptr;
    // The share of taps that found an object, which tells whether the time is that of a hit or of
    // a miss.
    state.counters["hit"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TapHitTest)->Arg(90)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
