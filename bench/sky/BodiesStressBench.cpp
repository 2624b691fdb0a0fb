#include <benchmark/benchmark.h>

#include "app/Objects/Sky/SkyViewerScript.h"
#include "bench/sky/HeadlessSkyScreen.h"
#include "common/LOD/LodResourceLoaderObject.h"
#include "common/LOD/TemplateResourceLoaderObject.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Solar/Scene/SolarBodyTypes.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/Surface/SolarBody.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Morvane;
using namespace Morvane::Sky;
namespace fs = std::filesystem;

// Every planet and the major moons: the Moon, the Galilean four, Saturn's seven
// round ones, Uranus's five, Triton, Pluto and Charon.
const std::set<int> kStressIds = {1,  2,  3,  4,  5,  6,  7,  8,  31, 51, 52, 53, 54, 62,
                                  63, 64, 65, 66, 67, 68, 71, 72, 73, 74, 75, 81, 91, 92};
constexpr int kColumns = 7, kRows = 4;
constexpr float kPixels = 200;                  // each body's diameter on screen
constexpr float kDistance = 1000, kFov = 60.0f; // the grid's plane ahead of the camera, the vertical field
// Scene units per pixel on the grid's plane of a 1080-pixel-high screen.
const float kUnitsPerPixel = 2 * kDistance * std::tan(kFov * 3.14159265f / 360) / 1080;

class Clock : public ITimeData {
public:
    double NowJd() const override { return 2461053.0; }
    double Jd() const override { return 2461053.0; }
    double JdStep() const override { return 0; }
    bool NowMode() const override { return true; }
};

class Info : public IInfoState {
public:
    std::shared_ptr<Sky::SkyObject> SkyObject() const override { return nullptr; }
    std::shared_ptr<Sky::SkyObject> PrevSkyObject() const override { return nullptr; }
};

// Every body 200 px across, at the level of detail the sky's camera gives that size.
class Viewer : public IViewer {
public:
    MathLib::Vector3D Position() const override { return {}; }
    MathLib::QuaternionD Rotation() const override { return MathLib::QuaternionD::identity(); }
    double Tan() const override { return std::tan(kFov * M_PI / 360); }
    double Near() const override { return 1; }
    double FarMNear() const override { return 4 * kDistance; }
    std::shared_ptr<Sky::SkyObject> TrackedObject() const override { return nullptr; }
    bool IsNeeded(Sky::SkyObject&) const override { return true; }
    float PixelSize(Sky::SkyObject&, double) const override { return kPixels; }
    double SurfaceRadius(SolarObject&, double) const override { return kPixels / 2 * kUnitsPerPixel; }
    int LODNumber(SolarObject&, double) const override { return Noctilo::SkyViewerScript::LODByPixelSize(kPixels / 2); }
};

// The stress frame: a 1920x1080 screen with every planet and major moon of the
// catalogue in surface form from the shipped templates, each some 200 px
// across on a 7 x 4 grid facing the camera, each lit from where the Sun stands
// on the clock's date, so some show mostly their night side.
// Empty (argument 0) is the same screen and camera without the bodies.
struct StressScreen {
    explicit StressScreen(bool withBodies) {
        Engine::RegisterRenderingComponents();
        RegisterSolarBodyTypes();
        Dispatcher::ResetForTests();
        Dispatcher::Instance();
        auto* camera = Engine::SceneObject::Create("ObserverCamera")->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Engine::Color(0, 0, 0, 1));
        camera->SetFieldOfView(kFov);
        camera->SetNearClipPlane(1);
        camera->SetFarClipPlane(4 * kDistance);
        if (!withBodies) return;
        const fs::path catalogue = fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
        if (!fs::exists(catalogue)) return;
        db = std::make_unique<SQLiteSkyObjectsDB>(catalogue.string());
        provider = std::make_unique<SkyObjectsDataProvider>(*db);
        earlierProvider = SolarConstructor::DataProvider();
        SolarConstructor::SetDataProvider(provider.get());
        const auto all = SolarConstructor::Detached::CreatePlanetObjects();
        if (!all) return;
        const auto clock = std::make_shared<Clock>();
        const auto viewer = std::make_shared<Viewer>();
        const auto info = std::make_shared<Info>();
        int cell = 0;
        for (const auto& object : *all) {
            if (!kStressIds.count(object->id())) continue;
            // A body with a template of its own by name, as the sky picks them by tag; else by its type.
            static const std::set<std::string> kOwnTemplates = {"Earth", "Moon", "Saturn", "Uranus"};
            const std::string name =
                kOwnTemplates.count(object->name) ? object->name : SolarSceneObject::TemplateNameByType(*object, 0);
            auto original = Engine::Template::Load("Prefabs/Solar/" + name);
            Engine::SceneObject* node = original ? Engine::Instantiate(original) : nullptr;
            auto* body = node ? node->GetComponent<SolarBody>() : nullptr;
            if (!body) continue;
            const float x = (cell % kColumns - (kColumns - 1) / 2.0f) * 1920 / kColumns * kUnitsPerPixel;
            const float y = ((kRows - 1) / 2.0f - cell / kColumns) * 1080 / kRows * kUnitsPerPixel;
            node->transform()->SetPosition(Engine::Vector3(x, y, kDistance));
            body->Init(object, clock, viewer, info, object->name);
            for (auto* l : node->GetComponentsInChildren<LodResourceLoaderObject>(true)) l->loader = &loader;
            for (auto* l : node->GetComponentsInChildren<TemplateResourceLoaderObject>(true)) l->loader = &loader;
            body->IsVisible(true);
            bodies.push_back(body);
            objects.push_back(object);
            ++cell;
        }
    }
    ~StressScreen() {
        // The bodies go while the dispatcher their loaders report through is still there.
        for (auto* body : bodies) Engine::Object::DestroyImmediate(body->sceneObject());
        Dispatcher::ResetForTests();
        Engine::Shader::ResetForTests();
        if (provider) SolarConstructor::SetDataProvider(earlierProvider);
    }
    int Frame() { return gpu.Frame(); }
    BenchSupport::HeadlessSkyScreen gpu;
    LodResourceLoader loader;
    std::unique_ptr<SQLiteSkyObjectsDB> db;
    std::unique_ptr<SkyObjectsDataProvider> provider;
    SkyObjectsDataProvider* earlierProvider = nullptr;
    std::vector<std::shared_ptr<PlanetSolarObject>> objects;
    std::vector<SolarBody*> bodies;
};

void BM_BodiesStressFrame(benchmark::State& state) {
    StressScreen screen(state.range(0) != 0);
    if (state.range(0) && screen.bodies.size() != kStressIds.size()) {
        state.SkipWithError("not every planet and major moon has a body");
        return;
    }
    for (int i = 0; i < 70; ++i) screen.Frame(); // loaded and faded in
    if (const char* png = std::getenv("NOCTILO_BENCH_PICTURE"); png && state.range(0)) screen.gpu.Save(png);
    int ready = 0;
    std::string points;
    for (size_t i = 0; i < screen.bodies.size(); ++i) {
        if (screen.bodies[i]->IsReady()) {
            ++ready;
        } else {
            points += (points.empty() ? "" : " ") + screen.objects[i]->name;
        }
    }
    if (!points.empty()) state.SetLabel("not loaded: " + points);
    int draws = 0;
    const double cpu0 = BenchSupport::HeadlessSkyScreen::ProcessCpuMs();
    for (auto _ : state) draws = screen.Frame();
    state.counters["all_cpu_ms"] =
        (BenchSupport::HeadlessSkyScreen::ProcessCpuMs() - cpu0) / static_cast<double>(state.iterations());
    state.counters["draws"] = draws;
    state.counters["bodies"] = static_cast<double>(screen.bodies.size());
    state.counters["ready"] = ready;
}
BENCHMARK(BM_BodiesStressFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace
