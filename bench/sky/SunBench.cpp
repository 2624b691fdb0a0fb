/*
 * Measures a GPU frame of the Sun at two corona qualities, and of the same screen without it as
 * the floor. SunScreen sets the quality, brings up the headless screen, and builds the camera and
 * the Sun's body from its template; the small classes here feed that body a fixed place, date and
 * view. BM_SunFrame then warms the scene up and times its frames. The settings are process-wide,
 * so SunScreen puts them back when it is destroyed.
 */
#include <benchmark/benchmark.h>

#include "astronomy/bodies/BaseBodyMath.h"
#include "common/Device.h"
#include "common/LOD/LodResourceLoaderObject.h"
#include "common/LOD/TemplateResourceLoaderObject.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Solar/Scene/SolarBodyTypes.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"
#include "sky/Objects/Solar/Surface/BaseStarBody.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"

#include "bench/sky/HeadlessSkyScreen.h"

#include <cstdlib>
#include <memory>

namespace {

using namespace Morvane;
using namespace Morvane::Sky;

constexpr float kSunDistance = 23455, kSunRadius = 109.08f; // Earth radii

// The Sun straight ahead of the observer.
class Ahead : public Astronomy::BaseBodyMath {
public:
    MathLib::Vector3D GetPosition(double) override { return {0, 0, kSunDistance}; }
};

// The date never moves, so timed frames differ only by what the body animates for itself.
class Clock : public ITimeData {
public:
    double NowJd() const override { return 2460409.28; }
    double Jd() const override { return 2460409.28; }
    double JdStep() const override { return 0; }
    bool NowMode() const override { return true; }
};

class Info : public IInfoState {
public:
    std::shared_ptr<Sky::SkyObject> SkyObject() const override { return nullptr; }
    std::shared_ptr<Sky::SkyObject> PrevSkyObject() const override { return nullptr; }
};

class Viewer : public IViewer {
public:
    MathLib::Vector3D Position() const override { return {}; }
    MathLib::QuaternionD Rotation() const override { return MathLib::QuaternionD::identity(); }
    // Agrees with the camera's 1.69 degree field set in SunScreen: the tangent of half of it,
    // 0.845 degrees, is about 0.0147. Change the two together.
    double Tan() const override { return 0.0147; }
    double Near() const override { return 1; }
    double FarMNear() const override { return 5e4; }
    std::shared_ptr<Sky::SkyObject> TrackedObject() const override { return nullptr; }
    // A third of 1080 rows. By geometry the disc spans 2 * 109.08 / 23455 = 0.0093 rad of a 0.0295
    // rad field, which is also nearly a third.
    float PixelSize(Sky::SkyObject&, double) const override { return 360; }
    double SurfaceRadius(SolarObject&, double) const override { return kSunRadius; }
};

// The order matters: BM_SunFrame casts its argument 0, 1 or 2 straight to this type and picks the
// label by the same numbers.
enum class Scene { Empty, SunLow, SunHigh };

// The Sun's whole body from its template, a third of a 1920x1080 screen high
// (a 3 degree field), drawn by the GPU: its disc, crown, corona, prominences
// and flare chain. The corona's picture is 256 square below quality level 9
// (SunLow) and 1024 square at 9 and above (SunHigh); Empty is the same screen
// without the Sun. A frame ends with a one-pixel read so the GPU work is inside
// the measured time.
struct SunScreen {
    explicit SunScreen(Scene scene) : quality_(scene) {
        Engine::RegisterRenderingComponents();
        RegisterSolarBodyTypes();
        Dispatcher::ResetForTests();
        Dispatcher::Instance();
        auto* camera = Engine::SceneObject::Create("ObserverCamera")->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Engine::Color(0.02f, 0.025f, 0.05f, 1));
        camera->SetFieldOfView(1.69f);
        camera->SetNearClipPlane(1);
        camera->SetFarClipPlane(kSunDistance * 2);
        // Leaves after the camera is set up, so the empty frame has the same clear colour and
        // field as the others.
        if (scene == Scene::Empty) return;
        auto orbit = std::make_shared<SolarOrbit>("Sun", nullptr, std::make_shared<Ahead>(), false, 1.0);
        auto sun = std::make_shared<SolarObject>(0, SkyObjectType::Planet, "Sun", orbit, 695700.0, false);
        Engine::SceneObject* node = Engine::Instantiate(Engine::Template::Load("Prefabs/Solar/Sun"));
        if (!node) return;
        // The same point that Ahead reports, so the drawn node and the computed position agree.
        node->transform()->SetPosition(Engine::Vector3(0, 0, kSunDistance));
        body = node->GetComponent<BaseStarBody>();
        body->Init(sun, std::make_shared<Clock>(), std::make_shared<Viewer>(), std::make_shared<Info>(), "Sun");
        // The loaders point into this struct, so it has to stay where it was built while the node
        // is in use. They are handed over before the body is made visible.
        for (auto* l : node->GetComponentsInChildren<LodResourceLoaderObject>(true)) l->loader = &loader;
        for (auto* l : node->GetComponentsInChildren<TemplateResourceLoaderObject>(true)) l->loader = &loader;
        body->IsVisible(true);
    }
    // Runs before the members are destroyed, so the screen still exists while the shared state is
    // reset.
    ~SunScreen() {
        Dispatcher::ResetForTests();
        Device::DynamicQuality(-1);
        Engine::Shader::ResetForTests();
    }
    void Frame() { gpu.Frame(); }

    // The corona's quality level is set before the screen comes up.
    struct Quality {
        // Empty also takes 100, so it shares its level with SunHigh and not with SunLow.
        explicit Quality(Scene scene) { Device::DynamicQuality(scene == Scene::SunLow ? 8 : 100); }
    } quality_;
    // Members are built in the order of their declaration, whatever the initializer list says;
    // moved above quality_, the screen would come up at the earlier level.
    BenchSupport::HeadlessSkyScreen gpu;
    LodResourceLoader loader;
    // Stays null for Empty and when the template cannot be loaded; BM_SunFrame tells the two apart
    // by its argument.
    BaseStarBody* body = nullptr;
};

void BM_SunFrame(benchmark::State& state) {
    SunScreen sun(static_cast<Scene>(state.range(0)));
    if (state.range(0) != 0 && !sun.body) {
        state.SkipWithError("no Sun template");
        return;
    }
    for (int i = 0; i < 40; ++i) sun.Frame(); // loaded, faded in
    // Saved after the warm-up and before the CPU clock is read, so writing the picture is in
    // neither measurement.
    if (const char* png = std::getenv("NOCTILO_BENCH_PICTURE"); png && state.range(0)) sun.gpu.Save(png);
    const double cpu0 = BenchSupport::HeadlessSkyScreen::ProcessCpuMs();
    for (auto _ : state) sun.Frame();
    // Process CPU time per frame: 500 ms spent over 100 iterations gives 5. It stands beside the
    // wall time that the library reports.
    state.counters["all_cpu_ms"] =
        (BenchSupport::HeadlessSkyScreen::ProcessCpuMs() - cpu0) / static_cast<double>(state.iterations());
    state.SetLabel(state.range(0) == 0 ? "empty" : state.range(0) == 1 ? "Sun, corona 256" : "Sun, corona 1024");
}
// Each repetition builds its own SunScreen; only the aggregates of the five, such as mean and
// deviation, are reported.
BENCHMARK(BM_SunFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace
