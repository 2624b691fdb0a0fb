#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector3.h"

namespace Morvane::Sky {

// Sky geometry shared by every part of the sky. World frame: J2000 ecliptic in
// left-handed axes, +y to the ecliptic pole; the equatorial frame is it turned
// by the J2000 obliquity about +x, with right ascension 0 along -x and 6 h
// along -z. Angles in degrees, right ascension in hours. Pure and thread-safe
// apart from IsVisible and the screen-size readers, which are main thread only.
class SkyUtils {
public:
    using Vector3D = MathLib::Vector3D;
    using QuaternionD = MathLib::QuaternionD;

    static constexpr float MAX_SCALE = 4.0f;
    static constexpr float LARGE_SCALE = 6.0f;
    static constexpr float Hour2Rad = 0.2617994f;
    static constexpr float Rad2Hour = 3.8197186f;
    static constexpr double StarDistanceCoef = 5e7;
    static constexpr double StarMaxDistance = 1e12;
    static constexpr std::array<float, 9> bortleToInScale = {2.45f, 1.55f, 1.0f,   0.63f, 0.40f,
                                                             0.24f, 0.23f, 0.145f, 0.09f};

    // The inverse of the J2000 equator rotation: equatorial to world.
    static const QuaternionD& ConjugateJ2000EquatorFrameRot();
    // 128 colours indexed by ColorIndexFromBV.
    static const std::array<Engine::Color, 128>& ColorTableBV();

    // A unit world vector; both forms compute in double.
    static Vector3D RaDecToWorld(double raHours, double decDegrees);
    static Engine::Vector3 RaDecToWorld(float raHours, float decDegrees);
    // (right ascension in (0, 24] hours, declination in degrees).
    static std::pair<double, double> WorldToRaDec(const Vector3D& position);

    // In (-180, 180]; 0 along the rotation's forward, 90 along its right.
    static double Azimuth(const Vector3D& position, const QuaternionD& observerRotation);
    // 90 minus the angle to up; a zero vector counts as straight up.
    static double Altitude(const Vector3D& position, const Vector3D& observerUp);
    static double Longitude(const Vector3D& position, const QuaternionD& bodyRotation);
    static double Latitude(const Vector3D& position, const QuaternionD& bodyRotation);
    // Radians in, unit vector out.
    static Vector3D Polar(double alpha, double theta);

    static float PixelSizeByRadius(double cameraHeight, double cameraTan, double radius, double distance);
    static float RadiusByPixelSize(float cameraHeight, double cameraTan, double distance, double pixelSize);
    // On the screen widened by half the object's size on every side; never
    // behind the camera.
    static bool IsVisible(const Vector3D& direction, const QuaternionD& rotation, double tan, double pixelSize);

    // Display distance of a star of the given catalogue distance (parsecs).
    static double Star3DDistance(double distanceParsecs);
    // Any star type with MagnitudeIndex; kept a template so the utilities need
    // not know the star class.
    template <class TStar>
    static bool IsInSmallChain(const TStar& star) {
        return star.MagnitudeIndex() < 3.35f;
    }

    static float GetBigScaleKoef(float scale);
    static float GetSmallScaleKoef(float scale);
    // 1 for a dark sky down to 0.09/2.45 for the brightest.
    static float BortleInScale(float lightPollution);

    static std::uint8_t ColorIndexFromBV(double bv);
    static Engine::Color ColorFromBV(double bv);
    static Engine::Color HSV2Color(double hueDegrees, double saturation, double value);
};

} // namespace Morvane::Sky
