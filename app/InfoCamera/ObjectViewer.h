#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "math/AnimatedDouble.h"
#include "math/AnimatedQuaternionD.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Morvane::Noctilo::InfoCamera {

// A camera orbiting one object, as a model: a base pose set by its owner, the
// user's turn and zoom on top of it, the object's sphere (distance and radius)
// and the gesture state, advanced once per frame by Update. Camera space looks
// along +z at the sphere centred at (0, 0, CameraDistance). Zoom is a factor on
// the tangent of half the base field of view. Main thread.
class ObjectViewer {
public:
    using Vector3D = MathLib::Vector3D;
    using QuaternionD = MathLib::QuaternionD;
    static constexpr double RubberStep = 0.2;
    static constexpr double MaxFOV = 90.0; // the sky camera's widest field, degrees
    // A reset shorter than this is no reset: the completion runs at once.
    static constexpr double kRestingResetSeconds = 1e-3;

    double baseFov = 45;
    double userTan = 1;
    QuaternionD baseRotation = QuaternionD::identity();
    QuaternionD userRotation = QuaternionD::identity();
    double baseSpeed = 0;       // radians per second while untouched
    double speedDecrease = 0.9; // share of a released turn that carries on
    double CameraDistance = 5;
    double ColliderRadius = 1;
    std::optional<Vector3D> Axis;
    std::optional<double> MinCameraLift;
    double MinUserTan = 0.25;
    double MaxUserTan = 2.5;
    // The screen in pixels; the platform's when empty.
    std::function<std::pair<double, double>()> screenSize;

    double Tan() const;
    double FieldOfView() const;
    double ScreenTan() const;
    QuaternionD Rotation() const { return userRotation * baseRotation; }
    double UserTan() const { return userTan; }
    void UserTan(double value) { userTan = targetTan = value; }
    double TargetTan() const { return targetTan; }
    const QuaternionD& DeltaRotation() const { return deltaRotation; }
    bool IsZoomAnimating() const { return animatedZoom.Processing(); }
    bool IsRotationAnimating() const { return animatedRotation.Processing(); }

    void AnimatedRotation(const QuaternionD& rot, float seconds);
    void AnimatedZoom(double tan, float seconds, std::function<void()> completion = {});
    void AnimatedRotationAndZoom(const QuaternionD& rot, double tan, float seconds, std::function<void()> completion);
    void AnimatedReset(bool withRotation, std::function<void()> completion);
    double CalcTime(double tan) const;
    double CalcTime(const QuaternionD& rot) const;
    double CalcTime(const QuaternionD& rot, double tan) const { return std::max(CalcTime(rot), CalcTime(tan)); }
    void StopAnimation();

    void OnBegin(double x, double y);
    void OnEnd() { touched = false; }
    void OnMove(double x, double y, double dx, double dy);
    void OnSlide(double x, double y, double dx, double dy) { OnMove(x, y, dx, dy); }
    void OnMove2(const std::vector<Vector3D>& positions, const std::vector<Vector3D>& movements);
    void OnWheel(float w);

    bool HitTestOnSphere(const Vector3D& pos, Vector3D& ret, double scale) const;
    bool ScreenMoveToSphere(Vector3D pos, const Vector3D& delta, Vector3D& h1, Vector3D& h2) const;
    // The point under a screen position on the sphere, from its centre, turned into the owner's world.
    bool ScreenToVertex(const Vector3D& pos, Vector3D& vertex) const;

    void Update(double dt);

    static double MaxGoodTan(double tan, double baseFov);
    static double ClampedTan(double t, double min, double max);

private:
    std::pair<double, double> Screen() const;
    Vector3D ScreenDirection(const Vector3D& centred) const;
    void ClearMotion();
    // The rotation to apply this frame: about any axis, or about the globe's axis and its horizon.
    QuaternionD FreeStep(double k);
    QuaternionD AxisStep();

    MathLib::AnimatedDouble animatedZoom;
    MathLib::AnimatedQuaternionD animatedRotation;
    bool touched = false;
    double targetTan = 1;
    double mouseCoef = 1;
    Vector3D mousePos = Vector3D::zero();
    Vector3D mouseDelta = Vector3D::zero();
    Vector3D deltaAngle = Vector3D::zero();
    QuaternionD deltaRotation = QuaternionD::identity();
};

} // namespace Morvane::Noctilo::InfoCamera
