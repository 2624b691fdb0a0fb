/*
 * Checks the static almanac functions of Orbit against closed formulas and known constants: angle
 * reduction, Kepler's equation, obliquity, nutation, precession and planet positions. Most results
 * come back through reference arguments, so the tests preset them and look at what was written.
 * The planet test also writes to gPlanetElements, a table shared by all users of Orbit, which must
 * be filled before its row is read.
 */
#include <array>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "astronomy/Planets/Celestia/Orbit/Orbit.h"

using namespace Morvane::Astronomy::Planets::Celestia;

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;
} // namespace

TEST(AlmanacTest, Pfmod) {
    struct Case {
        double x, y, expected;
    };
    // A negative remainder gains one period: -725 leaves -5 and becomes 355. An exact negative
    // multiple therefore gives 360, not 0, while 0 and 360 both give 0.
    for (const Case& c : {Case{-360, 360, 360}, Case{725, 360, 5}, Case{-10, 360, 350}, Case{0, 360, 0},
                          Case{360, 360, 0}, Case{-725, 360, 355}, Case{7.0, 2 * kPi, 7.0 - 2 * kPi}}) {
        EXPECT_NEAR(Orbit::Pfmod(c.x, c.y), c.expected, 1e-12) << c.x << " mod " << c.y;
    }
}

TEST(AlmanacTest, AnomalyWithoutEccentricity) {
    double nu = 0, E = 0;
    Orbit::anomaly(1.2, 0.0, nu, E);
    EXPECT_DOUBLE_EQ(E, 1.2);
    EXPECT_NEAR(nu, 1.2, 1e-15);
}

TEST(AlmanacTest, AnomalySolvesKeplersEquation) {
    for (double e : {0.05, 0.3, 0.7}) {
        // The value 5.5 lies past half a turn, where tan(E / 2) is negative, so the sign of the
        // true anomaly is checked too.
        for (double M : {0.3, 2.0, 5.5}) {
            double nu = 0, E = 0;
            Orbit::anomaly(M, e, nu, E);
            EXPECT_NEAR(E - e * std::sin(E), M, 1e-9);
            // True anomaly from the eccentric one by the half-angle relation.
            EXPECT_NEAR(std::tan(nu / 2), std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2), 1e-9);
        }
    }
}

TEST(AlmanacTest, ObliquityAndNutationOf1900) {
    EXPECT_NEAR(Orbit::Obliquity(0) / kDeg, 23.45229444, 1e-12);
    double deps = 0, dpsi = 0;
    Orbit::Nutation(0, deps, dpsi);
    // Both stay within the nutation's known amplitudes (about 9.2" and 17.2" plus smaller terms).
    EXPECT_LT(std::fabs(deps), 10.0 / 3600 * kDeg);
    EXPECT_LT(std::fabs(dpsi), 19.5 / 3600 * kDeg);
    // Fails if both outputs are left at their preset zero, which the upper limits alone would
    // accept.
    EXPECT_GT(std::fabs(deps) + std::fabs(dpsi), 0.0);
}

TEST(AlmanacTest, EclipticToEquatorialIsFiniteAtThePoles) {
    for (double lat : {kPi / 2, -kPi / 2}) {
        double ra = 0, dec = 0;
        Orbit::EclipticToEquatorial(123.0, lat, 1.0, ra, dec);
        EXPECT_TRUE(std::isfinite(ra));
        EXPECT_TRUE(std::isfinite(dec));
        EXPECT_GE(ra, 0.0);
        EXPECT_LT(ra, 2 * kPi);
    }
    // The vernal equinox stays at the origin; 90 degrees of longitude lands at 6h.
    double ra = 0, dec = 0;
    // Latitude comes before longitude, both in radians.
    Orbit::EclipticToEquatorial(0, 0, 0, ra, dec);
    EXPECT_NEAR(ra, 0, 1e-12);
    EXPECT_NEAR(dec, 0, 1e-12);
    Orbit::EclipticToEquatorial(0, 0, kPi / 2, ra, dec);
    EXPECT_NEAR(ra, kPi / 2, 1e-12);
    // At 90 degrees of longitude the declination equals the obliquity.
    EXPECT_NEAR(dec / kDeg, 23.45, 0.01);
}

TEST(AlmanacTest, EpochConvert) {
    double a = 0, d = 0;
    Orbit::EpochConvert(2451545.0, 2451545.0, 1.0, 0.5, a, d);
    EXPECT_NEAR(a, 1.0, 1e-15);
    EXPECT_NEAR(d, 0.5, 1e-15);
    // A century of general precession: about 4614" in RA and 2004" in declination at 0h.
    Orbit::EpochConvert(2451545.0, 2451545.0 + 36525, 0.0, 0.0, a, d);
    EXPECT_NEAR(a / kDeg * 3600, 4614.0, 0.5);
    EXPECT_NEAR(d / kDeg * 3600, 2003.8, 0.5);
}

TEST(AlmanacTest, MeanAnomalyOfTheSunAt1900) { EXPECT_NEAR(Orbit::meanAnomalySun(0), 358.47583 * kDeg, 1e-12); }

TEST(AlmanacTest, PlanetElementsAndCoordinates) {
    // The marker 42 shows whether a call with no planets writes to the table.
    Orbit::gPlanetElements[2][0] = 42.0;
    Orbit::computePlanetElements(0.5, {});
    EXPECT_EQ(Orbit::gPlanetElements[2][0], 42.0); // an empty list changes nothing

    const std::array<int, 1> pluto = {7};
    Orbit::computePlanetElements(1.0, pluto);
    const double* p = Orbit::gPlanetElements[7];
    // One century on, this is 95.3113544 + 143.291958 = 238.6033 degrees.
    EXPECT_NEAR(p[0], Orbit::Pfmod(95.3113544 + 360.0 * 0.3980332167, 360.0), 1e-9);
    // The factor is 360 / 36525, which turns revolutions per century into degrees per day.
    EXPECT_NEAR(p[1], 0.3980332167 * 0.009856263, 1e-15);
    EXPECT_EQ(p[3], 0.25515);
    EXPECT_EQ(p[6], 39.8151);

    // Without perturbations the distance follows the ellipse of the row.
    double lon = 0, lat = 0, r = 0;
    // Mean longitude less the longitude of the perihelion gives the mean anomaly.
    const double M = (p[0] - p[2]) * kDeg;
    Orbit::computePlanetCoords(7, M, 0, 0, 0, 0, 0, 0, 0, lon, lat, r);
    double nu = 0, E = 0;
    Orbit::anomaly(M, p[3], nu, E);
    EXPECT_NEAR(r, p[6] * (1 - p[3] * p[3]) / (1 + p[3] * std::cos(nu)) * 149597870.7, 1e-3);
    // A body can't stand farther from the reference plane than its orbit's inclination.
    EXPECT_LE(std::fabs(lat), p[4] * kDeg + 1e-12);
    EXPECT_GE(lon, 0.0);
    EXPECT_LT(lon, 2 * kPi);
}

TEST(AlmanacTest, AuxiliaryArgumentsOfTheOuterPlanets) {
    double x1, x2, x3, x4, x5, x6;
    // At zero only the constant terms remain. For x5 that is 23.20559 - 8.28946 = 14.91613.
    Orbit::AuxJSun(0.0, x1, x2, x3, x4, x5, x6);
    EXPECT_DOUBLE_EQ(x1, 0.1);
    EXPECT_DOUBLE_EQ(x2, 4.14473);
    EXPECT_DOUBLE_EQ(x5, 5 * 4.641118 - 2 * 4.14473);
    EXPECT_DOUBLE_EQ(x6, 2 * 4.14473 - 6 * 4.641118 + 3 * 4.250177);
}
