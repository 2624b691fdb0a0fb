/*
 * Times one update of the sky camera while a drag coasts and a zoom is under way. The observer's
 * frame turns with the date, ten made-up bodies take the place of the solar layer, and the loop
 * repeats the gesture every 60 frames so that the camera does not come to rest. The screen size
 * and the navigator hook are global, so they are set before the viewer is created and reset at the
 * end.
 */
#include <benchmark/benchmark.h>

#include "app/Objects/Sky/ICameraTargets.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Morvane;
using MathLib::QuaternionD;
using MathLib::Vector3D;

// The observer's frame turning with the date, as on the Earth.
class Navigator : public Sky::INavigator {
public:
    Vector3D Position(double) override { return Vector3D(); }
    Vector3D Center(double) override { return Vector3D(); }
    Vector3D Forward(double jd) override { return LookRotation(jd) * Vector3D::forward(); }
    Vector3D Up(double jd) override { return LookRotation(jd) * Vector3D::up(); }
    // Forward and Up are both derived from this rotation, so the three agree at every date.
    QuaternionD LookRotation(double jd) override { return QuaternionD::AngleAxis(jd * 6.3, Vector3D(0, 0.77, 0.64)); }
    QuaternionD PlanetLocalRotation(double jd) override { return LookRotation(jd); }
};

class Body : public Sky::SkyObject {
public:
    // The direction must have unit length for the body to lie at a distance of 1e8.
    explicit Body(const Vector3D& direction) { Position = direction * 1e8; }
    Sky::SkyObjectType type() const override { return Sky::SkyObjectType::Planet; }
    double TargetFov(const Vector3D&, double, Sky::INavigator&) override { return 0.05; }
    double GetMagnitude(Sky::SolarObject*, double, Sky::INavigator&) override { return 0; }
};

// The solar layer's ten bodies near the view, for detection and the zoom limit.
class Targets : public Noctilo::ICameraTargets {
public:
    std::vector<Noctilo::CameraTarget> bodies;
    // Returns by value, so each call copies the ten entries, and a call made during Update counts
    // in the measured time.
    std::vector<Noctilo::CameraTarget> Bodies() override { return bodies; }
    std::vector<Noctilo::CameraTarget> DeepSky() override { return {}; }
    std::vector<Noctilo::CameraTarget> Satellites() override { return {}; }
};

// One frame step of the sky camera at a 3-degree field, with a drag coasting and
// the zoom springing: tracking detection, the zoom limits over ten bodies, the
// drag and the screen-position keeper all run.
void BM_SkyCameraFrameStep(benchmark::State& state) {
    Engine::Screen::SetSize(1920, 1080);
    Engine::HeadlessPlayer player;
    auto navigator = std::make_shared<Navigator>();
    Sky::DezOdirBase::Instance().GetNavigator.Set([navigator] { return navigator; });
    auto* viewer = Engine::SceneObject::Create("SkyViewer")->AddComponent<Noctilo::SkyViewerScript>();
    double jd = 0.0;
    // Reads jd by reference, so the loop moves the viewer's clock just by adding to jd.
    viewer->ClockJd = [&jd] { return jd; };
    Targets targets;
    // The bodies stand 0.02 radians of azimuth apart, about 1.1 degrees on the sky at this height.
    // The first lies exactly where the view points, and in a 3-degree field the second is still
    // inside the 1.5 degrees from centre to edge.
    for (int i = 0; i < 10; ++i)
        targets.bodies.push_back(
            {std::make_shared<Body>(Vector3D(std::sin(i * 0.02), 0.3, std::cos(i * 0.02)).normalized()), true, false,
             "Body"});
    viewer->Targets = &targets;
    viewer->SetUniversalFieldOfView(3.0);
    viewer->SetRotation(QuaternionD::LookRotation(Vector3D(0, 0.3, 1).normalized(), navigator->Up(jd)));
    player.Step(1.0 / 60.0);
    int frame = 0;
    for (auto _ : state) {
        // True on frames 0, 60, 120 and so on. The drag is (30, -10) pixels from the screen's
        // centre, and the second argument of TouchMove repeats that difference.
        if (frame++ % 60 == 0) {
            viewer->TouchBegin(Engine::Vector2(960, 540));
            viewer->TouchMove(Engine::Vector2(990, 530), Engine::Vector2(30, -10));
            viewer->TouchEnd();
            viewer->MakeZoom(0.8);
        }
        // A millionth of a day, about 0.086 seconds, so the observer's frame has turned a little
        // at every step.
        jd += 1e-6;
        viewer->Update();
        benchmark::DoNotOptimize(viewer->Rotation());
    }
    player.Quit();
    Sky::DezOdirBase::ResetForTests();
    Engine::Screen::ResetForTests();
}
BENCHMARK(BM_SkyCameraFrameStep);

} // namespace
