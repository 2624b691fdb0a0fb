#include "sky/Objects/Solar/MagnitudeLaws.h"
#include "tests/sky/Objects/Solar/ReferenceScript.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using Morvane::MathLib::Vector3D;
using Morvane::Sky::MagnitudeLaws;

constexpr double kDeg = 3.141592653589793 / 180.0;

struct PlanetCase {
    int id;
    double r, delta, phaseDeg, tiltDeg;
    double golden; // worked out from the 2013 almanac formulas with python's float arithmetic
};

// clang-format off
const std::vector<PlanetCase> kGolden = {
    {1, 0.4, 1.0, 60, 0, -0.7061800433601879},
    {2, 0.72, 0.3, 163.6, 0, -4.017811354965345},   // last angle of the first polynomial
    {2, 0.72, 0.3, 163.7, 0, -3.9209389296453594},  // first of the second
    {4, 1.5, 0.6, 30, 0, -1.2687874528033758},
    {5, 5.2, 4.3, 10, 0, -2.6026410039280723},
    {6, 9.5, 9.0, 5, 20, 0.25680042404476144},
    {7, 19.2, 18.5, 2, 0, 5.566364785532817},
    {8, 30, 29.5, 1, 0, 7.864716353489128},
    {8, 30, 29.5, 1.9, 0, 7.864716353489128},       // no phase term
    {91, 33, 32, 1.5, 0, 14.108319590988968},
};
// clang-format on

TEST(MagnitudeLaws, PlanetFormulasGiveTheGoldenValues) {
    for (const auto& c : kGolden) {
        const auto m = MagnitudeLaws::ExplanatorySupplement2013(c.id, MagnitudeLaws::D(c.r, c.delta), c.phaseDeg,
                                                                std::sin(c.tiltDeg * kDeg));
        ASSERT_TRUE(m.has_value()) << c.id;
        EXPECT_NEAR(*m, c.golden, 1e-12) << c.id << " at " << c.phaseDeg;
    }
}

TEST(MagnitudeLaws, BodiesWithoutAFormulaGetNone) {
    for (int id : {0, 3, 9, 31, 41, 51, 92}) {
        EXPECT_FALSE(MagnitudeLaws::ExplanatorySupplement2013(id, 0, 10, 0).has_value()) << id;
        EXPECT_FALSE(MagnitudeLaws::Mueller1893(id, 0, 10, 0).has_value()) << id;
    }
}

TEST(MagnitudeLaws, SaturnDependsOnlyOnTheSizeOfTheRingTilt) {
    const double up = *MagnitudeLaws::ExplanatorySupplement2013(6, 0, 3, 0.3);
    const double down = *MagnitudeLaws::ExplanatorySupplement2013(6, 0, 3, -0.3);
    EXPECT_DOUBLE_EQ(up, down);
    EXPECT_LT(up, *MagnitudeLaws::ExplanatorySupplement2013(6, 0, 3, 0.0)); // open rings are brighter
}

// The later almanac revision differs in its coefficients, not in its shape:
// away from extreme phase both sets agree within two tenths.
TEST(MagnitudeLaws, PlanetFormulasAgreeWithSkyfieldWithinTwoTenths) {
    struct Case {
        int id;
        double r, delta, phase, tilt, year;
    };
    std::vector<Case> cases;
    for (double a : {5.0, 20.0, 45.0, 70.0, 95.0, 120.0}) cases.push_back({1, 0.39, 0.9, a, 0, 2020});
    for (double a : {10.0, 40.0, 80.0, 120.0, 150.0}) cases.push_back({2, 0.72, 0.8, a, 0, 2020});
    for (double a : {2.0, 15.0, 30.0, 45.0}) cases.push_back({4, 1.52, 0.7, a, 0, 2020});
    for (double a : {0.5, 4.0, 8.0, 11.0}) cases.push_back({5, 5.2, 4.4, a, 0, 2020});
    for (double tilt : {0.0, 8.0, 16.0, 24.0})
        for (double a : {0.3, 3.0, 6.0}) cases.push_back({6, 9.6, 9.1, a, tilt, 2020});
    for (double a : {0.5, 2.0, 3.0}) cases.push_back({7, 19.2, 18.4, a, 0, 2020});
    for (double year : {1990.0, 2020.0}) cases.push_back({8, 30.0, 29.3, 1.0, 0, year});

    std::vector<std::string> args;
    for (const auto& c : cases)
        args.push_back(std::to_string(c.id) + "," + std::to_string(c.r) + "," + std::to_string(c.delta) + "," +
                       std::to_string(c.phase) + "," + std::to_string(c.tilt) + "," + std::to_string(c.year));
    std::string error;
    const auto reference = SolarTestSupport::RunReference("Objects/Solar/magnitude_reference.py", args, error);
    ASSERT_EQ(reference.size(), cases.size()) << error;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const double ours = *MagnitudeLaws::ExplanatorySupplement2013(c.id, MagnitudeLaws::D(c.r, c.delta), c.phase,
                                                                      std::sin(c.tilt * kDeg));
        EXPECT_NEAR(ours, reference[i], 0.2) << "body " << c.id << " phase " << c.phase << " tilt " << c.tilt;
    }
}

TEST(MagnitudeLaws, GalileanMoonsDimByThirteenMagnitudesInFullShadow) {
    const double d = MagnitudeLaws::D(5.2, 4.3);
    EXPECT_NEAR(MagnitudeLaws::JupiterMoon2013(52, d, 8, 1), 4.873518996071929, 1e-12);
    EXPECT_NEAR(MagnitudeLaws::JupiterMoon2013(52, d, 8, MagnitudeLaws::kDeepShadow), 17.87351898307193, 1e-9);
    EXPECT_NEAR(MagnitudeLaws::JupiterMoon2013(54, d, 8, 0.5) - MagnitudeLaws::JupiterMoon2013(54, d, 8, 1), 6.5,
                1e-12);
    EXPECT_THROW(MagnitudeLaws::JupiterMoon2013(50, d, 8, 1), std::logic_error);
    EXPECT_THROW(MagnitudeLaws::JupiterMoon2013(55, d, 8, 1), std::logic_error);
}

TEST(MagnitudeLaws, GeneralLawsGiveTheGoldenValues) {
    EXPECT_FLOAT_EQ(MagnitudeLaws::Sun(1), static_cast<float>(-26.742125663280966));
    // The Moon as a plain sphere of albedo 0.12 at half a radian of phase.
    EXPECT_FLOAT_EQ(MagnitudeLaws::LambertSphere(0.12, 1737.4 / 149597870.7, 1, 0.00257, 0.5),
                    static_cast<float>(-12.13703672737739));
    EXPECT_FLOAT_EQ(MagnitudeLaws::HG(3.34, 0.12, 2.7, 1.9, 15 * kDeg), static_cast<float>(7.75682179221015));
    EXPECT_FLOAT_EQ(MagnitudeLaws::Comet(5.5, 4, 0.8, 1.2), static_cast<float>(4.92680610015756));
    EXPECT_EQ(MagnitudeLaws::LambertSphere(0, 1e-5, 1, 1, 0.3), std::numeric_limits<float>::infinity());
}

TEST(MagnitudeLaws, MoonFromThePhaseCurveSurgeAndEarthshine) {
    const double moonRadius = 1737.4 / 6371;
    EXPECT_NEAR(MagnitudeLaws::Moon(0.02, 0.00257, 1, moonRadius, 1, 60.3), -12.98418592324434, 1e-9);
    // Waxing side (negative signed angle) with half the light taken by a shadow.
    EXPECT_NEAR(MagnitudeLaws::Moon(-1.5, 0.0026, 0.5, moonRadius, 1, 60.3), -9.59318841602043, 1e-9);
    // Each branch of the curve starts at its own constant.
    EXPECT_DOUBLE_EQ(MagnitudeLaws::MoonPhaseCurve(0), 0.007710015);
    EXPECT_NEAR(MagnitudeLaws::MoonPhaseCurve(-1e-12), 0.004807056, 1e-12);
}

TEST(MagnitudeLaws, PlanetShadowFactorAcrossTheEdge) {
    // Sun radius, planet radius and moon radius in AU, the planet at 5 AU on +x.
    const double rs = 0.00465, rp = 0.000478, rb = 0.0000176;
    const Vector3D planet(5, 0, 0);
    // On the Sun's side: full light whatever the offset.
    EXPECT_EQ(MagnitudeLaws::PlanetShadowFactor(planet, {4.99, 0, 0}, rs, rp, rb), 1);
    // Straight behind: deep shadow; far to the side: full light.
    EXPECT_EQ(MagnitudeLaws::PlanetShadowFactor(planet, {5.003, 0, 0}, rs, rp, rb), MagnitudeLaws::kDeepShadow);
    EXPECT_EQ(MagnitudeLaws::PlanetShadowFactor(planet, {5.003, 0.01, 0}, rs, rp, rb), 1);
    // Find the edge by bisection: there the factor is one half, and it falls monotonically inwards.
    double inside = 0, outside = 0.01;
    for (int i = 0; i < 60; ++i) {
        const double mid = (inside + outside) / 2;
        (MagnitudeLaws::PlanetShadowFactor(planet, {5.003, mid, 0}, rs, rp, rb) < 0.5 ? inside : outside) = mid;
    }
    EXPECT_NEAR(MagnitudeLaws::PlanetShadowFactor(planet, {5.003, inside, 0}, rs, rp, rb), 0.5, 1e-6);
    double previous = 1;
    for (double dy = rb; dy >= -rb; dy -= rb / 8) {
        const double f = MagnitudeLaws::PlanetShadowFactor(planet, {5.003, inside + dy, 0}, rs, rp, rb);
        EXPECT_LE(f, previous + 1e-12);
        previous = f;
    }
}

TEST(MagnitudeLaws, MoonShadowFactorJoinsAtTheBorders) {
    const double u = 2400, p = 4500, sigma = 0.26; // arcseconds, arcseconds, degrees
    const double eps = 1e-9;
    EXPECT_EQ(MagnitudeLaws::MoonShadowFactor(u, p, sigma, p / 3600 + sigma + eps), 1);
    EXPECT_NEAR(MagnitudeLaws::MoonShadowFactor(u, p, sigma, p / 3600 + sigma - eps), 1, 1e-4);
    EXPECT_NEAR(MagnitudeLaws::MoonShadowFactor(u, p, sigma, u / 3600 + sigma + eps), 0.6, 1e-4);
    EXPECT_NEAR(MagnitudeLaws::MoonShadowFactor(u, p, sigma, u / 3600 + sigma - eps), 0.6, 1e-6);
    EXPECT_NEAR(MagnitudeLaws::MoonShadowFactor(u, p, sigma, u / 3600 - sigma + eps), 0.0000271, 1e-8);
    EXPECT_NEAR(MagnitudeLaws::MoonShadowFactor(u, p, sigma, u / 3600 - sigma - eps), 0.0000271, 1e-8);
    EXPECT_NEAR(MagnitudeLaws::MoonShadowFactor(u, p, sigma, 0), 0.00001355, 1e-12);
}

TEST(MagnitudeLaws, EarthShadowAtTheMoonMatchesTheAlmanacSizes) {
    // Mean distances: umbra about 0.7 and penumbra about 1.25 degrees in radius.
    const auto [umbra, penumbra] = MagnitudeLaws::EarthShadowRadii(1.0, 384400 / 149597870.7, 696000 / 149597870.7);
    EXPECT_NEAR(umbra.x / 3600, 0.70, 0.03);
    EXPECT_NEAR(penumbra.x / 3600, 1.26, 0.03);
    // The linear radius from the angle and from the cone agree.
    EXPECT_NEAR(umbra.y, umbra.z, 0.04 * umbra.z); // the angles carry a 2 % enlargement
    EXPECT_NEAR(penumbra.y, penumbra.z, 0.04 * penumbra.z);
}

TEST(MagnitudeLaws, MuellerSetKeepsItsConstants) {
    EXPECT_DOUBLE_EQ(*MagnitudeLaws::Mueller1893(1, 0, 50, 0), 1.16);
    EXPECT_DOUBLE_EQ(*MagnitudeLaws::Mueller1893(5, 0, 10, 0), -8.93);
    EXPECT_DOUBLE_EQ(*MagnitudeLaws::Mueller1893(91, 0, 10, 0), -1.00);
    EXPECT_NEAR(*MagnitudeLaws::Mueller1893(6, 0, 0, 0.5), -8.68 - 1.3 + 0.3125, 1e-6);
}

} // namespace
