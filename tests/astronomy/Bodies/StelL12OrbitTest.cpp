/*
 * Checks StelL12Orbit at three depths: the coefficient tables in SATS, the elements it derives
 * from them, and the positions that come out. Each test builds its own orbit objects, and the
 * elements are read through LastElements, which reflects the latest computePosition call, so the
 * position must be asked for first. Units differ along the way: computePosition gives kilometres,
 * while the elements' distance and GetL12Coor are in AU.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astronomy/Planets/Celestia/Orbit/StelL12Orbit.h"
#include "tests/astronomy/L12ReferenceResults.h"

using namespace Morvane::Astronomy::Planets::Celestia;

namespace {

// Needed only for the reference comparison, where both the theory and the file are in AU but the
// bounds are in kilometres.
constexpr double KmPerAu = 149597870.7;

TEST(StelL12Orbit, TablesHaveThePublishedCounts) {
    // One row per moon, Io to Callisto; the columns are the lengths of the a, l, z and zeta
    // series. Io's row adds up to 108, and the four rows to the 490 checked at the end.
    const int counts[4][4] = {{38, 32, 23, 15}, {38, 36, 41, 25}, {38, 31, 50, 18}, {22, 19, 46, 18}};
    const double meanDistance[4] = {0.0028210960212903, 0.0044871037804314, 0.0071566594572575, 0.0125879701715314};
    const double mu[4] = {2.82489428433814e-7, 2.82483274392893e-7, 2.82498184184723e-7, 2.82492144889909e-7};
    const double al[4][2] = {{1.446213296021224, 3.5515522861824},
                             {-0.3735263437471362, 1.76932271112347},
                             {0.2874089391143348, 0.878207923589328},
                             {-0.3620341291375704, 0.376486233433828}};
    int total = 0;
    for (int i = 0; i < 4; ++i) {
        const auto& s = StelL12Orbit::SATS[i];
        EXPECT_EQ(s.a_len, counts[i][0]);
        EXPECT_EQ(s.l_len, counts[i][1]);
        EXPECT_EQ(s.z_len, counts[i][2]);
        EXPECT_EQ(s.zeta_len, counts[i][3]);
        total += s.a_len + s.l_len + s.z_len + s.zeta_len;
        // The first a term has frequency zero, so it is the constant part of the distance:
        // 0.0028210960 AU is about 422,030 km for Io.
        EXPECT_DOUBLE_EQ(s.a[0].ampl, meanDistance[i]);
        EXPECT_EQ(s.a[0].freq, 0.0);
        // mu is near 2.8e-7, so an absolute tolerance of 1e-20 still demands about 13 matching
        // digits.
        EXPECT_NEAR(s.mu, mu[i], 1e-20);
        EXPECT_NEAR(s.al[0], al[i][0], 1e-15);
        EXPECT_NEAR(s.al[1], al[i][1], 1e-14);
    }
    EXPECT_EQ(total, 490);
}

TEST(StelL12Orbit, J2000ValuesOfIoAndCallisto) {
    StelL12Orbit io(StelL12Orbit::L12_IO);
    Vector3D p = io.computePosition(2451545.0);
    // The distance at this date is the constant term plus its periodic terms, hence 0.00282114
    // rather than the table's 0.00282110.
    EXPECT_NEAR(io.LastElements().elem[0], 0.00282114, 5e-9);
    EXPECT_NEAR(io.LastElements().elem[1], 0.347728, 5e-7);
    EXPECT_NEAR(p.x, 399722, 1.0);
    EXPECT_NEAR(p.y, 10613, 1.0);
    EXPECT_NEAR(p.z, -129248, 1.0);
    EXPECT_NEAR(p.magnitude(), 420233, 1.0);

    StelL12Orbit callisto(StelL12Orbit::L12_CALLISTO);
    Vector3D c = callisto.computePosition(2451545.0);
    EXPECT_NEAR(callisto.LastElements().elem[0], 0.01258556, 5e-9);
    EXPECT_NEAR(callisto.LastElements().elem[1], 1.412918, 5e-7);
    EXPECT_NEAR(c.magnitude(), 1881690, 10.0);
}

TEST(StelL12Orbit, MeanLongitudeStaysInOneTurnBeforeTheEpoch) {
    for (int id = 0; id < 4; ++id) {
        StelL12Orbit moon(id);
        // The epoch is JD 2433282.5. Earlier dates make the elapsed time negative: at 2200000 Io's
        // longitude has run back about 828,500 radians, and a plain fmod would leave a negative
        // remainder.
        for (double jd : {2433282.5, 2433000.0, 2400000.0, 2200000.0, 2500000.0}) {
            moon.computePosition(jd);
            double lambda = moon.LastElements().elem[1];
            EXPECT_GE(lambda, 0.0) << id << " " << jd;
            EXPECT_LT(lambda, 2 * M_PI) << id << " " << jd;
        }
    }
}

// With zero elapsed time the rate and every freq * t vanish, leaving al[0] plus the sines of the
// bare phases. Io's constant, 1.446, is already inside one turn; Europa's, -0.374, is not and
// would need a turn added.
TEST(StelL12Orbit, AtTheEpochTheLongitudeStartsFromItsConstant) {
    StelL12Orbit io(0);
    io.computePosition(2433282.5);
    const auto& s = StelL12Orbit::SATS[0];
    double lambda = s.al[0];
    for (int i = 0; i < s.l_len; ++i) lambda += s.l[i].ampl * std::sin(s.l[i].phas);
    EXPECT_NEAR(io.LastElements().elem[1], lambda, 1e-15);
}

TEST(StelL12Orbit, DistancesStayNearTheMeanAndInsideTheBoundingRadius) {
    const double mean[4] = {422000, 671000, 1070000, 1883000};
    for (int id = 0; id < 4; ++id) {
        StelL12Orbit moon(id);
        // The 200 samples, 37.3 days apart, cover about 20 years and many different points of each
        // orbit.
        for (int k = 0; k < 200; ++k) {
            double r = moon.positionAtTime(2451545.0 + k * 37.3).magnitude();
            EXPECT_NEAR(r, mean[id], 0.012 * mean[id]) << id;
            EXPECT_LT(r, moon.getBoundingRadius());
        }
    }
}

TEST(StelL12Orbit, PeriodsAndOtherIndexes) {
    EXPECT_DOUBLE_EQ(StelL12Orbit(0).getPeriod(), 1.769138);
    EXPECT_DOUBLE_EQ(StelL12Orbit(3).getBoundingRadius(), 2268000.0);
    // Indexes outside 0 to 3 can still be constructed and report zero for period and radius.
    EXPECT_EQ(StelL12Orbit(4).getPeriod(), 0.0);
    EXPECT_EQ(StelL12Orbit(-1).getBoundingRadius(), 0.0);
    EXPECT_TRUE(StelL12Orbit(1).isPeriodic());
}

// The published reference results are in the J2000 equator (TT); the theory's
// result is in the J2000 ecliptic, rotated back by the J2000 obliquity here.
TEST(StelL12Orbit, AgreesWithThePublishedReferencePositions) {
    const auto reference = NoctiloTests::ReadL12ReferenceResults();
    // Four moons at eleven dates. Stopping here matters because an empty list would leave every
    // worst value at zero and pass the bounds.
    ASSERT_EQ(reference.size(), 44u) << "reference file missing or short";
    const double eps = 84381.406 * 4.84813681109536e-06;
    double worst[4] = {0, 0, 0, 0};
    for (const auto& r : reference) {
        StelL12Orbit moon(r.moon);
        double p[3], v[3];
        moon.GetL12Coor(r.jd, r.moon, p, v);
        // A turn about the x axis by the obliquity takes ecliptic to equator, so x is unchanged
        // and only y and z mix.
        double ex = p[0], ey = p[1] * std::cos(eps) - p[2] * std::sin(eps),
               ez = p[1] * std::sin(eps) + p[2] * std::cos(eps);
        double d = std::sqrt((ex - r.x) * (ex - r.x) + (ey - r.y) * (ey - r.y) + (ez - r.z) * (ez - r.z)) * KmPerAu;
        worst[r.moon] = std::max(worst[r.moon], d);
    }
    // The published results include the Chebyshev corrections this series leaves
    // out; largest differences found: Io 12, Europa 36, Ganymede 91, Callisto 249 km.
    const double bound[4] = {15, 45, 110, 300};
    for (int i = 0; i < 4; ++i) {
        EXPECT_LT(worst[i], bound[i]) << "moon " << i;
        std::printf("L1.2 moon %d: largest difference from the reference results %.1f km\n", i, worst[i]);
    }
}

} // namespace
