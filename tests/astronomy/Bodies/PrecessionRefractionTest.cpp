/*
 * Pins the precession angles and the atmospheric refraction formulas to known values, and checks
 * that the refraction curves join up where one formula gives way to another. Precession is tested
 * through its result at J2000 and a century later and through single table entries. The two
 * refraction directions return different things: ForwardCorrection gives the amount to add to a
 * true altitude, while BackwardCorrection gives the true altitude itself, all in degrees.
 */
#include <gtest/gtest.h>

#include "astronomy/Precession.h"
#include "astronomy/Refraction.h"

using Morvane::Astronomy::Precession;
using Morvane::Astronomy::Refraction;

namespace {

// Radians in one arcsecond; dividing an angle by it gives arcseconds, the unit of the expected
// values.
constexpr double ArcSec = 4.84813681109536e-06;

TEST(Precession, TablesAreCompleteAtJ2000) {
    auto a = Precession::PrecessionAnglesVondrak(2451545.0);
    EXPECT_NEAR(a.x / ArcSec, 84381.406, 1e-5); // epsA
    EXPECT_NEAR(a.z / ArcSec, 84381.406, 1e-5); // omegaA
    EXPECT_NEAR(a.w / ArcSec, 0.0, 1e-5);       // psiA
    EXPECT_NEAR(a.y / ArcSec, 0.0, 1e-5);       // chiA
}

TEST(Precession, FirstRowsAreThePublishedOnesWithReciprocalPeriods) {
    // Column 0 holds 1/period, not the period, so a row entered with 402.90 itself would fail
    // here.
    EXPECT_DOUBLE_EQ(Precession::PrecVals[0][0], 1 / 402.90);
    EXPECT_DOUBLE_EQ(Precession::PrecVals[0][1], -22206.325946);
    EXPECT_DOUBLE_EQ(Precession::PrecVals[0][6], -2206.967126);
    EXPECT_DOUBLE_EQ(Precession::PEpsVals[0][0], 1 / 409.90);
    EXPECT_DOUBLE_EQ(Precession::PEpsVals[0][4], -1704.720302);
    EXPECT_DOUBLE_EQ(Precession::PEpsVals[9][0], 1 / 203.00);
}

TEST(Precession, AdvancesByTheGeneralPrecessionPerCentury) {
    auto a = Precession::PrecessionAnglesVondrak(2451545.0 + 36525.0);
    EXPECT_NEAR(a.w / ArcSec, 5037.40, 0.05);
    // The obliquity falls by about 46.8" a century near J2000.
    EXPECT_NEAR(a.x / ArcSec, 84381.406 - 46.8, 0.2);
}

TEST(Refraction, TransitionWidthsAndFactor) {
    EXPECT_DOUBLE_EQ(Refraction::TransitionWidthApp, 1.782170057296753);
    EXPECT_DOUBLE_EQ(Refraction::TransitionWidthGeo, 1.46);
    // The factor already includes the step from arcminutes to degrees, hence 1/60 at 1010 and 10.
    // It is proportional to pressure, so 505 gives half.
    EXPECT_DOUBLE_EQ(Refraction::Correction(1010, 10), 1.0 / 60);
    EXPECT_NEAR(Refraction::Correction(505, 10), 0.5 / 60, 1e-15);
}

TEST(Refraction, BackwardAtTheHorizonIsTheRiseSetLowering) {
    // 283/288 is (273 + 10) / (273 + 15), the temperature scaling for 15 degrees; the product is
    // about -33.85', or -0.5641 degrees.
    double expected = -34.341 * 1013.0 / 1010.0 * 283.0 / 288.0 / 60.0;
    EXPECT_NEAR(Refraction::BackwardCorrection(0, 1013, 15), expected, 1e-6);
    EXPECT_NEAR(Refraction::BackwardCorrection(0, 1013, 15), -0.5641, 5e-5);
}

TEST(Refraction, ForwardFadesLinearlyBelowTheLimit) {
    double atLimit = Refraction::ForwardCorrection(-3.54, 1010, 10);
    EXPECT_GT(atLimit, 0.3);
    // The fade is 1.46 wide, from -3.54 down to -5.0. -4.27 lies 0.73 below the start, so exactly
    // half remains.
    EXPECT_NEAR(Refraction::ForwardCorrection(-4.27, 1010, 10), atLimit / 2, 1e-9);
    // Continuous where the fade begins.
    EXPECT_NEAR(Refraction::ForwardCorrection(-3.54 + 1e-9, 1010, 10), atLimit, 1e-6);
    EXPECT_NEAR(Refraction::ForwardCorrection(-3.54 - 1e-9, 1010, 10), atLimit, 1e-6);
    for (double h : {-5.0, -5.5, -30.0}) EXPECT_EQ(Refraction::ForwardCorrection(h, 1010, 10), 0.0) << h;
}

TEST(Refraction, ForwardIsTheClassicalValueAboveTheHorizon) {
    // About 29' at the horizon and 1' at 45 degrees for standard conditions.
    EXPECT_NEAR(Refraction::ForwardCorrection(0, 1010, 10) * 60, 29.0, 0.5);
    EXPECT_NEAR(Refraction::ForwardCorrection(45, 1010, 10) * 60, 1.0, 0.05);
}

TEST(Refraction, BackwardFadesToNoRefractionAndIsContinuous) {
    EXPECT_DOUBLE_EQ(Refraction::BackwardCorrection(-6, 1013, 15), -6.0);
    // Bottom of the fade: TransitionWidthApp (1.782170057296753) below -3.21783. From here down
    // the input comes back unchanged.
    const double lowest = -5.000000057296753;
    EXPECT_NEAR(Refraction::BackwardCorrection(lowest + 1e-9, 1013, 15), lowest, 1e-8);
    EXPECT_DOUBLE_EQ(Refraction::BackwardCorrection(lowest, 1013, 15), lowest);
    // Continuous at the start of the fade.
    double above = Refraction::BackwardCorrection(Refraction::MinAppAltitude + 1e-9, 1013, 15);
    double below = Refraction::BackwardCorrection(Refraction::MinAppAltitude - 1e-9, 1013, 15);
    EXPECT_NEAR(above, below, 1e-6);
}

TEST(Refraction, BackwardStepsWhereBennettTakesOver) {
    // The polynomial and Bennett's formula do not meet: a known step of about 0.011 degrees.
    double f = Refraction::Correction(1010, 10);
    // Subtracting the result from its own input leaves the refraction alone, so the 0.00001
    // between the inputs does not count. Dividing by f gives arcminutes: 0.67 / 60 is about 0.011
    // degrees.
    double below = 0.22879 - Refraction::BackwardCorrection(0.22879, 1010, 10);
    double above = 0.22880 - Refraction::BackwardCorrection(0.22880, 1010, 10);
    EXPECT_NEAR((below - above) / f, 0.67, 0.05);
}

TEST(Refraction, BackwardUndoesForwardAboveTheHorizon) {
    // The directions are inverse only to within 0.005 degrees (18"), so a round trip is not exact.
    for (double h : {1.0, 5.0, 20.0, 60.0}) {
        double apparent = h + Refraction::ForwardCorrection(h, 1010, 10);
        EXPECT_NEAR(Refraction::BackwardCorrection(apparent, 1010, 10), h, 0.005) << h;
    }
}

} // namespace
