/*
 * Compares the rotation models of the Moon and of the planets' satellites with their pole and
 * meridian series, written out again here. Pole and Meridian take days from J2000 and work in
 * degrees, while ComputeSpin takes a full Julian date and yields a rotation. Cases supplies one
 * row per satellite for the table test; the remaining tests cover what d = 0 cannot show, namely
 * retrograde spin, quadratic terms and dates past the clamp.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "RotationTestUtil.h"
#include "astronomy/Planets/Celestia/Rotation/IAULunarRotationModel.h"
#include "astronomy/Planets/Celestia/Rotation/JupiterMoonsRotation.h"
#include "astronomy/Planets/Celestia/Rotation/MarsMoonsRotation.h"
#include "astronomy/Planets/Celestia/Rotation/SaturnMoonsRotation.h"
#include "astronomy/Planets/Celestia/Rotation/UranusMoonsRotation.h"

using namespace Morvane::Astronomy::Planets::Celestia;
using NoctiloTest::YAngle;

namespace {

constexpr double Deg = M_PI / 180;

TEST(IAULunarRotationModel, J2000PoleAndMeridian) {
    IAULunarRotationModel moon;
    double ra, dec;
    moon.Pole(0, ra, dec);
    // Half a unit of the fourth decimal, the precision to which these reference angles are given.
    EXPECT_NEAR(ra, 266.8577, 5e-5);
    EXPECT_NEAR(dec, 65.6411, 5e-5);
    EXPECT_NEAR(moon.Meridian(0), 41.1953, 5e-5);
    // About 13.176 degrees a day plus the slow periodic terms.
    EXPECT_NEAR(moon.Meridian(1) - moon.Meridian(0), 13.17635815, 0.03);
    // The period belongs to the mean rate alone: 360 / 13.17635815 is 27.32166 days.
    EXPECT_DOUBLE_EQ(moon.Period(), 27.321661714242335);
    EXPECT_FALSE(moon.Flipped());
}

// A negative rate marks a satellite whose meridian angle falls with time; the table test expects
// Flipped() for exactly those rows.
struct MoonCase {
    const char* name;
    std::shared_ptr<IAURotationModel> model;
    double period;
    double ra0, dec0, w0, rate; // values at d = 0 (from the tables) and the W rate per day
};

// At d = 0 each periodic argument is just its constant. For Phobos sin(169.51 degrees) is 0.1821,
// so ra0 is 317.68 + 1.79 x 0.1821, about 318.006.
std::vector<MoonCase> Cases() {
    auto sinD = [](double x) { return std::sin(x * Deg); };
    auto cosD = [](double x) { return std::cos(x * Deg); };
    return {
        {"Phobos", std::make_shared<MarsMoonsRotation::IAUPhobosRotationModel>(), 0.31891015360630887,
         317.68 + 1.79 * sinD(169.51), 52.90 - 1.08 * cosD(169.51), 35.06 - 1.42 * sinD(169.51) - 0.78 * sinD(192.93),
         1128.844585},
        {"Io", std::make_shared<JupiterMoonsRotation::IAUIoRotationModel>(), 1.769137799754121,
         268.05 + 0.094 * sinD(283.9) + 0.024 * sinD(355.8), 64.49 + 0.040 * cosD(283.9) + 0.011 * cosD(355.8),
         200.39 - 0.085 * sinD(283.9) - 0.022 * sinD(355.8), 203.4889538},
        {"Callisto", std::make_shared<JupiterMoonsRotation::IAUCallistoRotationModel>(), 16.689017974837274,
         268.05 - 0.068 * sinD(119.9) + 0.590 * sinD(229.8) + 0.010 * sinD(113.35),
         64.49 - 0.029 * cosD(119.9) + 0.254 * cosD(229.8) - 0.004 * cosD(113.35),
         259.51 + 0.061 * sinD(119.9) - 0.533 * sinD(229.8) - 0.009 * sinD(113.35), 21.5710715},
        {"Titan", std::make_shared<SaturnMoonsRotation::IAUTitanRotationModel>(), 15.945447576488629,
         36.41 + 2.66 * sinD(29.8), 83.94 - 0.30 * cosD(29.8), 189.64 - 2.64 * sinD(29.8), 22.5769768},
        {"Phoebe", std::make_shared<SaturnMoonsRotation::IAUPhoebeRotationModel>(), 360 / 930.833872, 355.16, 68.70,
         304.70, 930.833872},
        {"Miranda", std::make_shared<UranusMoonsRotation::IAUMirandaRotationModel>(), 1.4134792329110395,
         257.43 + 4.41 * sinD(102.23) - 0.04 * sinD(2 * 102.23), -15.08 + 4.25 * cosD(102.23) - 0.02 * cosD(2 * 102.23),
         30.70 - 1.27 * sinD(316.41) + 0.15 * sinD(2 * 316.41) + 1.15 * sinD(102.23) - 0.09 * sinD(2 * 102.23),
         -254.6906892},
        {"Oberon", std::make_shared<UranusMoonsRotation::IAUOberonRotationModel>(), 13.46323198077666,
         257.43 + 0.16 * sinD(259.14), -15.10 + 0.16 * cosD(259.14), 6.77 + 0.04 * sinD(259.14), -26.7394932},
    };
}

TEST(MoonRotationModels, TableValuesAtJ2000AndPeriods) {
    for (auto& c : Cases()) {
        double ra, dec;
        c.model->Pole(0, ra, dec);
        EXPECT_NEAR(ra, c.ra0, 1e-9) << c.name;
        EXPECT_NEAR(dec, c.dec0, 1e-9) << c.name;
        EXPECT_NEAR(c.model->Meridian(0), c.w0, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(c.model->Period(), c.period) << c.name;
        // This ties the period to the meridian rate, with the sign removed: Miranda's -254.69
        // degrees a day gives 1.4135 days. The stored period is checked exactly above, so a loose
        // relative bound is enough.
        EXPECT_NEAR(c.model->Period(), 360 / std::abs(c.rate), 1e-4 * c.model->Period()) << c.name;
        EXPECT_EQ(c.model->Flipped(), c.rate < 0) << c.name;
    }
}

TEST(MoonRotationModels, UranianMoonsSpinTheOtherWay) {
    UranusMoonsRotation::IAUArielRotationModel ariel;
    EXPECT_TRUE(ariel.Flipped());
    double d = 1.5;
    double W = ariel.Meridian(d);
    double expected = std::fmod(W + 180, 360);
    // fmod keeps the sign, and W falls below zero for a backward spin: W = -370 gives -190, and
    // adding 360 gives 170.
    if (expected < 0) expected += 360;
    EXPECT_NEAR(YAngle(ariel.ComputeSpin(2451545 + d)) / Deg, expected, 1e-9);
    // The angle grows as W falls.
    double a0 = YAngle(ariel.ComputeSpin(2451545.0));
    double a1 = YAngle(ariel.ComputeSpin(2451545.01));
    EXPECT_LT(std::remainder(a1 - a0, 2 * M_PI), 0);
}

TEST(MoonRotationModels, MarsMoonsQuadraticMeridianTerms) {
    MarsMoonsRotation::IAUPhobosRotationModel phobos;
    MarsMoonsRotation::IAUDeimosRotationModel deimos;
    // At T = 2 the quadratic terms add 4 x 8.864 and 4 x 0.52 degrees; the M2 argument
    // gains the same quadratic part, so compare Deimos, whose arguments are linear.
    double d = 2 * 36525.0;
    auto sinD = [](double x) { return std::sin(x * Deg); };
    auto cosD = [](double x) { return std::cos(x * Deg); };
    double M3 = 53.47 - 0.018151 * d;
    // Meridian returns the running angle without reducing it to one turn, here about 20.8 million
    // degrees. A double still resolves about 4e-9 degrees at that size.
    EXPECT_NEAR(deimos.Meridian(d), 79.41 + 285.161897 * d + 0.52 * 4 - 2.58 * sinD(M3) + 0.19 * cosD(M3), 1e-6);
    // M2 needs its own 8.864 x 4; leaving it out would shift the argument by 35 degrees and spoil
    // the small sine term.
    double M1 = 169.51 - 0.0435764 * d, M2 = 192.93 + 1128.40967 * d + 8.864 * 4;
    EXPECT_NEAR(phobos.Meridian(d), 35.06 + 1128.844585 * d + 8.864 * 4 - 1.42 * sinD(M1) - 0.78 * sinD(M2), 1e-6);
}

TEST(MoonRotationModels, PeriodicArgumentsContinueBeyondTheClamp) {
    JupiterMoonsRotation::IAUEuropaRotationModel europa;
    double ra1, dec1, ra2, dec2;
    // Both dates lie past the clamp, at 60 centuries and 3000 days later, so the secular part is
    // the same in both and a difference can come only from the periodic terms.
    europa.Pole(60 * 36525.0, ra1, dec1);
    europa.Pole(60 * 36525.0 + 3000, ra2, dec2);
    EXPECT_NE(ra1, ra2);
    // The secular part is frozen at 50 centuries: the mean stays at 268.05 - 0.45.
    EXPECT_NEAR(ra1, 268.05 - 0.45, 1.2);
}

} // namespace
