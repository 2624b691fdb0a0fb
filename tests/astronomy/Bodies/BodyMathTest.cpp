/*
 * Checks how a body's position, spin and equator orientation are put together from an orbit, a
 * rotation model and reference frames. Orbits deliver kilometres in their own axes; the body turns
 * them by its orbit frame, scales them to Earth radii and flips the sign of x. A frame may be
 * fixed or follow the equator of a parent body, and a landing site takes its motion wholly from
 * its parent's rotation. Fixed orbit points and simple angles are used, so that expected values
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "LogCapture.h"
#include "RotationTestUtil.h"
#include "astronomy/BodyMeanEquatorFrame.h"
#include "astronomy/J2000EquatorFrame.h"
#include "astronomy/Planets/Celestia/Orbit/CachingOrbit.h"
#include "astronomy/Planets/Celestia/Rotation/JupiterRotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/UniformRotationModel.h"
#include "astronomy/bodies/BodyMath.h"
#include "astronomy/bodies/StationaryBodyMath.h"

using namespace Morvane::Astronomy;
using namespace Morvane::Astronomy::Planets::Celestia;
using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;
using NoctiloTest::RotationDistance;

namespace {

// Ecliptic coordinates (X, Y, Z) km returned in the theories' (X, Z, -Y) axes.
class FixedOrbit : public CachingOrbit {
public:
    FixedOrbit(double X, double Y, double Z) : X(X), Y(Y), Z(Z) {}
    double getPeriod() const override { return 12.5; }
    // Three Earth radii in kilometres, so the orbit size must come out as 3.
    double getBoundingRadius() const override { return 6371.0 * 3; }
    // The date is ignored, so a change of position over time can only come from frames or
    // rotation.
    Vector3D computePosition(double /*jd*/) override { return Vector3D(X, Z, -Y); }
    double X, Y, Z;
};

TEST(BodyMath, EclipticOrbitGivesMinusXZMinusYInEarthRadii) {
    // In Earth radii the point is X = 2, Y = -3, Z = 5. The orbit returns it as (2, 5, 3), and the
    // body then negates x, which gives (-2, 5, 3).
    BodyMath body(std::make_shared<FixedOrbit>(6371.0 * 2, -6371.0 * 3, 6371.0 * 5), nullptr, nullptr,
                  BodyMath::EclipticFrame());
    Vector3D p = body.GetPosition(2451545.0);
    EXPECT_NEAR(p.x, -2, 1e-12);
    EXPECT_NEAR(p.y, 5, 1e-12);
    EXPECT_NEAR(p.z, 3, 1e-12);
    EXPECT_DOUBLE_EQ(body.OrbitPeriod(0), 12.5);
    EXPECT_NEAR(body.OrbitSize(0), 3, 1e-12);
}

TEST(BodyMath, EquatorOrbitFrameRotatesOutOfTheEquator) {
    // A point on the equatorial pole lies 23.44 degrees from the ecliptic pole.
    BodyMath body(std::make_shared<FixedOrbit>(0, 0, 6371.0), nullptr, nullptr, BodyMath::EquatorFrame());
    Vector3D p = body.GetPosition(0);
    // The point is one Earth radius from the centre, so y is the cosine of its angle from the
    // ecliptic pole. The constant is 23.44 degrees in radians, which makes y about 0.917 and z
    // about -0.398.
    EXPECT_NEAR(std::acos(p.y), 0.4090928022894658, 1e-12);
    // The celestial pole lies at ecliptic longitude 90 degrees: Y = sin(obliquity) > 0, which is -z here.
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.z, -std::sin(0.4090928022894658), 1e-12);
}

TEST(BodyMath, WithoutRotation) {
    BodyMath body(std::make_shared<FixedOrbit>(1, 2, 3), nullptr, nullptr, BodyMath::EclipticFrame());
    // Without a rotation model both orientations are the identity and the period is infinite, so
    // callers get usable values and need not test for a model first.
    EXPECT_FALSE(body.HasRotation());
    EXPECT_LT(RotationDistance(body.GetSpin(2451545), QuaternionD::identity()), 1e-15);
    EXPECT_LT(RotationDistance(body.GetEquatorOrientation(2451545), QuaternionD::identity()), 1e-15);
    EXPECT_EQ(body.RotationPeriod(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(body.Curvature(), 100);
    body.InitConfig(R"({"GRSLongitude": 1})"); // no Jupiter model: nothing happens
}

TEST(BodyMath, ValidityInterval) {
    BodyMath body(std::make_shared<FixedOrbit>(1, 2, 3), nullptr, nullptr, BodyMath::EclipticFrame());
    // Until limits are set, even far-off dates count as valid.
    for (double jd : {-1e9, 0.0, 2451545.0, 1e9}) EXPECT_TRUE(body.Validate(jd));
    body.MinValidDate(2450000);
    body.MaxValidDate(2460000);
    // Both limits belong to the interval.
    EXPECT_TRUE(body.Validate(2450000));
    EXPECT_TRUE(body.Validate(2460000));
    EXPECT_FALSE(body.Validate(2449999.9));
    EXPECT_FALSE(body.Validate(2460000.1));
}

TEST(BodyMath, EquatorOrientationCombinesBodyFrameAndRotation) {
    auto rotation = std::make_shared<UniformRotationModel>(1, 0, 2451545, 20, 30);
    BodyMath body(std::make_shared<FixedOrbit>(1, 2, 3), rotation, BodyMath::EquatorFrame(), BodyMath::EclipticFrame());
    // The model's orientation is applied first and the body frame after it, so the frame stands on
    // the left. Rotations do not commute in general, and swapping the factors would give another
    // orientation.
    QuaternionD expected = J2000EquatorFrame::J2000EquatorFrameRotation() * rotation->ComputeEquatorOrientation(0);
    EXPECT_LT(RotationDistance(body.GetEquatorOrientation(0), expected), 1e-15);
    // The spin is passed on as the model gives it; the body frame enters only the equator
    // orientation.
    EXPECT_LT(RotationDistance(body.GetSpin(2451545.3), rotation->ComputeSpin(2451545.3)), 1e-15);
    EXPECT_DOUBLE_EQ(body.RotationPeriod(), 1);
}

TEST(BodyMath, ParentEquatorFrameFollowsTheParent) {
    auto parent = std::make_shared<BodyMath>(std::make_shared<FixedOrbit>(0, 0, 0),
                                             std::make_shared<UniformRotationModel>(1, 0, 2451545, 90, 0), nullptr,
                                             BodyMath::EclipticFrame());
    // A body in place of a frame makes the orbit refer to that body's equator. A turn about x
    // leaves this point where it is, so only the usual change of sign is seen.
    BodyMath moon(std::make_shared<FixedOrbit>(6371.0, 0, 0), nullptr, nullptr, std::shared_ptr<IBodyMath>(parent));
    // The parent's equator is turned 90 degrees about x: the moon's equatorial x stays on x,
    // a point on the parent's pole would lie in the ecliptic.
    EXPECT_NEAR((moon.GetPosition(0) - Vector3D(-1, 0, 0)).magnitude(), 0, 1e-12);
    BodyMath polar(std::make_shared<FixedOrbit>(0, 0, 6371.0), nullptr, nullptr, std::shared_ptr<IBodyMath>(parent));
    // After the 90 degree tilt nothing of the pole's height above the ecliptic is left. The
    // direction of the tilt is left open, and the length of 1 below rules out a zero vector.
    EXPECT_NEAR(std::abs(polar.GetPosition(0).y), 0, 1e-12);
    EXPECT_NEAR(polar.GetPosition(0).magnitude(), 1, 1e-12);
}

TEST(BodyMath, InitConfigReachesTheJupiterModel) {
    auto jupiter = std::make_shared<JupiterRotationModel>(0.41, 0, 2451545, 2, 3);
    BodyMath body(std::make_shared<FixedOrbit>(1, 2, 3), jupiter, nullptr, BodyMath::EclipticFrame());
    body.InitConfig(R"({"GRSLongitude": 60})");
    // The body shares the model and does not copy it, so the setting shows through the test's own
    // pointer.
    EXPECT_DOUBLE_EQ(jupiter->GRSLongitude, 60);
}

TEST(BodyMeanEquatorFrame, WithoutAnEquatorObjectLogsAndStaysNeutral) {
    // Must exist before the frame is built, because the message is written by the constructor.
    NoctiloTest::LogCapture log;
    BodyMeanEquatorFrame frame(nullptr);
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "BodyMeanEquatorFrame.ctor.Null equatorObject");
    EXPECT_EQ(lines[0].type, Engine::LogType::Error);
    EXPECT_LT(RotationDistance(frame.getOrientation(2451545), QuaternionD::identity()), 1e-15);
}

TEST(BodyMeanEquatorFrame, FrozenFrameKeepsItsEpoch) {
    auto parent = std::make_shared<BodyMath>(std::make_shared<FixedOrbit>(0, 0, 0),
                                             std::make_shared<UniformRotationModel>(1, 0, 2451545, 10, 20), nullptr,
                                             BodyMath::EclipticFrame());
    BodyMeanEquatorFrame frozen(parent, 2400000);
    BodyMeanEquatorFrame following(parent);
    // A frame given a date answers with the parent's orientation at that date, whatever date is
    // asked for. The one without a date passes the asked date on.
    EXPECT_LT(RotationDistance(frozen.getOrientation(2500000), parent->GetEquatorOrientation(2400000)), 1e-15);
    EXPECT_LT(RotationDistance(following.getOrientation(2500000), parent->GetEquatorOrientation(2500000)), 1e-15);
}

TEST(StationaryBodyMath, LandingSiteTurnsWithItsParent) {
    auto parent = std::make_shared<BodyMath>(std::make_shared<FixedOrbit>(0, 0, 0),
                                             std::make_shared<UniformRotationModel>(-2.0, 0, 2451545, 0, 0), nullptr,
                                             BodyMath::EclipticFrame());
    StationaryBodyMath site(parent, 0, 0, 1);
    EXPECT_NEAR((site.OriginalPosition() - Vector3D(1, 0, 0)).magnitude(), 0, 1e-15);
    // The parent's period is -2, a backward rotation; the site reports its length without the
    // sign.
    EXPECT_DOUBLE_EQ(site.OrbitPeriod(0), 2.0);
    EXPECT_DOUBLE_EQ(site.OrbitSize(0), 1);
    EXPECT_TRUE(site.HasRotation());
    Vector3D a = site.GetPosition(2451545.0);
    // Half a day is a quarter of the two-day period, so the two positions are at right angles. Two
    // full days after the start the site is back where it began.
    Vector3D b = site.GetPosition(2451545.5);
    EXPECT_NEAR(a.magnitude(), 1, 1e-12);
    EXPECT_NEAR(a.y, 0, 1e-12);
    EXPECT_NEAR(Vector3D::Dot(a, b), 0, 1e-12); // a quarter turn about the pole
    EXPECT_NEAR(b.y, 0, 1e-12);
    EXPECT_NEAR((site.GetPosition(2451547.0) - a).magnitude(), 0, 1e-12);
    // Its orientation looks up along the position.
    QuaternionD q = site.GetEquatorOrientation(2451545.3);
    // With the sign of x flipped, the quaternion turns the y axis into the direction from the
    // parent's centre to the site, in the axes that GetPosition uses.
    QuaternionD engine(-q.x, q.y, q.z, q.w);
    Vector3D up = engine * Vector3D(0, 1, 0);
    EXPECT_NEAR((up - site.GetPosition(2451545.3).normalized()).magnitude(), 0, 1e-9);
}

TEST(StationaryBodyMath, LatitudeAndAltitudePlaceTheSite) {
    auto parent = std::make_shared<BodyMath>(std::make_shared<FixedOrbit>(0, 0, 0),
                                             std::make_shared<UniformRotationModel>(1.0, 0, 2451545, 0, 0), nullptr,
                                             BodyMath::EclipticFrame());
    // The last argument is the distance from the parent's centre, not a height above ground: 1.02
    // comes back as y. At latitude 90 the site lies on the axis, so a quarter of the one-day turn
    // does not move it.
    StationaryBodyMath site(parent, 90, 0, 1.02);
    Vector3D p = site.GetPosition(2451545.25);
    EXPECT_NEAR(p.y, 1.02, 1e-12);
    EXPECT_NEAR(std::hypot(p.x, p.z), 0, 1e-12);
}

} // namespace
