// The drawn paths of the real Jupiter and Moon agree with the core's
// positions: the line's point at a date, between its two samples, is within
// 2 px of the body's own position at that date on a 1080 px high screen that
// holds the whole orbit.
#include "sky/Objects/Lines/SolarTrajectoryObject.h"
#include "sky/Objects/Lines/Trajectory.h"
#include "tests/sky/Objects/Lines/LinesFixture.h"
#include "tests/sky/RealSkyFixture.h"

using namespace LinesFixture;

namespace {

struct RealPaths : SkyTestSupport::RealSky {
    void SetUp() override {
        RealSky::SetUp();
        if (IsSkipped()) return;
        Engine::Template::ClearCache();
        Engine::Template::RegisterBuilder(kLineTemplate,
                                          [](Engine::SceneObject& root) { root.AddComponent<LineMesh>(); });
        parentNode = Engine::SceneObject::Create("Lines");
        viewer.width = 1920;
        viewer.height = 1080;
    }
    void TearDown() override {
        player.Quit();
        Engine::Template::ClearCache();
        RealSky::TearDown();
    }
    // The line's point at a date: linear between the samples around it.
    static Vector3D LineAt(const Trajectory& t, double jd) {
        const auto& times = t.Times();
        const auto& pos = t.Positions();
        for (int32_t i = times.FirstIndex(); i < times.LastIndex(); ++i)
            if (times[i] <= jd && jd <= times[i + 1])
                return pos[i] + (pos[i + 1] - pos[i]) * ((jd - times[i]) / (times[i + 1] - times[i]));
        ADD_FAILURE() << "no samples around " << jd;
        return {};
    }

    Engine::HeadlessPlayer player;
    Engine::SceneObject* parentNode = nullptr;
    TestViewer viewer;
};

TEST_F(RealPaths, JupitersAndTheMoonsLinesFollowTheCoreWithinTwoPixels) {
    const double jd = 2460409.5; // 2024-04-08
    for (int id : {5, 31}) {
        auto& body = *byId_.at(id);
        auto source = std::make_shared<SolarTrajectoryObject>(&body);
        const double period = source->TrajectoryPeriod(jd);
        ASSERT_GT(period, 0) << body.name;
        // Look down on the orbit from its pole, far enough that the whole orbit fits the screen height.
        const Vector3D focus = source->TrajectoryFocus(jd, viewer, true);
        const Vector3D a = body.LocalPosition(jd), b = body.LocalPosition(jd + period / 4);
        const Vector3D pole = Vector3D::Normalize(Vector3D::Cross(a, b));
        const double size = std::max(a.magnitude(), b.magnitude());
        viewer.tan = 0.5;
        viewer.position = focus + pole * (2.6 * size);
        viewer.rotation = QuaternionD::LookRotation(-pole, Vector3D::Normalize(a));
        Trajectory t("Trajectory " + body.name, TrajectorySettings(0.5), Engine::Template::Load(kLineTemplate),
                     parentNode->transform(), true);
        t.ShowTrajectory(source, &viewer, jd, false);
        ASSERT_GT(t.Positions().Count(), 30) << body.name;
        for (double k : {-0.45, -0.25, -0.1, 0.1, 0.25, 0.45}) {
            const double at = jd + k * period;
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            ASSERT_TRUE(viewer.Pixel(focus + body.LocalPosition(at), x0, y0)) << body.name << " " << k;
            ASSERT_TRUE(viewer.Pixel(focus + LineAt(t, at), x1, y1)) << body.name << " " << k;
            EXPECT_LT(std::hypot(x1 - x0, y1 - y0), 2.0) << body.name << " at " << k << " of a period";
            EXPECT_GE(at, t.FirstVisibleJD() - period / 100) << body.name << " " << k;
            EXPECT_LE(at, t.LastVisibleJD() + period / 100) << body.name << " " << k;
        }
    }
}

} // namespace
