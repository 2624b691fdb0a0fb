#pragma once
#include "math/Vector3D.h"

#include <optional>
#include <utility>

namespace Morvane::Sky {

class INavigator;
class SolarObject;

// Visual magnitudes of the Sun, the Moon, the planets, Pluto and Jupiter's
// four large moons for a date (UTC) and an observer, with the eclipse factors
// of moons. Fed from the live objects; the arithmetic is MagnitudeLaws.
// Distances in AU, the phase angle α in degrees. Stateless; the objects it
// reads belong to the caller's thread.
class SolarMagnitude {
public:
    // None for a body without a formula; the caller falls back to the Lambert
    // sphere. The sun may be none; then the Moon and the moons' eclipses have no value.
    static std::optional<double> PlanetApparentMagnitude(SolarObject& obj, SolarObject* sun, double jdUtc,
                                                         INavigator& navigator);
    static std::optional<double> Mueller1893ApparentMagnitude(SolarObject& obj, double jdUtc, INavigator& navigator);

    static double DistanceBodySun(SolarObject& obj, SolarObject* sun, double jdUtc);
    static double DistanceBodyObserver(SolarObject& obj, double jdUtc, INavigator& navigator);
    static double D(SolarObject& obj, SolarObject* sun, double jdUtc, INavigator& navigator);
    static double Phase(SolarObject& obj, SolarObject* sun, double jdUtc, INavigator& navigator);

    // Light left to a moon by its planet's shadow, 0..1.
    static double ShadowFactor(SolarObject& obj, SolarObject& sun, double jdUtc, INavigator& navigator);
    static double NewMoonShadowFactor(SolarObject& moon, SolarObject& sun, double jdUtc, INavigator& navigator);
    static std::pair<MathLib::Vector3D, MathLib::Vector3D>
    EarthShadowRadiiAtLunarDistance(SolarObject& moon, SolarObject& sun, double jdUtc, INavigator& navigator);
    static double NewMoonApparentMagnitude(SolarObject& moon, SolarObject& sun, double jdUtc, INavigator& navigator);

private:
    static double SaturnSinB(SolarObject& obj, double jdUtc, INavigator& navigator);
};

} // namespace Morvane::Sky
