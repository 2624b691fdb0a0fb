/*
 * Checks two ways of moving a body on changing ellipses: a series of fixed orbits handed over from
 * epoch to epoch, and one orbit whose elements hooks rewrite for the date asked. Expected
 * positions mostly come from a plain BodyMath built on the same orbit, so the frame handling is
 * shared and a difference points at orbit selection, blending or hooks. Orbits are given in
 * kilometres, angles in degrees and dates in days, while the models answer in Earth radii of 6371
 * km. The series tests share one four-line fixture, whose epochs run from 2460310.5 to 2460312.0
 * in half-day steps.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/AstroConstants.h"
#include "astronomy/bodies/BodyMath.h"
#include "astronomy/bodies/DynamicEllipseBodyMath.h"
#include "astronomy/bodies/HorizonsElementLine.h"
#include "astronomy/bodies/MultiEllipseBodyMath.h"
#include "tests/astronomy/Trajectory/TrajectoryFakes.h"
#include "tests/astronomy/Trajectory/TrajectoryTestSupport.h"

using namespace Morvane::Astronomy;
using namespace TrajectoryTest;
using Planets::Celestia::EllipticalOrbit;

namespace {

std::vector<std::string> FixtureLines() { return HorizonsElementLines("horizons-elements.csv"); }

// The position an element line's own orbit gives, as a body model in the ecliptic.
Vector3D OrbitPosition(const std::string& line, double jd) {
    // The line goes through the same parser and ToOrbit conversion as the model under test, so a
    // conversion error would cancel out here; HorizonsElementLineTest checks that part by itself.
    BodyMath model(std::make_shared<EllipticalOrbit>(HorizonsElementLine::Parse(line, "test")->ToOrbit()), nullptr,
                   BodyMath::EclipticFrame(), BodyMath::EclipticFrame());
    return model.GetPosition(jd);
}

// With eccentricity 0 the pericentre distance is the radius at any date, so tests can predict the
// distance without solving for the place on the orbit. The mean anomaly of 0 puts the body at its
// pericentre direction at the epoch.
EllipticalOrbit Circular(double radiusKm, double period, double epoch) {
    return EllipticalOrbit(radiusKm, 0.0, 10, 20, 30, 0, period, epoch);
}

} // namespace

TEST(MultiEllipseBodyMathTest, FollowsEachOrbitAtItsEpoch) {
    const auto lines = FixtureLines();
    auto model = MultiEllipseBodyMath::Create(lines);
    ASSERT_TRUE(model);
    for (size_t i = 0; i < lines.size(); ++i) {
        const double epoch = HorizonsElementLine::Parse(lines[i], "test")->epoch;
        EXPECT_EQ(model->OrbitIndex(epoch), i);
        const Vector3D expected = OrbitPosition(lines[i], epoch);
        // The tolerance is relative because the distance varies strongly along orbits this
        // eccentric (about 0.96); a fixed one would be too loose near the pericentre or too tight
        // far out.
        EXPECT_LT((model->GetPosition(epoch) - expected).magnitude(), 1e-9 * expected.magnitude()) << i;
    }
}

TEST(MultiEllipseBodyMathTest, BlendIsContinuousAcrossEveryEpoch) {
    auto model = MultiEllipseBodyMath::Create(FixtureLines());
    ASSERT_TRUE(model);
    // These are the dates where one orbit takes over from another. The first line's epoch,
    // 2460310.5, is left out because no orbit comes before it.
    for (double epoch : {2460311.0, 2460311.5, 2460312.0}) {
        const Vector3D at = model->GetPosition(epoch);
        // A double near 2460311 resolves about 4.7e-10 days, so the smallest offset used, 1e-7, is
        // still some 200 steps wide. A much smaller one would measure rounding of the date instead
        // of motion.
        auto jump = [&](double eps) { return (model->GetPosition(epoch - eps) - at).magnitude(); };
        auto step = [&](double eps) { return (model->GetPosition(epoch + eps) - at).magnitude(); };
        // The distance to the hand-over point shrinks with the time to it (no
        // offset left at the epoch), and at the pace of the orbit that follows.
        EXPECT_GT(jump(1e-5) / jump(1e-7), 90.0) << epoch;
        // A time ratio of 1e-5 / 1e-7 = 100 gives a distance ratio near 100 for steady motion,
        // while a leftover offset would pull it towards 1. The next two bounds then compare the
        // speed before the epoch with the speed after it, which the ratio alone cannot judge.
        EXPECT_LT(jump(1e-7), 1.5 * step(1e-7)) << epoch;
        EXPECT_GT(jump(1e-7), 0.5 * step(1e-7)) << epoch;
    }
}

TEST(MultiEllipseBodyMathTest, IndexPeriodSizeAndEccentricity) {
    const auto lines = FixtureLines();
    auto model = MultiEllipseBodyMath::Create(lines);
    ASSERT_TRUE(model);
    // Dates outside the table are clamped: before the first epoch the first orbit holds, after the
    // last epoch the fourth. An epoch itself belongs to the orbit that starts there, so 2460311.5
    // gives 2, not 1.
    EXPECT_EQ(model->OrbitIndex(2460000.0), 0u);
    EXPECT_EQ(model->OrbitIndex(2460311.2), 1u);
    EXPECT_EQ(model->OrbitIndex(2460311.5), 2u);
    EXPECT_EQ(model->OrbitIndex(2460400.0), 3u);
    EXPECT_DOUBLE_EQ(model->Eccentricity(2460311.7), 0.9649);
    EXPECT_DOUBLE_EQ(model->MaxEccentricity(), 0.966);
    EXPECT_DOUBLE_EQ(model->FirstJD(), 2460310.5);
    EXPECT_DOUBLE_EQ(model->LastJD(), 2460312.0);
    // 2460311.2 lies in the second line's interval, and the value is that line's own period, not a
    // mix with the third line's.
    EXPECT_DOUBLE_EQ(model->OrbitPeriod(2460311.2), 1.367013931747210E+01);
    // The size of the whole model is the first line's semi-major axis.
    const double a = HorizonsElementLine::Parse(lines[0], "test")->semiMajorAxis;
    EXPECT_DOUBLE_EQ(model->OrbitSize(2460300.0), model->FirstOrbit().getBoundingRadius() / 6371);
    EXPECT_NEAR(a * AstroConstants::AU, 240000.0 / 6371, 1e-6);
}

TEST(MultiEllipseBodyMathTest, CorrectionHookIsAddedLast) {
    auto model = MultiEllipseBodyMath::Create(FixtureLines());
    ASSERT_TRUE(model);
    const Vector3D plain = model->GetPosition(2460311.3);
    // The first component is zero just when the hook receives the date that was asked for, so the
    // expected sum also proves that the date is passed on unchanged.
    model->GetCorrection = [](double jd) { return Vector3D(jd - 2460311.3, 2, 3); };
    EXPECT_EQ(model->GetPosition(2460311.3), plain + Vector3D(0, 2, 3));
}

TEST(MultiEllipseBodyMathTest, BadInputGivesNoModel) {
    LogCapture log;
    auto lines = FixtureLines();
    // A line needs 337 characters, so 300 makes this one unreadable. One bad line refuses the
    // whole set rather than leaving a gap in the series. Each of the three refused calls logs one
    // error, which gives the count of 3 below.
    lines[2] = lines[2].substr(0, 300);
    EXPECT_EQ(MultiEllipseBodyMath::Create(lines), nullptr);
    EXPECT_EQ(MultiEllipseBodyMath::Create(std::vector<std::string>{}), nullptr);
    EXPECT_EQ(MultiEllipseBodyMath::Create(std::vector<EllipticalOrbit>{}, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(log.errors.size(), 3u);
}

TEST(MultiEllipseBodyMathTest, ListOfOrbitsInTheParentsEquatorFrame) {
    Mission mission;
    auto parent = mission.Add(std::make_shared<FakeBody>([](double) { return Vector3D(); }));
    std::vector<EllipticalOrbit> orbits = {Circular(20000, 0.5, 100.0), Circular(21000, 0.55, 101.0)};
    auto model = MultiEllipseBodyMath::Create(orbits, nullptr, nullptr, parent);
    ASSERT_TRUE(model);
    EXPECT_DOUBLE_EQ(model->OrbitSize(0), 20000.0 / 6371);
    // The parent has no rotation, so its equator frame is the identity.
    BodyMath reference(std::make_shared<EllipticalOrbit>(orbits[1]), nullptr, nullptr, BodyMath::EclipticFrame());
    EXPECT_EQ(model->GetPosition(101.0), reference.GetPosition(101.0));
    // Halfway between the epochs 100 and 101 the distance is the mean of 20000 and 21000 km. The
    // two orbits are then about 33 degrees apart (0 against -0.5 / 0.55 turns), so a plain average
    // of their positions would come out shorter and fail.
    EXPECT_NEAR(model->GetPosition(100.5).magnitude(), 20500.0 / 6371, 1e-9);
}

TEST(DynamicEllipseBodyMathTest, WithoutHooksItIsTheBodyModelOfItsOrbit) {
    EllipticalOrbit orbit(7000, 0.3, 51.6, 120, 45, 10, 0.2, 2460000.0);
    DynamicEllipseBodyMath dynamic(orbit, BodyMath::EquatorFrame());
    BodyMath reference(std::make_shared<EllipticalOrbit>(orbit), nullptr, nullptr, BodyMath::EquatorFrame());
    for (double jd : {2459999.0, 2460000.0, 2460000.137, 2460003.9})
        EXPECT_EQ(dynamic.GetPosition(jd), reference.GetPosition(jd)) << jd;
    EXPECT_DOUBLE_EQ(dynamic.OrbitPeriod(2460000.0), 0.2);
    // The size is the apocentre distance: the semi-major axis is 7000 / 0.7 = 10000 km, and 10000
    // * 1.3 = 13000 km.
    EXPECT_DOUBLE_EQ(dynamic.OrbitSize(2460000.0), 7000 * 1.3 / 0.7 / 6371);
    EXPECT_DOUBLE_EQ(dynamic.Curvature(), 100);
}

TEST(DynamicEllipseBodyMathTest, HooksRewriteTheWorkingCopyOnly) {
    EllipticalOrbit orbit(7000, 0.1, 0, 0, 0, 0, 0.2, 2460000.0);
    DynamicEllipseBodyMath dynamic(orbit, BodyMath::EclipticFrame());
    dynamic.GetInclination = [](double) { return 90.0; };
    // The pericentre grows by 1000 km a day from 7000 km, so one day on it is 8000 km. The
    // eccentricity hook makes the orbit a circle, which lets the test expect that distance
    // wherever the body stands on it.
    dynamic.GetPericenter = [](double jd) { return 7000 + (jd - 2460000.0) * 1000; };
    dynamic.GetEccentricity = [](double) { return 0.0; };
    dynamic.GetCorrection = [](double) { return Vector3D(0, 0, 1); };
    const Vector3D p = dynamic.GetPosition(2460001.0);
    // The correction is taken off first, because it is added to the finished position and would
    // otherwise change the distance.
    EXPECT_NEAR((p - Vector3D(0, 0, 1)).magnitude(), 8000.0 / 6371, 1e-9);
    EXPECT_DOUBLE_EQ(orbit.inclination, 0);
    EXPECT_DOUBLE_EQ(orbit.pericenterDistance, 7000);
    // The working copy is read after GetPosition, the call that ran the hooks and left their
    // values in it.
    EXPECT_DOUBLE_EQ(dynamic.Work().inclination, 90);
    // Apocentre from the hooks: a circle of 9000 km two days on.
    EXPECT_DOUBLE_EQ(dynamic.OrbitSize(2460002.0), 9000.0 / 6371);
}

TEST(DynamicEllipseBodyMathTest, ArgumentOfPericentreHookTurnsTheOrbit) {
    EllipticalOrbit orbit(7000, 0.5, 0, 0, 0, 0, 1.0, 2460000.0);
    DynamicEllipseBodyMath dynamic(orbit, BodyMath::EclipticFrame());
    EllipticalOrbit turned(7000, 0.5, 0, 0, 90, 0, 1.0, 2460000.0);
    BodyMath reference(std::make_shared<EllipticalOrbit>(turned), nullptr, nullptr, BodyMath::EclipticFrame());
    // The reference has 90 built in while this orbit starts from 0, so both agree just if the
    // hook's value replaces the stored argument and is in degrees too.
    dynamic.GetArgPeriapsis = [](double) { return 90.0; };
    EXPECT_EQ(dynamic.GetPosition(2460000.3), reference.GetPosition(2460000.3));
}

TEST(DynamicEllipseBodyMathTest, DynamicPeriodsOfConstantElementsAreOnePeriodApart) {
    EllipticalOrbit orbit(7000, 0.2, 0, 0, 0, 0, 0.25, 2460000.0);
    DynamicEllipseBodyMath dynamic(orbit, BodyMath::EclipticFrame());
    // 1.1 days: four whole periods, and 0.1 left (less than half a period).
    const double last = dynamic.CalculateDynamicPeriods(2460000.0, 2460001.1);
    ASSERT_EQ(dynamic.Epoches().size(), 5u);
    for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(dynamic.Epoches()[k], 2460000.0 + 0.25 * k, 1e-9);
    EXPECT_DOUBLE_EQ(last, dynamic.Epoches().back());
    // 0.15 left is more than half a period: one more boundary past toJD.
    dynamic.CalculateDynamicPeriods(2460000.0, 2460001.15);
    // A second call builds the list anew: 6 boundaries, not 5 + 6. Half a period is 0.125 days, so
    // the 0.15 left over adds the boundary at 2460001.25.
    EXPECT_EQ(dynamic.Epoches().size(), 6u);
    // Each interval is one revolution that starts at its boundary.
    EXPECT_EQ(dynamic.EpochIndex(2460000.6), 2u);
    // Both dates are boundaries, where a revolution begins, and with constant elements the body
    // stands at the same point.
    EXPECT_EQ(dynamic.GetPosition(2460000.5), dynamic.GetPosition(2460000.75));
    EXPECT_DOUBLE_EQ(dynamic.OrbitPeriod(2460000.6), 0.25);
}

TEST(DynamicEllipseBodyMathTest, DynamicPeriodsFollowKeplersThirdLaw) {
    EllipticalOrbit orbit(7000, 0.0, 0, 0, 0, 0, 1.0, 2460000.0);
    DynamicEllipseBodyMath dynamic(orbit, BodyMath::EclipticFrame());
    // The orbit grows: a quarter larger from the first boundary on.
    dynamic.GetPericenter = [](double jd) { return jd < 2460000.5 ? 7000.0 : 8750.0; };
    // An interval takes its length from the elements at its starting boundary. The first stays 1.0
    // day although the hook switches halfway through it; at 2460001.0 the radius is 8750 km, so
    // the next lasts 1.25^1.5 = 1.3975 days.
    dynamic.CalculateDynamicPeriods(2460000.0, 2460003.0);
    ASSERT_GE(dynamic.Epoches().size(), 3u);
    EXPECT_NEAR(dynamic.Epoches()[1] - dynamic.Epoches()[0], 1.0, 1e-12);
    EXPECT_NEAR(dynamic.Epoches()[2] - dynamic.Epoches()[1], std::pow(1.25, 1.5), 1e-9);
    EXPECT_NEAR(dynamic.OrbitPeriod(2460001.5), std::pow(1.25, 1.5), 1e-9);
    // Boundaries given by hand.
    dynamic.Epoches({10.0, 12.0, 15.0});
    // Past the last boundary the final interval still counts: 15 - 12 = 3. The date 11 lies in the
    // first one, 12 - 10 = 2.
    EXPECT_DOUBLE_EQ(dynamic.OrbitPeriod(20.0), 3.0);
    EXPECT_DOUBLE_EQ(dynamic.OrbitPeriod(11.0), 2.0);
}
