/*
 * Checks the transfer curves that carry a craft between two states or two neighbouring bodies:
 * splines, warped splines, Bezier curves, circles, ellipses and the sum of two models. The tests
 * build a small scene of fake bodies, construct a curve over a date window, then compare its
 * position at both ends with the neighbours or the given vectors. End velocities are compared by
 * finite differences taken on the inner side of the curve. Degenerate input is checked through
 * captured log errors and a model that still answers with a position.
 */
#include <cmath>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include "astronomy/bodies/ApolloTwoPointBodyMath.h"
#include "astronomy/bodies/BezierBodyMath.h"
#include "astronomy/bodies/SuperpositionBodyMath.h"
#include "astronomy/bodies/TwoPointCircleBodyMath.h"
#include "astronomy/bodies/TwoPointEllipseBodyMath.h"
#include "astronomy/bodies/TwoPointSplineBodyMath.h"
#include "tests/astronomy/Trajectory/TrajectoryFakes.h"
#include "tests/astronomy/Trajectory/TrajectoryTestSupport.h"

using namespace Morvane::Astronomy;
using namespace TrajectoryTest;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kJD = 2460200.0;

// One-sided difference quotient: forward from jd when side is positive, backward otherwise, so a
// caller can stay inside a transfer's window at either end. Doubles near 2460200 are 2^-31 (about
// 4.7e-10) apart, so jd + h may be off by 2.3e-10. That is 2.3e-4 of the step h = 1e-6, which is
// why velocities are compared to 1e-3 of the speed and no closer.
Vector3D Velocity(IBodyMath& model, double jd, double side) {
    const double h = 1e-6;
    return side > 0 ? (model.GetPosition(jd + h) - model.GetPosition(jd)) / h
                    : (model.GetPosition(jd) - model.GetPosition(jd - h)) / h;
}

// Two bodies circling a resting parent at the origin. The second argument of Circle is an angular
// rate, so the periods are 2 pi / 80 and 2 pi / 0.23 days and the speeds are 1.2 * 80 = 96 and 60
// * 0.23 = 13.8. Declaration order matters: mission must come first because the initialisers below
// call it, and parent must precede the two bodies added under it.
struct Scene {
    Mission mission;
    std::shared_ptr<FakeBody> parent = mission.Add(std::make_shared<FakeBody>([](double) { return Vector3D(); }));
    std::shared_ptr<FakeBody> from = mission.Add(
        std::make_shared<FakeBody>(Circle(1.2, 80, kJD, Vector3D(1, 0, 0), Vector3D(0, 1, 0)), 2 * kPi / 80), parent);
    std::shared_ptr<FakeBody> next = mission.Add(
        std::make_shared<FakeBody>(Circle(60, 0.23, kJD, Vector3D(0, 0, 1), Vector3D(0.1, 1, 0)), 2 * kPi / 0.23),
        parent);
};

} // namespace

// Builds the spline from bodies alone, so it has to sample their positions and velocities itself.
// The neighbour velocities are taken on the outer side of the joins, before start and after
// finish, and the spline's on the inner side; together they show that a craft changes models
// without a jump in speed.
TEST(TwoPointSplineBodyMathTest, JoinsTheStatesOfItsNeighbours) {
    Scene s;
    const double start = kJD + 0.1, finish = kJD + 3.1;
    TwoPointSplineBodyMath spline(s.parent, s.from, s.next, start, finish);
    EXPECT_EQ(spline.GetPosition(start), s.from->GetPosition(start));
    EXPECT_LT((spline.GetPosition(finish) - s.next->GetPosition(finish)).magnitude(), 1e-9);
    // The states are sampled over steps of at most 1e-4 day (here 1e-4 of a
    // period), so the velocities agree to about 1e-3 of the speed.
    const Vector3D v1 = Velocity(*s.from, start, -1), v2 = Velocity(*s.next, finish, 1);
    EXPECT_LT((Velocity(spline, start, 1) - v1).magnitude(), 1e-3 * v1.magnitude());
    EXPECT_LT((Velocity(spline, finish, -1) - v2).magnitude(), 1e-3 * v2.magnitude());
    EXPECT_DOUBLE_EQ(spline.Curvature(), 10000);
    EXPECT_DOUBLE_EQ(spline.MinValidDate(), start);
    EXPECT_DOUBLE_EQ(spline.OrbitSize(start), 60);
    // Sampling steps stay below 1e-4 day.
    Vector3D X1, S1;
    // The sampling step is also called directly, which shows the state it hands back through its
    // last two arguments: the exact position and a speed near 96.
    TwoPointSplineBodyMath::SetStartXS(*s.parent, *s.from, start, X1, S1);
    EXPECT_EQ(X1, s.from->GetPosition(start));
    EXPECT_NEAR(S1.magnitude(), 1.2 * 80, 1e-2);
}

// Covers the constructors that take a plain state at one end or both. X1 and X2 are at right
// angles, so the period expected for a two-day transfer is 2 * 2 pi / (pi / 2) = 8 days.
TEST(TwoPointSplineBodyMathTest, VectorStatesAndTheAltitudeHook) {
    Scene s;
    const Vector3D X1(2, 0, 0), S1(0, 0, 3), X2(0, 1, 4), S2(-1, 0, 0);
    TwoPointSplineBodyMath spline(s.parent, X1, S1, X2, S2, kJD, kJD + 2);
    EXPECT_EQ(spline.GetPosition(kJD), X1);
    EXPECT_EQ(spline.GetPosition(kJD + 2), X2);
    EXPECT_DOUBLE_EQ(spline.OrbitPeriod(kJD), 2 * 2 * kPi / Vector3D::Angle(X1, X2));
    // Once the hook is set, its value becomes the distance from the parent, whatever distance the
    // cubic gives at that date.
    spline.GetAltitude = [](double) { return 7.0; };
    EXPECT_NEAR(spline.GetPosition(kJD + 1).magnitude(), 7.0, 1e-12);

    TwoPointSplineBodyMath toNext(s.parent, X1, S1, s.next, kJD, kJD + 2);
    EXPECT_LT((toNext.GetPosition(kJD + 2) - s.next->GetPosition(kJD + 2)).magnitude(), 1e-9);
    TwoPointSplineBodyMath fromModel(s.parent, s.from, X2, S2, kJD, kJD + 2);
    EXPECT_EQ(fromModel.GetPosition(kJD), s.from->GetPosition(kJD));
    EXPECT_EQ(fromModel.GetPosition(kJD + 2), X2);
}

TEST(TwoPointSplineBodyMathTest, ATransferOfNoLengthIsRefused) {
    Scene s;
    // The capture must exist before the spline, because the error is raised during construction.
    LogCapture log;
    TwoPointSplineBodyMath spline(s.parent, Vector3D(1, 0, 0), Vector3D(0, 0, 1), Vector3D(0, 0, 2), Vector3D(1, 0, 0),
                                  kJD, kJD);
    EXPECT_FALSE(spline.IsValidTransfer());
    ASSERT_EQ(log.errors.size(), 1u);
    // rfind with start position 0 can match at index 0 alone, so this is a prefix test. The size
    // is asserted first because indexing an empty list would be undefined.
    EXPECT_EQ(log.errors[0].rfind("TwoPointSplineBodyMath.FinishInit: ", 0), 0u);
    // The refused model still has to answer for dates: a day later it is at its start point.
    EXPECT_EQ(spline.GetPosition(kJD + 1), Vector3D(1, 0, 0));
}

// The factors say how much faster the clock runs at each end than on the curve's own pace. End
// speeds 2 and 1 with geometry 1 give 2 and 1; halving the geometry doubles both. The last
// constructor takes one divisor per end instead: 2 / 0.5 = 4 and 13.8 / 0.25 = 55.2, the latter
// with a tolerance because that speed is sampled from a body.
TEST(ApolloTwoPointBodyMathTest, CurveFormFromTheEndSpeeds) {
    Scene s;
    ApolloTwoPointBodyMath apollo(s.parent, Vector3D(1, 0, 0), Vector3D(0, 0, 2), Vector3D(0, 0, 5), Vector3D(-1, 0, 0),
                                  kJD, kJD + 1, 1.0);
    EXPECT_DOUBLE_EQ(apollo.C1(), 2);
    EXPECT_DOUBLE_EQ(apollo.C2(), 1);
    ApolloTwoPointBodyMath half(s.parent, Vector3D(1, 0, 0), Vector3D(0, 0, 2), Vector3D(0, 0, 5), Vector3D(-1, 0, 0),
                                kJD, kJD + 1, 0.5);
    EXPECT_DOUBLE_EQ(half.C1(), 4);
    EXPECT_DOUBLE_EQ(half.C2(), 2);
    ApolloTwoPointBodyMath curves(s.parent, s.next, Vector3D(1, 0, 0), Vector3D(0, 0, 2), kJD, kJD + 1, 0.5, 0.25);
    EXPECT_DOUBLE_EQ(curves.C1(), 4);
    EXPECT_NEAR(curves.C2(), 60 * 0.23 / 0.25, 1e-3 * curves.C2());
}

// With T = 2 the clock starts at rate 2, slows by 3.125 per day to 0.75 at day 0.4, holds that
// until day 1.6 and speeds up again to 2. The time covered is 0.55 + 0.9 + 0.55 = 2, so the curve
// ends on its date. Real end speeds survive because the clock rate multiplies the curve's own
// slope, which must therefore be the given velocity divided by the factor.
TEST(ApolloTwoPointBodyMathTest, WarpedCurveKeepsItsEndsAndRealEndSpeeds) {
    Scene s;
    const Vector3D X1(1, 0, 0), S1(0, 0, 4), X2(0, 0, 5), S2(-4, 0, 0);
    const double T = 2.0;
    // Equal end speeds and geometry 0.5: C1 = C2 = 2.
    ApolloTwoPointBodyMath apollo(s.parent, X1, S1, X2, S2, kJD, kJD + T, 0.5);
    EXPECT_DOUBLE_EQ(apollo.Warp().C_, 0.75);
    EXPECT_NEAR(apollo.Warp().acc, 6.25 / T, 1e-12);
    EXPECT_NEAR(apollo.Warp().T1, 0.2 * T, 1e-12);
    EXPECT_NEAR(apollo.Warp().T2, 0.8 * T, 1e-12);
    EXPECT_EQ(apollo.GetPosition(kJD), X1);
    EXPECT_LT((apollo.GetPosition(kJD + T) - X2).magnitude(), 1e-12);
    // The craft still leaves and arrives with the given velocities.
    EXPECT_LT((Velocity(apollo, kJD, 1) - S1).magnitude(), 1e-3 * S1.magnitude());
    EXPECT_LT((Velocity(apollo, kJD + T, -1) - S2).magnitude(), 1e-3 * S2.magnitude());
    // Before the start it waits at X1.
    EXPECT_EQ(apollo.GetPosition(kJD - 1), X1);
    EXPECT_DOUBLE_EQ(apollo.Curvature(), 10000);
}

// The single logged error has to come from the first model, as the plain spline over the same
// valid window is built under the same capture. Positions are compared exactly: a refused warp
// must leave the very same cubic.
TEST(ApolloTwoPointBodyMathTest, FactorsWithoutAWarpFallBackToThePlainCurve) {
    Scene s;
    LogCapture log;
    const Vector3D X1(1, 0, 0), S1(0, 0, 4), X2(0, 0, 5), S2(-4, 0, 0);
    // Geometry 1 with equal end speeds gives C1 = C2 = 1: acc would be 0.
    ApolloTwoPointBodyMath apollo(s.parent, X1, S1, X2, S2, kJD, kJD + 2, 1.0);
    TwoPointSplineBodyMath plain(s.parent, X1, S1, X2, S2, kJD, kJD + 2);
    EXPECT_EQ(log.errors.size(), 1u);
    for (double t : {0.0, 0.5, 1.3, 2.0}) EXPECT_EQ(apollo.GetPosition(kJD + t), plain.GetPosition(kJD + t)) << t;
}

TEST(ApolloTwoPointBodyMathTest, NeighbourConstructorsSampleTheirStates) {
    Scene s;
    const double start = kJD + 0.1, finish = kJD + 3.1;
    ApolloTwoPointBodyMath both(s.parent, s.from, s.next, start, finish, 0.5);
    EXPECT_EQ(both.GetPosition(start), s.from->GetPosition(start));
    EXPECT_LT((both.GetPosition(finish) - s.next->GetPosition(finish)).magnitude(), 1e-9);
    // One divisor per end again: 20 / 10 = 2 at the start and about 13.8 / 10 = 1.38 at the
    // finish.
    ApolloTwoPointBodyMath curves(s.parent, s.next, Vector3D(1, 0, 0), Vector3D(0, 0, 20), start, finish, 10.0, 10.0);
    EXPECT_DOUBLE_EQ(curves.C1(), 2.0);
    EXPECT_LT((curves.GetPosition(finish) - s.next->GetPosition(finish)).magnitude(), 1e-9);
}

// The two coefficients and the landing value may shape the middle of the curve but must not move
// its ends. The pairs include zero and a negative value, and the finish is checked again after
// SetLanding since that call alters an existing curve.
TEST(BezierBodyMathTest, RunsFromStartToFinishForAnyCoefficients) {
    Scene s;
    const double start = kJD + 0.1, finish = kJD + 3.1;
    for (auto [a, b] : {std::pair{0.0, 0.0}, std::pair{0.3, 0.7}, std::pair{2.0, -1.0}}) {
        BezierBodyMath bezier(s.parent, s.from, s.next, start, finish, a, b);
        EXPECT_EQ(bezier.GetPosition(start), s.from->GetPosition(start));
        EXPECT_LT((bezier.GetPosition(finish) - s.next->GetPosition(finish)).magnitude(), 1e-9);
        bezier.SetLanding(0.5);
        EXPECT_LT((bezier.GetPosition(finish) - s.next->GetPosition(finish)).magnitude(), 1e-9);
    }
    BezierBodyMath bezier(s.parent, s.from, s.next, start, finish, 0.3, 0.3);
    // The start direction follows the start velocity.
    const Vector3D v = Velocity(*s.from, start, -1);
    // Y1 is the inner control point next to the start; a Bezier curve leaves its first point
    // toward it, so the line between them must lie along the body's velocity.
    EXPECT_NEAR(Vector3D::Angle(bezier.Y1() - s.from->GetPosition(start), v), 0, 1e-3);
}

TEST(TwoPointCircleBodyMathTest, TurnsAboutTheVerticalBetweenTheStates) {
    // Turning from +x toward +z, which is positive about (0, -1, 0).
    const Vector3D X1(3, 1, 0), X2(0, 2, 4), S1(0, 0.5, 3), S2(-4, 0.1, 0);
    // The order is both positions, then both velocities, unlike the spline, which takes position
    // and velocity in pairs. All four are vectors, so the compiler accepts a wrong order.
    TwoPointCircleBodyMath circle(X1, X2, S1, S2, kJD, kJD + 1);
    EXPECT_EQ(circle.GetPosition(kJD), X1);
    EXPECT_EQ(circle.GetPosition(kJD + 1), X2);
    EXPECT_NEAR(circle.TotalAngle(), kPi / 2, 1e-12);
    // The horizontal radii are 3 and 4 and the larger one is the orbit size. A quarter turn in one
    // day makes the period 4 days.
    EXPECT_DOUBLE_EQ(circle.OrbitSize(kJD), 4);
    EXPECT_NEAR(circle.OrbitPeriod(kJD), 4, 1e-12);
    // The hooks replace the horizontal radius and the height separately; neither is taken from the
    // end points any more.
    circle.GetRadius = [](double) { return 10.0; };
    circle.GetY = [](double) { return -1.0; };
    const Vector3D p = circle.GetPosition(kJD + 0.5);
    EXPECT_NEAR(std::hypot(p.x, p.z), 10.0, 1e-12);
    EXPECT_DOUBLE_EQ(p.y, -1.0);
}

// The first date belongs to the apsis and the second to the other point, also when the second is
// earlier. The distances, about 2.06 and 2.74, differ, so the ellipse cannot be a circle.
TEST(TwoPointEllipseBodyMathTest, PassesBothPointsWhicheverDateIsLater) {
    const Vector3D apsis(2, 0.5, 0), pt(-1, -0.5, 2.5);
    for (auto [j1, j2] : {std::pair{kJD, kJD + 1.5}, std::pair{kJD + 1.5, kJD}}) {
        TwoPointEllipseBodyMath ellipse(apsis, pt, j1, j2);
        EXPECT_EQ(ellipse.GetPosition(j1), apsis) << j1;
        EXPECT_EQ(ellipse.GetPosition(j2), pt) << j1;
        EXPECT_GT(ellipse.Eccentricity(), 0);
        EXPECT_LT(ellipse.Eccentricity(), 1);
        EXPECT_DOUBLE_EQ(ellipse.Curvature(), 10000);
    }
    TwoPointEllipseBodyMath turned(apsis, pt, kJD, kJD + 1.5);
    // The frame can be set after construction and rotates the finished position, so the apsis
    // comes out turned by the same quaternion.
    turned.orbitFrame = QuaternionD::AngleAxis(kPi / 2, Vector3D(0, 1, 0));
    EXPECT_EQ(turned.GetPosition(kJD), QuaternionD::AngleAxis(kPi / 2, Vector3D(0, 1, 0)) * apsis);
}

TEST(TwoPointEllipseBodyMathTest, EqualDatesGiveAModelThatStaysAtTheApsis) {
    LogCapture log;
    TwoPointEllipseBodyMath ellipse(Vector3D(2, 0, 0), Vector3D(0, 0, 3), kJD, kJD);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(ellipse.GetPosition(kJD + 1), Vector3D(2, 0, 0));
}

// The valid window is the overlap of 10..30 and 20..40, thus 20..30. Positions add up, the period
// is the longer of 5 and 7, and the size is the sum 2 + 0.5.
TEST(SuperpositionBodyMathTest, SumsTwoModelsInsideBothWindows) {
    auto a = std::make_shared<FakeBody>([](double jd) { return Vector3D(jd, 0, 1); }, 5.0, 2.0);
    auto b = std::make_shared<FakeBody>([](double) { return Vector3D(0, 3, 0); }, 7.0, 0.5);
    a->SetValidity(10, 30);
    b->SetValidity(20, 40);
    SuperpositionBodyMath sum(a, b);
    EXPECT_DOUBLE_EQ(sum.MinValidDate(), 20);
    EXPECT_DOUBLE_EQ(sum.MaxValidDate(), 30);
    EXPECT_EQ(sum.GetPosition(25), Vector3D(25, 3, 1));
    EXPECT_DOUBLE_EQ(sum.OrbitPeriod(25), 7.0);
    EXPECT_DOUBLE_EQ(sum.OrbitSize(25), 2.5);
    EXPECT_DOUBLE_EQ(sum.Curvature(), 10000);
}
