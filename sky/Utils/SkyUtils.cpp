/*
 * Converts between sky coordinates, world vectors, screen sizes and star colours. Directions pass
 * through the J2000 equator rotation: RaDecToWorld applies its conjugate and WorldToRaDec the
 * rotation itself, so the two undo each other. Azimuth, Longitude and Latitude first bring the
 * position into the local frame of the given rotation and read angles there. The colour path runs
 * from a B-V value to an index and then into a table interpolated once from a short list of keys.
 */
#include "sky/Utils/SkyUtils.h"

#include "astronomy/AstroConstants.h"
#include "math/MathEx.h"
#include "platform/Core/Screen.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Morvane::Sky {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

constexpr double kPi = MathEx::PI;

// One knot of the colour ramp. The indices must rise strictly, since their difference is a
// divisor, and must run from 0 to 127 to fill the table without leaving it.
struct ColorKey {
    int index;
    float r, g, b;
};

// clang-format off
constexpr ColorKey kColorKeys[] = {
    {0, 0.60274f, 0.71372f, 1},   {5, 0.61353f, 0.72157f, 1},   {6, 0.63549f, 0.73725f, 1},
    {11, 0.71333f, 0.79935f, 1},  {16, 0.79820f, 0.85882f, 1},  {21, 0.86863f, 0.90588f, 1},
    {26, 0.94863f, 0.96078f, 1},  {29, 0.99608f, 0.99608f, 1},  {30, 1, 1, 1},
    {41, 1, 0.99608f, 0.99216f},  {68, 1, 0.86274f, 0.70588f},  {87, 1, 0.78432f, 0.51765f},
    {127, 1, 0.77255f, 0.64706f},
};
// clang-format on

std::array<Engine::Color, 128> BuildColorTable() {
    std::array<Engine::Color, 128> table{};
    for (std::size_t k = 0; k + 1 < std::size(kColorKeys); ++k) {
        const ColorKey& a = kColorKeys[k];
        const ColorKey& b = kColorKeys[k + 1];
        // Both ends are included, so an inner knot is written twice, the second time with f = 0
        // and therefore exactly the key's colour. Index 8, between knots 6 and 11, gets f = 2/5 =
        // 0.4.
        for (int i = a.index; i <= b.index; ++i) {
            float f = static_cast<float>(i - a.index) / static_cast<float>(b.index - a.index);
            table[i] = {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1.0f};
        }
    }
    return table;
}

} // namespace

const QuaternionD& SkyUtils::ConjugateJ2000EquatorFrameRot() {
    // Built on the first call, which the language makes thread-safe. The conjugate serves as the
    // inverse because a rotation quaternion has unit length.
    static const QuaternionD q = QuaternionD::Conjugate(Astronomy::AstroConstants::J2000EquatorFrameRotD());
    return q;
}

const std::array<Engine::Color, 128>& SkyUtils::ColorTableBV() {
    static const std::array<Engine::Color, 128> table = BuildColorTable();
    return table;
}

Vector3D SkyUtils::RaDecToWorld(double raHours, double decDegrees) {
    // The angle from the +y pole: declination 90 gives 0, 0 gives pi/2 and -90 gives pi.
    double p = (1.0 - decDegrees / 90.0) * kPi / 2.0;
    double a = raHours / 24.0 * 2.0 * kPi;
    Vector3D v{-std::cos(a) * std::sin(p), std::cos(p), -std::sin(a) * std::sin(p)};
    return ConjugateJ2000EquatorFrameRot() * v;
}

Engine::Vector3 SkyUtils::RaDecToWorld(float raHours, float decDegrees) {
    return static_cast<Engine::Vector3>(RaDecToWorld(static_cast<double>(raHours), static_cast<double>(decDegrees)));
}

std::pair<double, double> SkyUtils::WorldToRaDec(const Vector3D& position) {
    Vector3D v = Astronomy::AstroConstants::J2000EquatorFrameRotD() * position;
    // For a vector made by RaDecToWorld the atan2 yields pi/2 minus the right ascension, so this
    // is its negative, lifted into one turn below. For 6 h it is -90 degrees, then 270, and 24 -
    // 270/15 = 6. Right ascension 0 stays at 0 here and so comes out as 24.
    double a = std::atan2(-v.x, -v.z) - kPi / 2.0;
    if (a < 0) a += 2.0 * kPi;
    double ra = 24.0 - a * (180.0 / kPi) / 15.0;
    // Using both the horizontal length and the height means the position need not be normalized,
    // and keeps precision near the poles, where an arc cosine would lose it.
    double theta = std::atan2(std::sqrt(v.x * v.x + v.z * v.z), v.y);
    return {ra, 90.0 - theta * 180.0 / kPi};
}

double SkyUtils::Azimuth(const Vector3D& position, const QuaternionD& observerRotation) {
    Vector3D v = QuaternionD::Inverse(observerRotation) * position;
    return std::atan2(v.x, v.z) * MathEx::Rad2Deg;
}

double SkyUtils::Altitude(const Vector3D& position, const Vector3D& observerUp) {
    return 90.0 - Vector3D::Angle(position, observerUp) * MathEx::Rad2Deg;
}

// Measured from the body's +x axis toward its +z axis, in degrees.
double SkyUtils::Longitude(const Vector3D& position, const QuaternionD& bodyRotation) {
    Vector3D v = QuaternionD::Inverse(bodyRotation) * position;
    return std::atan2(v.z, v.x) * MathEx::Rad2Deg;
}

double SkyUtils::Latitude(const Vector3D& position, const QuaternionD& bodyRotation) {
    Vector3D v = (QuaternionD::Inverse(bodyRotation) * position).normalized();
    // Rounding can push a normalized component just past 1, where asin would return NaN.
    return std::asin(std::clamp(v.y, -1.0, 1.0)) * MathEx::Rad2Deg;
}

// Theta is the elevation above the xz plane and alpha the turn about +y: both at 0 give +z, and
// alpha = pi/2 gives -x.
Vector3D SkyUtils::Polar(double alpha, double theta) {
    return {-std::sin(alpha) * std::cos(theta), std::sin(theta), std::cos(alpha) * std::cos(theta)};
}

// The inverse of RadiusByPixelSize. With height 1000, tangent 0.5, radius 1 and distance 100 this
// gives 0.01 * 1000 / 0.5 = 20 pixels, and 20 pixels lead back to radius 1.
float SkyUtils::PixelSizeByRadius(double cameraHeight, double cameraTan, double radius, double distance) {
    return static_cast<float>(radius / distance * cameraHeight / cameraTan);
}

float SkyUtils::RadiusByPixelSize(float cameraHeight, double cameraTan, double distance, double pixelSize) {
    return static_cast<float>(cameraTan * pixelSize / cameraHeight * distance);
}

bool SkyUtils::IsVisible(const Vector3D& direction, const QuaternionD& rotation, double tan, double pixelSize) {
    double width = Engine::Screen::width(), height = Engine::Screen::height();
    Vector3D p = MathEx::WorldToScreenCenteredPoint(direction, rotation, tan, height);
    if (p.z <= 0) return false;
    // The point is measured from the screen centre, so each edge lies at half the screen size. On
    // a screen 1000 wide, an object of 40 pixels counts while |x| is below 520.
    return std::abs(p.x) - width / 2 < pixelSize / 2 && std::abs(p.y) - height / 2 < pixelSize / 2;
}

double SkyUtils::Star3DDistance(double distanceParsecs) {
    // Zero would put the star at the viewer, so it goes to the far limit instead. Other distances
    // reach that limit at 1e12 / 5e7 = 20000 parsecs.
    if (distanceParsecs == 0) return StarMaxDistance;
    return std::min(distanceParsecs * StarDistanceCoef, StarMaxDistance);
}

// 0 up to scale 4, 0.5 at 5 and 1 from 6 on.
float SkyUtils::GetBigScaleKoef(float scale) { return std::clamp((scale - MAX_SCALE) * 0.5f, 0.0f, 1.0f); }

// Rises from 0 at scale 0 to 1 at scale 4.
float SkyUtils::GetSmallScaleKoef(float scale) { return std::clamp(scale * 0.25f, 0.0f, 1.0f); }

float SkyUtils::BortleInScale(float lightPollution) {
    const auto& t = bortleToInScale;
    // NaN counts as a dark sky: a cast of it to an index is undefined.
    float x = lightPollution > 0 ? std::min(lightPollution, 1.0f) * static_cast<float>(t.size() - 1) : 0.0f;
    // The nine entries span x from 0 to 8. Pollution 0.3125 gives x = 2.5, halfway between 1.0 and
    // 0.63, so 0.815 / 2.45, about 0.33. At x = 8 the last entry is used as it is, since there is
    // no next one to blend with.
    int i = static_cast<int>(x);
    float f = t[i];
    if (i < static_cast<int>(t.size()) - 1)
        f = (static_cast<float>(i + 1) - x) * t[i] + (x - static_cast<float>(i)) * t[i + 1];
    return f / t[0];
}

std::uint8_t SkyUtils::ColorIndexFromBV(double bv) {
    // Maps B-V from -0.5 to 3.5 onto 0 to 127, 31.75 steps per unit, and the cast below drops the
    // fraction: B-V 0 gives 15.875 and so index 15.
    double index = (bv + 0.5) * 127.0 * 0.25;
    if (!(index > 0)) return 0; // NaN too: a cast of it is undefined
    index = std::min(index, 127.0);
    return static_cast<std::uint8_t>(index);
}

Engine::Color SkyUtils::ColorFromBV(double bv) { return ColorTableBV()[ColorIndexFromBV(bv)]; }

Engine::Color SkyUtils::HSV2Color(double hueDegrees, double saturation, double value) {
    auto v = static_cast<float>(value);
    if (saturation == 0) return {v, v, v, v};
    double h = hueDegrees / 60.0;
    double fl = std::floor(h);
    // Casting a double outside the int range is undefined, so such hues and non-finite ones become
    // INT_MIN and take the default branch.
    int i = std::isfinite(fl) && fl >= INT_MIN && fl <= INT_MAX ? static_cast<int>(fl) : INT_MIN;
    // The position within the 60-degree sector. Hue 90 at full saturation and value gives i = 1, f
    // = 0.5, q = 0.5 and the colour (0.5, 1, 0).
    double f = h - i;
    auto p = static_cast<float>(value * (1 - saturation));
    auto q = static_cast<float>(value * (1 - f * saturation));
    auto t = static_cast<float>(value * (1 - (1 - f) * saturation));
    switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

} // namespace Morvane::Sky
