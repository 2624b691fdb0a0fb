/*
 * Wraps angles and remainders, clamps and remaps values, steps them toward targets, and converts
 * between directions, local points and camera coordinates. The functions keep no state: results
 * come back by value or through reference parameters. Remainder underlies toPI, which folds the
 * lift angle, and WorldToSquarePoint does the projection that WorldToScreenCenteredPoint scales to
 * pixels. Callers supply nonzero spans and scales and unit quaternions, since the formulas divide
 * by the former and use the conjugate as the inverse.
 */
#include "math/MathEx.h"

#include <cmath>

namespace Morvane::MathLib {

double MathEx::Remainder(double a, double b) {
    if (a >= 0) return std::fmod(a, b);
    // Mirrors the remainder of -a back from b: a = -1, b = 3 gives c = 1 and so 2. An exact
    // multiple gives 0, not b.
    double c = std::fmod(-a, b);
    return c == 0 ? 0.0 : b - c;
}

int32_t MathEx::Remainder(int32_t a, int32_t b) {
    // Widened so that -INT32_MIN does not overflow.
    int64_t a64 = a, b64 = b;
    if (a64 >= 0) return static_cast<int32_t>(a64 % b64);
    int64_t c = (-a64) % b64;
    return static_cast<int32_t>(c == 0 ? 0 : b64 - c);
}

float MathEx::CircleRemainder(float a, float period) {
    if (a >= 0) return std::fmod(a, period);
    float c = std::fmod(-a, period);
    return c == 0 ? 0.0f : period - c;
}

double MathEx::toPI(double x) {
    double y = Remainder(x, TWO_PI);
    return y > PI ? y - TWO_PI : y;
}

double MathEx::ClampRubber(double val, double min, double max, double min2, double max2) {
    double c = clamp(val, min, max);
    if (val == c) return val;
    // The overshoot is a ratio to the bound, so that bound must be nonzero. a / (a + 1) stays
    // below 1: val 15 against max 10 gives r = 0.5, a third, and 13.33 before the hard limits min2
    // and max2.
    double r = val / c - 1;
    double sign = r > 0 ? 1.0 : (r < 0 ? -1.0 : 0.0);
    double a = std::fabs(r);
    return clamp(c * (1 + sign * a / (a + 1)), min2, max2);
}

double MathEx::RemapToRange(double val, double oldMin, double oldMax, double min, double max) {
    val = clamp(val, oldMin, oldMax);
    return (val - oldMin) / (oldMax - oldMin) * (max - min) + min;
}

float MathEx::RemapToRange(float val, float oldMin, float oldMax, float min, float max) {
    val = clamp(val, oldMin, oldMax);
    return (val - oldMin) / (oldMax - oldMin) * (max - min) + min;
}

double MathEx::RemapQuadratic01(double t, double a, double b, double c) {
    double s = clamp01(t);
    // Blending two linear blends gives a quadratic Bezier curve from a to c, pulled toward b.
    double p = a + (b - a) * s, q = b + (c - b) * s;
    return p + s * (q - p);
}

double MathEx::RemapCubic01(double t, double a, double b, double c, double d) {
    double p = RemapQuadratic01(t, a, b, c), q = RemapQuadratic01(t, b, c, d);
    return p + (q - p) * clamp01(t);
}

double MathEx::Spline(double a, double b, double s0, double s1, double T, double tau) {
    double T2 = T * T, T3 = T2 * T;
    return a + s0 * tau + (3 * (b - a) / T2 - (2 * s0 + s1) / T) * tau * tau +
           ((s0 + s1) / T2 + 2 * (a - b) / T3) * tau * tau * tau;
}

float MathEx::Interpolate(float val, const std::vector<float>& xs, const std::vector<float>& ys) {
    if (xs.empty() || ys.size() < xs.size()) return 0.0f;
    if (val <= xs[0]) return ys[0];
    size_t last = xs.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        // Expects ascending xs. The previous points were below val, so xs[i] < val and repeated xs
        // cause no division by zero. For xs {0, 10, 20}, val 15 takes i = 1, halfway.
        if (xs[i + 1] >= val) {
            float v = clamp(val, xs[i], xs[i + 1]);
            return ys[i] + (v - xs[i]) / (xs[i + 1] - xs[i]) * (ys[i + 1] - ys[i]);
        }
    }
    return ys[last];
}

namespace {
template <typename T>
bool StepToward(T& value, T target, T speed) {
    if (value == target) return true;
    // min and max stop the step at the target. The call that arrives still returns false; the next
    // one returns true.
    value = value < target ? std::min(value + speed, target) : std::max(value - speed, target);
    return false;
}
} // namespace

bool MathEx::go_to(float& value, float target, float speed) { return StepToward(value, target, speed); }

bool MathEx::go_to(double& value, double target, double speed) { return StepToward(value, target, speed); }

bool MathEx::go_to_advanced(float& value, float target, float speed, float minval) {
    // The step shrinks with the distance, and minval keeps it from fading out: with speed 0.1 and
    // minval 1, distance 10 moves 1, and anything nearer than 1 moves 0.1.
    float step = std::max(std::fabs(value - target), minval) * speed;
    return StepToward(value, target, step);
}

Vector3D MathEx::LonLatRadToDecart(double lon, double lat) {
    double cl = std::cos(lat);
    return {cl * std::cos(lon), std::sin(lat), cl * std::sin(lon)};
}

void MathEx::DecartToLonLatRad(const Vector3D& v, double& lon, double& lat) {
    lon = std::atan2(v.z, v.x);
    lat = std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z));
}

void MathEx::DecartToLonLatDeg(const Vector3D& v, double& lon, double& lat) {
    DecartToLonLatRad(v, lon, lat);
    lon *= Rad2Deg;
    lat *= Rad2Deg;
}

void MathEx::OldDecartToLonLatRad(const Vector3D& v, double& lon, double& lat) {
    // Longitude 0 lies on +z here, a quarter turn behind DecartToLonLatRad: +x gives -90 degrees
    // instead of 0.
    lon = -std::atan2(v.x, v.z);
    lat = std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z));
}

Vector3D MathEx::TransformPoint(const Vector3D& point, const Vector3D& position, const QuaternionD& rotation,
                                const Vector3D& lossyScale) {
    return position + rotation * Vector3D::Scale(point, lossyScale);
}

Vector3D MathEx::InverseTransformPoint(const Vector3D& point, const Vector3D& position, const QuaternionD& rotation,
                                       const Vector3D& lossyScale) {
    Vector3D l = QuaternionD::Conjugate(rotation) * (point - position);
    return {l.x / lossyScale.x, l.y / lossyScale.y, l.z / lossyScale.z};
}

double MathEx::RotationLiftOverHorizont(const QuaternionD& rot, const QuaternionD& navigatorRot) {
    QuaternionD d = QuaternionD::Conjugate(navigatorRot) * rot;
    // A pure pitch of 30 degrees gives 0.5 and 0.866. Past the vertical up.y turns negative, which
    // carries the angle beyond 90 degrees.
    return toPI(std::atan2((d * Vector3D::forward()).y, (d * Vector3D::up()).y));
}

Vector3D MathEx::WorldToSquarePoint(const Vector3D& world, const QuaternionD& q, double t) {
    Vector3D l = QuaternionD::Conjugate(q) * world;
    // Points level with or behind the camera get z = -1 as a marker, which callers must test. No
    // position is subtracted, so world is relative to the camera.
    if (l.z <= 0) return {0, 0, -1};
    return {l.x / (l.z * t), l.y / (l.z * t), 1};
}

Vector3D MathEx::SquareToWorldPoint(const Vector3D& square, const QuaternionD& q, double t) {
    return q * Vector3D{square.x * t, square.y * t, 1};
}

Vector3D MathEx::WorldToScreenCenteredPoint(const Vector3D& world, const QuaternionD& q, double t,
                                            double screenHeight) {
    Vector3D s = WorldToSquarePoint(world, q, t);
    if (s.z < 0) return s;
    return {s.x * screenHeight / 2, s.y * screenHeight / 2, 1};
}

} // namespace Morvane::MathLib
