#pragma once
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Sky {

class IViewer;

// The seasonal sleigh: a UFO (id 0) flying a vertical elliptical loop around
// the observer, in a plane 8 Earth radii in front of them and turned by a random
// azimuth fixed at creation. One loop takes 2 pi / 0.04 (about 157) seconds of
// its own clock, rising to about 68 degrees and dipping to about 85 degrees
// below the horizon. A tap boosts it for 5.5 s with one eased barrel roll. The
// clock stands still while the info state fades. Single precision where the
// model is placed, positions in Earth radii. Main thread only.
class Santa : public SkyObject {
public:
    static constexpr float ACCELERATION_TIME = 0.5f, DECELERATION_TIME = 5.0f, BOOST_AMPLITUDE = 10.0f;
    static constexpr float kBoostDuration = ACCELERATION_TIME + DECELERATION_TIME;
    // The loop's angular speed on the sleigh's clock, radians per second.
    static constexpr float kLoopRate = 0.04f;
    // Scene units of the loop per Earth radius of its position.
    static constexpr double kDistanceScale = 40.0;

    Engine::Quaternion ellipseRotation;
    // The turn from the path's axes (x across, y outwards, z along the flight) into the model's.
    static Engine::Quaternion DefaultModelRotation() { return Engine::Quaternion::Euler(-90.0f, 180.0f, 0.0f); }
    Engine::Quaternion modelRotation = DefaultModelRotation();
    Engine::Vector3 semiAxes{5.0f, 0.5f, 0.0f};
    Engine::Vector3 ellipseShift{0.0f, 0.0f, 0.2f};

    // The loop's azimuth from the engine's random generator.
    Santa();
    explicit Santa(float azimuthDegrees);

    SkyObjectType type() const override { return SkyObjectType::UFO; }
    Vector3D GetPosition(double jdUtc, const Vector3D& zeroPoint) override;
    Vector3D GetPosition(double jdUtc, INavigator& navigator) override;
    Vector3D GetDirection(const Vector3D& from, double jdUtc, INavigator& navigator) override;
    Vector3D GetDirection(const IViewer& viewer, double jdUtc, INavigator& navigator) override;
    // 4 atan2(max(w, h) 1.5 / min(w, h) x radius, distance) in degrees, w and h the screen's pixels.
    double TargetFov(const Vector3D& from, double jdUtc, INavigator& navigator) override;
    double GetMagnitude(SolarObject*, double, INavigator&) override { return 0.0; }

    // One frame: fade is the info state's (1 in the sky view), frameTime in seconds.
    void Update(const Vector3D& navigatorPosition, const MathLib::QuaternionD& navigatorRotation,
                const MathLib::QuaternionD& viewerRotation, float fade, float frameTime);
    void Update(const Vector3D& navigatorPosition, const MathLib::QuaternionD& navigatorRotation, const IViewer& viewer,
                float fade);
    void UpdateBoost(float frameTime);
    // Starts a boost unless one runs.
    void Accelerate();

    float boost() const { return boost_; }
    float boostTime() const { return boostTime_; }
    float santaTime() const { return santaTime_; }
    float SurfaceRadius() const { return surfaceRadius_; }
    const Engine::Quaternion& rotation() const { return rotation_; }
    const Engine::Vector3& scale() const { return scale_; }

private:
    Engine::Quaternion rotation_ = Engine::Quaternion::identity();
    Engine::Vector3 scale_{1, 1, 1};
    float surfaceRadius_ = 1.0f;
    float boostTime_ = 0.0f;
    float boost_ = 0.0f;
    Engine::Vector3 direction_{0, 0, 1};
    Vector3D position_;
    float santaTime_ = 0.0f;
};

} // namespace Morvane::Sky
