/*
 * Tests the conversions between UTC, TAI, TT and TDB, the leap second table behind them, and the
 * astronomical constants and frame rotations. Dates are Julian dates in doubles, and near the
 * present neighbouring doubles lie about 40 microseconds apart, which sets how tight a tolerance
 * can be. Conversions are checked against hand-computed offsets, published reference values, the
 * system's leap second list and their own inverses. Shortcut conversions must match the full chain
 * exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "astronomy/AstroConstants.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/DeltaT.h"
#include "math/QuaternionD.h"

using namespace Morvane::Astronomy;

namespace {

// One second as a fraction of a day, the unit of Julian dates.
constexpr double Second = 1.0 / 86400.0;

// The result is dereferenced unchecked, so the fields must form a real date and time.
CalendarTime Utc(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return *CalendarTime::FromFields(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

// Julian date of midnight UTC at the start of the day, which therefore ends in .5.
double Jd(int y, int mo, int d) { return AstroDate(y, mo, d, AstronomyTimeZoneInfo::Utc()).jd; }

} // namespace

TEST(TimeScalesTest, UtcToTaiFollowsTheLeapSecondTable) {
    struct Case {
        CalendarTime utc;
        double taiMinusUtc;
    } cases[] = {
        // Before 1972 the clock reads UT (see DeltaTTest); it meets the table's 10 s.
        {Utc(1971, 12, 31, 23, 59, 59), 10}, {Utc(1972, 7, 1, 0, 0, 0), 11}, {Utc(1999, 1, 1, 0, 0, 0), 32},
        {Utc(2016, 12, 31, 23, 59, 59), 36}, {Utc(2017, 1, 1, 0, 0, 0), 37}, {Utc(2024, 5, 5, 5, 5, 5, 500), 37},
    };
    for (const auto& c : cases) {
        // The expected value is built from midnight plus clock seconds plus the offset. For
        // 2017-01-01 00:00:00 that is midnight plus 37 s, while one second earlier on the clock
        // the offset is still 36.
        double j0 = Jd(c.utc.Year(), c.utc.Month(), c.utc.Day());
        double clock = 3600.0 * c.utc.Hour() + 60.0 * c.utc.Minute() + c.utc.Second() + c.utc.Millisecond() / 1000.0;
        // The tolerance of 1e-9 days is 86 microseconds, about two steps of a double at this size.
        EXPECT_NEAR(AstroDate::UTCtoTAI(c.utc), j0 + (clock + c.taiMinusUtc) * Second, 1e-9) << c.utc.Year();
        EXPECT_NEAR(AstroDate::JDtoTAI(j0 + clock * Second), j0 + (clock + c.taiMinusUtc) * Second, 1e-9);
    }
}

TEST(TimeScalesTest, TaiToUtcRepeatsTheFirstSecondAfterALeapSecond) {
    double newYear = Jd(2017, 1, 1);
    // 23:59:60 of 2016-12-31 and the second after both read 00:00:00 of the new year.
    for (double tai : {newYear + 36 * Second, newYear + 37 * Second}) {
        AstroDate d = AstroDate::TAItoUTC(tai);
        EXPECT_EQ(d.ToString(), "2017.01.01 00:00:00:000 UTC");
    }
    // TAI minus UTC is still 36 s here, so 35.5004 s reads as 0.4996 s before midnight. The extra
    // 0.4 ms keeps the printed millisecond at 500 despite the rounding of the Julian date.
    EXPECT_EQ(AstroDate::TAItoUTC(newYear + 35.5004 * Second).ToString(), "2016.12.31 23:59:59:500 UTC");
    // Past the leap second the offset is 37 s, which leaves 1.2504 s.
    EXPECT_EQ(AstroDate::TAItoUTC(newYear + 38.2504 * Second).ToString(), "2017.01.01 00:00:01:250 UTC");
    double ut1960 = Jd(1960, 1, 1);
    // Delta T is TT minus UT, so taking off the fixed distance from TAI to TT leaves TAI minus UT.
    // Before 1972 this replaces the table's whole seconds.
    double taiMinusUt = DeltaT::SecondsAtJdUt(ut1960) - AstroDate::dTA;
    EXPECT_EQ(AstroDate::TAItoUTC(ut1960 + taiMinusUt * Second).ToString(), "1960.01.01 00:00:00:000 UTC");
}

TEST(TimeScalesTest, TdbAtJ2000) {
    double term = AstroDate::TDBcorrection(AstroConstants::J2000);
    EXPECT_NEAR(term, -7.2737e-5, 1e-8);
    // 64.184 s is the 32 leap seconds of that date plus the constant 32.184 s from TAI to TT.
    EXPECT_NEAR((AstroDate::JDtoTDB(AstroConstants::J2000) - AstroConstants::J2000) * 86400.0, 64.184 + term, 1e-5);
    EXPECT_NEAR((AstroDate::UTCtoTDB(Utc(2000, 1, 1, 12, 0, 0)) - AstroConstants::J2000) * 86400.0, 64.184 + term,
                1e-5);
}

TEST(TimeScalesTest, TdbTermStaysWithinItsAmplitude) {
    double largest = 0.0;
    // The range covers 1900 to 2100 in some 197000 steps, fine enough to land very near each
    // yearly peak.
    for (double t = 2415020.5; t < 2488070.0; t += 0.37)
        largest = std::max(largest, std::fabs(AstroDate::TDBcorrection(t)));
    EXPECT_LE(largest, AstroDate::K);
    // The upper bound alone would also accept a term that is far too small, so the peak must be
    // nearly reached as well.
    EXPECT_GT(largest, 0.99 * AstroDate::K);
}

// Reference values of TDB - TT at the geocentre (seconds), from the full periodic
// series of Fairhead & Bretagnon (1990) as published in the IAU SOFA/ERFA
// routine dtdb (ERFA 2.0, dtdb(tt, 0, 0, 0, 0, 0)), computed once offline.
// The last date is the largest departure found on a 0.37-day grid over 1900-2100.
TEST(TimeScalesTest, TdbTermAgreesWithTheFullSeriesWithin50Microseconds) {
    // The first sixteen dates are 4869.87 days apart, about 13 and a third years. Each therefore
    // falls a third of a year later in the yearly cycle, which is why the values repeat as near
    // zero, high, low.
    struct Reference {
        double tt, tdbMinusTt;
    } references[] = {
        {2415020.50, -1.846023201e-05}, {2419890.37, 1.453052934e-03},  {2424760.24, -1.412015270e-03},
        {2429630.11, -8.748030937e-05}, {2434499.98, 1.445392583e-03},  {2439369.85, -1.366910869e-03},
        {2444239.72, -5.133055628e-05}, {2449109.59, 1.454448404e-03},  {2453979.46, -1.394188781e-03},
        {2458849.33, -1.063591201e-04}, {2463719.20, 1.483760143e-03},  {2468589.07, -1.354968302e-03},
        {2473458.94, -1.375897261e-04}, {2478328.81, 1.461733838e-03},  {2483198.68, -1.338964134e-03},
        {2488068.55, -1.171151844e-04}, {2415663.30, -1.696391989e-03},
    };
    for (const auto& r : references) {
        EXPECT_NEAR(AstroDate::TDBcorrection(r.tt), r.tdbMinusTt, 50e-6) << r.tt;
        // Passing through a Julian date can shift the result by some 20 microseconds, so this
        // check leaves less room for the term's own error than the one above.
        EXPECT_NEAR((AstroDate::TTtoTDB(r.tt) - r.tt) * 86400.0, r.tdbMinusTt, 50e-6);
    }
}

TEST(TimeScalesTest, TdbBackToUtcRoundTrips) {
    // The dates include six hours into 1972, where the table begins, and ten seconds before the
    // leap second at the end of 2016.
    for (double jd : {2441317.5 + 0.25, 2451545.0, 2457754.5 - 10 * Second, 2460000.123456, 2488070.0}) {
        double tdb = AstroDate::JDtoTDB(jd);
        EXPECT_NEAR(AstroDate::TDBtoUTC(tdb).jd, jd, 1e-3 * Second) << jd;
        // This tolerance is far below the spacing of doubles at this size, so the round trip must
        // return the same double. The same holds for the TAI check below.
        EXPECT_NEAR(AstroDate::TDBtoTT(AstroDate::TTtoTDB(jd)), jd, 1e-9 * Second);
        EXPECT_NEAR(AstroDate::TTtoTAI(AstroDate::TAItoTT(jd)), jd, 1e-12);
    }
    EXPECT_DOUBLE_EQ(AstroDate::secsToDays(43200.0), 0.5);
    EXPECT_DOUBLE_EQ(AstroDate::daysToSecs(0.25), 21600.0);
}

// The rotation step's date without calendar fields and the kept last answer of
// JDtoTDB are the full conversions, bit for bit: before the table, across a
// leap second, in the table and beyond the supported years.
TEST(TimeScalesTest, FastConversionsEqualTheFullOnes) {
    const double newYear = Jd(2017, 1, 1);
    // The two dates around the new year lie on either side of a leap second, where the offset
    // changes from 36 s to 37 s.
    const double dates[] = {Jd(1960, 1, 1) + 0.3,
                            newYear - 0.5 * Second,
                            newYear + 0.5 * Second,
                            2451545.0,
                            2460000.123456,
                            2461203.5,
                            -10.0,
                            6e6};
    for (double tdb : dates) EXPECT_EQ(AstroDate::TDBtoUTCJd(tdb), AstroDate::TDBtoUTC(tdb).jd) << tdb;
    // Walking the list twice makes each date follow a different one and then itself. An answer
    // kept from the previous date would show in the first comparison, a badly stored one in the
    // second.
    for (int round = 0; round < 2; ++round)
        for (double jd : dates) {
            // The reference goes through the separate steps, not through JDtoTDB, so a kept answer
            // cannot be compared with itself.
            const double full = AstroDate::TTtoTDB(AstroDate::TAItoTT(AstroDate::JDtoTAI(jd)));
            EXPECT_EQ(AstroDate::JDtoTDB(jd), full) << jd;
            EXPECT_EQ(AstroDate::JDtoTDB(jd), full) << jd; // the kept answer
        }
}

// The table must agree with the system's list of leap seconds (NTP seconds since
// 1900-01-01 and TAI - UTC) from 1972 on.
TEST(TimeScalesTest, LeapSecondTableEqualsTheSystemList) {
    std::ifstream in("/usr/share/zoneinfo/leap-seconds.list");
    // The list belongs to the system and may be absent, so the test is skipped instead of failing.
    if (!in) GTEST_SKIP() << "no leap-seconds.list on this machine";
    std::vector<LeapSecondRecord> listed;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        // Seconds since 1900 passed the 32-bit signed range before 1972, so 64 bits are needed.
        int64_t ntp = 0;
        int seconds = 0;
        // 2415020.5 is midnight on 1 January 1900. The entry for 1972 has 2272060800 s, which is
        // 26297 days and gives 2441317.5. Whole days convert without rounding, so the comparison
        // below can be exact.
        if (fields >> ntp >> seconds) listed.push_back({seconds, 2415020.5 + static_cast<double>(ntp) / 86400.0});
    }
    // A table longer than the list fails here, and a shorter one fails in the loop, which names
    // the date of the entry it lacks.
    ASSERT_GE(listed.size(), AstroDate::LeapSeconds.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        if (i < AstroDate::LeapSeconds.size()) {
            EXPECT_EQ(AstroDate::LeapSeconds[i].seconds, listed[i].seconds) << i;
            EXPECT_EQ(AstroDate::LeapSeconds[i].t, listed[i].t) << i;
        } else {
            ADD_FAILURE() << "the system lists a leap second the table lacks, from JD " << listed[i].t;
        }
    }
}

TEST(TimeScalesTest, ConstantsAndHelpers) {
    // AU is expressed in Earth radii, not in kilometres.
    EXPECT_DOUBLE_EQ(AstroConstants::AU, AstroConstants::KmPerAu / AstroConstants::EarthRadiusKM);
    EXPECT_DOUBLE_EQ(AstroConstants::EarthRadiusKMInverse, 1.0 / 6371.0);
    EXPECT_DOUBLE_EQ(AstroConstants::SpeedOfLightPerDay, AstroConstants::SpeedOfLight * 86400.0);
    EXPECT_DOUBLE_EQ(AstroConstants::YearToJD(2001), AstroConstants::J2001);
    // Years start at midnight, half a day before the J2000 epoch at noon.
    EXPECT_DOUBLE_EQ(AstroConstants::YearToJD(2000), 2451544.5);
    EXPECT_FLOAT_EQ(AstroConstants::AUtoKilometers(2.0f), 2.0f * 149597870.7f);
    // Semi-major axis times (1 - eccentricity), given in AU and returned in kilometres.
    EXPECT_DOUBLE_EQ(AstroConstants::Pericenter(1.0, 0.5), 0.5 * 149597870.7);
    EXPECT_DOUBLE_EQ(AstroDate::Millisecond * 86400000.0, 1.0);
}

TEST(TimeScalesTest, FrameRotations) {
    using Morvane::MathLib::QuaternionD;
    using Morvane::MathLib::Vector3D;
    // The tilt of the Earth's equator to the ecliptic in radians, about 23.44 degrees.
    const double obliquity = 0.4090928022894658;
    // Turning about +x takes the ecliptic pole (up) to the equator's.
    Vector3D pole = AstroConstants::J2000EquatorFrameRotD() * Vector3D(0, 1, 0);
    // The expected vector is (0, 0.9175, 0.3978). A turn the other way would make z negative.
    EXPECT_NEAR(pole.x, 0.0, 1e-15);
    EXPECT_NEAR(pole.y, std::cos(obliquity), 1e-15);
    EXPECT_NEAR(pole.z, std::sin(obliquity), 1e-15);
    // The single-precision variant must give the same turn, with a tolerance suited to floats.
    Engine::Vector3 poleF = AstroConstants::J2000EquatorFrameRot() * Engine::Vector3(0, 1, 0);
    EXPECT_NEAR(poleF.y, std::cos(obliquity), 1e-6);
    EXPECT_NEAR(poleF.z, std::sin(obliquity), 1e-6);
    EXPECT_EQ(AstroConstants::J2000EclipticFrameRotD().w, 1.0);
    EXPECT_TRUE(AstroConstants::J2000EclipticFrameRot() == Engine::Quaternion::identity());

    // The VSOP87 frame is the equator frame's inverse to within a few milliarcseconds.
    QuaternionD nearlyIdentity = AstroConstants::J2000EquatorFrameRotD() * AstroConstants::J2000ToVsop87Rot();
    EXPECT_NEAR(QuaternionD::Angle(nearlyIdentity, QuaternionD::identity()), 0.0, 1e-6);
    // Unlike the pair above, these two must be inverses to double precision.
    QuaternionD identity = AstroConstants::Vsop87ToJ2000Rot() * AstroConstants::J2000ToVsop87Rot();
    EXPECT_NEAR(identity.w, 1.0, 1e-15);
    EXPECT_NEAR(identity.x, 0.0, 1e-15);
    EXPECT_NEAR(identity.z, 0.0, 1e-15);

    // Up, then right, then forward is the engine's Euler order.
    EXPECT_TRUE(AstroConstants::GalaxyRotation() == Engine::Quaternion::Euler(45.16f, 44.47f, 120.9f));
    // The right-hand factor turns a vector first, so swapping the two would give another
    // orientation.
    EXPECT_TRUE(AstroConstants::GalaToScreen() ==
                AstroConstants::GalaxyRotation() * Engine::Quaternion::Euler(-90.0f, 180.0f, 0.0f));
}
