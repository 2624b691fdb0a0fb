// The drawn paths of the real Jupiter and Moon agree with the core's
// positions: the line's point at a date, between its two samples, is within
// 2 px of the body's own position at that date on a 1080 px high screen that
// holds the whole orbit.
#include "sky/Objects/Lines/SolarTrajectoryObject.h"
#include "sky/Objects/Lines/Trajectory.h"
#include "tests/sky/Objects/Lines/LinesFixture.h"
#include "tests/sky/Objects/Lines/PathPicture.h"
#include "tests/sky/RealSkyFixture.h"

#include <numbers>

using namespace LinesFixture;

namespace {

// Puts an engine, a parent node for the lines and a 16:9 camera on top of the real sky's bodies.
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
    // GoogleTest also calls this when SetUp has skipped the test, so nothing here may depend on
    // parentNode or the line template.
    void TearDown() override {
        player.Quit();
        Engine::Template::ClearCache();
        RealSky::TearDown();
    }
    // The line's point at a date: linear between the samples around it.
    static Vector3D LineAt(const Trajectory& t, double jd) {
        const auto& times = t.Times();
        const auto& pos = t.Positions();
        // Sample indices are signed and can start below 0, so the loop runs from FirstIndex and
        // stops one short of the last to keep i + 1 valid. With samples at 100 and 102, the date
        // 100.5 gives the point a quarter of the way along.
        for (int32_t i = times.FirstIndex(); i < times.LastIndex(); ++i)
            if (times[i] <= jd && jd <= times[i + 1])
                return pos[i] + (pos[i + 1] - pos[i]) * ((jd - times[i]) / (times[i + 1] - times[i]));
        ADD_FAILURE() << "no samples around " << jd;
        return {};
    }

    // Looks down on the body's orbit from its pole, the whole orbit within the screen height.
    Vector3D LookAtOrbit(SolarObject& body, ITrajectoryObject& source, double jd, double tan) {
        const double period = source.TrajectoryPeriod(jd);
        const Vector3D focus = source.TrajectoryFocus(jd, viewer, true);
        // Two positions a quarter of a period apart are far from parallel, so their cross product
        // is a usable normal of the orbit's plane. It points to the side from which the motion
        // looks counterclockwise.
        const Vector3D a = body.LocalPosition(jd), b = body.LocalPosition(jd + period / 4);
        const Vector3D pole = Vector3D::Normalize(Vector3D::Cross(a, b));
        const double size = std::max(a.magnitude(), b.magnitude());
        viewer.tan = tan;
        // At this distance half the screen height covers 1.3 * size, so an orbit of radius size
        // reaches about 77 % of the way to the edge. With tan = 0.5 the camera stands 2.6 * size
        // away.
        viewer.position = focus + pole * (1.3 * size / tan);
        viewer.rotation = QuaternionD::LookRotation(-pole, Vector3D::Normalize(a));
        return focus;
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
        const Vector3D focus = LookAtOrbit(body, *source, jd, 0.5);
        Trajectory t("Trajectory " + body.name, TrajectorySettings(0.5), Engine::Template::Load(kLineTemplate),
                     parentNode->transform(), true);
        t.ShowTrajectory(source, &viewer, jd, false);
        ASSERT_GT(t.Positions().Count(), 30) << body.name;
        // The path is shown with half a period on each side, so 0.45 is still inside both tails.
        for (double k : {-0.45, -0.25, -0.1, 0.1, 0.25, 0.45}) {
            const double at = jd + k * period;
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            // Both points are added to the same focus, which leaves the error of sampling and
            // interpolation as the difference on screen.
            ASSERT_TRUE(viewer.Pixel(focus + body.LocalPosition(at), x0, y0)) << body.name << " " << k;
            ASSERT_TRUE(viewer.Pixel(focus + LineAt(t, at), x1, y1)) << body.name << " " << k;
            EXPECT_LT(std::hypot(x1 - x0, y1 - y0), 2.0) << body.name << " at " << k << " of a period";
            // The drawn ends fall on samples rather than on exact dates, hence the slack of a
            // hundredth of a period.
            EXPECT_GE(at, t.FirstVisibleJD() - period / 100) << body.name << " " << k;
            EXPECT_LE(at, t.LastVisibleJD() + period / 100) << body.name << " " << k;
        }
    }
}

TEST_F(RealPaths, JupitersAndTheMoonsPathsDrawThePastAsALineAndTheFutureAsDots) {
    const double jd = 2460409.5;
    PathPicture picture(player);
    const int side = PathPicture::kSide;
    viewer.width = viewer.height = side;
    for (int id : {5, 31}) {
        auto& body = *byId_.at(id);
        auto source = std::make_shared<SolarTrajectoryObject>(&body);
        const double period = source->TrajectoryPeriod(jd);
        // Half of the 60 degree field of view that Draw gives its camera. With the square size set
        // above, viewer.Pixel then predicts where the GPU puts a point.
        const Vector3D focus = LookAtOrbit(body, *source, jd, std::tan(30 * std::numbers::pi / 180));
        Trajectory t("Trajectory " + body.name, TrajectorySettings(0.5), Engine::Template::Load(PathPicture::kTemplate),
                     parentNode->transform(), true);
        t.ShowTrajectory(source, &viewer, jd, false);
        t.SetColors(Engine::Color(1, 0.2f, 0.2f, 1), Engine::Color(0.2f, 1, 0.2f, 1));
        const auto& q = viewer.rotation;
        // Draw keeps its camera at the scene origin, so the rotation is passed on and the viewer's
        // position is not. The far plane grows with the viewer's distance to keep the whole orbit
        // in front of it.
        const auto px = picture.Draw("trajectory_" + body.name + ".png",
                                     Engine::Quaternion(float(q.x), float(q.y), float(q.z), float(q.w)), 1.0f,
                                     float(10 * viewer.position.magnitude() + 1e6));
        // Near the body both halves are there: the line behind it, dots ahead (looked for within 8 px: dots are about 12 px apart).
        auto colourAt = [&](double at, bool wantRed) {
            double x = 0, y = 0;
            if (!viewer.Pixel(focus + body.LocalPosition(at), x, y)) return false;
            for (int dy = -8; dy <= 8; ++dy)
                for (int dx = -8; dx <= 8; ++dx) {
                    const long cx = std::lround(x) + dx, cy = std::lround(y) + dy;
                    // The search square can hang over the picture's edge, where the index below
                    // would be wrong.
                    if (cx < 0 || cy < 0 || cx >= side || cy >= side) continue;
                    const auto& p = px[size_t(cy) * side + size_t(cx)];
                    // The two colours have 1 in their own channel and 0.2 in the other, 255 and 51
                    // as bytes, so 100 lies between them.
                    if (wantRed ? (p.r > 100 && p.g < 100) : (p.g > 100 && p.r < 100)) return true;
                }
            return false;
        };
        // These dates keep clear of the body, where the two halves meet, and of the tails' ends at
        // half a period.
        for (double k : {0.1, 0.25, 0.4}) {
            EXPECT_TRUE(colourAt(jd - k * period, true)) << body.name << " past at " << k;
            EXPECT_TRUE(colourAt(jd + k * period, false)) << body.name << " future at " << k;
        }
    }
}

} // namespace
