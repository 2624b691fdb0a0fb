/*
 * Measures two costs of drawing Jupiter's path: stepping an existing Trajectory by one frame, and
 * showing it again at a new date. Both benchmarks take the planet from the generated SQLite
 * catalogue through Jupiter(), build a Scene around a headless player and call Show() before the
 * timed loop, so loading and set-up stay out of the result. When the catalogue or the planet is
 * missing, Jupiter() marks the run as skipped and returns null, and the benchmark leaves before it
 * creates a scene.
 */
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Time/Time.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Lines/LineMesh.h"
#include "sky/Objects/Lines/SolarTrajectoryObject.h"
#include "sky/Objects/Lines/Trajectory.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Scene/IViewer.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

using namespace Morvane::Sky;
using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;
namespace fs = std::filesystem;

fs::path Generated() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

// A camera above the ecliptic far enough to hold Jupiter's orbit.
class OrbitViewer : public IViewer {
public:
    Vector3D Position() const override { return {0, 3e5, 0}; }
    // The view runs straight down the y axis, so the up vector has to be another axis; +Z is
    // perpendicular to it.
    QuaternionD Rotation() const override { return QuaternionD::LookRotation({0, -1, 0}, {0, 0, 1}); }
    double Tan() const override { return 0.5; }
    double Near() const override { return 0.01; }
    double FarMNear() const override { return 1e9; }
    std::shared_ptr<SkyObject> TrackedObject() const override { return nullptr; }
};

// The database, provider and body list are function statics, so both benchmarks share one load,
// and the provider outlives the raw pointer handed to SolarConstructor. A missing file is
// remembered too: the statics then stay null for the whole process.
std::shared_ptr<PlanetSolarObject> Jupiter(benchmark::State& state) {
    static std::unique_ptr<SQLiteSkyObjectsDB> db =
        fs::exists(Generated()) ? std::make_unique<SQLiteSkyObjectsDB>(Generated().string()) : nullptr;
    static std::unique_ptr<SkyObjectsDataProvider> provider =
        db ? std::make_unique<SkyObjectsDataProvider>(*db) : nullptr;
    if (!provider) {
        state.SkipWithError("no generated catalogue; run scripts/setup and build");
        return nullptr;
    }
    SolarConstructor::SetDataProvider(provider.get());
    static auto bodies = SolarConstructor::Detached::CreatePlanetObjects();
    if (bodies)
        for (const auto& b : *bodies)
            if (b->id() == 5) return b;
    state.SkipWithError("no Jupiter in the catalogue");
    return nullptr;
}

// The builder must be registered before Show() loads the template of the same name. A Trajectory
// returned by Show() is to be destroyed before its Scene, which owns the viewer it was given; the
// benchmarks get this by declaring it after the scene.
struct Scene {
    Scene() {
        Engine::Template::RegisterBuilder("Bench/TrajectoryLine",
                                          [](Engine::SceneObject& root) { root.AddComponent<LineMesh>(); });
        parent = Engine::SceneObject::Create("Lines");
        Engine::Time::BeginFrame(1.0 / 60);
    }
    ~Scene() { player.Quit(); }
    // Jupiter's path shown at a date.
    std::unique_ptr<Trajectory> Show(PlanetSolarObject& jupiter, double jd) {
        // The source is built on a raw pointer, so the caller's shared_ptr to the planet has to
        // outlive the scene.
        source = std::make_shared<SolarTrajectoryObject>(&jupiter);
        auto t =
            std::make_unique<Trajectory>("Trajectory Jupiter", TrajectorySettings(0.5),
                                         Engine::Template::Load("Bench/TrajectoryLine"), parent->transform(), true);
        t->ShowTrajectory(source, &viewer, jd, false);
        return t;
    }
    Engine::HeadlessPlayer player;
    Engine::SceneObject* parent = nullptr;
    OrbitViewer viewer;
    std::shared_ptr<SolarTrajectoryObject> source;
};

// One 60 Hz frame of Jupiter's path in real time: no sample is added or
// dropped, so only the ranges and the node's placement change.
void BM_TrajectoryFrameWithoutNewSamples(benchmark::State& state) {
    auto jupiter = Jupiter(state);
    if (!jupiter) return;
    Scene scene;
    double jd = 2460409.5;
    auto t = scene.Show(*jupiter, jd);
    const int32_t first = t->Positions().FirstIndex();
    for (auto _ : state) {
        // One sixtieth of a second in days, about 1.93e-7. A double near 2.46 million resolves
        // about 4.7e-10, so the step is not lost in rounding.
        jd += 1.0 / 86400 / 60;
        t->Update(false, jd);
    }
    state.counters["samples"] = t->Positions().Count();
    // A moved first index means samples were replaced during the loop, so the timing would no
    // longer be that of a plain frame.
    if (t->Positions().FirstIndex() != first) state.SkipWithError("samples changed");
}
BENCHMARK(BM_TrajectoryFrameWithoutNewSamples)->Unit(benchmark::kMicrosecond);

// Jupiter's whole path sampled afresh, as on a far date or a new parent.
void BM_TrajectoryJupiterRebuild(benchmark::State& state) {
    auto jupiter = Jupiter(state);
    if (!jupiter) return;
    Scene scene;
    double jd = 2460409.5;
    auto t = scene.Show(*jupiter, jd);
    for (auto _ : state) {
        jd += 1.0; // a new date each time, so no cache answers for it
        t->ShowTrajectory(scene.source, &scene.viewer, jd, false);
    }
    state.counters["samples"] = t->Positions().Count();
}
BENCHMARK(BM_TrajectoryJupiterRebuild)->Unit(benchmark::kMillisecond);

} // namespace
