// The zenith and nadir marks: where the mark goes for a view, and the marks of the
// shipped main screen in the running app, drawn on the point at the picture centre
// while the view is turned to the vertical and zoomed in far enough to show them.
#include "app/Objects/Sky/ZenithNadir.h"

#include "app/Interface/InterfaceScript.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "math/QuaternionD.h"
#include "platform/Core/Screen.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/World.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <unistd.h>

namespace {

using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;
using Morvane::Noctilo::ZenithNadir;

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// A view along `forward` with its up toward `up`, 60 degrees across the height.
struct View {
    QuaternionD rotation;
    double tan = std::tan(30 * kDeg);
};

View Looking(const Vector3D& forward, const Vector3D& up) { return {QuaternionD::LookRotation(forward, up)}; }

TEST(ZenithNadirPlace, TheMarkStandsOnTheVerticalAndPointsAtThePole) {
    Engine::HeadlessPlayer player;
    Engine::Screen::SetSize(800, 600);
    const Vector3D up(0, 1, 0), pole = Vector3D(0, 0.8, 0.6);
    struct Case {
        const char* name;
        bool zenith;
        View view;
        bool shown;
        double x, y, angle;
    };
    // Straight up (or down) with the screen's top toward the pole's side (+z): the pole lies
    // up the screen, so the zenith mark turns by 180 and the nadir's by 0. Tilted toward the
    // pole, the pole lies below the zenith on the screen: the zenith mark turns by 0.
    const View upward = Looking(Vector3D(0, 1, 0), Vector3D(0, 0, 1));
    const View downward = Looking(Vector3D(0, -1, 0), Vector3D(0, 0, 1));
    // 20 degrees below the zenith, the zenith 20 degrees above the centre: 300 x tan 20 / tan 30 pixels.
    const View tilted = Looking(Vector3D(0, std::sin(70 * kDeg), std::cos(70 * kDeg)), Vector3D(0, 1, 0));
    const double tiltedY = 300 * std::tan(20 * kDeg) / std::tan(30 * kDeg);
    for (const Case& c :
         {Case{"zenith up", true, upward, true, 0, 0, 180}, Case{"nadir down", false, downward, true, 0, 0, 0},
          Case{"nadir behind", false, upward, false, 0, 0, 0}, Case{"zenith tilted", true, tilted, true, 0, tiltedY, 0},
          Case{"zenith at the horizon", true, Looking(Vector3D(0, 0, 1), up), false, 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        const ZenithNadir::Mark m = ZenithNadir::Place(c.zenith, up, pole, c.view.rotation, c.view.tan, 0, 60, 1);
        EXPECT_EQ(m.shown, c.shown);
        if (!c.shown) continue;
        EXPECT_NEAR(m.position.x, c.x, 1e-3);
        EXPECT_NEAR(m.position.y, c.y, 1e-2);
        EXPECT_NEAR(std::fmod(m.angle + 360.0, 360.0), c.angle, 1e-3);
    }
}

TEST(ZenithNadirPlace, TheAlphaGrowsWithTheLiftAgainstTheFieldAndTheFade) {
    Engine::HeadlessPlayer player;
    Engine::Screen::SetSize(800, 600);
    const View upward = Looking(Vector3D(0, 1, 0), Vector3D(0, 0, 1));
    struct Case {
        double lift, fov;
        float fade, alpha;
    };
    for (const Case& c : {Case{0, 60, 1, 0}, Case{1e-4, 0.03, 1, 1}, Case{1e-4, 0.06, 1, 0.5f},
                          Case{1e-4, 0.03, 0.25f, 0.25f}, Case{2e-4, 60, 1, 0.001f}}) {
        const auto m = ZenithNadir::Place(true, Vector3D(0, 1, 0), Vector3D(0, 0, 1), upward.rotation, upward.tan,
                                          c.lift, c.fov, c.fade);
        EXPECT_NEAR(m.alpha, c.alpha, 1e-5) << c.lift << " " << c.fov << " " << c.fade;
    }
}

// Holds the view where a user zoomed it: after the camera's own step, before the marks.
// Vertical turns the view onto the observer's zenith (+1) or nadir (-1), 0 levels it.
class HoldView : public Engine::Component {
public:
    int vertical = 1;
    double fov = 0.02;
    HoldView() { Engine::World::Get().SetExecutionOrder(typeid(HoldView), 50); }
    void Update() override {
        auto* screen = Morvane::Noctilo::InterfaceScript::Instance();
        auto navigator = Morvane::Sky::DezOdirBase::Navigator();
        if (!screen || !screen->viewer || !screen->sky || !navigator) return;
        if (vertical == 0) {
            screen->sky->LookAt(30, 60, fov);
            return;
        }
        const Vector3D up = navigator->Up(screen->viewer->Jd());
        const Vector3D side = Vector3D::Cross(up, Vector3D(1, 0, 0)).normalized();
        screen->viewer->SetUniversalFieldOfView(fov);
        screen->viewer->SetRotation(QuaternionD::LookRotation(up * static_cast<double>(vertical), side));
    }
};

class ZenithNadirRun : public AppTestSupport::InProcessAppTest {
protected:
    ZenithNadirRun() : InProcessAppTest("noctilo-zenith-run-" + std::to_string(getpid())) {}
};

struct Whites {
    int count = 0;
    double x = 0, y = 0;
};

// The near-white pixels within `half` of the picture centre (the mark's rim, dot and
// pointer) and their centre; the night sky there is dark at this zoom.
Whites CentreWhites(const AppTestSupport::Picture& p, int half) {
    Whites w;
    for (int y = p.height / 2 - half; y < p.height / 2 + half; ++y)
        for (int x = p.width / 2 - half; x < p.width / 2 + half; ++x) {
            const uint8_t* px = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
            if (std::min({px[1], px[2], px[3]}) < 170) continue;
            ++w.count;
            w.x += x + 0.5;
            w.y += y + 0.5;
        }
    if (w.count) {
        w.x /= w.count;
        w.y /= w.count;
    }
    return w;
}

TEST_F(ZenithNadirRun, StraightUpOrDownZoomedInTheMarkSitsOnThePictureCentre) {
    constexpr int kWidth = 640, kHeight = 480;
    struct Case {
        const char* picture;
        int vertical;
        bool mark;
    };
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("UserScript");
    Engine::Object::DontDestroyOnLoad(node);
    auto* hold = node->AddComponent<HoldView>();
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 10, [] { return Morvane::Noctilo::InterfaceScript::Instance(); }, "start.png"));
    auto* screen = Morvane::Noctilo::InterfaceScript::Instance();
    for (const char* name : {"Zenith", "Nadir"}) {
        EXPECT_TRUE(screen->sceneObject()->Find(name) && screen->sceneObject()->Find(name)->GetComponent<ZenithNadir>())
            << name << " is not on the main screen";
    }
    // On the vertical the view lies beyond the drag's limit (a hundredth of a degree short of it).
    for (const Case& c : {Case{"up.png", 1, true}, Case{"down.png", -1, true}, Case{"level.png", 0, false}}) {
        SCOPED_TRACE(c.picture);
        hold->vertical = c.vertical;
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 20, c.picture)));
        const auto picture = AppTestSupport::ReadPicture(home_ / c.picture);
        ASSERT_EQ(picture.width, kWidth);
        const Whites w = CentreWhites(picture, 40);
        if (!c.mark) {
            EXPECT_LT(w.count, 5);
            continue;
        }
        EXPECT_GT(w.count, 40) << "no mark at the centre";
        EXPECT_NEAR(w.x, kWidth / 2.0, 4.0);
        // The pointer on one side pulls the centre a little along it.
        EXPECT_NEAR(w.y, kHeight / 2.0, 8.0);
    }
}

} // namespace
