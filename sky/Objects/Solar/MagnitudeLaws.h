#pragma once
#include "math/Vector3D.h"

#include <optional>
#include <utility>

namespace Morvane::Sky {

// The brightness laws of solar-system bodies on plain numbers: distances in
// AU, angles as each function says. SolarMagnitude feeds them from the live
// objects; keeping the arithmetic here lets it be checked against reference
// values without building a sky. Stateless, any thread.
class MagnitudeLaws {
public:
    // 5·log10(r·Δ).
    static double D(double sunDistanceAu, double observerDistanceAu);

    // A diffusely reflecting sphere; phase angle in radians. Albedo 0 gives +∞.
    static float LambertSphere(double albedo, double radiusAu, double sunDistanceAu, double observerDistanceAu,
                               double phaseAngleRad);
    // The H-G law of asteroids; phase angle in radians.
    static float HG(double absoluteMagnitude, double slope, double sunDistanceAu, double observerDistanceAu,
                    double phaseAngleRad);
    // Total magnitude of a comet with activity exponent n.
    static float Comet(double absoluteMagnitude, double exponent, double sunDistanceAu, double observerDistanceAu);
    static float Sun(double observerDistanceAu);

    // The planets and Pluto of the 2013 almanac set, phase angle in degrees;
    // sinB is the sine of Saturn's ring tilt (only its size matters). None
    // for a body without a formula (the Earth, moons).
    static std::optional<double> ExplanatorySupplement2013(int id, double d, double phaseAngleDeg, double sinB);
    // Jupiter's four large moons (ids 51 to 54) with the eclipse by Jupiter:
    // 13 magnitudes added in full shadow. Other ids are a programming error.
    static double JupiterMoon2013(int id, double d, double phaseAngleDeg, double shadowFactor);
    // The older set, kept beside the one in use.
    static std::optional<double> Mueller1893(int id, double d, double phaseAngleDeg, double sinB);

    // Sine of the ring-plane tilt towards an observer; the position is the
    // planet relative to the observer's planet in the scene frame, the date UTC.
    static double SaturnRingSinB(double jdUtc, const MathLib::Vector3D& planetFromObserver);

    // The Moon's phase curve: magnitudes below full at a signed phase angle in degrees.
    static double MoonPhaseCurve(double phaseDeg);
    // The Moon from its direct and earth-lit brightness; the signed phase angle
    // in radians, the observer distance in AU, the radii and the Earth-Moon
    // distance in Earth radii.
    static double Moon(double signedPhaseRad, double observerDistanceAu, double shadowFactor, double moonRadius,
                       double earthRadius, double earthMoonDistance);

    // Light left to a moon beyond its planet: positions heliocentric, radii,
    // all in AU. 1 when the moon is not behind the planet.
    static double PlanetShadowFactor(const MathLib::Vector3D& planet, const MathLib::Vector3D& moon, double sunRadius,
                                     double planetRadius, double moonRadius);
    // Light left to the Moon in the Earth's shadow: umbra and penumbra radii
    // in arcseconds, the Moon's semidiameter and its distance from the shadow
    // axis in degrees.
    static double MoonShadowFactor(double umbraArcsec, double penumbraArcsec, double semidiameterDeg,
                                   double axisDistanceDeg);
    // Umbra and penumbra: angular radius in arcseconds, then two linear radii
    // at the Moon in AU. Earth-Sun and Earth-Moon distances and the Sun's radius in AU.
    static std::pair<MathLib::Vector3D, MathLib::Vector3D> EarthShadowRadii(double earthSunAu, double earthMoonAu,
                                                                            double sunRadiusAu);

    static constexpr double kEarthRadiusAu = 0.00004258750455597227;
    // Factor of a moon in the planet's full shadow.
    static constexpr double kDeepShadow = 0.000000001;
};

} // namespace Morvane::Sky
