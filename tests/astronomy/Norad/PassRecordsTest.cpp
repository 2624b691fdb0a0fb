/*
 * Checks the records around a satellite pass: look angles, horizon masks, merging of partial
 * passes, report lines, one-second visibility segments and the geometry of lines against the
 * Earth. Hand-made records come from a helper that takes degrees and stores radians; tests that
 * need a real date count minutes from the epoch of the ISS elements. Segments exist only after
 * CalcPassSegments has run on a record, and Availability depends on them.
 */
#include <cmath>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "astronomy/ArgumentOutOfRangeException.h"
#include "astronomy/norad/Track/HorizonMask.h"
#include "astronomy/norad/Track/PassData.h"
#include "astronomy/norad/Track/Utility.h"
#include "tests/astronomy/Norad/SatelliteFixtures.h"

using namespace Morvane::Astronomy::Norad;

namespace {
constexpr double kRad = 3.14159265358979323846 / 180.0;
AzElTime At(double mpe, double azDeg, double elDeg) { return AzElTime(mpe, azDeg * kRad, elDeg * kRad); }
} // namespace

TEST(AzEl, TextForms) {
    AzEl a(90 * kRad, 45 * kRad);
    // The first flag adds the elevation, the second selects degrees. In radians 90 and 45 degrees
    // print as 1.57 and 0.79.
    EXPECT_EQ(a.ToString(true, true), "[AZ  90.0 EL 45.0]");
    EXPECT_EQ(a.ToString(false, true), "[AZ  90.0]");
    EXPECT_EQ(a.ToString(true, false), "[AZ 1.57 EL  0.79]");
    EXPECT_EQ(At(5.5, 90, 45).ToString(true, true), "  5.50: [AZ  90.0 EL 45.0]");
}

TEST(HorizonMask, RangesAndMasking) {
    HorizonMask all(0, 360, 10);
    // The elevation limit is inclusive: exactly 10 degrees is still hidden, 10.01 is not.
    EXPECT_TRUE(all.IsMasked(AzEl(123 * kRad, 10 * kRad)));
    EXPECT_TRUE(all.IsMasked(AzEl(0, -1 * kRad)));
    EXPECT_FALSE(all.IsMasked(AzEl(123 * kRad, 10.01 * kRad)));
    HorizonMask east(45, 135, 20);
    EXPECT_FALSE(east.IsMasked(AzEl(200 * kRad, 5 * kRad)));
    // The low azimuth bound belongs to the mask too. Outside 45 to 135 degrees the same low
    // elevation stays visible.
    EXPECT_TRUE(east.IsMasked(AzEl(45 * kRad, 5 * kRad)));
    // Not normalised: 405 degrees is not 45.
    EXPECT_FALSE(east.IsMasked(AzEl(405 * kRad, 5 * kRad)));

    EXPECT_THROW(HorizonMask(10, 10, 5), std::invalid_argument);
    try {
        HorizonMask(10, 10, 5);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "High azimuth must exceed low azimuth");
    }
    struct Bad {
        double lo, hi, el;
        const char* param;
    } bad[] = {
        {-1, 10, 5, "lowAzDeg"}, {0, 361, 5, "highAzDeg"}, {0, 10, 91, "elevationDeg"}, {-1, 400, 95, "lowAzDeg"}};
    for (const auto& b : bad) {
        try {
            HorizonMask(b.lo, b.hi, b.el);
            ADD_FAILURE() << b.param;
        } catch (const Morvane::Astronomy::ArgumentOutOfRangeException& e) {
            // The last row breaks all three limits and must report lowAzDeg, which fixes the order
            // of the checks.
            EXPECT_EQ(e.ParamName(), b.param);
        }
    }
}

TEST(PassData, MergeTakesTheHigherCulminationAndTheFollowingEnd) {
    // The constructor takes AOS, LOS and then the culmination, so the third argument is the middle
    // of the pass in time.
    PassData first(At(0, 10, 0), std::nullopt, At(3, 50, 20));
    PassData second(std::nullopt, At(9, 200, 0), At(4, 60, 30));
    ASSERT_TRUE(first.Merge(second));
    // The 30 degree culmination at minute 4 beats the 20 degree one at minute 3; the missing LOS
    // comes from the second record and the AOS stays.
    EXPECT_DOUBLE_EQ(first.Max->TimeMpe, 4);
    EXPECT_DOUBLE_EQ(first.Los->TimeMpe, 9);
    EXPECT_DOUBLE_EQ(first.Aos->TimeMpe, 0);

    PassData lower(std::nullopt, At(10, 0, 0), At(5, 0, 10));
    PassData before = first;
    EXPECT_FALSE(first.Merge(lower)); // already has a LOS
    EXPECT_EQ(first.ToString(), before.ToString());
    PassData decayed(42.0);
    EXPECT_FALSE(decayed.Merge(second));
    EXPECT_FALSE(decayed.IsValidLos());

    PassData open(At(0, 10, 0), std::nullopt, At(3, 50, 40));
    ASSERT_TRUE(open.Merge(second));
    EXPECT_DOUBLE_EQ(open.Max->TimeMpe, 3); // equal or lower culmination stays
}

TEST(PassData, TextAndReportLines) {
    PassData pass(At(1, 10, 0), At(11, 200, 0), At(6, 100, 48.66));
    EXPECT_EQ(pass.ToString(), "AOS:   1.00: [AZ  10.0] MAX:   6.00: [AZ 100.0 EL 48.7] LOS:  11.00: [AZ 200.0]");
    EXPECT_EQ(PassData(12.5).ToString(), "Decay:   12.50");

    auto iss = NoctiloTest::FindSet("ISS (ZARYA)");
    Sgp4Orbit orbit(iss);
    // Minutes from the epoch 2018-01-20 21:33:14.841 to 2018-01-21 00:42:19.
    double aos = Utility::TimeToMpe(orbit, 2458139.5 + (42 * 60 + 19) / 86400.0);
    // Times round to the nearest second: 5.28 minutes is 5 min 16.8 s, so 00:42:19 becomes
    // 00:47:36. Azimuths round to whole degrees padded to three digits, 39.6 to 040.
    PassData full(At(aos, 318.4, 0), At(aos + 10.57, 121.7, 0), At(aos + 5.28, 39.6, 48.7));
    EXPECT_EQ(full.ToStringUtc(orbit), "2018-01-21 00:42:19 UTC AOS [AZ 318] 00:47:36 UTC MAX [AZ 040 EL 48.7] "
                                       "00:52:53 UTC LOS [AZ 122]");
    // Missing ends print as dashes of the same width, and the date is taken from the LOS, the only
    // time this record has.
    PassData losOnly(std::nullopt, At(aos, 121.7, 0));
    EXPECT_EQ(losOnly.ToStringUtc(orbit),
              "2018-01-21 --:--:-- UTC AOS [AZ ---] --:--:-- UTC MAX [AZ --- EL --.-] 00:42:19 UTC LOS [AZ 122]");
    PassData decay(aos);
    EXPECT_EQ(decay.ToStringUtc(orbit), "2018-01-21 00:42:19 UTC DECAY");
    // A zone with daylight-saving time names each column by its own state.
    auto summer = [](double jd) { return PassData::LocalTime{Utility::ToParts(jd + 2.0 / 24.0), true}; };
    // The converter adds two hours and reports daylight saving, so 00:42:19 becomes 02:42:19 CEST;
    // the dashed columns take the summer name as well.
    EXPECT_EQ(losOnly.ToString(orbit, summer, "CET", "CEST"),
              "2018-01-21 --:--:-- CEST AOS [AZ ---] --:--:-- CEST MAX [AZ --- EL --.-] 02:42:19 CEST LOS [AZ 122]");
}

TEST(PassData, NinetySecondsGiveNinetyOneSecondSamples) {
    auto iss = NoctiloTest::FindSet("ISS (ZARYA)");
    Sgp4Orbit orbit(iss);
    Station berlin(52.52, 13.405, 0.034);
    double aos = Utility::TimeToMpe(orbit, 2458139.5 + (42 * 60 + 19) / 86400.0);
    // Half a minute before the AOS to a minute after it.
    PassData pass(At(aos - 0.5, 0, 0), At(aos + 1.0, 0, 0));
    pass.CalcPassSegments(berlin, orbit);
    ASSERT_TRUE(pass.Segments);
    double total = 0;
    // Durations are not Stop minus Start: they add up to the full 90 seconds, while the first
    // start and the last stop lie only 89 seconds apart.
    for (const auto& s : *pass.Segments) total += s.DurationMin();
    EXPECT_NEAR(total, 1.5, 1e-9);
    EXPECT_NEAR(pass.Segments->back().Stop.TimeMpe - pass.Segments->front().Start.TimeMpe, 89.0 / 60.0, 1e-9);
    // Rising through the horizon: a hidden stretch first, then a visible one.
    ASSERT_EQ(pass.Segments->size(), 2u);
    EXPECT_FALSE(pass.Segments->front().IsVisible);
    EXPECT_TRUE(pass.Segments->back().IsVisible);
    EXPECT_GT(pass.Availability(), 0.0);
    EXPECT_LT(pass.Availability(), 100.0);

    // A mask over the whole sky up to 60 degrees hides everything.
    Station masked(52.52, 13.405, 0.034, GravityModel::Wgs84(), {std::make_shared<HorizonMask>(0, 360, 60)});
    PassData hidden(At(aos, 0, 0), At(aos + 1.5, 0, 0));
    hidden.CalcPassSegments(masked, orbit);
    // A segment ends where visibility changes, so a pass hidden throughout is a single segment.
    ASSERT_EQ(hidden.Segments->size(), 1u);
    EXPECT_FALSE(hidden.Segments->front().IsVisible);
    EXPECT_EQ(hidden.Availability(), 0.0);
    // Without calculated segments the availability is 0, not an error.
    EXPECT_EQ(PassData(At(0, 0, 0), At(1, 0, 0)).Availability(), 0.0);

    PassData same(At(aos, 0, 0), At(aos, 0, 0));
    same.CalcPassSegments(berlin, orbit);
    // Equal ends give a list that is set but empty, unlike a record whose segments were never
    // calculated.
    EXPECT_TRUE(same.Segments->empty());
}

TEST(PassData, MissingEndsNeedTimes) {
    auto iss = NoctiloTest::FindSet("ISS (ZARYA)");
    Sgp4Orbit orbit(iss);
    Station site(0, 0, 0);
    PassData noAos(std::nullopt, At(10, 0, 0));
    try {
        noAos.CalcPassSegments(site, orbit);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "t1 must be specified when no valid AOS exists");
    }
    PassData noLos(At(0, 0, 0), std::nullopt);
    try {
        noLos.CalcPassSegments(site, orbit);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "t2 must be specified when no valid LOS exists");
    }
    // kUnspecified keeps the record's own AOS, and the explicit second time stands in for the
    // missing LOS.
    noLos.CalcPassSegments(site, orbit, PassData::kUnspecified, 1.0 / 60.0);
    EXPECT_EQ(noLos.Segments->size(), 1u); // one sample: start and stop coincide
    EXPECT_DOUBLE_EQ(noLos.Segments->front().Start.TimeMpe, noLos.Segments->front().Stop.TimeMpe);
}

TEST(Utility, NearestSecondAndIntersection) {
    double jd = 2458139.5 + 10.4999 / 86400.0;
    // 10.4999 s rounds down and 10.5001 s up. A double holds a Julian date of this size in steps
    // of about 0.00004 s, hence the 0.0001 s tolerance.
    EXPECT_NEAR((Utility::NearestSecond(jd) - 2458139.5) * 86400.0, 10.0, 1e-4);
    EXPECT_NEAR((Utility::NearestSecond(jd + 0.0002 / 86400.0) - 2458139.5) * 86400.0, 11.0, 1e-4);

    GravityModel e = GravityModel::Wgs84();
    // From 7000 km on the x axis straight down: meets the equator at the equatorial radius.
    auto hit = Utility::Intersection(e, {7000, 0, 0}, {-7000, 0, 0});
    ASSERT_TRUE(hit);
    // The line crosses the surface on both sides of the Earth; the positive x shows that the
    // nearer point is returned.
    EXPECT_NEAR(hit->x, e.radiusEarthKm, 1e-6);
    EXPECT_FALSE(Utility::Intersection(e, {7000, 0, 0}, {7000, 7000, 0}));
    // A start 6000 km from the centre lies inside the Earth and is refused, whereas a line that
    // misses just gives no value.
    EXPECT_THROW(Utility::Intersection(e, {6000, 0, 0}, {7000, 0, 0}), std::invalid_argument);
    // A chord 100 km above the surface at its lowest point.
    double r = e.radiusEarthKm + 100;
    EXPECT_NEAR(Utility::SurfaceDistance(e, {r, -3000, 0}, {r, 3000, 0}), 100.0, 0.1);
    // The last argument is a height in kilometres: the chord, 100 km up at its lowest, counts as a
    // hit for 150 but not for 50.
    EXPECT_TRUE(Utility::LineIntersects(e, {r, -3000, 0}, {r, 3000, 0}, 150));
    EXPECT_FALSE(Utility::LineIntersects(e, {r, -3000, 0}, {r, 3000, 0}, 50));
}
