/*
 * Checks the two Earth rotation models on sidereal time, the tilt of the equator and the
 * precession series behind it. Tests that use a model build their own, because SEarthRotationModel
 * remembers its last precession and earlier calls can show in later answers. Spins are reduced to
 * one angle about y, while equator orientations are compared as whole rotations. ComputeSpin of
 * SEarthRotationModel takes TDB dates, so tests that start from UT convert with AstroDate::JDtoTDB
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RotationTestUtil.h"
#include "astronomy/AstroDate.h"
#include "astronomy/Planets/Celestia/Rotation/EarthRotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/EclipticPole.h"
#include "astronomy/Planets/Celestia/Rotation/PrecessionAngles.h"
#include "astronomy/Planets/Celestia/Rotation/SEarthRotationModel.h"
#include "astronomy/Precession.h"

using namespace Morvane::Astronomy::Planets::Celestia;
using Morvane::Astronomy::AstroDate;
using Morvane::MathLib::QuaternionD;
using NoctiloTest::RotationDistance;
using NoctiloTest::YAngle;

namespace {

constexpr double Deg = M_PI / 180;
constexpr double ArcSec = 4.84813681109536e-06;

// The sidereal angle from the spin: spin = Y(pi - angle).
double SiderealDeg(const QuaternionD& spin) {
    // fmod keeps the sign of its first argument, so 4 pi is added to keep it positive. A YAngle of
    // 1.5 pi gives 3.5 pi, then 1.5 pi after the fmod, which is 270 degrees.
    double a = std::fmod(M_PI - YAngle(spin) + 4 * M_PI, 2 * M_PI);
    return a / Deg;
}

TEST(SEarthRotationModel, SiderealAngleIsTheIauMeanSiderealTime) {
    SEarthRotationModel earth;
    // UT 2000-01-01 12:00 is TDB 64.184 s later.
    double tdb = AstroDate::JDtoTDB(2451545.0);
    // A double near 2451545 resolves about 4e-5 s, so the 0.01 s tolerance leaves room for
    // rounding.
    EXPECT_NEAR((tdb - 2451545.0) * 86400, 64.184, 0.01);
    // The model must undo the TDB offset before it turns the Earth: 64.184 s left in would move
    // the angle by about 0.27 degrees.
    EXPECT_NEAR(SiderealDeg(earth.ComputeSpin(tdb)), 280.46062, 1e-5);
    // Against the older IAU 1982 expression of GMST, which agrees to milliseconds of time.
    for (double ut : {2455197.5, 2458849.8, 2440000.25, 2470000.6}) {
        double Tu = (ut - 2451545.0) / 36525;
        // Julian days begin at noon, hence the + 0.5 to count from midnight. At 2455197.5 this
        // gives a whole day, 86400 s, a full turn that drops out below. Tu is taken at the instant
        // itself, not at the midnight before.
        double seconds = 86400 * (ut - std::floor(ut) + 0.5) + 24110.54841 + 8640184.812866 * Tu + 0.093104 * Tu * Tu -
                         6.2e-6 * Tu * Tu * Tu;
        // A degree is 240 s of time. The result is negative for dates well before 2000, such as
        // 2440000.25.
        double expected = std::fmod(seconds / 240, 360);
        // remainder folds the difference into -180..180, so 359.9999 against 0.0001, or a negative
        // expected angle, still compares as close.
        EXPECT_NEAR(std::remainder(SiderealDeg(earth.ComputeSpin(AstroDate::JDtoTDB(ut))) - expected, 360), 0, 2e-4)
            << ut;
    }
}

TEST(SEarthRotationModel, OneTurnPerSiderealDayOfUtc) {
    SEarthRotationModel earth;
    double t0 = AstroDate::JDtoTDB(2457000.3);
    // Both ends are converted from UTC separately: the spin is uniform in that scale, and
    // 0.99726956 day brings it back to the same angle.
    double t1 = AstroDate::JDtoTDB(2457000.3 + 0.99726956);
    EXPECT_NEAR(std::remainder(SiderealDeg(earth.ComputeSpin(t1)) - SiderealDeg(earth.ComputeSpin(t0)), 360), 0, 1e-3);
    double quarter = AstroDate::JDtoTDB(2457000.3 + 0.99726956 / 4);
    EXPECT_NEAR(std::remainder(SiderealDeg(earth.ComputeSpin(quarter)) - SiderealDeg(earth.ComputeSpin(t0)), 360), 90,
                1e-3);
    EXPECT_DOUBLE_EQ(earth.Period(), 0.9972695583333334);
    EXPECT_TRUE(earth.IsPeriodic());
}

TEST(SEarthRotationModel, PrecessionIsMemoisedForADay) {
    SEarthRotationModel earth;
    // The first call fixes the remembered date; 0.9 day later must return the identical bits, 1.1
    // days later must not.
    QuaternionD a = earth.ComputeEquatorOrientation(2460000.0);
    QuaternionD b = earth.ComputeEquatorOrientation(2460000.9);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.w, b.w);
    QuaternionD c = earth.ComputeEquatorOrientation(2460001.1);
    EXPECT_NE(a.y, c.y);
    // A model with no earlier date shows that the recomputed value carries nothing over from the
    // remembered one.
    SEarthRotationModel fresh;
    EXPECT_LT(RotationDistance(c, fresh.ComputeEquatorOrientation(2460001.1)), 1e-15);
}

TEST(SEarthRotationModel, DatesNearJulianDayZeroAreComputed) {
    SEarthRotationModel earth;
    // A memo whose stored date began at 0 would take 0.5 for the same day and return angles never
    // computed, so psi is also checked against zero.
    VondrakPrecessionAngles a = earth.Precession(0.5);
    VondrakPrecessionAngles expected = VondrakPrecessionAngles::Calculate(0.5);
    EXPECT_NE(a.psi, 0.0);
    EXPECT_DOUBLE_EQ(a.psi, expected.psi);
    EXPECT_DOUBLE_EQ(a.omega, expected.omega);
}

TEST(SEarthRotationModel, AtJ2000TheEquatorIsTiltedByOmega) {
    SEarthRotationModel earth;
    QuaternionD expected = QuaternionD::XRotation(84381.406 * ArcSec);
    EXPECT_LT(RotationDistance(earth.ComputeEquatorOrientation(2451545.0), expected), 1e-10);
}

TEST(SEarthRotationModel, AnglesAreThoseOfThePrecessionClass) {
    for (double jd : {2451545.0, 2300000.0, 2600000.0}) {
        // The packed vector holds epsilon, chi, omega, psi in x, y, z, w. Exact equality is meant:
        // both sides must come from the same arithmetic.
        auto v = Morvane::Astronomy::Precession::PrecessionAnglesVondrak(jd);
        auto a = VondrakPrecessionAngles::Calculate(jd);
        EXPECT_EQ(a.epsilon, v.x);
        EXPECT_EQ(a.chi, v.y);
        EXPECT_EQ(a.omega, v.z);
        EXPECT_EQ(a.psi, v.w);
    }
}

TEST(EarthRotationModel, P03SeriesAtJ2000) {
    // Published P03 long-period values at T = 0 (sums of the tables and polynomials).
    PrecessionAngles p = PrecessionAngles::PrecObliquity_P03LP(0);
    // At T = 0 sines vanish and cosines are 1, so each term adds its cosine amplitude. The pc
    // column must nearly cancel 7907.295950, and epsc must add about 407.5 to reach 84381.4.
    double pA = 7907.295950, epsA = 83973.876448;
    for (const auto& t : PrecessionAngles::PrecessionTerms) {
        pA += t.pc;
        epsA += t.epsc;
    }
    EXPECT_DOUBLE_EQ(p.pA, pA);
    EXPECT_DOUBLE_EQ(p.epsA, epsA);
    EXPECT_NEAR(p.epsA, 84381.4, 0.5);
    EXPECT_NEAR(p.pA, 0, 0.5);
    EclipticPole e = EclipticPole::EclipticPrecession_P03LP(0);
    EXPECT_NEAR(e.PA, 0, 0.5);
    EXPECT_NEAR(e.QA, 0, 0.5);
    // The loop above reads the same table as the code, so a lost row would change both sums alike;
    // the sizes are pinned for that reason.
    EXPECT_EQ(PrecessionAngles::PrecessionTerms.size(), 10u);
    EXPECT_EQ(EclipticPole::EclipticPrecessionTerms.size(), 6u);
}

TEST(EarthRotationModel, EquatorAtJ2000IsTheObliquityAndClampsAt5000Centuries) {
    EarthRotationModel earth;
    double epsA = PrecessionAngles::PrecObliquity_P03LP(0).epsA * ArcSec;
    // Near J2000 the ecliptic pole terms vanish, leaving the tilt about x.
    EXPECT_LT(RotationDistance(earth.ComputeEquatorOrientation(2451545.0), QuaternionD::XRotation(epsA)), 1e-5);
    // From 5000 centuries on the orientation is frozen: a million days later it is the same. A
    // million days earlier it must differ, which proves the series still moves up to the bound.
    double at5000 = 2451545.0 + 5000 * 36525.0;
    EXPECT_LT(RotationDistance(earth.ComputeEquatorOrientation(at5000), earth.ComputeEquatorOrientation(at5000 + 1e6)),
              1e-15);
    EXPECT_GT(RotationDistance(earth.ComputeEquatorOrientation(at5000), earth.ComputeEquatorOrientation(at5000 - 1e6)),
              1e-6);
}

TEST(EarthRotationModel, UniformSiderealSpin) {
    EarthRotationModel earth;
    // The expression reduces to 2 pi x 0.7218138888888889, about 4.535 rad or 259.853 degrees.
    EXPECT_NEAR(YAngle(earth.ComputeSpin(2451545.0)), 2 * M_PI - (2 * M_PI * (1 - 0.7218138888888889)), 1e-9);
    // Ten turns instead of one multiply an error in the rate tenfold.
    EXPECT_LT(RotationDistance(earth.ComputeSpin(2451545.2), earth.ComputeSpin(2451545.2 + 23.9344694 / 24 * 10)),
              1e-8);
    EXPECT_DOUBLE_EQ(earth.Period(), 0.9972695583333334);
}

} // namespace
