/*
 * Checks the body model built on a cubic spline: what it reports about its orbit, how it is
 * created from samples or packed bytes, and how corrections pin its ends to given positions.
 * Correction targets are real positions, while the spline is relative to its parent, so the tests
 * read results through an OrbitCache that adds the parent's position. The usual pattern is to
 * build a Scene, apply a correction, and compare the corrected position with the bare cubic at
 * dates inside and outside the fade. The model needs its cache attached before a correction is
 * accepted.
 */
#include <bit>
#include <cstdint>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/bodies/SplineBodyMath.h"
#include "tests/astronomy/Trajectory/TrajectoryFakes.h"
#include "tests/astronomy/Trajectory/TrajectoryTestSupport.h"

using namespace Morvane::Astronomy;
using namespace TrajectoryTest;

namespace {

// A parent that is not at the origin, so real and relative positions differ.
struct Scene {
    // Declared before parent, because parent's initialiser already calls Add on it.
    Mission mission;
    std::shared_ptr<FakeBody> parent =
        mission.Add(std::make_shared<FakeBody>([](double jd) { return Vector3D(100 + jd * 1e-3, -20, 3); }));
    std::shared_ptr<SplineBodyMath> spline;

    explicit Scene(double accuracy = 0) {
        // Four points on a circle of radius 10, a quarter turn and one day apart. The speed of 15
        // is a little below the 15.7 of uniform motion, so the path between samples is only
        // roughly circular.
        spline = SplineBodyMath::Create({{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}, {0, 0, -10}},
                                        {{0, 0, 15}, {-15, 0, 0}, {0, 0, -15}, {15, 0, 0}}, {0.0, 1.0, 2.0, 3.0});
        auto cache = std::make_shared<OrbitCache>(
            "spline", spline, [p = parent](double jd) { return p->Cache()->GetRealPositionFromCache(jd); }, false,
            accuracy);
        // The model receives a raw pointer, so cache_ has to keep the cache alive for as long as
        // the spline is queried through it.
        spline->Cache(cache.get());
        cache_ = cache;
    }
    Vector3D Real(double jd) { return spline->Cache()->GetRealPositionFromCache(jd); }
    // The baseline without corrections: it goes to the segments directly, past the model's
    // GetPosition. Real minus Plain is therefore the offset a correction adds at that date.
    Vector3D Plain(double jd) { return spline->Segments().Position(jd) + parent->GetPosition(jd); }

private:
    std::shared_ptr<OrbitCache> cache_;
};

} // namespace

TEST(SplineBodyMathTest, ContractValuesOfASampledSpline) {
    Scene s;
    ASSERT_TRUE(s.spline);
    EXPECT_DOUBLE_EQ(s.spline->FirstJD(), 0.0);
    EXPECT_DOUBLE_EQ(s.spline->LastJD(), 3.0);
    EXPECT_DOUBLE_EQ(s.spline->Curvature(), 10000);
    EXPECT_DOUBLE_EQ(s.spline->MinValidDate(), 0.0);
    EXPECT_TRUE(std::isinf(s.spline->MaxValidDate()));
    EXPECT_DOUBLE_EQ(s.spline->OrbitSize(1.0), 10.0);
    // A quarter turn per day: one turn in four days.
    EXPECT_NEAR(s.spline->OrbitPeriod(1.5), 4.0, 1e-12);
    // A segment is numbered by the sample that starts it, so day 2.5 belongs to the one from day
    // 2.
    EXPECT_EQ(s.spline->FindJDInList(2.5), 2u);
}

TEST(SplineBodyMathTest, PackedArrayGivesTheModelItsPeriodSizeAndCubics) {
    // Two records: a straight line along the file's x (the model's -x), then
    // a rest; trailer: a quarter turn swept, size 3.
    const std::vector<double> d = {10.0,
                                   4.0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   1,
                                   0,
                                   0,
                                   2,
                                   0,
                                   0,
                                   12.0,
                                   5.0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   4,
                                   0,
                                   1,
                                   std::numbers::pi / 2,
                                   3.0};
    std::vector<std::uint8_t> bytes;
    for (double v : d)
        for (int k = 0; k < 8; ++k)
            bytes.push_back(static_cast<std::uint8_t>(std::bit_cast<std::uint64_t>(v) >> (8 * k)));
    auto spline = SplineBodyMath::Create(bytes);
    ASSERT_TRUE(spline);
    EXPECT_DOUBLE_EQ(spline->OrbitPeriod(10.0), 4.0);
    // Day 11 is halfway between the records at 10 and 12, so their periods 4 and 5 give 4.5.
    EXPECT_DOUBLE_EQ(spline->OrbitPeriod(11.0), 4.5);
    EXPECT_DOUBLE_EQ(spline->OrbitSize(10.0), 3.0);
    EXPECT_DOUBLE_EQ(spline->FirstJD(), 10.0);
    EXPECT_DOUBLE_EQ(spline->LastJD(), 12.0);
    EXPECT_DOUBLE_EQ(spline->MinValidDate(), 10.0);
    // The start (2, 0, 0) and speed (1, 0, 0) of the file become -2 and -1 along the model's x, so
    // one day in the position is -3.
    EXPECT_EQ(spline->GetPosition(11.0), Vector3D(-3, 0, 0));
    // Past the last date the second record still applies. Its speed is zero, so the body rests at
    // the stored (4, 0, 1), which is (-4, 1, 0) in model axes.
    EXPECT_EQ(spline->GetPosition(13.0), Vector3D(-4, 1, 0));
    // The overall period comes from the trailer: 2 days for a quarter turn make 8 days. It is
    // separate from the 4 and 5 stored per record.
    EXPECT_DOUBLE_EQ(spline->Segments().orbitPeriod, 2.0 * 2 * std::numbers::pi / (std::numbers::pi / 2));
}

TEST(SplineBodyMathTest, MalformedInputGivesNoModel) {
    LogCapture log;
    // 15 doubles are one short of a record of 14 plus a trailer of 2.
    EXPECT_EQ(SplineBodyMath::Create(std::vector<std::uint8_t>(8 * 15)), nullptr);
    EXPECT_EQ(SplineBodyMath::Create({}, {}, {}), nullptr);
    ASSERT_EQ(log.errors.size(), 2u);
    // Searching backwards from index 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(log.errors[0].rfind("SplineBodyMath.ctor: ", 0), 0u);
}

TEST(SplineBodyMathTest, StartCorrectionIsExactAtItsDateAndGoneAfterTheFade) {
    Scene s;
    const Vector3D target(111, -19, 14);
    const double JD = 0.5, d = 1.0;
    s.spline->StartCorrection(target, JD, d);
    EXPECT_EQ(s.Real(JD), target);
    // The full offset also applies before the date; nothing from JD + d on.
    EXPECT_EQ(s.Real(0.2) - s.Plain(0.2), s.Real(JD) - s.Plain(JD));
    // The fade runs from day 0.5 to 1.5, and 1.5 itself is already free of the offset. Day 3.5
    // lies past the last sample and is unaffected too.
    for (double jd : {JD + d, JD + d + 0.3, 3.5}) EXPECT_EQ(s.Real(jd), s.Plain(jd)) << jd;
    // Halfway through the fade half the offset is left.
    EXPECT_EQ(s.Real(JD + d / 2) - s.Plain(JD + d / 2), 0.5 * (s.Real(JD) - s.Plain(JD)));
}

TEST(SplineBodyMathTest, FinishCorrectionIsExactAtItsDateAndAbsentBeforeTheFade) {
    Scene s;
    const Vector3D target(95, -20, -12);
    const double JD = 2.8, d = 0.6;
    s.spline->FinishCorrection(target, JD, d);
    EXPECT_EQ(s.Real(JD), target);
    // The fade begins at 2.8 - 0.6 = 2.2, where the offset is still zero. After 2.8 it stays at
    // full size, the mirror image of a start correction.
    for (double jd : {0.0, 1.0, JD - d}) EXPECT_EQ(s.Real(jd), s.Plain(jd)) << jd;
    EXPECT_EQ(s.Real(4.0) - s.Plain(4.0), s.Real(JD) - s.Plain(JD));
}

TEST(SplineBodyMathTest, CorrectionsTowardModelsAndRepeatedCorrectionsStayExact) {
    Scene s;
    auto from = s.mission.Add(std::make_shared<FakeBody>([](double) { return Vector3D(108, -21, 2); }));
    auto next = s.mission.Add(std::make_shared<FakeBody>([](double jd) { return Vector3D(103 - jd, -18, -9); }));
    s.spline->StartCorrection(*from, 0.0, 0.5);
    s.spline->FinishCorrection(*next, 3.0, 0.5);
    EXPECT_EQ(s.Real(0.0), Vector3D(108, -21, 2));
    // The target model moves, so it is read at the correction date: 103 - 3 = 100 along x.
    EXPECT_EQ(s.Real(3.0), Vector3D(100, -18, -9));
    // A second correction of a kind replaces the first, so the pin moves to
    // the new target instead of landing off it by the old offset.
    s.spline->StartCorrection(Vector3D(109, -20, 0), 0.0, 0.5);
    s.spline->FinishCorrection(Vector3D(99, -20, -10), 3.0, 0.5);
    EXPECT_EQ(s.Real(0.0), Vector3D(109, -20, 0));
    EXPECT_EQ(s.Real(3.0), Vector3D(99, -20, -10));
    // The start fade ends at 0.5 and the finish fade begins at 2.5, so in between neither offset
    // is present.
    EXPECT_EQ(s.Real(1.5), s.Plain(1.5));
}

TEST(SplineBodyMathTest, ACorrectionDropsPositionsTheCacheHeld) {
    Scene s(1.0); // a real spline cache with nodes
    // This first read lets the cache store positions near the date. If the correction did not drop
    // them, the second read would return the old value.
    const Vector3D before = s.Real(0.25);
    s.spline->StartCorrection(Vector3D(120, -20, 3), 0.0, 1.0);
    const Vector3D after = s.Real(0.25);
    EXPECT_NE(before, after);
    // The tolerance of 1e-3 allows for the cache interpolating between nodes, unlike the exact
    // cache used by default.
    EXPECT_NEAR((after - (s.spline->GetPosition(0.25) + s.parent->GetPosition(0.25))).magnitude(), 0, 1e-3);
}

TEST(SplineBodyMathTest, BadCorrectionsAreRefusedAndLogged) {
    Scene s;
    LogCapture log;
    const Vector3D before = s.Real(0.5);
    s.spline->StartCorrection(Vector3D(0, 0, 0), 0.5, 0.0);
    s.spline->FinishCorrection(Vector3D(0, 0, 0), 0.5, -1.0);
    // This spline never gets a cache, so a real target cannot be related to a parent position. The
    // duration of 1.0 is a valid one, which leaves that as the reason for the refusal.
    auto loose = SplineBodyMath::Create({{1, 0, 0}}, {{0, 0, 1}}, {0.0});
    loose->StartCorrection(Vector3D(0, 0, 0), 0.0, 1.0);
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_EQ(s.Real(0.5), before);
    EXPECT_EQ(loose->GetPosition(0.0), Vector3D(1, 0, 0));
}
