/*
 * Checks the apparent magnitudes of planets and moons in a small scene with the Sun at the origin
 * and the observer at an Earth 1 AU out on +x. Bodies are placed at fixed offsets from their
 * parents, so distances, phase angles and shadows follow from simple geometry. The tests cover the
 * planet formulas, the fallback for bodies that have none, and the shadow that a parent casts on
 * its moon. Expected values come from the same laws called directly with known inputs, or from a
 * tolerance around a known brightness.
 */
#include "sky/Objects/Solar/SolarMagnitude.h"
#include "astronomy/AstroConstants.h"
#include "sky/Data/Data.h"
#include "sky/Objects/Solar/MagnitudeLaws.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SunSolarObject.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Morvane::Sky;
using Morvane::Astronomy::AstroConstants;
using SolarTestSupport::At;
using SolarTestSupport::ScriptedNavigator;
using Vector3D = Morvane::MathLib::Vector3D;

constexpr double kJd = 2460676.5;
constexpr double kAu = AstroConstants::AU;

// The offset is relative to the parent, so a moon moves along with its planet. Any parent, the Sun
// included, sets the moon flag, which is why the Earth and Jupiter have it cleared after they are
// built.
std::shared_ptr<PlanetSolarObject> Planet(int id, const char* name, double radiusKm, double albedo,
                                          const Vector3D& aboutParent, std::shared_ptr<SolarObject> parent) {
    Data::Planet p;
    p.Id = id, p.Name = name, p.Radius = radiusKm, p.Albedo = albedo;
    // The cast by std::move does not empty the pointer; that happens inside make_shared, after all
    // arguments are evaluated, so the null test still sees the parent.
    return std::make_shared<PlanetSolarObject>(p, std::move(parent), At(aboutParent), parent != nullptr);
}

// The Sun at the origin and an observer's Earth 1 AU out on +x.
class MagnitudeScene : public ::testing::Test {
protected:
    MagnitudeScene() {
        Data::Planet s;
        s.Id = 0, s.Name = "Sun", s.Radius = 695700;
        sun = std::make_shared<SunSolarObject>(s, nullptr, At({}), false);
        earth = Planet(3, "Earth", 6371, 0.37, {kAu, 0, 0}, sun);
        earth->IsMoon = false;
        navigator.center = [](double) { return Vector3D(kAu, 0, 0); };
        // The position is counted from the centre given above, so the observer stands one Earth
        // radius off the Earth's centre, and the sum of both is the place relative to the Sun.
        navigator.position = Vector3D(0, 1, 0);
    }
    std::shared_ptr<SunSolarObject> sun;
    std::shared_ptr<PlanetSolarObject> earth;
    ScriptedNavigator navigator;
};

TEST_F(MagnitudeScene, NeptuneIgnoresThePhaseAngle) {
    // The same distances seen from two sides: different phase angles, one magnitude.
    auto a = Planet(8, "Neptune", 24622, 0.29, {0, 0, 30 * kAu}, sun);
    // As 0.6² + 0.8² = 1, this body is also 30 AU from the Sun. Its phase angle is about 1.56
    // degrees against 1.91 for the other. The distance to the observer changes slightly too, from
    // 30.02 to 29.41 AU, so each magnitude is compared with its own D.
    auto b = Planet(8, "Neptune", 24622, 0.29, {30 * kAu * 0.6, 0, 30 * kAu * 0.8}, sun);
    const double phaseA = SolarMagnitude::Phase(*a, sun.get(), kJd, navigator);
    const double phaseB = SolarMagnitude::Phase(*b, sun.get(), kJd, navigator);
    EXPECT_GT(std::fabs(phaseA - phaseB), 0.3);
    const double d = SolarMagnitude::D(*a, sun.get(), kJd, navigator);
    EXPECT_NEAR(*SolarMagnitude::PlanetApparentMagnitude(*a, sun.get(), kJd, navigator), d - 6.87, 1e-9);
    EXPECT_NEAR(*SolarMagnitude::PlanetApparentMagnitude(*b, sun.get(), kJd, navigator),
                SolarMagnitude::D(*b, sun.get(), kJd, navigator) - 6.87, 1e-9);
}

TEST_F(MagnitudeScene, BodiesWithoutAFormulaFallBackToTheLambertSphere) {
    auto titan = Planet(63, "Titan", 2574.7, 0.22, {0, 0, 9.5 * kAu}, sun);
    EXPECT_FALSE(SolarMagnitude::PlanetApparentMagnitude(*titan, sun.get(), kJd, navigator).has_value());
    // The qualified call bypasses the override and gives the base class result, which the planet
    // must match exactly when its formula returns no value.
    EXPECT_EQ(titan->GetMagnitude(sun.get(), kJd, navigator),
              titan->SolarObject::GetMagnitude(sun.get(), kJd, navigator));
    // The Earth seen from Mars' distance.
    ScriptedNavigator fromMars;
    fromMars.center = [](double) { return Vector3D(0, 0, 1.5 * kAu); };
    EXPECT_FALSE(SolarMagnitude::PlanetApparentMagnitude(*earth, sun.get(), kJd, fromMars).has_value());
    EXPECT_TRUE(std::isfinite(earth->GetMagnitude(sun.get(), kJd, fromMars)));
}

TEST_F(MagnitudeScene, TheSunFromOneAu) { EXPECT_NEAR(sun->GetMagnitude(sun.get(), kJd, navigator), -26.74, 0.01); }

TEST_F(MagnitudeScene, AGalileanMoonBehindJupiterIsThirteenMagnitudesFainter) {
    auto jupiter = Planet(5, "Jupiter", 69911, 0.5, {5.2 * kAu, 0, 0}, sun);
    jupiter->IsMoon = false;
    // Ganymede straight behind Jupiter (as seen from the Sun) and beside it, 1.07 million km out.
    const double out = 1070400 * AstroConstants::EarthRadiusKMInverse;
    auto hidden = Planet(52, "Ganymede", 2634, 0.43, {out, 0, 0}, jupiter);
    auto shown = Planet(52, "Ganymede", 2634, 0.43, {0, 0, out}, jupiter);
    EXPECT_EQ(SolarMagnitude::ShadowFactor(*hidden, *sun, kJd, navigator), MagnitudeLaws::kDeepShadow);
    EXPECT_EQ(SolarMagnitude::ShadowFactor(*shown, *sun, kJd, navigator), 1);
    const double dark = *SolarMagnitude::PlanetApparentMagnitude(*hidden, sun.get(), kJd, navigator);
    // The same law is called with the hidden moon's own distance and phase but a factor of 1, so
    // the difference is the shadow alone. Thirteen magnitudes correspond to a brightness ratio of
    // 10^(-13 / 2.5), about 6.3e-6.
    const double lit = MagnitudeLaws::JupiterMoon2013(52, SolarMagnitude::D(*hidden, sun.get(), kJd, navigator),
                                                      SolarMagnitude::Phase(*hidden, sun.get(), kJd, navigator), 1);
    EXPECT_NEAR(dark - lit, 13, 1e-6);
}

TEST_F(MagnitudeScene, TheMoonOnTheDaySideIsNeverShadowed) {
    const double distance = 384400 * AstroConstants::EarthRadiusKMInverse;
    // Sunward of the Earth, on the axis and off it: no shadow term at all.
    for (const Vector3D& offset : {Vector3D(-distance, 0, 0), Vector3D(-distance * 0.3, 0, distance * 0.95)}) {
        auto moon = Planet(31, "Moon", 1737.4, 0.12, offset, earth);
        const double phase = moon->PhaseAngle(*sun, kJd, navigator);
        const Vector3D helio = moon->GetPosition(kJd, Vector3D::zero());
        // Both places are taken relative to the Sun, which requires adding the navigator's centre
        // to its position before the distance is formed.
        const double delta = Vector3D::Distance(helio, navigator.Position(kJd) + navigator.Center(kJd)) / kAu;
        const double expected = MagnitudeLaws::Moon(phase, delta, 1, moon->Radius, earth->Radius, offset.magnitude());
        EXPECT_NEAR(*SolarMagnitude::PlanetApparentMagnitude(*moon, sun.get(), kJd, navigator), expected, 1e-9);
    }
    // Behind the Earth on the axis: deep in the umbra, about ten magnitudes down.
    auto eclipsed = Planet(31, "Moon", 1737.4, 0.12, {distance, 0, 0}, earth);
    // Almost the same distance as the eclipsed Moon, since sqrt(0.9² + 0.44²) is about 1.002, but
    // some 169000 km off the axis and so far outside the Earth's shadow. The comparison below thus
    // shows the shadow and not a change of distance.
    auto full = Planet(31, "Moon", 1737.4, 0.12, {distance * 0.9, 0, distance * 0.44}, earth);
    // A factor below 0.0001 means a loss of more than 2.5 * 4 = 10 magnitudes. The next check asks
    // for just 8, which leaves room for the different phase angles of the two Moons.
    EXPECT_LT(SolarMagnitude::NewMoonShadowFactor(*eclipsed, *sun, kJd, navigator), 0.0001);
    EXPECT_GT(*SolarMagnitude::PlanetApparentMagnitude(*eclipsed, sun.get(), kJd, navigator),
              *SolarMagnitude::PlanetApparentMagnitude(*full, sun.get(), kJd, navigator) + 8);
    EXPECT_NEAR(*SolarMagnitude::PlanetApparentMagnitude(*full, sun.get(), kJd, navigator), -12.5, 0.7);
}

} // namespace
