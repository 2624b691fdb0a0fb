#pragma once
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

#include "platform/Core/Geometry/Vector3.h"

namespace Morvane {

// The math helpers that read engine state: the screen projections use the
// engine's screen size, SRandomValue its global generator and SmoothDamp the
// frame time. Main thread only.
class EngineMathEx {
public:
    using Vector3D = MathLib::Vector3D;
    using QuaternionD = MathLib::QuaternionD;

    // Camera given by its rotation q (looking along +z) and t = tan(half vertical fov).
    static Vector3D WorldToViewportPoint(const Vector3D& world, const QuaternionD& q, double t);
    static Vector3D ViewportToWorldPoint(const Vector3D& v, const QuaternionD& q, double t);
    static Vector3D WorldToScreenPoint(const Vector3D& world, const QuaternionD& q, double t);
    static Vector3D ScreenToWorldPoint(const Vector3D& p, const QuaternionD& q, double t);
    static Vector3D WorldToScreenCenteredPoint(const Vector3D& world, const QuaternionD& q, double t);
    static Vector3D ScreenCenteredToWorldPoint(const Vector3D& p, const QuaternionD& q, double t);
    // Negative inside the screen, 0 on its edge, in half screen heights.
    static double DistanceFromScreenBorders(const Vector3D& p);
    static bool CheckIsOnScreen(const Engine::Vector3& p);

    // The engine's uniform [0, 1] value mapped to [-1, 1].
    static float SRandomValue();

    // Critically damped approach over the current frame time, with a smoothing
    // time scaled by the relative gap; snaps once within 1%. Returns whether
    // val already equalled target.
    static bool SmoothDamp(float& val, float target, float& speed, float time);

private:
    static double ScreenWidth();
    static double ScreenHeight();
};

} // namespace Morvane
