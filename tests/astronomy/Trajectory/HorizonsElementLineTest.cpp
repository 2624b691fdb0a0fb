/*
 * Pins down how one fixed-width line of a Horizons element table becomes an orbit. The fixture's
 * own layout is checked first, since the other tests cut and overwrite lines by character
 * position. From there the path is Parse, which returns an empty optional and logs a reason on bad
 * input, and then ToOrbit, which turns astronomical units into a pericentre in kilometres.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "astronomy/AstroConstants.h"
#include "astronomy/bodies/HorizonsElementLine.h"
#include "tests/astronomy/Trajectory/TrajectoryTestSupport.h"

using namespace Morvane::Astronomy;
using TrajectoryTest::LogCapture;

TEST(HorizonsElementLineTest, FixtureLinesHaveTheTableLayout) {
    const auto lines = TrajectoryTest::HorizonsElementLines("horizons-elements.csv");
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines) {
        // The date columns end at 51; from there twelve fields of 22 characters follow, 24 apart
        // with their separators. The last starts at 51 + 11 * 24 = 315 and ends at 337, where the
        // closing comma stands.
        EXPECT_EQ(line.size(), 338u);
        EXPECT_EQ(line.substr(17, 2), ", ");
        EXPECT_EQ(line.substr(49, 2), ", ");
        EXPECT_EQ(line.back(), ',');
    }
}

TEST(HorizonsElementLineTest, ReadsTheEightColumnsOfAFixtureLine) {
    const auto lines = TrajectoryTest::HorizonsElementLines("horizons-elements.csv");
    ASSERT_FALSE(lines.empty());
    auto e = HorizonsElementLine::Parse(lines[1], "MultiEllipseBodyMath.ctor");
    ASSERT_TRUE(e.has_value());
    EXPECT_DOUBLE_EQ(e->epoch, 2460311.0);
    EXPECT_DOUBLE_EQ(e->eccentricity, 0.9655);
    EXPECT_DOUBLE_EQ(e->inclination, 28.63);
    EXPECT_DOUBLE_EQ(e->ascendingNode, 12.38);
    EXPECT_DOUBLE_EQ(e->argOfPeriapsis, 178.41);
    EXPECT_DOUBLE_EQ(e->meanAnomaly, 31.0);
    EXPECT_DOUBLE_EQ(e->semiMajorAxis, 1.614327790027830E-03);
    EXPECT_DOUBLE_EQ(e->period, 1.367013931747210E+01);
    // The unread columns agree with what was read (QR = A (1 - EC)).
    EXPECT_NEAR(std::stod(lines[1].substr(75, 22)), e->semiMajorAxis * (1 - e->eccentricity), 1e-18);
}

TEST(HorizonsElementLineTest, OrbitHasThePericentreInKilometres) {
    const auto lines = TrajectoryTest::HorizonsElementLines("horizons-elements.csv");
    ASSERT_FALSE(lines.empty());
    auto e = HorizonsElementLine::Parse(lines[0], "test");
    ASSERT_TRUE(e.has_value());
    auto orbit = e->ToOrbit();
    // The table gives the semi-major axis, but the orbit stores the pericentre distance, hence the
    // factor (1 - e); 149597870.7 is the astronomical unit in kilometres.
    EXPECT_DOUBLE_EQ(orbit.pericenterDistance, (1 - e->eccentricity) * e->semiMajorAxis * 149597870.7);
    EXPECT_DOUBLE_EQ(orbit.eccentricity, e->eccentricity);
    EXPECT_DOUBLE_EQ(orbit.inclination, e->inclination);
    EXPECT_DOUBLE_EQ(orbit.ascendingNode, e->ascendingNode);
    EXPECT_DOUBLE_EQ(orbit.argOfPeriapsis, e->argOfPeriapsis);
    EXPECT_DOUBLE_EQ(orbit.meanAnomalyAtEpoch, e->meanAnomaly);
    EXPECT_DOUBLE_EQ(orbit.period, e->period);
    EXPECT_DOUBLE_EQ(orbit.epoch, e->epoch);
    // The semi-major axis of 240000 km the fixture was written from.
    EXPECT_NEAR(orbit.pericenterDistance / (1 - orbit.eccentricity), 240000.0, 1e-6);
}

TEST(HorizonsElementLineTest, ALineOfExactly337CharactersIsEnough) {
    const auto lines = TrajectoryTest::HorizonsElementLines("horizons-elements.csv");
    ASSERT_FALSE(lines.empty());
    // The last field ends at character 337, so the closing comma is not needed. One character less
    // would cut into the period and is refused in the next test.
    EXPECT_TRUE(HorizonsElementLine::Parse(lines[0].substr(0, 337), "test").has_value());
}

TEST(HorizonsElementLineTest, MalformedLinesAreRejectedWithALoggedReason) {
    const auto lines = TrajectoryTest::HorizonsElementLines("horizons-elements.csv");
    ASSERT_FALSE(lines.empty());
    const std::string good = lines[0];
    // Overwrites as many characters as the field has, so the line keeps its length and the later
    // columns their places. A case then fails for its own field and not for a short line.
    auto with = [&](size_t at, const std::string& field) { return std::string(good).replace(at, field.size(), field); };
    struct Case {
        const char* what;
        std::string line;
    };
    // Several of these would pass a plain number conversion: it stops at the comma or after the
    // first of two numbers, and it accepts "inf" and "nan". The parser therefore has to check that
    // the whole field was used and that the value is finite, besides its range.
    const Case cases[] = {
        {"empty", ""},
        {"336 characters", good.substr(0, 336)},
        {"comma decimal mark", with(51, " 9,660000000000000E-01")},
        {"text in the inclination", with(99, "                  n.a.")},
        {"blank mean anomaly", with(219, std::string(22, ' '))},
        {"two numbers in a field", with(267, " 1.6E-03   1.6E-03    ")},
        {"infinite period", with(315, "                   inf")},
        {"not-a-number epoch", with(0, "              nan")},
        {"zero period", with(315, " 0.000000000000000E+00")},
        {"negative eccentricity", with(51, "-1.000000000000000E-01")},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the count at one, so neither a silent refusal nor a
        // double report can hide behind another case.
        LogCapture log;
        EXPECT_FALSE(HorizonsElementLine::Parse(c.line, "MultiEllipseBodyMath.ctor").has_value()) << c.what;
        ASSERT_EQ(log.errors.size(), 1u) << c.what;
        // Searching backwards from position 0 can match just at the start, so this tests that the
        // message begins with the caller's name given to Parse.
        EXPECT_EQ(log.errors[0].rfind("MultiEllipseBodyMath.ctor: ", 0), 0u) << log.errors[0];
    }
}
