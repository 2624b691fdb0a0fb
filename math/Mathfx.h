#pragma once
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"

#include <cstdint>
#include <random>

namespace Morvane::MathLib {

// Older single-precision helpers: angle corrections, quaternion from a
// rotation matrix, handedness conversions, segment intersection, damping.
class Mathfx {
public:
    static constexpr float TWO_PI = 6.2831855f;
    static constexpr float PI = 3.1415927f;

    static Engine::Quaternion Conjugate(const Engine::Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Engine::Quaternion Rh2Lh2(const Engine::Quaternion& q) { return {q.x, -q.y, -q.z, q.w}; }
    static Engine::Quaternion Rh2LhAndConjugate(const Engine::Quaternion& q) { return {-q.x, q.y, q.z, q.w}; }
    // Through the engine's Euler angles: (x, -y, -z).
    static Engine::Quaternion Rh2Lh(const Engine::Quaternion& q);
    static Engine::Quaternion QuaternionFromMatrix(const Engine::Matrix4x4& m);

    static double Lerp(double start, double end, float value) { return value * end + (1.0f - value) * start; }
    static double Clamp(double v, double min, double max) { return v < min ? min : (v > max ? max : v); }
    // No clamping.
    static float remap_to_range(float val, float oldMin, float oldMax, float min, float max) {
        return (val - oldMin) / (oldMax - oldMin) * (max - min) + min;
    }

    // The angle equal to from modulo 2 pi that is nearest to to.
    static float CorrectFromAngle(float from, float to);
    // The signed shortest turn from from to to.
    static float CorrectFromAngle2(float from, float to);
    static float FindNearestAngle(float from, float to);
    // +1 or -1: the direction of the shortest turn.
    static float RotateDirection(float from, float to);
    // Weighted mean of two angles in degrees the short way round, in [0, 360).
    static float RecalcMediumAngleInDegrees(float a1, float a2, float coef);

    // (max - min) * n / 100000 + min with n uniform in [0, 100000).
    template <typename Generator>
    static float RandomNumber(Generator& random, float min, float max) {
        int32_t n = std::uniform_int_distribution<int32_t>(0, 99999)(random);
        return (max - min) * static_cast<float>(n) / 100000.0f + min;
    }

    static Engine::Vector3 TransformPoint(const Engine::Vector3& point, const Engine::Vector3& position,
                                          const Engine::Quaternion& rotation, const Engine::Vector3& lossyScale);
    static Engine::Vector3 InverseTransformPoint(const Engine::Vector3& point, const Engine::Vector3& position,
                                                 const Engine::Quaternion& rotation, const Engine::Vector3& lossyScale);

    static bool SameSign(float a, float b) { return a * b >= 0; }
    static bool FasterLineSegmentIntersection(const Engine::Vector2& p1, const Engine::Vector2& p2,
                                              const Engine::Vector2& p3, const Engine::Vector2& p4);
    // True when the segments p1-p2 and p3-p4 meet; intersection is then the
    // exact crossing point.
    static bool LineIntersection(const Engine::Vector2& p1, const Engine::Vector2& p2, const Engine::Vector2& p3,
                                 const Engine::Vector2& p4, Engine::Vector2& intersection);

    // Single-precision non-negative remainder.
    static float R(float a, float period);
};

} // namespace Morvane::MathLib
