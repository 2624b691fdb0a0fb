/*
 * Turns live positions into the distances, angles and shadow factors that MagnitudeLaws takes.
 * PlanetApparentMagnitude picks the path by id: the Moon has its own, the Sun needs a distance
 * alone, and the rest share D and Phase. Eclipse factors come from ShadowFactor, which hands the
 * Moon to NewMoonShadowFactor and other moons to the general planet shadow. Positions and radii
 * arrive in Earth radii and are divided by kAu where a formula wants AU.
 */
#include "sky/Objects/Solar/SolarMagnitude.h"

#include "astronomy/AstroConstants.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/MagnitudeLaws.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

using Astronomy::AstroConstants;
using MathLib::Vector3D;

namespace {

constexpr double kAu = AstroConstants::AU;
constexpr double kRadToDeg = 57.29577951308232;
constexpr std::int32_t kMoonId = 31;

// The zero origin selects the overload without light time, so sums built on this use places at the
// date itself.
Vector3D Helio(SolarObject& obj, double jdUtc) { return obj.GetPosition(jdUtc, Vector3D::zero()); }

// The navigator's position is relative to its home planet's centre; adding the centre makes it
// heliocentric and comparable with Helio.
Vector3D ObserverHelio(INavigator& navigator, double jdUtc) {
    return navigator.Position(jdUtc) + navigator.Center(jdUtc);
}

} // namespace

// A null sun counts as the coordinate origin.
double SolarMagnitude::DistanceBodySun(SolarObject& obj, SolarObject* sun, double jdUtc) {
    const Vector3D sunHelio = sun ? Helio(*sun, jdUtc) : Vector3D::zero();
    return Vector3D::Distance(Helio(obj, jdUtc), sunHelio) / kAu;
}

double SolarMagnitude::DistanceBodyObserver(SolarObject& obj, double jdUtc, INavigator& navigator) {
    return Vector3D::Distance(Helio(obj, jdUtc), ObserverHelio(navigator, jdUtc)) / kAu;
}

double SolarMagnitude::D(SolarObject& obj, SolarObject* sun, double jdUtc, INavigator& navigator) {
    return MagnitudeLaws::D(DistanceBodySun(obj, sun, jdUtc), DistanceBodyObserver(obj, jdUtc, navigator));
}

// The sun argument has no effect: UnsignedPhaseAngle measures from the origin. It gives radians,
// hence the factor.
double SolarMagnitude::Phase(SolarObject& obj, SolarObject*, double jdUtc, INavigator& navigator) {
    return obj.UnsignedPhaseAngle(obj, jdUtc, navigator) * kRadToDeg;
}

double SolarMagnitude::SaturnSinB(SolarObject& obj, double jdUtc, INavigator& navigator) {
    return MagnitudeLaws::SaturnRingSinB(jdUtc, Helio(obj, jdUtc) - navigator.Center(jdUtc));
}

std::optional<double> SolarMagnitude::PlanetApparentMagnitude(SolarObject& obj, SolarObject* sun, double jdUtc,
                                                              INavigator& navigator) {
    const std::int32_t id = obj.id();
    if (id == kMoonId) {
        if (!sun) return std::nullopt;
        return NewMoonApparentMagnitude(obj, *sun, jdUtc, navigator);
    }
    // The Sun leaves before D, where its own distance to the Sun would be zero.
    if (id == 0) return MagnitudeLaws::Sun(DistanceBodyObserver(obj, jdUtc, navigator));
    const double d = D(obj, sun, jdUtc, navigator);
    const double alpha = Phase(obj, sun, jdUtc, navigator);
    if (id >= 51 && id <= 54) {
        // Without a sun the moon counts as fully lit, factor 1.
        const double factor = sun ? ShadowFactor(obj, *sun, jdUtc, navigator) : 1.0;
        return MagnitudeLaws::JupiterMoon2013(id, d, alpha, factor);
    }
    const double sinB = id == 6 ? SaturnSinB(obj, jdUtc, navigator) : 0.0;
    return MagnitudeLaws::ExplanatorySupplement2013(id, d, alpha, sinB);
}

std::optional<double> SolarMagnitude::Mueller1893ApparentMagnitude(SolarObject& obj, double jdUtc,
                                                                   INavigator& navigator) {
    const double sinB = obj.id() == 6 ? SaturnSinB(obj, jdUtc, navigator) : 0.0;
    return MagnitudeLaws::Mueller1893(obj.id(), D(obj, nullptr, jdUtc, navigator),
                                      Phase(obj, nullptr, jdUtc, navigator), sinB);
}

double SolarMagnitude::ShadowFactor(SolarObject& obj, SolarObject& sun, double jdUtc, INavigator& navigator) {
    const auto parent = obj.Parent(jdUtc);
    // A shadow needs a parent that itself has a parent. A planet circling the Sun stops here and
    // keeps its full light.
    if (!parent || !parent->Parent(jdUtc)) return 1;
    const Vector3D centre = navigator.Center(jdUtc);
    const Vector3D p = (parent->GetPosition(jdUtc, navigator) + centre) / kAu;
    const Vector3D m = (obj.GetPosition(jdUtc, navigator) + centre) / kAu;
    // The projection of m on p must reach past the planet. With p = (5, 0, 0) the limit is 25: m =
    // (4.99, 0, 0) gives 24.95 and stays lit, m = (5.01, 0, 0) gives 25.05 and goes on to the
    // shadow formula.
    if (p.sqrMagnitude() >= Vector3D::Dot(m, p)) return 1;
    if (obj.id() == kMoonId) return NewMoonShadowFactor(obj, sun, jdUtc, navigator);
    return MagnitudeLaws::PlanetShadowFactor(p, m, sun.Radius / kAu, parent->Radius / kAu, obj.Radius / kAu);
}

std::pair<Vector3D, Vector3D> SolarMagnitude::EarthShadowRadiiAtLunarDistance(SolarObject& moon, SolarObject& sun,
                                                                              double jdUtc, INavigator& navigator) {
    const double a = navigator.Center(jdUtc).magnitude() / kAu;
    // EclipticPosition is relative to the parent, so its length is the Moon's distance from the
    // Earth, taken at TDB.
    const double dm = moon.EclipticPosition(moon.CalculationTime(jdUtc)).magnitude() / kAu;
    return MagnitudeLaws::EarthShadowRadii(a, dm, sun.Radius / kAu);
}

double SolarMagnitude::NewMoonShadowFactor(SolarObject& moon, SolarObject& sun, double jdUtc, INavigator& navigator) {
    const auto [umbra, penumbra] = EarthShadowRadiiAtLunarDistance(moon, sun, jdUtc, navigator);
    const Vector3D geocentric = moon.GetPosition(jdUtc, navigator);
    const double semidiameter = std::atan(moon.Radius / geocentric.magnitude()) * kRadToDeg;
    // The angle at the Earth between the Moon and the Sun, from the three sides.
    const double em = geocentric.sqrMagnitude();
    const double es = navigator.Center(jdUtc).sqrMagnitude();
    const double ms = Helio(moon, jdUtc).sqrMagnitude();
    // Rounding can push the quotient just past 1 or -1, where acos gives NaN. For squared sides 1,
    // 16 and 25 the cosine is (1 + 16 - 25) / 8 = -1.
    const double cosine = std::clamp((em + es - ms) / (2 * std::sqrt(em * es)), -1.0, 1.0);
    // The shadow axis points away from the Sun, so the angle is taken from 180: a Moon exactly
    // opposite the Sun has distance 0.
    const double axisDistance = 180 - std::acos(cosine) * kRadToDeg;
    return MagnitudeLaws::MoonShadowFactor(umbra.x, penumbra.x, semidiameter, axisDistance);
}

double SolarMagnitude::NewMoonApparentMagnitude(SolarObject& moon, SolarObject& sun, double jdUtc,
                                                INavigator& navigator) {
    const Vector3D centre = navigator.Center(jdUtc) / kAu;
    const Vector3D moonHelio = Helio(moon, jdUtc) / kAu;
    const Vector3D sunHelio = Helio(sun, jdUtc) / kAu;
    // Only a Moon beyond the Earth, as seen from the Sun, can be in its shadow.
    const double factor = Vector3D::Dot(moonHelio, centre) > (centre - sunHelio).sqrMagnitude()
                              ? NewMoonShadowFactor(moon, sun, jdUtc, navigator)
                              : 1.0;
    // PhaseAngle is signed and in radians, unlike the unsigned degrees of Phase.
    const double phase = moon.PhaseAngle(sun, jdUtc, navigator);
    const double observer = Vector3D::Distance(moonHelio, ObserverHelio(navigator, jdUtc) / kAu);
    const auto parent = moon.Parent(jdUtc);
    // Radii are in Earth radii, so 1.0 stands in for the Earth when the Moon has no parent at this
    // date.
    const double earthRadius = parent ? parent->Radius : 1.0;
    const double earthMoon = moon.EclipticPosition(moon.CalculationTime(jdUtc)).magnitude();
    return MagnitudeLaws::Moon(phase, observer, factor, moon.Radius, earthRadius, earthMoon);
}

} // namespace Morvane::Sky
