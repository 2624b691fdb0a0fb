/*
 * Runs the pointing front against a simulated phone and compares the direction it reports with the
 * pose the phone was given. Each frame samples the phone, feeds the sensors, updates the front and
 * then steps the player, so a test sets a pose and reads the result afterwards. With AR off the
 * answers come from the compass and gyroscope fusion; with it on they come from a tracking source
 * whose fields the tests fill by hand. The last test checks the AR manager's conversions without a
 * phone.
 */
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Scene/SceneObject.h"
#include "tests/common/LogCapture.h"
#include "tests/starspotter/PointingFixture.h"

using namespace Morvane::StarSpotter;
using TestSupport::kDeg;
using Q = Morvane::MathLib::QuaternionD;

namespace {

// Gives the shared fixture its own suite name; its SetUp has already registered the front and
// stored the pointer the tests use.
class Front : public TestSupport::PointingFixture {};

// Brings a difference to the nearest turn, so equal directions compare as near 0. Azimuth 200
// comes back from atan2 as -160, and -160 - 200 = -360 becomes 0.
double Wrap(double a) { return std::remainder(a, 360.0); }

// Azimuth and altitude (degrees) of the view (+z) of an attitude in the local frame.
std::pair<double, double> Pointing(const Q& q) {
    // Azimuth is measured from +z toward +x, so a view along +x reads 90; altitude is positive
    // when the view has a positive y.
    Vector3D v = q * Vector3D(0, 0, 1);
    return {std::atan2(v.x, v.z) / kDeg, std::asin(v.y) / kDeg};
}

} // namespace

TEST_F(Front, StartEnablesTheGyroscopeAndTheFusionAnswersThroughTheFront) {
    // Switched off first, so that the check after Start shows Start turned it on.
    Morvane::InputWrapper::GyroEnabled(false);
    front->Start();
    EXPECT_TRUE(Morvane::InputWrapper::GyroEnabled());
    EXPECT_FALSE(front->Ready());
    for (int i = 0; i < 400; ++i) Frame({200, 30, 0});
    ASSERT_TRUE(front->Ready());
    // Within the stabiliser's dead band, which lets small deviations stand.
    auto [az, alt] = Pointing(front->OutputRotation());
    EXPECT_NEAR(Wrap(az - 200), 0.0, 0.1);
    EXPECT_NEAR(alt, 30.0, 0.1);
    // Heading is reported in -180 to 180, hence 200 - 360 = -160.
    EXPECT_NEAR(front->Heading(), -160.0, 0.1);
    // The fusion is open to the alert and the diagnostics.
    EXPECT_EQ(front->GyroCompass().Accuracy(), 3);
    // This attitude is read before the stabiliser, which is why the tolerance can be far tighter
    // than the 0.1 degrees above.
    auto [gaz, galt] = Pointing(front->GyroCompass().GyroRotation());
    EXPECT_NEAR(Wrap(gaz - 200), 0.0, 1e-6);
    EXPECT_NEAR(galt, 30.0, 1e-6);
}

TEST_F(Front, HeadingStaysInRangeAndFollowsTheScreenTurn) {
    front->Start();
    for (auto o : {Engine::ScreenOrientation::Portrait, Engine::ScreenOrientation::LandscapeLeft,
                   Engine::ScreenOrientation::LandscapeRight, Engine::ScreenOrientation::PortraitUpsideDown}) {
        Engine::Screen::SetOrientation(o);
        // The values crowd around 180, where the heading jumps to -180. Three frames per pose are
        // enough because the checks concern the range and the screen turn, not whether the
        // pointing has settled on the pose.
        for (double az : {0.0, 90.0, 179.0, 180.0, 181.0, 359.0}) {
            for (int i = 0; i < 3; ++i) Frame({az, 10, 0});
            float h = front->Heading();
            EXPECT_GE(h, -180.0f);
            EXPECT_LT(h, 180.0f);
            Q expected = GyroCompassRotation::RotateByScreen(front->GyroCompass().output);
            EXPECT_NEAR(Q::Angle(front->OutputRotation(), expected), 0.0, 1e-6);
        }
    }
}

TEST_F(Front, ArStaysOffWhenUnsupportedAndItsOutputsAreNone) {
    front->Start();
    for (int i = 0; i < 5; ++i) Frame({30, 0, 0});
    EXPECT_FALSE(front->ARSupported());
    // Without support the request is dropped, and the AR getters below return empty instead of
    // stale or default values.
    front->AROn(true);
    EXPECT_FALSE(front->AROn());
    EXPECT_FALSE(front->CameraFOV());
    EXPECT_FALSE(front->ProjectionMatrix());
    EXPECT_FALSE(front->GetCurrentARCameraConfiguration());
    EXPECT_FALSE(front->SetARCameraConfiguration({1920, 1080, 30}));
    EXPECT_FALSE(front->IsARHighResolutionImageCaptureAvailable());
    // The answers are the fusion's.
    EXPECT_EQ(front->Ready(), front->GyroCompass().Ready());
    EXPECT_NEAR(Q::Angle(front->OutputRotation(), front->GyroCompass().OutputRotation()), 0.0, 1e-12);
}

TEST_F(Front, CalibrationWithArOffReachesOnlyTheFusion) {
    front->Start();
    // The fusion needs time to settle before the drag: 400 frames of 0.02 s are 8 s.
    for (int i = 0; i < 400; ++i) Frame({30, 0, 0});
    front->CalibrationOnMove(10);
    EXPECT_TRUE(front->IsCalibrating());
    front->CalibrationOnEnd();
    EXPECT_FALSE(front->ARCalibration().HasValue());
    ASSERT_TRUE(front->UserCalibrationDelta());
    EXPECT_NEAR(*front->UserCalibrationDelta(), 10.0f, 1e-4);
    Frame({30, 0, 0});
    // The user's 10 degrees are added to the phone's azimuth of 30.
    EXPECT_NEAR(Wrap(Pointing(front->OutputRotation()).first - 40), 0.0, 0.1);
    front->ResetUserCalibration();
    EXPECT_FALSE(front->UserCalibrationDelta());
}

// A tracking source plugged in by hand: the front then turns its attitude
// toward the compass and inherits the user's offset from the fusion.
TEST_F(Front, AnArSourceIsTurnedTowardTheCompass) {
    front->Start();
    for (int i = 0; i < 10; ++i) Frame({30, 0, 0});
    // Support is forced through the setter, since the simulated phone reports none and AROn would
    // otherwise be refused.
    front->ARSupported(true);
    front->AROn(true);
    ASSERT_TRUE(front->AROn());
    EXPECT_FALSE(front->Ready()); // no correction yet
    auto& ar = front->ARKit();
    ar.frameCount = 2;
    // The source's north is 25 degrees off: it sees the device at azimuth 5.
    ar.universalRotation = Q::EulerDeg(0, 5, 0);
    ar.rotation = ar.universalRotation;
    // The vertical field follows from m11 = 1 / tan(half the field), so a half angle of 30 degrees
    // must read back as 60.
    ar.projectionMatrix.m11 = static_cast<float>(1 / std::tan(30 * kDeg));
    Frame({30, 0, 0});
    ASSERT_TRUE(front->Ready());
    // The correction is 30 - 5 = 25 and is taken whole on the first step, so a single frame brings
    // the source's 5 to 30.
    EXPECT_NEAR(Wrap(Pointing(front->OutputRotation()).first - 30), 0.0, 1e-3);
    ASSERT_TRUE(front->CameraFOV());
    EXPECT_NEAR(*front->CameraFOV(), 60.0f, 1e-4);
    EXPECT_TRUE(front->ProjectionMatrix());
    front->AROn(false);
    // Switching AR off discards the correction, so a later session does not start from an old one.
    EXPECT_FALSE(front->ARHeadingCorrection().Ready());
}

TEST_F(Front, StopAndResumeRestartTheFusionAndTheArManager) {
    TestSupport::LogCapture log;
    front->Start();
    for (int i = 0; i < 10; ++i) Frame({30, 0, 0});
    front->ARSupported(true);
    front->AROn(true);
    auto* camera = Engine::SceneObject::Create("ARCamera");
    auto* root = Engine::SceneObject::Create("ARRoot");
    front->ARAdditionalSetup(camera, nullptr);
    // A missing root leaves the manager without one; the call below, with both objects, fills it
    // in.
    EXPECT_EQ(front->ARKit().arRootSceneObject(), nullptr);
    front->ARAdditionalSetup(camera, root);
    EXPECT_EQ(front->ARKit().arRootSceneObject(), root);
    EXPECT_EQ(front->ARKit().arCameraTransform(), camera->transform());
    // A value other than 0, so the check after Stop shows that the counter was cleared.
    front->ARKit().frameCount = 7;
    front->Stop();
    EXPECT_EQ(log.CountStartingWith("ARKitManager.Stop"), 1u);
    EXPECT_EQ(front->ARKit().frameCount, 0);
    EXPECT_FALSE(Morvane::InputWrapper::CompassEnabled());
    front->Resume();
    EXPECT_TRUE(Morvane::InputWrapper::CompassEnabled());
    // Resume starts the fusion over, and the heading correction waits for a new compass reading.
    EXPECT_FALSE(front->GyroCompass().headingCorr.Ready());
}

TEST(ARKitManager, ConversionsAndTheOsVersion) {
    // The half turn has w = 0, which would break a conversion that divides by w without choosing
    // another component. The tolerance leaves room for the float matrix in between.
    for (Q q : {Q::identity(), Q::EulerDeg(10, 20, 30), Q::EulerDeg(-80, 170, 5), Q::EulerDeg(0, 180, 0)}) {
        Engine::Matrix4x4 m = Engine::Matrix4x4::Rotate(static_cast<Engine::Quaternion>(q));
        Q back = ARKitManager::QuaternionFromMatrix(m);
        EXPECT_NEAR(Q::Angle(back, q), 0.0, 1e-3) << q.x << " " << q.y << " " << q.z << " " << q.w;
    }
    struct Os {
        const char* text;
        int major;
    };
    // The major version is the number directly before the first dot. Text without a dot, or with
    // no digits in front of it, gives 0, so "Android OS 14" does not count as 14.
    for (Os os : {Os{"Android OS 13.1 / API-33", 13},
                  {"iOS 17.4.1", 17},
                  {"12.0", 12},
                  {"Android OS 14", 0},
                  {"Linux x.y", 0},
                  {"", 0},
                  {"OS .5", 0}}) {
        EXPECT_EQ(ARKitManager::MajorOSVersion(os.text), os.major) << os.text;
    }
    ARKitManager ar;
    EXPECT_FALSE(ar.Ready());
    EXPECT_FALSE(ar.VerticalFOV());
    ar.projectionMatrix.m11 = -1;
    EXPECT_FALSE(ar.VerticalFOV());
    ar.projectionMatrix.m11 = 1;
    // 2 * atan(1 / 1) is 90 degrees; the negative value above yields no field at all.
    EXPECT_NEAR(*ar.VerticalFOV(), 90.0f, 1e-4);
    EXPECT_FALSE(ar.IsSupported());
}
