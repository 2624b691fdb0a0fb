/*
 * Drives the sky viewer's touch, zoom and sensor input by direct calls and checks the camera state
 * that results. Zoom cases go through TouchZoom, TouchWheel or MakeZoom, which leave their factors
 * in MakeZoom_debug and the pending change of the tangent in StashTan. Sensor cases hang a local
 * FakeSensors on viewer->Sensors and, where the view follows the device, alternate UpdateByGyro
 * with Frames, because the field ramp runs on frame time.
 */
#include "tests/app/Objects/Sky/SkyCameraFixture.h"

#include "app/Objects/Sky/States.h"
#include "common/Analytics/CrashReportHelper.h"

namespace SkyCameraTest {
namespace {

using Engine::Vector2;

TEST_F(SkyCamera, TouchesWithoutAFingerDistanceDoNotZoom) {
    viewer->SetUniversalFieldOfView(40);
    // Both fingers on one point; then fingers that had no distance before.
    viewer->TouchZoom(Vector2(100, 100), Vector2(100, 100), Vector2(5, 0), Vector2(-5, 0));
    // Taking each movement off its finger's position gives the earlier spacing: the first call
    // goes from 10 px to 0, this one from 0 to 20. A zero on either side is refused, so nothing is
    // recorded or stashed.
    viewer->TouchZoom(Vector2(110, 100), Vector2(90, 100), Vector2(10, 0), Vector2(-10, 0));
    EXPECT_FALSE(viewer->MakeZoom_debug.has_value());
    EXPECT_EQ(viewer->StashTan(), 0.0);
    // Spreading the fingers zooms in.
    viewer->TouchZoom(Vector2(200, 100), Vector2(0, 100), Vector2(10, 0), Vector2(-10, 0));
    ASSERT_TRUE(viewer->MakeZoom_debug.has_value());
    EXPECT_NEAR(viewer->MakeZoom_debug->w, (180.0 + 0.0) / (200.0 + 0.0), 1e-12); // g = 0 beyond 40 px
}

TEST_F(SkyCamera, CloseFingersZoomLess) {
    viewer->SetUniversalFieldOfView(40);
    // 100 dpi: fingers closer than 40 px get g = 40 - min(a, f).
    viewer->TouchZoom(Vector2(15, 0), Vector2(-15, 0), Vector2(5, 0), Vector2(-5, 0));
    // a is the spacing now, f the spacing before the movement, 10 - (-10) = 20. The sum gives (20
    // + 20) / (30 + 20) = 0.8, a milder step than the bare 20 / 30.
    const double a = 30, f = 20, g = 40 - 20;
    EXPECT_NEAR(viewer->MakeZoom_debug->w, (f + g) / (a + g), 1e-12);
}

TEST_F(SkyCamera, TheWheelHalvesOrDoublesTheTangentTarget) {
    viewer->SetUniversalFieldOfView(40);
    const double T = viewer->UniversalTan();
    for (auto [wheel, factor] : {std::pair{1.0f, 0.5}, std::pair{-1.0f, 2.0}, std::pair{2.0f, 0.25}}) {
        // Back to tangent T with nothing stashed; otherwise the previous case's pending change
        // would be part of the sum below.
        viewer->SetZoomStateForTests(T, 0.0);
        viewer->TouchWheel(wheel);
        EXPECT_NEAR(T + viewer->StashTan(), T * factor, 1e-12) << wheel;
    }
    viewer->SetZoomStateForTests(T, 0.0);
    // The loop above left a value here, which has to go before the zero wheel can be seen to
    // record nothing.
    viewer->MakeZoom_debug.reset();
    viewer->TouchWheel(0.0f);
    EXPECT_FALSE(viewer->MakeZoom_debug.has_value());
    EXPECT_EQ(viewer->StashTan(), 0.0);
}

struct SelectedCase {
    SkyObjectType kind;
    // Exponent expected on the pinch factor: 3 speeds the zoom up, 1 is the plain step.
    double power;
};

TEST_F(SkyCamera, ASelectedBodyFarNarrowerThanTheViewTriplesThePinchButNeverAStar) {
    viewer->SetUniversalFieldOfView(40);
    const double T = viewer->UniversalTan();
    // A target field whose half tangent is a hundredth of the view's.
    const double targetFov = 2.0 * std::atan(T / 100.0) / kDeg;
    for (const SelectedCase& c :
         {SelectedCase{SkyObjectType::Planet, 3}, SelectedCase{SkyObjectType::Comet, 3},
          SelectedCase{SkyObjectType::Star, 1}, SelectedCase{SkyObjectType::Constellation, 1}}) {
        selected = std::make_shared<FixedObject>(c.kind, Dir(180, 30), targetFov);
        viewer->SetZoomStateForTests(T, 0.0);
        viewer->MakeZoom(0.9);
        // For a planet or comet 0.9 becomes 0.729, so the stash holds about -0.271 T; for a star
        // or constellation it is -0.1 T.
        EXPECT_NEAR(viewer->MakeZoom_debug->y, std::pow(0.9, c.power), 1e-12) << int(c.kind);
        EXPECT_NEAR(T + viewer->StashTan(), T * std::pow(0.9, c.power), 1e-12);
    }
    // Already inside the body's field: the plain step.
    selected = std::make_shared<FixedObject>(SkyObjectType::Planet, Dir(180, 30), 80.0);
    viewer->SetZoomStateForTests(T, 0.0);
    viewer->MakeZoom(0.9);
    EXPECT_NEAR(viewer->MakeZoom_debug->y, 0.9, 1e-12);
}

TEST(SkyCameraStroke, ParallelStrokesAreTheAngleBetweenThem) {
    auto at = [](double degrees) {
        return Vector2(float(10 * std::cos(degrees * kDeg)), float(10 * std::sin(degrees * kDeg)));
    };
    EXPECT_NEAR(SkyViewerScript::StrokeAngle(at(0), at(9)), 9.0, 1e-4);
    EXPECT_NEAR(SkyViewerScript::StrokeAngle(at(0), at(11)), 11.0, 1e-4);
    EXPECT_EQ(SkyViewerScript::StrokeAngle(Vector2(), Vector2()), 0.0);
    // These two strokes are at right angles, yet the answer is 0: a stroke this short has no
    // usable direction and counts as parallel.
    EXPECT_EQ(SkyViewerScript::StrokeAngle(Vector2(1e-9f, 0), Vector2(0, 1e-9f)), 0.0);
}

TEST_F(SkyCamera, TwoFingerStrokesCalibrateTheCompassOnlyInSensorModeAndOnlyWhenParallel) {
    FakeSensors sensors;
    viewer->Sensors = &sensors;
    auto stroke = [&](double degrees) {
        const Vector2 d1(float(30 * std::cos(degrees * kDeg)), float(30 * std::sin(degrees * kDeg)));
        // The first finger moves straight right, so the argument is the whole angle between the
        // strokes. The limit lies between the accepted 9 degrees and the refused 11.
        viewer->TouchMove2(Vector2(700, 500), Vector2(900, 500), Vector2(30, 0), d1);
    };
    stroke(5);
    EXPECT_TRUE(sensors.calibrations.empty()); // sensor mode off
    sensors.on = true;
    stroke(9);
    ASSERT_EQ(sensors.calibrations.size(), 1u);
    EXPECT_GT(std::fabs(sensors.calibrations[0]), 0.5); // about 30 px of a 90-degree view
    stroke(11);
    EXPECT_EQ(sensors.calibrations.size(), 1u);
    viewer->TouchMove2(Vector2(700, 500), Vector2(900, 500), Vector2(), Vector2());
    EXPECT_EQ(sensors.calibrations.size(), 2u); // motionless fingers count as parallel
    viewer->TouchEnd();
    EXPECT_EQ(sensors.calibrationEnds, 1);
}

TEST_F(SkyCamera, PausingDuringAFlyToLandsOnTheTargetAndCompletesOnce) {
    auto star = std::make_shared<FixedObject>(SkyObjectType::Star, Dir(120, 10));
    int completed = 0;
    std::vector<float> progress;
    viewer->SetObserverCamera(
        star, 0.0f, [&](float p) { progress.push_back(p); }, [&] { ++completed; });
    Frames(10);
    // The pause comes while the flight is under way and jumps to its end: progress reaches 1,
    // completion is reported and the view sits on the star.
    viewer->OnApplicationPause(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_FALSE(viewer->IsAnimating());
    EXPECT_NEAR(Vector3D::Angle(viewer->Forward(), star->Position.normalized()), 0.0, 1e-9);
    viewer->OnApplicationPause(false);
    // These frames would expose a flight that carried on after the resume or reported completion
    // twice.
    Frames(30);
    EXPECT_EQ(completed, 1);
}

TEST_F(SkyCamera, PausingWithoutANavigatorWritesOneCrashLine) {
    Morvane::Sky::DezOdirBase::Instance().GetNavigator.Clear();
    viewer->OnApplicationPause(true);
    Frames(1);
    EXPECT_EQ(Morvane::Metrics::CrashReportHelper::QueuedMessages(), 1u);
}

TEST_F(SkyCamera, InSensorModeTheDeviceTurnsTheViewAndTheHandBackStandsItUpright) {
    FakeSensors sensors;
    viewer->Sensors = &sensors;
    viewer->SetUniversalFieldOfView(60);
    // The device points 60 degrees to the west, tilted.
    const QuaternionD device = QuaternionD::LookRotation(Dir(120, 45), Dir(120, 45 + 90) + Dir(210, 0) * 0.3);
    // The up vector above mixes in 0.3 of a sideways unit vector, a roll of atan(0.3) or about
    // 16.7 degrees, which the hand-back at the end has to undo.
    sensors.rotation = device;
    sensors.on = true;
    viewer->OnSpotterChanged(true);
    for (int i = 0; i < 70; ++i) {
        viewer->UpdateByGyro();
        Frames(1);
    }
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::fabs(QuaternionD::Dot(viewer->Rotation(), device.normalized())), 1.0, 1e-9);
    // Drags do not turn the view while the device does.
    const QuaternionD held = viewer->Rotation();
    viewer->TouchBegin(Vector2(800, 500));
    viewer->TouchMove(Vector2(900, 500), Vector2(100, 0));
    Frames(5);
    EXPECT_NEAR(std::fabs(QuaternionD::Dot(viewer->Rotation(), held)), 1.0, 1e-12);
    viewer->TouchEnd();
    // Sensor mode ends: within a second the camera is upright again, looking where it looked.
    sensors.on = false;
    const Vector3D looked = viewer->Forward();
    viewer->OnSpotterChanged(false);
    EXPECT_TRUE(viewer->GyroScopeControlling());
    Frames(70);
    EXPECT_FALSE(viewer->GyroScopeControlling());
    EXPECT_LT(std::fabs(Roll()), 1e-6);
    EXPECT_NEAR(Vector3D::Angle(viewer->Forward(), looked), 0.0, 1e-6);
}

TEST_F(SkyCamera, CaptionsTiltWithTheLocalVerticalOnlyUnderTheDevice) {
    FakeSensors sensors;
    viewer->Sensors = &sensors;
    viewer->SetUniversalFieldOfView(60);
    // Looking at the horizon, rolled 20 degrees about the view axis.
    Look(180, 0);
    const QuaternionD upright = viewer->Rotation();
    // Multiplying on the right rolls about the viewer's own forward axis, so the view direction
    // stays the same.
    viewer->SetRotation(upright * QuaternionD::AngleAxis(20 * kDeg, Vector3D::forward()));
    EXPECT_EQ(viewer->ZAngleForCaptions(), 0.0); // touch control keeps captions upright
    sensors.on = true;
    EXPECT_NEAR(std::fabs(viewer->ZAngleForCaptions()), 20.0, 1e-6);
    viewer->SetRotation(upright);
    EXPECT_NEAR(viewer->ZAngleForCaptions(), 0.0, 1e-6);
    // The telescope mirror needs the setting, sensor mode and the picture.
    Morvane::Noctilo::States::isTelescopeMirrorModeOn = true;
    EXPECT_FALSE(viewer->IsTelescopeMirrorModeActive());
    sensors.picture = true;
    EXPECT_TRUE(viewer->IsTelescopeMirrorModeActive());
    // The flag does not belong to the fixture and would outlive this test, so it is put back here.
    Morvane::Noctilo::States::isTelescopeMirrorModeOn = false;
    EXPECT_FALSE(viewer->IsTelescopeMirrorModeActive());
}

TEST_F(SkyCamera, ThePictureFieldIsReachedAtNinetyDegreesASecond) {
    FakeSensors sensors;
    viewer->Sensors = &sensors;
    sensors.on = true;
    sensors.picture = true;
    sensors.cameraFov = 40.0f;
    sensors.rotation = viewer->Rotation();
    viewer->UpdateByGyro(); // no frame yet: no time has passed
    EXPECT_EQ(viewer->RealityFov, 40.0f);
    const float start = viewer->FieldOfView();
    Frames(1, 0.01);
    viewer->UpdateByGyro();
    // 90 degrees a second over a 0.01 s frame is 0.9 degrees, taken off because the start is wider
    // than the picture's 40.
    EXPECT_NEAR(viewer->FieldOfView(), start - 0.9f, 1e-4);
    viewer->LockRealityFov();
    sensors.cameraFov = 30.0f;
    Frames(1, 0.01);
    viewer->UpdateByGyro();
    EXPECT_EQ(viewer->RealityFov, 40.0f);
    sensors.picture = false;
    viewer->UpdateByGyro();
    // Losing the picture drops the value even after it was locked.
    EXPECT_FALSE(viewer->RealityFov.has_value());
}

} // namespace
} // namespace SkyCameraTest
