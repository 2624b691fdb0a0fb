// Sensor mode on the desktop's simulated device: the camera turns to where the
// device points within a second of switching on, and stands upright again,
// looking the same way, within a second of switching off.
#include "tests/app/Objects/Sky/SkyCameraFixture.h"

#include "app/Objects/Selection/SpotterButtonScript.h"
#include "app/Objects/Sky/SpotterSkySensors.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/NewInput.h"
#include "platform/Input/InputDevices.h"
#include "platform/Input/SensorDriver.h"
#include "platform/Sensors/SimulatedDevice.h"
#include "platform/Time/Time.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

#include <cstdlib>

namespace SkyCameraTest {
namespace {

// What the sky core does with the sensors each frame.
class Fusion : public Engine::Component {
public:
    // Both pointers are borrowed and must be set before the first frame, since Update follows them
    // at once.
    Morvane::Noctilo::SpotterSkySensors* sensors = nullptr;
    SkyViewerScript* viewer = nullptr;
    void Update() override {
        // The order matters: the driver first publishes the simulated readings for this moment,
        // the sensors' step then takes them in, and the viewer turns last, so the view uses this
        // frame's readings.
        Engine::SensorDriver::Current().Step(Engine::InputDevices::Current(),
                                             Engine::Time::realtimeSinceStartupAsDouble());
        sensors->Step(0.0, 51.5, 0.0, viewer->FieldOfView());
        viewer->UpdateByGyro();
    }
};

// Fixture that puts a simulated device under the sky viewer. front has a default initialiser, so
// it exists before the constructor body registers it. The destructor undoes the process-wide
// setup, which would otherwise reach later tests.
class SimulatedSensors : public SkyCamera {
protected:
    SimulatedSensors() {
        // This has to be in the environment before ConfigureFromEnvironment reads it. It starts
        // the device facing east, 20 degrees up.
        setenv("NOCTILO_SENSORS", "simulated,lat=51.5,lon=0,alt=0,azimuth=90,altitude=20", 1);
        Morvane::InputWrapper::ResetForTests();
        Engine::InputDevices::Current().Reset();
        Engine::SensorDriver::Current().ConfigureFromEnvironment();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::ServiceInitializer::RegisterInstance(front);
        switcher = Engine::SceneObject::Create("Spotter")->AddComponent<Morvane::StarSpotter::SpotterSwitcher>();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::StarSpotter::SpotterSwitcher>(switcher);
    }
    ~SimulatedSensors() override {
        Morvane::ServiceInitializer::ClearAll();
        // Without this, a later ConfigureFromEnvironment in the same process would bring the
        // simulated device back.
        unsetenv("NOCTILO_SENSORS");
        Engine::SimulatedDevice::Current().Configure("");
        Engine::SimulatedDevice::Current().PublishSupport();
        Engine::InputDevices::Current().Reset();
        Morvane::InputWrapper::ResetForTests();
    }
    std::shared_ptr<Morvane::StarSpotter::ARGyroCompass> front =
        std::make_shared<Morvane::StarSpotter::ARGyroCompass>();
    Morvane::StarSpotter::SpotterSwitcher* switcher = nullptr;
};

TEST_F(SimulatedSensors, TheHandOverTurnsToTheDeviceAndBackUpright) {
    // The lambda asks the navigator when called, so it follows the fixture's current jd rather
    // than a stored rotation.
    auto sensors = Morvane::Noctilo::SpotterSkySensors::Attach(*viewer, [this] { return navigator->LookRotation(jd); });
    ASSERT_TRUE(sensors);
    ASSERT_TRUE(sensors->Available());
    auto* fusion = Engine::SceneObject::Create("Fusion")->AddComponent<Fusion>();
    fusion->sensors = sensors.get();
    fusion->viewer = viewer;
    sensors->Start();
    viewer->SetUniversalFieldOfView(60);
    // The sensors need some frames to become ready. The loop gives up after 600, and the assertion
    // after it tells a timeout from success.
    for (int i = 0; i < 600 && !sensors->Ready(); ++i) Frames(1);
    ASSERT_TRUE(sensors->Ready());
    // Ready sensors alone must not move the view: the switcher is still off.
    Frames(60);
    // The view looks south, 30 degrees up; the device east, 20 up.
    EXPECT_NEAR(Azimuth(), 180.0, 1e-6);
    switcher->On(true);
    EXPECT_TRUE(viewer->GyroScopeControlling());
    Frames(70);
    EXPECT_NEAR(MathEx::toPI((Azimuth() - 90.0) * kDeg) / kDeg, 0.0, 1.0);
    // The device may be rolled, so the altitude of the view axis itself.
    const Vector3D local = QuaternionD::Inverse(navigator->LookRotation(jd)) * viewer->Forward();
    // The inverse rotation brings the view axis into the observer's frame, where y points up. At
    // 20 degrees of altitude y is about 0.342, and asin gives the angle back.
    EXPECT_NEAR(std::asin(local.y) / kDeg, 20.0, 1.0);
    // Drags are the device's now.
    const double azimuth = Azimuth();
    viewer->TouchBegin(Engine::Vector2(800, 500));
    viewer->TouchMove(Engine::Vector2(900, 500), Engine::Vector2(100, 0));
    Frames(5);
    viewer->TouchEnd();
    EXPECT_NEAR(Azimuth(), azimuth, 0.5);
    switcher->On(false);
    const Vector3D looked = viewer->Forward();
    Frames(70);
    EXPECT_FALSE(viewer->GyroScopeControlling());
    EXPECT_LT(std::fabs(Roll()), 1e-6);
    EXPECT_NEAR(Vector3D::Angle(viewer->Forward(), looked), 0.0, 1e-6);
    // Done after the last Frames, because fusion still holds the bare pointer and would use it on
    // the next one. Releasing the object also unhooks it from the viewer.
    sensors.reset();
    EXPECT_EQ(viewer->Sensors, nullptr);
}

TEST_F(SimulatedSensors, TheSensorButtonNeedleTurnsWithTheCompassHeading) {
    auto* button = Engine::SceneObject::Create("SensorButton");
    auto* needle = Engine::SceneObject::Create(Morvane::Noctilo::SpotterButtonScript::NeedleName, button);
    button->AddComponent<Morvane::Noctilo::SpotterButtonScript>();
    auto sensors = Morvane::Noctilo::SpotterSkySensors::Attach(*viewer, [this] { return navigator->LookRotation(jd); });
    ASSERT_TRUE(sensors);
    auto* fusion = Engine::SceneObject::Create("Fusion")->AddComponent<Fusion>();
    fusion->sensors = sensors.get();
    fusion->viewer = viewer;
    sensors->Start();
    for (int i = 0; i < 600 && !sensors->Ready(); ++i) Frames(1);
    ASSERT_TRUE(sensors->Ready());
    switcher->On(true);
    Frames(70);
    // Turning the device 45 degrees to the east turns the needle with it.
    float headings[2];
    for (int i = 0; i < 2; ++i) {
        Engine::SimulatedDevice::Current().SetPose({45.0 * i, 20.0, 0.0});
        Frames(70);
        headings[i] = front->Heading();
        // The needle's local rotation is the heading as an angle about z. Comparing whole
        // rotations makes headings a full turn apart count as equal.
        const Engine::Quaternion want = Engine::Quaternion::AngleAxis(headings[i], Engine::Vector3(0, 0, 1));
        EXPECT_NEAR(Engine::Quaternion::Angle(needle->transform()->localRotation(), want), 0.0f, 0.5f) << i;
    }
    EXPECT_NEAR(headings[1] - headings[0], 45.0, 1.0);
}

// Runs on the plain SkyCamera fixture, because SimulatedSensors registers services of its own.
TEST_F(SkyCamera, WithoutTheSensorServicesNothingIsAttached) {
    Morvane::ServiceInitializer::ClearAll();
    EXPECT_EQ(Morvane::Noctilo::SpotterSkySensors::Attach(*viewer, {}), nullptr);
    EXPECT_EQ(viewer->Sensors, nullptr);
}

} // namespace
} // namespace SkyCameraTest
