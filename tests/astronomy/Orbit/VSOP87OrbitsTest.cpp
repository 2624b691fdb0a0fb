/*
 * Tests the VSOP87 series tables, the routines that sum them and the orbits built on them. The
 * tables are compared with published data: leading terms from the series files, and sums at ten
 * dates per body from the check file. Other tests ask the factory for an orbit by key and compare
 * it with a series or ellipse evaluated directly. Orbit positions come in kilometres with y
 * pointing up, while the tables and check values use AU and radians, so some tests convert units
 * and axes before comparing.
 */
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Vsop87CheckValues.h"
#include "astronomy/Planets/Celestia/Orbit/MixedOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/SunOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87Orbits.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsEarth.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsJupiter.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsMars.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsMercury.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsNeptune.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsSaturn.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsSun.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsUranus.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsVenus.h"

using namespace Morvane::Astronomy::Planets::Celestia;

namespace {

// Noon on 1 January 2000, the zero point of the series' time. They count in thousands of Julian
// years, so a date jd becomes t = (jd - kJ2000) / 365250.
constexpr double kJ2000 = 2451545.0;

// The amplitude, phase and frequency of the first term of one series in a
// published file, rounded to the 12 significant digits the tables keep.
std::array<double, 3> LeadingTerm(const std::string& file, int variable, int power) {
    std::ifstream in(std::string(NOCTILO_DATA_DIR) + "/vsop87/" + file);
    const std::string wanted = "VARIABLE " + std::to_string(variable);
    const std::string powerTag = "*T**" + std::to_string(power);
    std::string line;
    while (std::getline(in, line)) {
        // A header line must carry both tags, and the line right after it is taken as the leading
        // term. The first matching header settles the result, because every path below leaves the
        // loop.
        if (line.find(wanted) == std::string::npos || line.find(powerTag) == std::string::npos) continue;
        if (!std::getline(in, line)) break;
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;) fields.push_back(w);
        // The index below subtracts 3 from an unsigned size, which would wrap round to a huge
        // value on a shorter line.
        if (fields.size() < 3) break;
        std::array<double, 3> abc{};
        for (int i = 0; i < 3; ++i) {
            char buf[40];
            // The three numbers are the last columns, so counting from the end skips whatever
            // stands before them. Printing 12 significant digits and reading them back gives the
            // double a 12-digit literal would give, which lets callers compare exactly.
            std::snprintf(buf, sizeof buf, "%.12g", std::stod(fields[fields.size() - 3 + i]));
            abc[i] = std::stod(buf);
        }
        return abc;
    }
    // A file that cannot be opened also ends up here, since getline then fails at once. The
    // failure is recorded without stopping the test, and the caller goes on with zeros.
    ADD_FAILURE() << "no series " << variable << " T^" << power << " in " << file;
    return {};
}

// Ties together the body name used in the check file, the factory key and the tables of one
// planet.
struct Planet {
    const char* checkName;
    const char* key;
    // Views of the tables for longitude, latitude and radius, with one series per power of time.
    // They own nothing, so the tables must outlive them.
    std::span<const VSOPSeries> L, B, R;
};

// Both the accuracy test and the factory key test walk this list, so an entry added here is
// covered by both.
const Planet kPlanets[] = {
    {"MERCURY", "vsop87-mercury", VSOP87OrbitsMercury::mercury_L, VSOP87OrbitsMercury::mercury_B,
     VSOP87OrbitsMercury::mercury_R},
    {"VENUS", "vsop87-venus", VSOP87OrbitsVenus::venus_L, VSOP87OrbitsVenus::venus_B, VSOP87OrbitsVenus::venus_R},
    {"EARTH", "vsop87-earth", VSOP87OrbitsEarth::earth_L, VSOP87OrbitsEarth::earth_B, VSOP87OrbitsEarth::earth_R},
    {"MARS", "vsop87-mars", VSOP87OrbitsMars::mars_L, VSOP87OrbitsMars::mars_B, VSOP87OrbitsMars::mars_R},
    {"JUPITER", "vsop87-jupiter", VSOP87OrbitsJupiter::jupiter_L, VSOP87OrbitsJupiter::jupiter_B,
     VSOP87OrbitsJupiter::jupiter_R},
    {"SATURN", "vsop87-saturn", VSOP87OrbitsSaturn::saturn_L, VSOP87OrbitsSaturn::saturn_B,
     VSOP87OrbitsSaturn::saturn_R},
    {"URANUS", "vsop87-uranus", VSOP87OrbitsUranus::uranus_L, VSOP87OrbitsUranus::uranus_B,
     VSOP87OrbitsUranus::uranus_R},
    {"NEPTUNE", "vsop87-neptune", VSOP87OrbitsNeptune::neptune_L, VSOP87OrbitsNeptune::neptune_B,
     VSOP87OrbitsNeptune::neptune_R},
};

// The terms lie flat as amplitude, phase, frequency, so 183 numbers make 61 terms.
std::size_t Terms(const VSOPSeries& s) { return s.terms.size() / 3; }

} // namespace

TEST(VSOP87OrbitsTest, EarthAtJ2000) {
    // At t = 0 the higher powers of time vanish, so these sums test the power-zero series alone.
    const double t = 0;
    EXPECT_NEAR(VSOP87Orbits::SumPowers(VSOP87OrbitsEarth::earth_L, t), 1.75192, 5e-6);
    EXPECT_NEAR(VSOP87Orbits::SumPowers(VSOP87OrbitsEarth::earth_B, t), -3e-6, 1e-6);
    EXPECT_NEAR(VSOP87Orbits::SumPowers(VSOP87OrbitsEarth::earth_R, t), 0.98333, 5e-6);

    // The last two arguments are the period in days and the bounding radius in kilometres.
    VSOP87Orbits::VSOP87Orbit earth(VSOP87OrbitsEarth::earth_L, VSOP87OrbitsEarth::earth_B, VSOP87OrbitsEarth::earth_R,
                                    365.25, 1.6e8);
    const Vector3D p = earth.computePosition(kJ2000);
    EXPECT_NEAR(p.x, -2.6499e7, 0.0001e7);
    // Height above the ecliptic lands in y: 0.98333 AU is 1.471e8 km, times the latitude of -3e-6
    // gives about -441 km.
    EXPECT_NEAR(p.y, -4e2, 0.5e2);
    // The ecliptic y axis becomes -z here, hence the negative sign although sin(1.75192) is
    // positive.
    EXPECT_NEAR(p.z, -1.4470e8, 0.0001e8);
}

TEST(VSOP87OrbitsTest, MercuryAtJ2000) {
    EXPECT_NEAR(VSOP87Orbits::SumPowers(VSOP87OrbitsMercury::mercury_L, 0), 4.42935, 5e-6);
    EXPECT_NEAR(VSOP87Orbits::SumPowers(VSOP87OrbitsMercury::mercury_B, 0), -0.05276, 5e-6);
    EXPECT_NEAR(VSOP87Orbits::SumPowers(VSOP87OrbitsMercury::mercury_R, 0), 0.46647, 5e-6);
}

TEST(VSOP87OrbitsTest, LongitudeIsNotWrapped) {
    // Two thousand years are about 2000 turns of 2 pi, which gives some 12566 rad on top of the
    // starting 1.75. A wrapped result would stay below 6.3.
    EXPECT_NEAR(VSOP87Orbits::SumPowers(VSOP87OrbitsEarth::earth_L, 2.0), 12567.89, 0.01);
}

TEST(VSOP87OrbitsTest, TablesKeepTheTruncatedTermCounts) {
    EXPECT_EQ(Terms(VSOP87OrbitsEarth::earth_L0), 61u);
    EXPECT_EQ(Terms(VSOP87OrbitsEarth::earth_B0), 1u);
    EXPECT_EQ(Terms(VSOP87OrbitsEarth::earth_R4), 1u);
    EXPECT_EQ(VSOP87OrbitsEarth::earth_B.size(), 3u);
    EXPECT_EQ(Terms(VSOP87OrbitsSun::sun_Y2), 25u);
    // A series that keeps nothing holds one zero term.
    EXPECT_EQ(Terms(VSOP87OrbitsMercury::mercury_L5), 1u);
    EXPECT_EQ(VSOP87OrbitsMercury::mercury_L5.terms[0], 0.0);
    // The heaviest body: 2875 terms in all, 2342 of them in the radius vector.
    std::size_t all = 0;
    // Radius terms are counted apart from longitude and latitude, which together must hold the
    // remaining 2875 - 2342 = 533.
    std::size_t radius = 0;
    for (auto s : VSOP87OrbitsUranus::uranus_L) all += Terms(s);
    for (auto s : VSOP87OrbitsUranus::uranus_B) all += Terms(s);
    for (auto s : VSOP87OrbitsUranus::uranus_R) radius += Terms(s);
    EXPECT_EQ(all + radius, 2875u);
    EXPECT_EQ(radius, 2342u);
    // Leading terms as published, rounded to 12 digits.
    EXPECT_EQ(VSOP87OrbitsEarth::earth_L1.terms[0], LeadingTerm("VSOP87B.ear", 1, 1)[0]);
    EXPECT_EQ(VSOP87OrbitsEarth::earth_B1.terms[0], LeadingTerm("VSOP87B.ear", 2, 1)[0]);
    EXPECT_EQ(VSOP87OrbitsSun::sun_X0.terms[0], LeadingTerm("VSOP87E.sun", 1, 0)[0]);
    // Index 2 is the frequency of the first term, so this also catches columns stored in the wrong
    // order.
    EXPECT_EQ(VSOP87OrbitsSun::sun_X0.terms[2], LeadingTerm("VSOP87E.sun", 1, 0)[2]);
}

TEST(VSOP87OrbitsTest, SumSeriesUsesWholeTriplesOnly) {
    // Seven numbers make two triples and a leftover: 2 cos(0) + 3 cos(pi) = -1, and the trailing
    // 100 must not count.
    const double terms[] = {2.0, 0.0, 1.0, 3.0, std::numbers::pi, 0.0, 100.0};
    EXPECT_DOUBLE_EQ(VSOP87Orbits::SumSeries(terms, 0.0), 2.0 - 3.0);
    // Two numbers do not fill a triple, so the sum is empty and gives zero.
    EXPECT_DOUBLE_EQ(VSOP87Orbits::SumSeries(std::span<const double>(terms, 2), 0.0), 0.0);
}

// Every planet against the full theory at the authors' ten dates; the
// truncation leaves differences of order 1e-6 to 1e-5 (rad or AU).
TEST(VSOP87OrbitsTest, PlanetsAgreeWithTheCheckValues) {
    const auto checks = ReadVsop87Checks();
    for (const Planet& planet : kPlanets) {
        double maxL = 0, maxB = 0, maxR = 0;
        int dates = 0;
        for (const Vsop87Check& c : checks) {
            if (c.version != "VSOP87B" || c.body != planet.checkName) {
                continue;
            }
            ++dates;
            const double t = (c.jd - kJ2000) / 365250.0;
            // The summed longitude may be many turns away from the published one. The remainder
            // folds the difference into -pi to pi, so a gap of one full turn plus 1e-6 counts as
            // 1e-6.
            const double dl =
                std::remainder(VSOP87Orbits::SumPowers(planet.L, t) - c.values.at("l"), 2.0 * std::numbers::pi);
            maxL = std::max(maxL, std::fabs(dl));
            maxB = std::max(maxB, std::fabs(VSOP87Orbits::SumPowers(planet.B, t) - c.values.at("b")));
            maxR = std::max(maxR, std::fabs(VSOP87Orbits::SumPowers(planet.R, t) - c.values.at("r")));
        }
        // Without this count, a name that matches no record would leave all maxima at zero and
        // pass the limits below.
        EXPECT_EQ(dates, 10) << planet.checkName;
        EXPECT_LT(maxL, 2e-5) << planet.checkName;
        EXPECT_LT(maxB, 2e-5) << planet.checkName;
        // The limit scales with the distance at J2000, since the error in AU grows with the orbit.
        // Neptune, at about 30 AU, is allowed roughly 6e-4 AU.
        EXPECT_LT(maxR, 2e-5 * VSOP87Orbits::SumPowers(planet.R, 0)) << planet.checkName;
        std::printf("%-8s largest difference: L %.2e rad, B %.2e rad, R %.2e AU\n", planet.checkName, maxL, maxB, maxR);
    }
    // The Sun's barycentric rectangular series.
    VSOP87Orbits::VSOP87OrbitRect sun(VSOP87OrbitsSun::sun_X, VSOP87OrbitsSun::sun_Y, VSOP87OrbitsSun::sun_Z, 0, 2.0e6);
    double maxSun = 0;
    for (const Vsop87Check& c : checks) {
        if (c.version != "VSOP87E" || c.body != "SUN") {
            continue;
        }
        // Kilometres go back to AU, and the axes back to the ecliptic ones: x stays, y is -p.z and
        // z is p.y. The limit of 2e-6 AU is about 300 km.
        const Vector3D p = sun.computePosition(c.jd) / 149597870.7;
        maxSun = std::max({maxSun, std::fabs(p.x - c.values.at("x")), std::fabs(-p.z - c.values.at("y")),
                           std::fabs(p.y - c.values.at("z"))});
    }
    EXPECT_LT(maxSun, 2e-6);
    std::printf("SUN      largest difference: %.2e AU\n", maxSun);
}

TEST(VSOP87OrbitsTest, FactoryKeysAreExact) {
    for (const Planet& planet : kPlanets) {
        EXPECT_NE(VSOP87Orbits::CreateVSOP87Orbit(planet.key), nullptr) << planet.key;
    }
    // Wrong case, a missing prefix, a prefix without a body and a trailing space must all be
    // refused, so keys are neither trimmed nor case-folded.
    for (const char* key : {"vsop87-Earth", "earth", "", "vsop87-", "vsop87-earth "}) {
        EXPECT_EQ(VSOP87Orbits::CreateVSOP87Orbit(key), nullptr) << '"' << key << '"';
    }
}

TEST(VSOP87OrbitsTest, FactoryOrbitFollowsTheSeriesInsideItsYears) {
    auto orbit = VSOP87Orbits::CreateVSOP87Orbit("vsop87-earth");
    ASSERT_NE(orbit, nullptr);
    VSOP87Orbits::VSOP87Orbit series(VSOP87OrbitsEarth::earth_L, VSOP87OrbitsEarth::earth_B, VSOP87OrbitsEarth::earth_R,
                                     365.25, 1.6e8);
    const Vector3D a = orbit->positionAtTime(kJ2000 + 1234.5);
    const Vector3D b = series.computePosition(kJ2000 + 1234.5);
    // Exact equality is intended: inside its years the factory orbit must give the very numbers of
    // the plain series.
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_DOUBLE_EQ(orbit->getPeriod(), 365.25);
    // This is a lower bound, so the factory orbit may report a larger radius than its series.
    EXPECT_GE(orbit->getBoundingRadius(), 1.6e8);
    EXPECT_TRUE(orbit->isPeriodic());
}

TEST(VSOP87OrbitsTest, KeplerianContinuationsOutsideTheSeriesYears) {
    auto orbit = VSOP87Orbits::CreateVSOP87Orbit("vsop87-mars");
    auto* mixed = dynamic_cast<MixedOrbit*>(orbit.get());
    ASSERT_NE(mixed, nullptr);
    ASSERT_TRUE(mixed->BeforeApprox().has_value());
    ASSERT_TRUE(mixed->AfterApprox().has_value());
    // 1 January -4000 and 1 January 4000, 0h.
    const double begin = 260057.5;
    // This one is Gregorian: 2000 years of 365.2425 days are 730485 days after 2451544.5.
    const double end = 3182029.5;
    EXPECT_DOUBLE_EQ(mixed->BeforeApprox()->epoch, begin);
    EXPECT_DOUBLE_EQ(mixed->AfterApprox()->epoch, end);

    EllipticalOrbit after = *mixed->AfterApprox();
    EllipticalOrbit before = *mixed->BeforeApprox();
    // The end instant itself already belongs to the later ellipse, so it is tested along with a
    // date well past it.
    for (double jd : {end, end + 1000.0}) {
        const Vector3D p = orbit->positionAtTime(jd);
        const Vector3D q = after.positionAtTime(jd);
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.z, q.z);
    }
    const Vector3D p = orbit->positionAtTime(begin - 0.5);
    const Vector3D q = before.positionAtTime(begin - 0.5);
    EXPECT_EQ(p.x, q.x);
    EXPECT_EQ(p.z, q.z);
    // The fitted ellipse continues the series without a jump at the boundary,
    // to the precision of its five-step Kepler solution.
    VSOP87Orbits::VSOP87Orbit series(VSOP87OrbitsMars::mars_L, VSOP87OrbitsMars::mars_B, VSOP87OrbitsMars::mars_R, 1,
                                     1);
    const Vector3D atEnd = series.computePosition(end);
    // Mars is about 2.3e8 km from the Sun, so the allowed gap is a few hundred kilometres.
    EXPECT_LT(Vector3D::Distance(atEnd, after.positionAtTime(end)), 1e-6 * atEnd.magnitude());
    // The Sun's key reaches to 6000.
    auto sun = VSOP87Orbits::CreateVSOP87Orbit("vsop87-sun");
    auto* sunMixed = dynamic_cast<MixedOrbit*>(sun.get());
    ASSERT_NE(sunMixed, nullptr);
    ASSERT_TRUE(sunMixed->AfterApprox().has_value());
    // Again a Gregorian New Year: 4000 * 365.2425 = 1460970 days after 2451544.5.
    EXPECT_DOUBLE_EQ(sunMixed->AfterApprox()->epoch, 3912514.5);
}

TEST(VSOP87OrbitsTest, SunKeysAndSunOrbit) {
    auto sun = VSOP87Orbits::CreateVSOP87Orbit("vsop87-sun");
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->getPeriod(), 0.0);
    EXPECT_TRUE(sun->isPeriodic());
    auto* mixed = dynamic_cast<MixedOrbit*>(sun.get());
    ASSERT_NE(mixed, nullptr);
    // The mixed orbit calls itself periodic while the series inside it does not, and its period is
    // still zero. Code that divides by the period cannot rely on isPeriodic alone.
    EXPECT_FALSE(mixed->Primary().isPeriodic());

    VSOP87Orbits::VSOP87Orbit planet(VSOP87OrbitsVenus::venus_L, VSOP87OrbitsVenus::venus_B, VSOP87OrbitsVenus::venus_R,
                                     224.7018, 1e8);
    EXPECT_TRUE(planet.isPeriodic());

    SunOrbit origin;
    for (double jd : {0.0, kJ2000, 5e6}) {
        const Vector3D p = origin.positionAtTime(jd);
        EXPECT_EQ(p.x, 0.0);
        EXPECT_EQ(p.y, 0.0);
        EXPECT_EQ(p.z, 0.0);
    }
    EXPECT_EQ(origin.getPeriod(), 0.0);
    EXPECT_EQ(origin.getBoundingRadius(), 0.0);
}
