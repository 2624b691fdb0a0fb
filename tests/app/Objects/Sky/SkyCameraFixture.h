#pragma once
// A sky camera on its own: a navigator that turns with the date like an
// observer at 50 degrees north, objects fixed far away, and scripted frames.
#include "app/Objects/Sky/ICameraTargets.h"
#include "app/Objects/Sky/ISkySensors.h"
#include "app/Objects/Sky/ScreenPosKeeper.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Utils/Dispatcher.h"
#include "math/MathEx.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace SkyCameraTest {

using Morvane::MathLib::MathEx;
using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;
using Morvane::Noctilo::CameraTarget;
using Morvane::Noctilo::ScreenPosKeeper;
using Morvane::Noctilo::SkyViewerScript;
using Morvane::Sky::SkyObjectType;

constexpr double kDeg = MathEx::Deg2Rad;
// The navigator's rotation is the identity at this date, so world and observer axes coincide here:
// y is up, z north and x east.
constexpr double kJd0 = 2461056.0;

// The observer's frame turns once a sidereal day about a pole 50 degrees up in the north.
class TurningNavigator : public Morvane::Sky::INavigator {
public:
    // With 0 the observer's frame stays at the identity for every date.
    double turnsPerDay = 1.0027379;
    Vector3D Position(double) override { return Vector3D(); }
    Vector3D Center(double) override { return Vector3D(); }
    Vector3D Forward(double jd) override { return LookRotation(jd) * Vector3D::forward(); }
    Vector3D Up(double jd) override { return LookRotation(jd) * Vector3D::up(); }
    QuaternionD LookRotation(double jd) override {
        // Already of unit length, about (0, 0.766, 0.643), and left unchanged by the rotation,
        // since it is the axis.
        const Vector3D pole(0, std::sin(50 * kDeg), std::cos(50 * kDeg));
        // The angle is in radians and grows with the distance from kJd0: an hour later it is about
        // -15.04 degrees.
        return QuaternionD::AngleAxis(-MathEx::TWO_PI * turnsPerDay * (jd - kJd0), pole);
    }
    QuaternionD PlanetLocalRotation(double jd) override { return LookRotation(jd); }
};

// An object at a fixed place far away, with the field a fly-to zooms to.
class FixedObject : public Morvane::Sky::SkyObject {
public:
    // Only the direction counts, as its length is normalized away before scaling; the target field
    // is handed back whatever the observer's position or date.
    FixedObject(SkyObjectType kind, const Vector3D& direction, double targetFov = 1.0) : kind_(kind), fov_(targetFov) {
        Position = direction.normalized() * 1e9;
    }
    SkyObjectType type() const override { return kind_; }
    double TargetFov(const Vector3D&, double, Morvane::Sky::INavigator&) override { return fov_; }
    double GetMagnitude(Morvane::Sky::SolarObject*, double, Morvane::Sky::INavigator&) override { return 0; }

private:
    SkyObjectType kind_;
    double fov_;
};

// Each call returns copies, so a change to these lists shows only in lists fetched afterwards.
class FakeTargets : public Morvane::Noctilo::ICameraTargets {
public:
    std::vector<CameraTarget> bodies, deepSky, satellites;
    std::vector<CameraTarget> Bodies() override { return bodies; }
    std::vector<CameraTarget> DeepSky() override { return deepSky; }
    std::vector<CameraTarget> Satellites() override { return satellites; }
};

// Readings come straight from the public fields, while calibration calls are recorded for a test
// to check: the degrees in call order, and the number of ends.
class FakeSensors : public Morvane::Noctilo::ISkySensors {
public:
    bool on = false, ready = true, picture = false;
    // Empty until a test sets it, which stands for no gyro reading even though the sensors report
    // ready.
    std::optional<QuaternionD> rotation;
    std::optional<float> cameraFov;
    float pictureFov = 60;
    std::vector<double> calibrations;
    int calibrationEnds = 0;
    bool On() const override { return on; }
    bool Ready() const override { return ready; }
    std::optional<QuaternionD> GyroRotation() override { return rotation; }
    std::optional<float> CameraFOV() const override { return cameraFov; }
    bool PictureOpened() const override { return picture; }
    float PictureFieldOfView() const override { return pictureFov; }
    void CalibrationOnMove(double degrees) override { calibrations.push_back(degrees); }
    void CalibrationOnEnd() override { ++calibrationEnds; }
};

class SkyCamera : public ::testing::Test {
protected:
    static constexpr int W = 1600, H = 1000;

    SkyCamera() {
        Engine::Screen::SetSize(W, H);
        Engine::Screen::SetDpi(100);
        // Crash-report lines travel through the dispatcher into the helper's queues.
        Morvane::Metrics::CrashReportHelper::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Morvane::Sky::DezOdirBase::ResetForTests();
        ScreenPosKeeper::ResetForTests();
        // The callbacks capture the fixture and read its fields on each call, so a navigator or
        // selection assigned later is picked up without registering again.
        Morvane::Sky::DezOdirBase::Instance().GetNavigator.Set([this] { return navigator; });
        Morvane::Sky::DezOdirBase::Instance().GetSelectedObject.Set([this] { return selected; });
        viewer = Engine::SceneObject::Create("SkyViewer")->AddComponent<SkyViewerScript>();
        viewer->ClockJd = [this] { return jd; };
        viewer->SetUniversalFieldOfView(90);
        // Needs the viewer and navigator in place. At kJd0 this aims along about (0, 0.5, -0.866):
        // due south, 30 degrees up.
        Look(180, 30);
    }
    // This body runs before the members are destroyed, so the callbacks' fields still exist while
    // the player quits and the singletons are reset.
    ~SkyCamera() override {
        player.Quit();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Metrics::CrashReportHelper::ResetForTests();
        Morvane::Sky::DezOdirBase::ResetForTests();
        ScreenPosKeeper::ResetForTests();
        Engine::Screen::ResetForTests();
    }

    // A direction of the observer's frame at the current date.
    Vector3D Dir(double azimuth, double altitude) const {
        // Azimuth runs from north through east: 0 gives +z and 90 gives +x before the navigator's
        // rotation is applied.
        const double a = azimuth * kDeg, h = altitude * kDeg;
        return navigator->LookRotation(jd) *
               Vector3D(std::sin(a) * std::cos(h), std::sin(h), std::cos(a) * std::cos(h));
    }
    void Look(double azimuth, double altitude) {
        // Direction and up must come from the same date, or the view would be tilted against the
        // horizon. At altitude 90 they are parallel and up no longer settles the roll.
        viewer->SetRotation(QuaternionD::LookRotation(Dir(azimuth, altitude), navigator->Up(jd)));
    }
    // Of the view centre; beyond 90 when the view has gone over the zenith.
    double Altitude() const {
        return MathEx::RotationLiftOverHorizont(viewer->Rotation(), navigator->LookRotation(jd)) / kDeg;
    }
    double Azimuth() const {
        // The inverse rotation undoes the one in Dir, bringing the view's forward back into the
        // observer's axes.
        const Vector3D local = QuaternionD::Inverse(navigator->LookRotation(jd)) * viewer->Forward();
        // The result lies between -180 and 180, so a view set with Look(270, 0) reads about -90;
        // near the zenith both arguments approach zero and the angle is ill-conditioned.
        return std::atan2(local.x, local.z) / kDeg;
    }
    Vector3D ScreenOf(const Vector3D& direction) const { return viewer->WorldToScreenCenteredPoint(direction); }
    // The camera's right axis stays in the horizon plane.
    double Roll() const { return Vector3D::Dot(viewer->Rotation() * Vector3D::right(), navigator->Up(jd)); }
    // With the default step, 60 frames add up to 1.0. The date does not move with them.
    void Frames(int n, double dt = 1.0 / 60.0) { player.Steps(n, dt); }

    Engine::HeadlessPlayer player;
    std::shared_ptr<TurningNavigator> navigator = std::make_shared<TurningNavigator>();
    std::shared_ptr<Morvane::Sky::SkyObject> selected;
    // Nothing in the fixture advances this; a test assigns it to move the viewer's clock and the
    // observer's frame together.
    double jd = kJd0;
    SkyViewerScript* viewer = nullptr;
};

} // namespace SkyCameraTest
