/*
 * Checks two models placed relative to a Sun and Earth pair: a point on the line through both
 * bodies, and a loop around a centre on that line. The Sun rests at the origin, so the Earth's
 * position is also the Sun-Earth vector that both models take their direction from.
 * LagrangeBodyMath scales that vector and adds a deviation hook, while HaloBodyMath gives its
 * position relative to the Earth. Distances are in Earth radii and dates in days.
 */
#include <cmath>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include "astronomy/bodies/HaloBodyMath.h"
#include "astronomy/bodies/LagrangeBodyMath.h"
#include "tests/astronomy/Trajectory/TrajectoryFakes.h"

using namespace Morvane::Astronomy;
using namespace TrajectoryTest;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kJD = 2460300.0;

// The order of the members matters: they are initialized as declared, so mission must exist before
// the two Add calls and sun before earth, which takes it as its parent.
struct SunEarth {
    Mission mission;
    std::shared_ptr<FakeBody> sun = mission.Add(std::make_shared<FakeBody>([](double) { return Vector3D(); }));
    std::shared_ptr<FakeBody> earth =
        mission.Add(std::make_shared<FakeBody>(
                        Circle(23481.0, 2 * kPi / 365.25, kJD, Vector3D(1, 0, 0), Vector3D(0, 1, 0)), 365.25, 23481.0),
                    sun);
};

} // namespace

TEST(LagrangeBodyMathTest, SitsOnTheLineThroughBothBodies) {
    SunEarth s;
    for (int number : {1, 2, 3}) {
        LagrangeBodyMath point(s.sun, s.earth, LibrationPoint::EarthToSunMassRatio, 1.0, number);
        const double k = LibrationPoint::PosCoef(LibrationPoint::EarthToSunMassRatio, number);
        // The coefficient is measured from the Sun, so 1 would be the Earth itself. It applies at
        // any date, which is why a second date 100 days on is tried.
        for (double jd : {kJD, kJD + 100}) EXPECT_EQ(point.GetPosition(jd), s.earth->GetPosition(jd) * k) << number;
        EXPECT_DOUBLE_EQ(point.OrbitPeriod(kJD), 365.25);
        EXPECT_DOUBLE_EQ(point.OrbitSize(kJD), 23481.0 * k);
    }
    LagrangeBodyMath scaled(s.sun, s.earth, LibrationPoint::EarthToSunMassRatio, 2.0, 2);
    EXPECT_DOUBLE_EQ(scaled.Coefficient(), 2 * LibrationPoint::PosCoef(LibrationPoint::EarthToSunMassRatio, 2));
}

TEST(LagrangeBodyMathTest, LissajousDeviationAcrossAndAlongTheLine) {
    SunEarth s;
    auto point = std::make_shared<LagrangeBodyMath>(s.sun, s.earth, LibrationPoint::EarthToSunMassRatio, 1.0, 2);
    // With amplitude 0 the result is zero whatever the phase and the other factors are.
    EXPECT_EQ(point->LissajoisDeviation(kJD + 3, kJD, 180, 0.0, 30, 1, 2, 0.5), Vector3D());
    // With kZ = 0 and cZ = 1 the third component is a constant push along the
    // line, away from the Sun for L2.
    const Vector3D d = point->LissajoisDeviation(kJD, kJD, 180, 10.0, 0, 1, 0, 1);
    const Vector3D out = s.earth->GetPosition(kJD).normalized();
    // At the epoch with phase 0 there is a push of 10 across the line and one of 10 along it.
    // Being perpendicular they add to 10 * sqrt(2) = 14.14, and the dot product below picks out
    // the part along the line.
    EXPECT_NEAR(d.magnitude(), 10.0 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(Vector3D::Dot(d, out), 10.0, 1e-9);
    // The hook refers to its own model without owning it (no ownership cycle).
    point->GetDeviation = [p = point.get()](double jd) {
        return p->LissajoisDeviation(jd, kJD, 180, 10.0, 0, 1, 0, 1);
    };
    EXPECT_EQ(point->GetPosition(kJD), s.earth->GetPosition(kJD) * point->Coefficient() + d);
    // Across the line only, for an L1 point the push is toward the Sun.
    LagrangeBodyMath l1(s.sun, s.earth, LibrationPoint::EarthToSunMassRatio, 1.0, 1);
    EXPECT_NEAR(Vector3D::Dot(l1.LissajoisDeviation(kJD, kJD, 180, 10.0, 0, 1, 0, 1), out), -10.0, 1e-9);
}

TEST(HaloBodyMathTest, CirclesTheBodyAtItsRadius) {
    SunEarth s;
    HaloBodyMath halo(s.earth, kJD, 1.0, 50.0, 180.0, 0.0);
    const Vector3D p = s.earth->GetPosition(kJD);
    // The rotation turns the local z axis onto the Sun-Earth line, so the loop lies in the plane
    // across it. Phase 0 starts at the local y axis, here at the radius of 50.
    const QuaternionD q = QuaternionD::LookRotation(p.normalized(), Vector3D(0, 1, 0));
    EXPECT_EQ(halo.GetPosition(kJD), (q * Vector3D(0, 1, 0)) * 50.0);
    for (double jd : {kJD + 10, kJD + 77}) {
        const Vector3D h = halo.GetPosition(jd);
        EXPECT_NEAR(h.magnitude(), 50.0, 1e-9);
        // With a centre of 1.0 the loop is centred on the Earth itself, so its position has no
        // part along the line. The line turns with the Earth, hence the direction is taken anew
        // for the date.
        EXPECT_NEAR(Vector3D::Dot(h, s.earth->GetPosition(jd).normalized()), 0, 1e-9);
    }
    EXPECT_DOUBLE_EQ(halo.OrbitSize(kJD), 50.0);
    EXPECT_DOUBLE_EQ(halo.Curvature(), 10000);
}

TEST(HaloBodyMathTest, NegativePeriodRunsTheOtherWayWithTheSamePeriod) {
    SunEarth s;
    HaloBodyMath forward(s.earth, kJD, 1.01, 50.0, 180.0, 0.3);
    // The sign of the period sets just the sense of travel; OrbitPeriod returns it without the
    // sign, so callers can use it as a length of time.
    HaloBodyMath backward(s.earth, kJD, 1.01, 50.0, -180.0, 0.3);
    EXPECT_DOUBLE_EQ(forward.OrbitPeriod(kJD), 180.0);
    EXPECT_DOUBLE_EQ(backward.OrbitPeriod(kJD), 180.0);
    EXPECT_EQ(forward.GetPosition(kJD), backward.GetPosition(kJD));
    // A quarter period on, the two are on opposite sides of the centre, which
    // sits 1 % of the Sun distance beyond the body.
    const Vector3D centre = s.earth->GetPosition(kJD + 45) * 0.01;
    // 45 days are a quarter of 180, so the phases have moved by +90 and -90 degrees from the same
    // start and are half a turn apart. The centre must be taken off first, as it shifts both
    // positions the same way.
    EXPECT_EQ(forward.GetPosition(kJD + 45) - centre, -(backward.GetPosition(kJD + 45) - centre));
    EXPECT_NEAR((forward.GetPosition(kJD + 45) - centre).magnitude(), 50.0, 1e-9);
}

TEST(HaloBodyMathTest, HooksReplaceRadiusAndCentre) {
    SunEarth s;
    HaloBodyMath halo(s.earth, kJD, 1.0, 50.0, 180.0, 0.0);
    halo.GetRadius = [](double) { return 5.0; };
    halo.GetCenter = [](double) { return 0.99; };
    const Vector3D p = s.earth->GetPosition(kJD + 1);
    // A centre of 0.99 lies 1 - 0.99 = 0.01 of the Sun distance on the Sun's side of the Earth,
    // hence the factor -0.01. The constructor's centre of 1.0 and radius of 50 would fail this
    // check, so both hooks must have taken over.
    EXPECT_NEAR((halo.GetPosition(kJD + 1) - p * -0.01).magnitude(), 5.0, 1e-9);
}
