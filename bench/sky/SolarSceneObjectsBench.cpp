/*
 * Times the player's step over the catalogue's bodies, each held by a SolarSceneObject in a
 * headless scene. The bodies share one clock, one viewer and one info object, all defined here
 * with fixed answers, so that only the date changes between timed frames. The setup installs the
 * data provider, makes the bodies, publishes a navigator on Earth and then creates the scene
 * objects; the end of the run undoes the shared state.
 */
#include "common/LocationService/Location.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Solar/Scene/SolarBodyTypes.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace Morvane::Sky;
namespace fs = std::filesystem;

fs::path Generated() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

// Time stands still unless the timed loop moves jd; the current and the shown date are the same
// value, so the scene is always in now mode.
class Clock : public ITimeData {
public:
    double jd = 2461053.0;
    double NowJd() const override { return jd; }
    double Jd() const override { return jd; }
    double JdStep() const override { return 0; }
    bool NowMode() const override { return true; }
};

class Info : public IInfoState {
public:
    std::shared_ptr<Morvane::Sky::SkyObject> SkyObject() const override { return nullptr; }
    std::shared_ptr<Morvane::Sky::SkyObject> PrevSkyObject() const override { return nullptr; }
};

// Every body covers the same number of pixels: a point or a globe.
class Camera : public IViewer {
public:
    // Chosen from the benchmark argument before any scene object gets the camera, and constant for
    // the rest of the run.
    float pixels = 2;
    Morvane::MathLib::Vector3D Position() const override { return {}; }
    Morvane::MathLib::QuaternionD Rotation() const override { return Morvane::MathLib::QuaternionD::identity(); }
    double Tan() const override { return 1; }
    double Near() const override { return 0.03; }
    double FarMNear() const override { return 3e7; }
    std::shared_ptr<SkyObject> TrackedObject() const override { return nullptr; }
    // Ignores the body and its distance, so a far moon takes the same form as a near planet and
    // the two arguments compare like with like.
    float PixelSize(SkyObject&, double) const override { return pixels; }
};

// The CPU step of one frame of every planet and moon of the catalogue in
// their scene objects, as points (argument 0) or in surface form (1). The
// shipped templates are used; their textures are not loaded (none is built
// yet), so this is the bodies' own work: placement, form choice and fades.
void BM_SolarSceneObjectsFrame(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the
    // iteration count; the catalogue is opened only once.
    static std::unique_ptr<SQLiteSkyObjectsDB> db =
        fs::exists(Generated()) ? std::make_unique<SQLiteSkyObjectsDB>(Generated().string()) : nullptr;
    static std::unique_ptr<SkyObjectsDataProvider> provider =
        db ? std::make_unique<SkyObjectsDataProvider>(*db) : nullptr;
    if (!provider) {
        state.SkipWithError("no generated catalogue; run scripts/setup and build");
        return;
    }
    SolarConstructor::SetDataProvider(provider.get());
    // The final 1 overwrites a value inherited from the environment, so the templates come from
    // the source tree.
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    Engine::RegisterRenderingComponents();
    RegisterSolarBodyTypes();
    Engine::HeadlessPlayer player;
    const auto bodies = SolarConstructor::Detached::CreatePlanetObjects();
    if (!bodies) {
        state.SkipWithError("no planet objects");
        return;
    }
    std::shared_ptr<PlanetSolarObject> earth;
    for (const auto& b : *bodies)
        if (b->id() == 3) earth = b;
    auto navigator = std::make_shared<PlanetNavigator>(
        earth, std::make_shared<const Morvane::LocationService::Location>(35.6762, 139.6503, 0.0));
    // The lambda holds its own shared pointer, which keeps the navigator alive until the getter is
    // replaced or reset.
    DezOdirBase::Instance().GetNavigator.Set([navigator] { return std::shared_ptr<INavigator>(navigator); });
    auto clock = std::make_shared<Clock>();
    auto camera = std::make_shared<Camera>();
    camera->pixels = state.range(0) ? 200.0f : 2.0f;
    auto info = std::make_shared<Info>();
    for (const auto& b : *bodies) {
        auto* scene = Engine::SceneObject::Create("Solar")->AddComponent<SolarSceneObject>();
        scene->Create(b, clock, camera, info, b->name, {b->name});
    }
    player.Steps(40); // past the first cross-fades
    for (auto _ : state) {
        // The date moves before the step and by the same 1/60 s, so the bodies are placed for a
        // new date in every timed frame.
        clock->jd += 1.0 / 86400 / 60;
        player.Step(1.0 / 60);
    }
    state.counters["bodies"] = static_cast<double>(bodies->size());
    // The player quits while the navigator and provider are still installed; both are then cleared
    // so that the next run or bench starts without them.
    player.Quit();
    DezOdirBase::ResetForTests();
    SolarConstructor::SetDataProvider(nullptr);
}
BENCHMARK(BM_SolarSceneObjectsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
