/*
 * Parses one valid two-line ISS element set by fixed columns and then probes the parser with
 * altered copies. The first test reads the fields back and passes the set on to the orbit model;
 * the others overwrite a few characters to check the century rule, signed exponent fields, the
 * unenforced checksum and the error text. Every patch is as long as the text it replaces, because
 * a shift would move all later columns and fail for the wrong reason.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "astronomy/norad/ElementSet.h"
#include "astronomy/norad/Sgp4Orbit.h"

using namespace Morvane::Astronomy::Norad;

namespace {
const std::string kLine1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
const std::string kLine2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
} // namespace

TEST(ElementSet, ReadsEveryFieldByColumn) {
    auto s = ElementSet::Parse(" ISS (ZARYA) ", kLine1 + "\r", kLine2);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Name(), "ISS (ZARYA)");
    EXPECT_EQ(s->CatalogNumber(), 25544);
    EXPECT_EQ(s->Designator(), "98067A");
    EXPECT_EQ(s->EpochYear(), 2018);
    EXPECT_DOUBLE_EQ(s->EpochDay(), 20.89808844);
    // 2018-01-20 0h is JD 2458138.5; day 20.898 is 0.898 days later.
    EXPECT_NEAR(s->EpochJd(), 2458138.5 + 0.89808844, 1e-9);
    EXPECT_DOUBLE_EQ(s->MeanMotionDot(), 0.00002078);
    EXPECT_DOUBLE_EQ(s->MeanMotionDotDot(), 0.0);
    EXPECT_NEAR(s->BStar(), 0.38550e-4, 1e-15);
    EXPECT_EQ(s->ElementNumber(), 999);
    EXPECT_DOUBLE_EQ(s->InclinationDeg(), 51.6424);
    EXPECT_DOUBLE_EQ(s->RaanDeg(), 32.9776);
    EXPECT_DOUBLE_EQ(s->Eccentricity(), 0.0003646);
    EXPECT_DOUBLE_EQ(s->ArgPerigeeDeg(), 28.7227);
    EXPECT_DOUBLE_EQ(s->MeanAnomalyDeg(), 39.5332);
    EXPECT_DOUBLE_EQ(s->MeanMotionRevPerDay(), 15.54190080);
    EXPECT_EQ(s->RevolutionAtEpoch(), 9561);
    // 1440 minutes divided by 15.54190080 revolutions a day is about 92.6528.
    EXPECT_NEAR(s->PeriodMinutes(), 92.652, 1e-3);

    Sgp4Orbit orbit(*s);
    EXPECT_FALSE(orbit.IsDeepSpace());
    // Brouwer period and mean radius of the ISS: a little longer than the Kozai period, about 6780 km.
    EXPECT_GT(orbit.PeriodMinutes(), s->PeriodMinutes());
    EXPECT_NEAR(orbit.SemiMajorAxisKm(), 6780.0, 15.0);
}

TEST(ElementSet, TwoDigitYearsFrom57AreThe1900s) {
    struct Case {
        const char* yy;
        int year;
    } cases[] = {{"57", 1957}, {"99", 1999}, {"00", 2000}, {"56", 2056}};
    for (const auto& c : cases) {
        std::string l1 = kLine1;
        l1.replace(18, 2, c.yy);
        auto s = ElementSet::Parse("", l1, kLine2);
        ASSERT_TRUE(s) << c.yy;
        EXPECT_EQ(s->EpochYear(), c.year) << c.yy;
    }
}

TEST(ElementSet, NegativeExponentFieldsAndWrongChecksums) {
    std::string l1 = kLine1;
    // The field has an implied leading decimal point and a signed exponent, so -11606-4 reads as
    // -0.11606e-4.
    l1.replace(44, 8, "-11606-4");
    l1.back() = '0'; // the checksum is not enforced
    auto s = ElementSet::Parse("", l1, kLine2);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->MeanMotionDotDot(), -0.11606e-4, 1e-15);
}

TEST(ElementSet, MalformedFieldsAreRefusedNamingTheirColumns) {
    struct Case {
        int line;
        // Counted from 0, while the messages count columns from 1: position 20 is column 21.
        size_t pos;
        std::string text;
        std::string message;
    } cases[] = {
        {1, 2, "25A44", "line 1 columns 3-7: malformed catalogue number"},
        {2, 2, "25545", "line 2 columns 3-7: catalogue number differs from line 1"},
        {1, 20, "2x.89808844", "line 1 columns 21-32: malformed epoch day"},
        {2, 26, "00-3646", "line 2 columns 27-33: malformed eccentricity"},
        {2, 52, "           ", "line 2 columns 53-63: missing mean motion"},
        {1, 53, " 3855x-4", "line 1 columns 54-61: malformed drag term"},
        {2, 0, "3", "line 2 columns 1-1: line number must be 2"},
    };
    for (const auto& c : cases) {
        std::string l1 = kLine1, l2 = kLine2;
        (c.line == 1 ? l1 : l2).replace(c.pos, c.text.size(), c.text);
        std::string error;
        EXPECT_FALSE(ElementSet::Parse("", l1, l2, &error)) << c.message;
        EXPECT_EQ(error.substr(0, c.message.size()), c.message);
    }
    std::string error;
    EXPECT_FALSE(ElementSet::Parse("", kLine1.substr(0, 40), kLine2, &error));
    EXPECT_EQ(error, "line 1 columns 1-69: line too short (40 characters)");
}
