/*
 * Scripted doubles and a base fixture for testing paths without real bodies. A test builds a
 * source from a function of the date, shows it together with a viewer, and checks the samples
 * against the same function, projecting them with Pixel where screen positions matter. The
 * viewer's and the source's fields are public, so a test can move the camera or change the parent
 * between two updates and watch the reaction. Template cache and frame time are static engine
 * state, so LinesTest sets them up anew for each test.
 */
#pragma once
#include "astronomy/bodies/BaseBodyMath.h"
#include "platform/Core/Debug.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Lines/ITrajectoryObject.h"
#include "sky/Objects/Lines/LineMesh.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"
#include "sky/Scene/IViewer.h"
#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace LinesFixture {

using namespace Morvane::Sky;
using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;

// A camera looking along +z from where the test puts it.
class TestViewer : public IViewer {
public:
    Vector3D position{0, 0, -20};
    QuaternionD rotation = QuaternionD::identity();
    // tan is the tangent of half the vertical field of view: at depth z the half height of the
    // screen covers z * tan units, so 1 means 90 degrees from top to bottom.
    double tan = 1, width = 1000, height = 1000;
    float trajectoryAlpha = 1;
    Vector3D Position() const override { return position; }
    QuaternionD Rotation() const override { return rotation; }
    double Tan() const override { return tan; }
    double Near() const override { return 0.01; }
    double FarMNear() const override { return 1e9; }
    std::shared_ptr<SkyObject> TrackedObject() const override { return nullptr; }
    double Height() const override { return height; }
    double Width() const override { return width; }
    float TrajectoryAlpha(ITrajectoryObject&) const override { return trajectoryAlpha; }
    // The pixel of an astronomical point, as the trajectory's hit test measures it.
    bool Pixel(const Vector3D& world, double& x, double& y) const {
        const Vector3D local = QuaternionD::Inverse(rotation) * (world - position);
        // At or behind the camera plane there is no pixel: x and y keep what they held, and the
        // division by depth is not reached.
        if (local.z <= 0) return false;
        // Both axes are scaled by the height, which keeps pixels square at any width. With the
        // default camera (10, 0, 0) lies 20 deep, so x = 500 + 10 / 20 * 500 = 750 and y = 500.
        x = width / 2 + local.x / (local.z * tan) * height / 2;
        y = height / 2 + local.y / (local.z * tan) * height / 2;
        return true;
    }
};

// A body model with a set period, size, curvature and validity.
class PeriodicBodyMath : public Morvane::Astronomy::BaseBodyMath {
public:
    PeriodicBodyMath(std::function<Vector3D(double)> position, double period, double size)
        : position_(std::move(position)) {
        orbitPeriod = period;
        orbitSize = size;
    }
    Vector3D GetPosition(double jdTdb) override { return position_(jdTdb); }
    void SetCurvature(double value) { curvature = value; }

private:
    std::function<Vector3D(double)> position_;
};

// A path source the test scripts: position by date, a fixed period and size,
// optionally orbit segments by date and a parent.
class ScriptedSource : public ITrajectoryObject {
public:
    std::function<Vector3D(double)> position;
    double period = 10, size = 10;
    std::function<std::shared_ptr<SolarOrbit>(double)> orbit = [](double) { return nullptr; };
    std::shared_ptr<SolarObject> parent;
    int positionCalls = 0;

    std::shared_ptr<SolarOrbit> TrajectoryOrbit(double jd) override { return orbit(jd); }
    void TrajectoryParent(std::shared_ptr<SolarObject> p) override { parent = std::move(p); }
    // One parent for all dates. It does not shift TrajectoryPosition, so a change of parent shows
    // in when a path is resampled, not in where it lies.
    std::shared_ptr<SolarObject> TrajectoryParent(double) override { return parent; }
    Vector3D TrajectoryPosition(double jd, bool) override {
        ++positionCalls;
        return position(jd);
    }
    // The focus stays at the origin, so a sample is also a world position and can go straight into
    // Pixel.
    Vector3D TrajectoryFocus(double, const IViewer&, bool) override { return Vector3D::zero(); }
    QuaternionD TrajectoryRotation(double) override { return QuaternionD::identity(); }
    double TrajectoryPeriod(double) override { return period; }
    double TrajectorySize(double, bool) override { return size; }
    double TrajectoryObjectSize(double, const IViewer&, bool) override { return 0.1; }
    void TrajectoryLocalNearFar(const Vector3D&, double, const IViewer&, double& n, double& f) override {
        n = 0.01;
        f = 1e9;
    }
};

// A circle of `radius` in the xy plane about the origin, once per `period` days.
inline std::shared_ptr<ScriptedSource> Circle(double radius, double period) {
    auto s = std::make_shared<ScriptedSource>();
    s->period = period;
    s->size = radius;
    // Radius and period are captured by value: a later change of s->period alters the reported
    // period and not the motion. At a quarter of the period the point is at (0, radius).
    s->position = [radius, period](double jd) {
        const double a = 2 * std::numbers::pi * jd / period;
        return Vector3D(radius * std::cos(a), radius * std::sin(a), 0);
    };
    return s;
}

constexpr const char* kLineTemplate = "Tests/TrajectoryLine";

// A scene with a parent node for the lines and a line template made in code.
struct LinesTest : ::testing::Test {
    LinesTest() {
        Engine::Template::ClearCache();
        Engine::Template::RegisterBuilder(kLineTemplate,
                                          [](Engine::SceneObject& root) { root.AddComponent<LineMesh>(); });
        lineTemplate = Engine::Template::Load(kLineTemplate);
        parentNode = Engine::SceneObject::Create("Lines");
        // Tests that count the frames of a fade rely on this step: 60 of them make a second.
        Frame(1.0 / 60.0);
    }
    ~LinesTest() override {
        player.Quit();
        Engine::Template::ClearCache();
    }
    static void Frame(double seconds) { Engine::Time::BeginFrame(seconds); }

    // Declared first, so it exists before the constructor body uses the engine and outlives the
    // other members.
    Engine::HeadlessPlayer player;
    std::shared_ptr<const Engine::Template> lineTemplate;
    Engine::SceneObject* parentNode = nullptr;
    TestViewer viewer;
};

using SurfaceFixture::LogLines;

} // namespace LinesFixture
