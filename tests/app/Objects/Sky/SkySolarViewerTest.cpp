#include "app/Objects/Sky/SkySolarViewer.h"

#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/SkyViewerTime.h"
#include "common/Utils.h"
#include "sky/Objects/Lines/ITrajectoryObject.h"
#include "tests/app/Objects/Solar/SkySceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Morvane::Noctilo::SkySolarViewer;
using Morvane::Noctilo::SkyViewerScript;
using Morvane::Noctilo::SkyViewerTime;
using Morvane::Sky::SkyObjectType;
using Morvane::Sky::SolarObject;

class SkySolarViewerTest : public TestSupport::SkySceneFixture {
protected:
    void SetUp() override {
        Build(R"({"name": "Nothing"})");
        if (IsSkipped()) return;
        Frames(2);
    }
    std::shared_ptr<SolarObject> Body(SkyObjectType kind, int id) { return objects_->SkyObject<SolarObject>(kind, id); }
};

// The adapter answers what the rig answers, by reference, wherever the view stands.
TEST_F(SkySolarViewerTest, MeasuresAreTheRigsOwn) {
    const SkySolarViewer adapter(viewer_);
    struct View {
        double azimuth, altitude, field;
    };
    const View views[] = {{178, 38, 90}, {136.1, 54.7, 1.0}, {0, 30, 1.0}, {136.1, 54.7, 0.05}};
    for (const View& v : views) {
        core_->LookAt(v.azimuth, v.altitude, v.field);
        Frames(1);
        const double jd = viewer_->NowJd();
        EXPECT_EQ(adapter.Position(), viewer_->Position());
        EXPECT_DOUBLE_EQ(adapter.Tan(), viewer_->Tan());
        EXPECT_DOUBLE_EQ(adapter.UniversalTan(), viewer_->UniversalTan());
        EXPECT_DOUBLE_EQ(adapter.Height(), viewer_->Height());
        EXPECT_DOUBLE_EQ(adapter.Near(), viewer_->Near());
        EXPECT_DOUBLE_EQ(adapter.FarMNear(), viewer_->FarMNear());
        for (int id : {0, 5, 31, 54}) {
            auto body = Body(SkyObjectType::Planet, id);
            ASSERT_TRUE(body) << id;
            const float pixels = viewer_->PixelSize(body, jd);
            EXPECT_FLOAT_EQ(adapter.PixelSize(*body, jd), pixels) << id << " at " << v.field;
            EXPECT_EQ(adapter.IsVisible(*body, jd), viewer_->IsVisible(body, jd)) << id << " at " << v.field;
            EXPECT_DOUBLE_EQ(adapter.SurfaceRadius(*body, jd), viewer_->SurfaceRadius(body, jd)) << id;
            EXPECT_EQ(adapter.LODNumber(*body, jd), SkyViewerScript::LODByPixelSize(pixels)) << id;
            EXPECT_FLOAT_EQ(adapter.LODCoef(*body, jd, 1, 3), float(viewer_->LODCoef(pixels, 1, 3))) << id;
        }
    }
    // The Sun and the Moon are wanted even while small, Jupiter is not.
    EXPECT_TRUE(adapter.IsNeeded(*Body(SkyObjectType::Planet, 0)));
    EXPECT_TRUE(adapter.IsNeeded(*Body(SkyObjectType::Planet, 31)));
    EXPECT_FALSE(adapter.IsNeeded(*Body(SkyObjectType::Planet, 5)));
}

// Bodies carry the view rotation in their own matrices: the scene keeps the
// astronomical axes about the rig's origin in either camera mode.
TEST_F(SkySolarViewerTest, TheSceneKeepsTheAstronomicalAxes) {
    const SkySolarViewer adapter(viewer_);
    core_->LookAt(136.1, 54.7, 10.0);
    Frames(1);
    const Morvane::MathLib::Vector3D at(1e5, -2e4, 3e3);
    for (bool fixed : {false, true}) {
        const Engine::Vector3 scene = adapter.AstroToScene(at, fixed, false);
        const Engine::Vector3 expected = viewer_->AstroToScene(at, false, false);
        EXPECT_FLOAT_EQ(scene.x, expected.x) << fixed;
        EXPECT_FLOAT_EQ(scene.y, expected.y) << fixed;
        EXPECT_FLOAT_EQ(scene.z, expected.z) << fixed;
        const Engine::Vector3 direction = adapter.AstroToScene(at, fixed, true);
        EXPECT_FLOAT_EQ(direction.x, 1e5f) << fixed;
        EXPECT_FLOAT_EQ(direction.z, 3e3f) << fixed;
    }
    const Morvane::MathLib::QuaternionD turn(0.1, 0.2, 0.3, 0.927);
    const Engine::Quaternion q = adapter.AstroToScene(turn, true);
    EXPECT_FLOAT_EQ(q.w, 0.927f);
    EXPECT_FLOAT_EQ(q.x, 0.1f);
}

TEST_F(SkySolarViewerTest, TheClockIsTheRigsDrawnDate) {
    const SkyViewerTime time(viewer_);
    EXPECT_GT(time.NowJd(), 2461000.0);
    EXPECT_DOUBLE_EQ(time.NowJd(), viewer_->NowJd());
    EXPECT_DOUBLE_EQ(time.Jd(), viewer_->NowJd());
    EXPECT_DOUBLE_EQ(time.JdStep(), 0.0);
}

TEST(SkySolarViewerAlone, WithoutARigItMeasuresNothing) {
    const SkySolarViewer adapter;
    const SkyViewerTime time;
    auto body = std::make_shared<SolarObject>(5, SkyObjectType::Planet, "Jupiter", nullptr, 71492.0, false);
    EXPECT_FLOAT_EQ(adapter.PixelSize(*body, 2461000.5), 0.0f);
    EXPECT_FALSE(adapter.IsVisible(*body, 2461000.5));
    EXPECT_FALSE(adapter.IsNeeded(*body));
    EXPECT_EQ(adapter.LODNumber(*body, 2461000.5), 0);
    EXPECT_DOUBLE_EQ(adapter.Tan(), 1.0);
    EXPECT_DOUBLE_EQ(time.NowJd(), 0.0);
}

// A circular path about a focus the test places, seen edge-on to nothing: its
// plane faces the observer.
class CirclePath : public Morvane::Sky::ITrajectoryObject {
public:
    Morvane::MathLib::Vector3D focus, e1, e2;
    double radius = 1, objectRadius = 1, period = 10, epoch = 0;
    std::shared_ptr<Morvane::Sky::SolarOrbit> TrajectoryOrbit(double) override { return nullptr; }
    void TrajectoryParent(std::shared_ptr<SolarObject>) override {}
    std::shared_ptr<SolarObject> TrajectoryParent(double) override { return nullptr; }
    Morvane::MathLib::Vector3D TrajectoryPosition(double jd, bool) override {
        const double a = 2 * M_PI * (jd - epoch) / period;
        return (e1 * std::cos(a) + e2 * std::sin(a)) * radius;
    }
    Morvane::MathLib::Vector3D TrajectoryFocus(double, const Morvane::Sky::IViewer&, bool) override { return focus; }
    Morvane::MathLib::QuaternionD TrajectoryRotation(double) override {
        return Morvane::MathLib::QuaternionD::identity();
    }
    double TrajectoryPeriod(double) override { return period; }
    double TrajectorySize(double, bool) override { return radius; }
    double TrajectoryObjectSize(double, const Morvane::Sky::IViewer&, bool) override { return objectRadius; }
    void TrajectoryLocalNearFar(const Morvane::MathLib::Vector3D&, double, const Morvane::Sky::IViewer&, double& n,
                                double& f) override {
        n = 0.03;
        f = 1e7;
    }
};

// Faces the view: a path 50 pixel scales across shows fully, a smaller one
// fades with its angular size, and one whose body's disc covers the stretch it
// shows about the body fades with the share it leaves.
TEST_F(SkySolarViewerTest, APathFadesWhenSmallOrCoveredByItsBody) {
    const SkySolarViewer adapter(viewer_);
    core_->LookAt(136.1, 54.7, 90.0);
    Frames(1);
    const auto forward = viewer_->Forward().normalized();
    auto e1 = Morvane::MathLib::Vector3D::Cross(forward, Morvane::MathLib::Vector3D(0, 1, 0)).normalized();
    auto e2 = Morvane::MathLib::Vector3D::Cross(forward, e1).normalized();
    CirclePath path;
    path.e1 = e1;
    path.e2 = e2;
    path.epoch = viewer_->Jd();
    const double d = 1e5;
    path.focus = viewer_->Position() + forward * d;
    // Twenty thousand Earth radii at a hundred thousand: far over 50 pixel scales.
    path.radius = 2e4;
    path.objectRadius = 1;
    EXPECT_FLOAT_EQ(adapter.TrajectoryAlpha(path), 1.0f);
    // Half the angle that 50 pixel scales span.
    const double small =
        std::atan(viewer_->UniversalTan() * 50 * Morvane::Utils::PixelScale(1) / viewer_->UniversalHeight());
    path.radius = d * std::tan(small / 2);
    EXPECT_NEAR(adapter.TrajectoryAlpha(path), 0.5, 0.01);
    // Half a turn either way reaches the far side of the circle, 2r away on
    // screen; a body of radius 8r covers four times that.
    path.radius = 2e4;
    path.objectRadius = 8 * path.radius;
    EXPECT_NEAR(adapter.TrajectoryAlpha(path), 0.25, 0.01);
    // Behind the viewer only the size counts.
    path.focus = viewer_->Position() - forward * d;
    EXPECT_FLOAT_EQ(adapter.TrajectoryAlpha(path), 1.0f);
}

} // namespace
