#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "PythonReference.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/DeltaT.h"

using namespace Morvane::Astronomy;

namespace {

constexpr double Second = 1.0 / 86400.0;

double Jd(int y, int mo, int d) { return AstroDate(y, mo, d, AstronomyTimeZoneInfo::Utc()).jd; }

// ΔT from the historical record (Morrison & Stephenson 2004), as tabulated in the
// eclipse canon beside its polynomials. The polynomials reproduce them within
// 4.3 s from -400 to 1600 and within 0.4 s from 1700; at -500 the canon
// replaced 17190 s by 17203.7 s to meet the parabola before it.
TEST(DeltaT, ModelMeetsThePublishedSamples) {
    struct Sample {
        double year, seconds, tolerance;
    } samples[] = {
        {-500, 17203.7, 0.1}, {-400, 15530, 4.5}, {-200, 12790, 4.5}, {0, 10580, 4.5},   {200, 8640, 4.5},
        {400, 6700, 4.5},     {500, 5710, 4.5},   {700, 3810, 4.5},   {800, 2960, 4.5},  {1000, 1570, 4.5},
        {1200, 740, 4.5},     {1400, 320, 4.5},   {1500, 200, 4.5},   {1600, 120, 0.4},  {1700, 9, 0.4},
        {1750, 13, 0.4},      {1800, 14, 0.4},    {1850, 7, 0.4},     {1900, -3, 0.4},   {1950, 29, 0.1},
        {1955, 31.1, 0.1},    {1960, 33.2, 0.15}, {1965, 35.7, 0.15}, {1970, 40.2, 0.1},
    };
    for (const Sample& s : samples) EXPECT_NEAR(DeltaT::ModelSeconds(s.year), s.seconds, s.tolerance) << s.year;
    // Before -500 the parabola -20 + 32 u², u in centuries from 1820.
    EXPECT_NEAR(DeltaT::ModelSeconds(-1000), -20 + 32 * 28.2 * 28.2, 1e-9);
}

TEST(DeltaT, SkyClockReachesHoursBeforeTheTable) {
    // The sky clock's earliest year: about seven hours; -500 nearly five.
    EXPECT_NEAR(DeltaT::SecondsAtJdUt(Jd(-998, 1, 1)) / 3600, 7.05, 0.01);
    EXPECT_NEAR(DeltaT::SecondsAtJdUt(Jd(-500, 1, 1)) / 3600, 4.78, 0.01);
    EXPECT_NEAR(DeltaT::DecimalYear(Jd(1900, 7, 2)), 1900.5, 0.002);
    // The sky clock's TT (through TAI) carries the model.
    double jd = Jd(1000, 6, 1);
    EXPECT_NEAR((AstroDate::TAItoTT(AstroDate::JDtoTAI(jd)) - jd) / Second,
                DeltaT::ModelSeconds(DeltaT::DecimalYear(jd)), 1e-4); // a Julian date carries 40 µs
}

// TT - UTC runs into the leap-second table's 42.184 s without a jump, and the
// model's own value is kept until the last piece of the polynomials begins.
TEST(DeltaT, JoinsTheLeapSecondTableContinuously) {
    const double join = AstroDate::LeapSeconds[0].t;
    const double ttMinusUtcAfter = (AstroDate::TAItoTT(AstroDate::JDtoTAI(join)) - join) / Second;
    EXPECT_NEAR(ttMinusUtcAfter, 42.184, 1e-6);
    for (double before : {1e-3 * Second, 1.0 * Second, 60.0 * Second}) {
        double jd = join - before;
        double ttMinusUtc = (AstroDate::TAItoTT(AstroDate::JDtoTAI(jd)) - jd) / Second;
        EXPECT_NEAR(ttMinusUtc, 42.184, 1e-5) << before;
    }
    // The calendar path agrees with the Julian-date path on the last second of 1971.
    CalendarTime last = *CalendarTime::FromFields(1971, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc);
    EXPECT_NEAR((AstroDate::UTCtoTAI(last) - (join - Second)) / Second, 10, 1e-4);
    // Small steps on either side: no step larger than the model's slope gives.
    double previous = DeltaT::SecondsAtJdUt(join - 400);
    for (double jd = join - 399; jd <= join; jd += 1) {
        double v = DeltaT::SecondsAtJdUt(jd);
        EXPECT_LT(std::fabs(v - previous), 0.01) << jd;
        previous = v;
    }
    double y = DeltaT::DecimalYear(Jd(1950, 1, 1));
    EXPECT_DOUBLE_EQ(DeltaT::SecondsAtJdUt(Jd(1950, 1, 1)), DeltaT::ModelSeconds(y));
}

TEST(DeltaT, TimeScalesRoundTripBeforeTheTable) {
    for (double jd :
         {Jd(-998, 3, 1) + 0.25, Jd(-500, 1, 1), Jd(1054, 7, 4) + 0.6, Jd(1900, 1, 1), Jd(1971, 12, 31) + 0.9}) {
        double tdb = AstroDate::JDtoTDB(jd);
        EXPECT_NEAR(AstroDate::TDBtoUTC(tdb).jd, jd, 1e-3 * Second) << jd;
        EXPECT_NEAR(AstroDate::TAItoUTC(AstroDate::JDtoTAI(jd)).jd, jd, 1e-3 * Second) << jd;
    }
}

// Independent reference: Debian's python3-ephem, whose ΔT follows the same
// historical record by a table of its own. From 1800 on both stay within 0.7 s.
TEST(DeltaT, AgreesWithEphemSince1800) {
    if (!NoctiloTest::HasPythonModule("ephem")) GTEST_SKIP() << "python3-ephem not installed";
    std::ostringstream script;
    script << "import ephem\n"
              "for k in range(0, 172):\n"
              "  jd = 2378496.5 + k * 365.2425\n"
              "  print(jd, ephem.delta_t(ephem.Date(jd - 2415020.0)))\n";
    std::istringstream out(NoctiloTest::RunCommand("/usr/bin/python3 -c '" + script.str() + "'"));
    double jd, reference, worst = 0;
    int rows = 0;
    while (out >> jd >> reference) {
        worst = std::max(worst, std::fabs(DeltaT::SecondsAtJdUt(jd) - reference));
        ++rows;
    }
    ASSERT_EQ(rows, 172);
    std::printf("DeltaT: largest difference from ephem 1800-1971: %.2f s\n", worst);
    EXPECT_LT(worst, 0.8);
}

} // namespace
