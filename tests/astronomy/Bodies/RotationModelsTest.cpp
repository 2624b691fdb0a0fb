/*
 * Checks the rotation models, each of which splits a body's attitude into a slowly changing or
 * fixed equator orientation and a spin about the y axis. Orientations are compared by their effect
 * on the axes through RotationDistance, so the sign of a quaternion does not matter, while spins
 * are read as angles in [0, 2 pi) through YAngle. The Jupiter tests also cover the JSON
 * configuration of its spot, whose drift rate is static and therefore shared by all instances.
 * Their fixture restores that rate around each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "RotationTestUtil.h"
#include "astronomy/Planets/Celestia/Rotation/IAUPrecessingRotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/JupiterRotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/PrecessingRotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/SimpleRotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/UniformRotationModel.h"

using namespace Morvane::Astronomy::Planets::Celestia;
using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;
using NoctiloTest::RotationDistance;
using NoctiloTest::YAngle;

namespace {

constexpr double Deg = M_PI / 180;

// Pole direction of a model: its y axis in the parent frame (orientations map parent to body axes).
Vector3D PoleOf(const QuaternionD& orientation) { return QuaternionD::Conjugate(orientation) * Vector3D(0, 1, 0); }

TEST(SimpleRotationModel, EclipticPoleAtNinetyIsTheIdentity) {
    // The last argument chooses the frame of the pole: true reads 0, 90 as ecliptic coordinates,
    // so the equator coincides with the ecliptic and no rotation is left.
    SimpleRotationModel sun(0, 90, 25.05, true);
    EXPECT_LT(RotationDistance(sun.ComputeEquatorOrientation(2451545), QuaternionD::identity()), 1e-12);
    EXPECT_DOUBLE_EQ(sun.Period(), 25.05);
}

TEST(SimpleRotationModel, EquatorialPoleIsTiltedIntoTheEcliptic) {
    // A pole at the celestial north pole lies 23.44 degrees from the ecliptic pole.
    SimpleRotationModel model(0, 90, 1.0, false);
    Vector3D pole = PoleOf(model.ComputeEquatorOrientation(0));
    // pole.y is the cosine of the angle between the body's pole and the parent's y axis, the
    // ecliptic pole; 0.40909 rad is 23.44 degrees.
    EXPECT_NEAR(std::acos(pole.y), 0.4090928022894658, 1e-12);
}

TEST(SimpleRotationModel, SpinTurnsOnceAPeriodFromJ2000) {
    SimpleRotationModel model(10, 20, 2.0);
    EXPECT_NEAR(YAngle(model.ComputeSpin(2451545.0)), 0, 1e-12);
    // Half a day of a two-day period is a quarter turn. Spin runs negative, so -90 degrees is read
    // by YAngle as 270.
    EXPECT_NEAR(YAngle(model.ComputeSpin(2451545.5)), 2 * M_PI - M_PI / 2, 1e-9);
    EXPECT_LT(RotationDistance(model.ComputeSpin(2451545.3), model.ComputeSpin(2451545.3 + 2 * 7)), 1e-9);
}

TEST(UniformRotationModel, AtItsEpochSpinIsHalfATurnFromTheOffset) {
    UniformRotationModel model(0.5, 30, 2450000.0, 10, 20);
    // The spin at the epoch is -(180 + offset) degrees, here -210, not zero.
    QuaternionD expected = QuaternionD::YRotation(-M_PI - 30 * Deg);
    EXPECT_LT(RotationDistance(model.ComputeSpin(2450000.0), expected), 1e-12);
    // A quarter period later, a further quarter turn backwards.
    EXPECT_LT(RotationDistance(model.ComputeSpin(2450000.125), QuaternionD::YRotation(-M_PI * 1.5 - 30 * Deg)), 1e-9);
}

TEST(UniformRotationModel, OrientationIsInclinationAfterNodeAndFixed) {
    UniformRotationModel model(1, 0, 2451545, 28, 169);
    // The right-hand factor acts first: the node turn about y, then the inclination about x.
    // Swapping them would give another pole.
    QuaternionD expected = QuaternionD::XRotation(-28 * Deg) * QuaternionD::YRotation(-169 * Deg);
    EXPECT_LT(RotationDistance(model.ComputeEquatorOrientation(0), expected), 1e-12);
    EXPECT_LT(RotationDistance(model.ComputeEquatorOrientation(2460000), expected), 1e-12);
}

TEST(PrecessingRotationModel, NodeRegressesWithThePrecessionPeriod) {
    PrecessingRotationModel model(5, 0, 2451545, 61, 145, 8.0);
    QuaternionD atEpoch = model.ComputeEquatorOrientation(2451545);
    EXPECT_LT(RotationDistance(atEpoch, QuaternionD::XRotation(-61 * Deg) * QuaternionD::YRotation(-145 * Deg)), 1e-12);
    // Two days of the eight-day period turn the node back by 90 degrees, from 145 to 55, while the
    // inclination stays at 61.
    QuaternionD quarter = model.ComputeEquatorOrientation(2451547);
    EXPECT_LT(RotationDistance(quarter, QuaternionD::XRotation(-61 * Deg) * QuaternionD::YRotation(-55 * Deg)), 1e-9);
    EXPECT_LT(RotationDistance(model.ComputeEquatorOrientation(2451553), atEpoch), 1e-9);
}

TEST(PrecessingRotationModel, ZeroPrecessionPeriodKeepsThePoleFixed) {
    // A period of 0 means no precession, so dates 10000 days apart must give the same orientation.
    PrecessingRotationModel model(5, 0, 2451545, 61, 145, 0);
    EXPECT_LT(RotationDistance(model.ComputeEquatorOrientation(2451545), model.ComputeEquatorOrientation(2461545)),
              1e-15);
}

TEST(IAUPrecessingRotationModel, NegativeRateIsFlippedWithAPositivePeriod) {
    // Arguments are pole right ascension and its rate, declination and its rate, then the meridian
    // angle and its rate per day. The sign of the last rate goes into Flipped(), which leaves
    // Period() positive: 360 / 1.4813688 is about 243.02 days.
    IAUPrecessingRotationModel venus(272.76, 0, 67.16, 0, 160.2, -1.4813688);
    EXPECT_TRUE(venus.Flipped());
    EXPECT_NEAR(venus.Period(), 243.0, 0.02);
    EXPECT_DOUBLE_EQ(venus.Period(), 360 / 1.4813688);
    IAUPrecessingRotationModel mars(317.68143, -0.1061, 52.8865, -0.0609, 176.63, 350.89198226);
    EXPECT_FALSE(mars.Flipped());
}

TEST(IAUPrecessingRotationModel, SpinFollowsTheMeridianBothWays) {
    IAUPrecessingRotationModel prograde(0, 0, 90, 0, 100, 10);
    IAUPrecessingRotationModel retrograde(0, 0, 90, 0, 100, -10);
    // Three days at 10 degrees a day give W = 130 for the prograde model, so its spin is -310, or
    // 50 degrees. Adding 720 keeps fmod's argument positive, since fmod keeps the sign of its
    // dividend. The retrograde spin is 250.
    double d = 3.0;
    // Prograde: -(W + 180); retrograde: W + 180, with W = 100 - 30 = 70.
    EXPECT_NEAR(YAngle(prograde.ComputeSpin(2451545 + d)), std::fmod(-(130.0 + 180) + 720, 360) * Deg, 1e-9);
    EXPECT_NEAR(YAngle(retrograde.ComputeSpin(2451545 + d)), (70.0 + 180) * Deg, 1e-9);
}

TEST(IAUPrecessingRotationModel, PoleStopsDriftingAfterFiftyCenturiesButMeridianTurns) {
    IAUPrecessingRotationModel model(281.01, -0.033, 61.45, -0.005, 329.548, 6.1385025);
    double ra, dec, ra2, dec2;
    // Pole takes days from J2000, but its rates are per century. The drift is clamped at 50
    // centuries either way: right ascension stops at 281.01 - 1.65 = 279.36, and declination on
    // the past side at 61.45 + 0.25 = 61.70.
    model.Pole(50 * 36525.0, ra, dec);
    model.Pole(80 * 36525.0, ra2, dec2);
    EXPECT_DOUBLE_EQ(ra, 281.01 - 50 * 0.033);
    EXPECT_DOUBLE_EQ(ra, ra2);
    EXPECT_DOUBLE_EQ(dec, dec2);
    model.Pole(-60 * 36525.0, ra, dec);
    EXPECT_DOUBLE_EQ(dec, 61.45 + 50 * 0.005);
    EXPECT_NE(model.Meridian(50 * 36525.0), model.Meridian(80 * 36525.0 + 0.1));
}

TEST(IAUPrecessingRotationModel, EquatorOrientationPutsThePoleAtItsRaDec) {
    // In the model's y-up equatorial axes (x to the equinox, -z to RA 90), the pole is
    // (cos dec cos ra, sin dec, -cos dec sin ra).
    IAUPrecessingRotationModel model(40, 0, 60, 0, 0, 10);
    Vector3D pole = PoleOf(model.ComputeEquatorOrientation(2451545));
    Vector3D expected(std::cos(60 * Deg) * std::cos(40 * Deg), std::sin(60 * Deg),
                      -std::cos(60 * Deg) * std::sin(40 * Deg));
    EXPECT_NEAR((pole - expected).magnitude(), 0, 1e-12);
    // With a negative spin rate the body's y axis points to the opposite pole, so adding the
    // expected vector must give zero.
    IAUPrecessingRotationModel flipped(40, 0, 60, 0, 0, -10);
    EXPECT_NEAR((PoleOf(flipped.ComputeEquatorOrientation(2451545)) + expected).magnitude(), 0, 1e-12);
}

// GRSDrift is static and would outlive a test that changes it, so it is set both before and after
// each one. The model is a plain member, built afresh with the fixture for each test.
class JupiterConfig : public ::testing::Test {
protected:
    void SetUp() override { JupiterRotationModel::GRSDrift = 0.058333333333333334; }
    void TearDown() override { JupiterRotationModel::GRSDrift = 0.058333333333333334; }
    JupiterRotationModel model{0.4135380208333333, 305.38, 2451545, 2.22, 337.8};
};

TEST_F(JupiterConfig, CasesApplyOnlyWhatTheyName) {
    struct Case {
        const char* text;
        double jd, longitude, drift;
        bool logged;
    };
    // Absent keys end at the defaults, and "null" counts as an empty configuration, while an array
    // is an error. Refusal is all or nothing: the longitude 70 beside a drift of -1.5 is dropped
    // too. Accepted longitudes are stored as given, so -359.5 is not wrapped.
    const Case cases[] = {
        {R"({"GRSLongitude": 60})", 2460919.5, 60, 0.058333333333333334, false},
        {R"({"GRSJd": 2460000.5, "GRSLongitude": 70.5, "GRSDrift": 0.1})", 2460000.5, 70.5, 0.1, false},
        {R"({"Other": 1})", 2460919.5, 79.8881191061005, 0.058333333333333334, false},
        {"null", 2460919.5, 79.8881191061005, 0.058333333333333334, false},
        {"not json", 2460919.5, 79.8881191061005, 0.058333333333333334, true},
        {R"({"GRSLongitude": "sixty"})", 2460919.5, 79.8881191061005, 0.058333333333333334, true},
        {"[1, 2]", 2460919.5, 79.8881191061005, 0.058333333333333334, true},
        // Values no spin can be computed from are refused as a whole.
        {R"({"GRSDrift": 1e308})", 2460919.5, 79.8881191061005, 0.058333333333333334, true},
        {R"({"GRSLongitude": 70, "GRSDrift": -1.5})", 2460919.5, 79.8881191061005, 0.058333333333333334, true},
        {R"({"GRSLongitude": 1e300})", 2460919.5, 79.8881191061005, 0.058333333333333334, true},
        {R"({"GRSJd": -1e20})", 2460919.5, 79.8881191061005, 0.058333333333333334, true},
        {R"({"GRSJd": 1e300, "GRSLongitude": 10})", 2460919.5, 79.8881191061005, 0.058333333333333334, true},
        {R"({"GRSDrift": -0.9, "GRSLongitude": -359.5})", 2460919.5, -359.5, -0.9, false},
    };
    for (const Case& c : cases) {
        JupiterRotationModel::GRSDrift = 0.058333333333333334;
        // The values 1 and 2 match no expected result, so a default found afterwards must have
        // been written by InitConfig, even when the text was refused.
        model.GRSLongitude = 1;
        model.GRSJd = 2;
        // A new capture for each case ties the line count to this text alone. The lines are read
        // after ComputeSpin, so that call must not log either.
        NoctiloTest::LogCapture log;
        model.InitConfig(c.text);
        EXPECT_DOUBLE_EQ(model.GRSJd, c.jd) << c.text;
        EXPECT_DOUBLE_EQ(model.GRSLongitude, c.longitude) << c.text;
        EXPECT_DOUBLE_EQ(JupiterRotationModel::GRSDrift, c.drift) << c.text;
        EXPECT_TRUE(std::isfinite(model.ComputeSpin(2461000.5).w)) << c.text;
        auto lines = log.Lines();
        if (c.logged) {
            // ASSERT rather than EXPECT, because lines[0] below must not be read from an empty
            // list. A failure here ends the whole test, so later cases do not run.
            ASSERT_EQ(lines.size(), 1u) << c.text;
            EXPECT_EQ(lines[0].text, std::string("Failed to parse Jupiter config: [") + c.text + "]");
            EXPECT_EQ(lines[0].type, Engine::LogType::Log);
        } else {
            EXPECT_TRUE(lines.empty()) << c.text;
        }
    }
}

TEST_F(JupiterConfig, DriftIsSharedByEveryJupiterModel) {
    JupiterRotationModel other(0.4135380208333333, 305.38, 2451545, 2.22, 337.8);
    // The other model is never configured itself; its spin can change only through the static
    // drift. The date is 1000 days after 2460919.5, the default reference date.
    QuaternionD before = other.ComputeSpin(2461919.5);
    model.InitConfig(R"({"GRSDrift": 0.2})");
    QuaternionD after = other.ComputeSpin(2461919.5);
    // 1000 days at 0.2 - 0.0583 degrees a day more drift.
    double turned = std::remainder(YAngle(after) - YAngle(before), 2 * M_PI);
    // The expected turn is about 141.67 degrees. It must stay under 180, or the remainder above
    // would fold it to a negative angle.
    EXPECT_NEAR(turned / Deg, 1000 * (0.2 - 0.058333333333333334), 1e-6);
}

TEST_F(JupiterConfig, SpotSitsAtItsSystemTwoLongitude) {
    double t = 2460919.5 + 10;
    // Ten days on, the central meridian is at about 148.16 degrees after whole turns are removed,
    // and the spot has drifted from 79.89 to 80.47.
    double cm2 = std::fmod(111.613353106207 + 870.27 * (t - 2460919.5 - 0.030047486425919187), 360);
    double grs = 79.8881191061005 + 0.058333333333333334 * 10;
    // -(148.16 - 80.47 - 131.48) gives about 63.79 degrees. The added 8 pi is four whole turns,
    // which keeps fmod's result in the [0, 2 pi) range of YAngle.
    double expected = std::fmod(-(cm2 - grs - 131.484375) * Deg + 8 * M_PI, 2 * M_PI);
    EXPECT_NEAR(YAngle(model.ComputeSpin(t)), expected, 1e-9);
}

} // namespace
