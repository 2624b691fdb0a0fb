#pragma once
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace Engine {
struct Color;
struct Vector2;
struct Vector3;
} // namespace Engine

namespace Morvane::MathLib {

// Shared numeric helpers, mostly double precision. The projections that read
// the engine's screen size live in common's EngineMathEx.
class MathEx {
public:
    static constexpr double Deg2Rad = 3.141592653589793 / 180.0;
    static constexpr double Rad2Deg = 180.0 / 3.141592653589793;
    static constexpr double TWO_PI = 6.283185307179586;
    static constexpr float TWO_PI_F = 6.2831855f;
    static constexpr double PI = 3.141592653589793;

    // Non-negative remainder: in [0, b) for b > 0, also for negative a.
    static double Remainder(double a, double b);
    static int32_t Remainder(int32_t a, int32_t b);
    static float CircleRemainder(float a) { return CircleRemainder(a, TWO_PI_F); }
    static float CircleRemainder(float a, float period);
    static double CircleRemainder(double a) { return Remainder(a, TWO_PI); }
    static double CircleRemainder(double a, double period) { return Remainder(a, period); }
    // The angle in (-pi, pi].
    static double toPI(double x);

    // max wins when min > max.
    static double clamp(double x, double min, double max) { return std::min(std::max(x, min), max); }
    static float clamp(float x, float min, float max) { return std::min(std::max(x, min), max); }
    static int32_t clamp(int32_t x, int32_t min, int32_t max) { return std::min(std::max(x, min), max); }
    static double clamp01(double x) { return clamp(x, 0.0, 1.0); }
    static float clamp01(float x) { return clamp(x, 0.0f, 1.0f); }
    // An overshoot past a bound is squeezed toward it instead of cut.
    static double ClampRubber(double val, double min, double max, double min2, double max2);
    static double RemapToRange(double val, double oldMin, double oldMax, double min, double max);
    static float RemapToRange(float val, float oldMin, float oldMax, float min, float max);
    static double RemapQuadratic01(double t, double a, double b, double c);
    static double RemapCubic01(double t, double a, double b, double c, double d);
    // Cubic with value a and slope s0 at 0, value b and slope s1 at T, at tau.
    static double Spline(double a, double b, double s0, double s1, double T, double tau);
    static float Interpolate(float val, const std::vector<float>& xs, const std::vector<float>& ys);

    // Each returns true only when the value already equalled the target.
    static bool go_to(float& value, float target, float speed);
    static bool go_to(double& value, double target, double speed);
    static bool go_to_advanced(float& value, float target, float speed, float minval);
    // speed is a velocity vector chosen by the caller.
    static bool go_to(Engine::Vector3& value, const Engine::Vector3& target, const Engine::Vector3& speed);
    static bool go_to(Engine::Color& value, const Engine::Color& target, float step);

    static void normalize(Engine::Vector2& v);
    static float SqrDistance(const Engine::Vector3& a, const Engine::Vector3& b);
    static float Distance(const Engine::Vector3& a, const Engine::Vector3& b);

    static Vector3D LonLatRadToDecart(double lon, double lat);
    static Vector3D LonLatDegToDecart(double lon, double lat) {
        return LonLatRadToDecart(lon * Deg2Rad, lat * Deg2Rad);
    }
    static void DecartToLonLatRad(const Vector3D& v, double& lon, double& lat);
    static void DecartToLonLatDeg(const Vector3D& v, double& lon, double& lat);
    // (lon, lat) computed in double, returned in single precision.
    static Engine::Vector2 DecartToLonLatRad(const Engine::Vector3& pos);
    static Engine::Vector2 DecartToLonLatDeg(const Engine::Vector3& pos);
    static void OldDecartToLonLatRad(const Vector3D& v, double& lon, double& lat);
    static Engine::Vector2 OldDecartToLonLatDeg(const Engine::Vector3& pos);

    static Vector3D TransformPoint(const Vector3D& point, const Vector3D& position, const QuaternionD& rotation,
                                   const Vector3D& lossyScale);
    static Vector3D InverseTransformPoint(const Vector3D& point, const Vector3D& position, const QuaternionD& rotation,
                                          const Vector3D& lossyScale);
    // How far the view's forward axis is lifted above the navigator's horizon, in (-pi, pi].
    static double RotationLiftOverHorizont(const QuaternionD& rot, const QuaternionD& navigatorRot);

    static Engine::Vector3 CircleTangent(const Engine::Vector3& A, const Engine::Vector3& C, const Engine::Vector3& S,
                                         float R);
    static std::array<Engine::Vector3, 2> CircleTangents(const Engine::Vector3& A, const Engine::Vector3& C,
                                                         const Engine::Vector3& S, float R);
    static std::array<Engine::Vector3, 2> CircleTangent(const Engine::Vector3& C, const Engine::Vector3& S, float R,
                                                        float R2);

    // Camera given by its rotation q (looking along +z) and t = tan(half vertical fov).
    static Vector3D WorldToSquarePoint(const Vector3D& world, const QuaternionD& q, double t);
    static Vector3D SquareToWorldPoint(const Vector3D& square, const QuaternionD& q, double t);
    static Vector3D WorldToScreenCenteredPoint(const Vector3D& world, const QuaternionD& q, double t,
                                               double screenHeight);
};

} // namespace Morvane::MathLib
