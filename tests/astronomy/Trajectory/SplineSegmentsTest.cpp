/*
 * Checks the segment data behind the spline model, from input to evaluated position. Segments come
 * either from packed bytes, read as records of 14 doubles and a trailer of two, or from lists of
 * positions, speeds and dates. Both routes return an empty optional and log one error when the
 * input is unusable. Once built, a date is looked up to find its segment, and that segment's cubic
 * gives the position.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/bodies/SplineSegments.h"
#include "tests/astronomy/Trajectory/TrajectoryTestSupport.h"

using namespace Morvane::Astronomy;
using TrajectoryTest::LogCapture;

namespace {

constexpr double kPi = std::numbers::pi;

// Writes each double with its lowest byte first, the order in which FromPacked reads them.
std::vector<std::uint8_t> Pack(const std::vector<double>& doubles) {
    std::vector<std::uint8_t> bytes;
    for (double d : doubles) {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
        for (int k = 0; k < 8; ++k) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * k)));
    }
    return bytes;
}

// n records whose fields are distinct numbers, then the trailer.
std::vector<double> Records(int n, double totalAngle, double size) {
    std::vector<double> d;
    for (int i = 0; i < n; ++i) {
        d.push_back(2460000.0 + 2.0 * i);
        d.push_back(10.0 + i);
        for (int k = 2; k < 14; ++k) d.push_back(100.0 * i + k);
    }
    d.push_back(totalAngle);
    d.push_back(size);
    return d;
}

} // namespace

TEST(SplineSegmentsTest, PackedArrayMakesOneSegmentPerRecord) {
    for (int n : {1, 2, 5}) {
        auto s = SplineSegments::FromPacked(Pack(Records(n, 3.0, 42.5)), "SplineBodyMath.ctor");
        ASSERT_TRUE(s.has_value()) << n;
        EXPECT_EQ(s->Count(), static_cast<size_t>(n));
        EXPECT_DOUBLE_EQ(s->orbitSize, 42.5);
        // A single record spans no time, so the formula has nothing to divide up and is not
        // checked. For n = 5 the records span 8 days, and 8 * 2 * pi / 3 is about 16.8 days.
        if (n > 1) {
            EXPECT_DOUBLE_EQ(s->orbitPeriod, 2.0 * (n - 1) * 2 * kPi / 3.0);
        }
        EXPECT_DOUBLE_EQ(s->periods[n - 1], 10.0 + n - 1);
    }
}

TEST(SplineSegmentsTest, StoredVectorsTurnIntoModelAxes) {
    std::vector<double> d = {2460000.0, 5.0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 1.0, 7.0};
    auto s = SplineSegments::FromPacked(Pack(d), "SplineBodyMath.ctor");
    ASSERT_TRUE(s.has_value());
    // The stored (x, y, z) becomes (-x, z, -y), so (1, 2, 3) turns into (-1, 3, -2). The same
    // mapping applies to the four vectors of a record.
    EXPECT_EQ(s->A[0], Vector3D(-1, 3, -2));
    EXPECT_EQ(s->B[0], Vector3D(-4, 6, -5));
    EXPECT_EQ(s->S[0], Vector3D(-7, 9, -8));
    EXPECT_EQ(s->X[0], Vector3D(-1, 3, -2));
    EXPECT_DOUBLE_EQ(s->JD[0], 2460000.0);
    EXPECT_DOUBLE_EQ(s->periods[0], 5.0);
    // The cubic of the record, evaluated one day in.
    EXPECT_EQ(s->Position(2460001.0), Vector3D(-1 - 4 - 7 - 1, 3 + 6 + 9 + 3, -2 - 5 - 8 - 2));
}

TEST(SplineSegmentsTest, MalformedPackedArraysAreRejectedWithALoggedReason) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<double> nan = Records(2, 1, 1);
    // Index 17 is 14 + 3, a vector component in the second record, so a check of the first record
    // alone would miss it.
    nan[17] = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> inf = Records(1, 1, 1);
    // With one record the trailer sits at 14 and 15, so this is the orbit size.
    inf[15] = std::numeric_limits<double>::infinity();
    std::vector<double> descending = Records(2, 1, 1);
    // Makes the second date equal to the first: repeated dates are refused as well as falling
    // ones, since a segment needs a length above zero.
    descending[14] = descending[0];
    std::vector<uint8_t> ragged = Pack(Records(1, 1, 1));
    ragged.pop_back();
    std::vector<double> extra = Records(1, 1, 1);
    extra.push_back(0);
    // The two-double case fits 14 * n + 2 with n = 0, so a length check alone would let it
    // through; at least one record is required.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not whole doubles", ragged},
        {"trailer only", Pack({1.0, 2.0})},
        {"13 doubles", Pack(std::vector<double>(13, 1.0))},
        {"14 doubles, no trailer", Pack(std::vector<double>(14, 1.0))},
        {"one double too many", Pack(extra)},
        {"NaN in a record", Pack(nan)},
        {"infinite trailer", Pack(inf)},
        {"dates not ascending", Pack(descending)},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the count of one error belongs to that case alone.
        LogCapture log;
        EXPECT_FALSE(SplineSegments::FromPacked(c.bytes, "SplineBodyMath.ctor").has_value()) << c.what;
        ASSERT_EQ(log.errors.size(), 1u) << c.what;
        EXPECT_EQ(log.errors[0].rfind("SplineBodyMath.ctor: ", 0), 0u) << log.errors[0];
    }
}

TEST(SplineSegmentsTest, FindJDInListServesEverySegmentAndBothEnds) {
    for (int n : {1, 2, 3, 4, 7, 16}) {
        auto s = SplineSegments::FromPacked(Pack(Records(n, 1, 1)), "test");
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->FindJDInList(s->JD[0] - 100), 0u);
        EXPECT_EQ(s->FindJDInList(s->JD[0]), 0u);
        EXPECT_EQ(s->FindJDInList(s->JD[n - 1]), static_cast<size_t>(n - 1));
        EXPECT_EQ(s->FindJDInList(s->JD[n - 1] + 100), static_cast<size_t>(n - 1));
        for (int i = 0; i + 1 < n; ++i) {
            EXPECT_EQ(s->FindJDInList(s->JD[i]), static_cast<size_t>(i)) << n << " " << i;
            EXPECT_EQ(s->FindJDInList(s->JD[i] + 1.0), static_cast<size_t>(i)) << n << " " << i;
            // nextafter gives the last double before the next date. Together with the checks above
            // this makes a segment include its start date and exclude its end date.
            EXPECT_EQ(s->FindJDInList(std::nextafter(s->JD[i + 1], 0.0)), static_cast<size_t>(i)) << n << " " << i;
        }
    }
}

TEST(SplineSegmentsTest, SampledSplineReproducesSamplesAndGoesStraightAfterTheLast) {
    // The dates below are unevenly spaced by 1, 1.5 and 0.5 days, so code that assumed one-day
    // segments would fail here.
    std::vector<Vector3D> X = {{10, 0, 0}, {0, 1, 10}, {-10, 2, 0}, {0, 3, -10}};
    std::vector<Vector3D> S = {{0, 0.5, 15}, {-15, 0.5, 0}, {0, 0.5, -15}, {15, 0.5, 0}};
    std::vector<double> JD = {100.0, 101.0, 102.5, 103.0};
    auto s = SplineSegments::FromSamples(X, S, JD, "SplineBodyMath.ctor");
    ASSERT_TRUE(s.has_value());
    // The step is a compromise: the path's curvature puts an error of up to about 1e-4 on the
    // difference quotient, and rounding adds far less, so a tolerance of 1e-3 holds.
    const double h = 1e-6;
    for (size_t i = 0; i < JD.size(); ++i) {
        EXPECT_EQ(s->Position(JD[i]), X[i]) << i;
        // One-sided difference from inside the segment that ends at the sample.
        if (i > 0) {
            Vector3D v = (s->Position(JD[i]) - s->Position(JD[i] - h)) / h;
            EXPECT_NEAR((v - S[i]).magnitude(), 0, 1e-3) << i;
        }
        Vector3D v = (s->Position(JD[i] + h) - s->Position(JD[i])) / h;
        EXPECT_NEAR((v - S[i]).magnitude(), 0, 1e-3) << i;
    }
    // Two days past the last sample: (0, 3, -10) + 2 * (15, 0.5, 0) = (30, 4, -10).
    EXPECT_EQ(s->Position(105.0), X[3] + S[3] * 2.0);
    // The size is the largest distance among the samples. Their squares are 100, 101, 104 and 109,
    // so the last one decides.
    EXPECT_DOUBLE_EQ(s->orbitSize, std::sqrt(109.0));
    double swept = 0;
    for (size_t i = 1; i < X.size(); ++i) swept += Vector3D::Angle(X[i - 1], X[i]);
    EXPECT_DOUBLE_EQ(s->orbitPeriod, 3.0 * 2 * kPi / swept);
    // No segment follows the last sample, so it has no angle of its own and takes the overall
    // period.
    EXPECT_DOUBLE_EQ(s->periods[3], s->orbitPeriod);
    EXPECT_DOUBLE_EQ(s->periods[0], 1.0 * 2 * kPi / Vector3D::Angle(X[0], X[1]));
    // Period between samples is the line between their periods.
    EXPECT_DOUBLE_EQ(s->Period(101.75), 0.5 * s->periods[1] + 0.5 * s->periods[2]);
}

TEST(SplineSegmentsTest, OneSampleIsAStraightLineWithoutPeriod) {
    auto s = SplineSegments::FromSamples({{1, 2, 3}}, {{1, 0, 0}}, {50.0}, "test");
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->Position(52.0), Vector3D(3, 2, 3));
    // The line also runs backwards before the sample: 1 - 1 = 0 along x.
    EXPECT_EQ(s->Position(49.0), Vector3D(0, 2, 3));
    // A single sample sweeps no angle, so no finite time would complete a turn.
    EXPECT_TRUE(std::isinf(s->orbitPeriod));
}

TEST(SplineSegmentsTest, BadSamplesAreRejected) {
    LogCapture log;
    EXPECT_FALSE(SplineSegments::FromSamples({}, {}, {}, "SplineBodyMath.ctor").has_value());
    EXPECT_FALSE(SplineSegments::FromSamples({{1, 0, 0}}, {}, {1.0}, "SplineBodyMath.ctor").has_value());
    EXPECT_FALSE(
        SplineSegments::FromSamples({{1, 0, 0}, {0, 1, 0}}, {{}, {}}, {1.0, 1.0}, "SplineBodyMath.ctor").has_value());
    EXPECT_FALSE(SplineSegments::FromSamples({{1, 0, std::nan("")}}, {{}}, {1.0}, "SplineBodyMath.ctor").has_value());
    EXPECT_EQ(log.errors.size(), 4u);
}
