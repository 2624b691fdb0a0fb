#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../PythonReference.h"
#include "astronomy/AstroDate.h"
#include "astronomy/Planets/Celestia/Orbit/SaturnMoonsOrbit.h"
#include "astronomy/bodies/IBodyMath.h"
#include "astronomy/bodies/SaturnMoons.h"

using namespace Morvane::Astronomy::Planets::Celestia;
using Morvane::Astronomy::AstroDate;
using Morvane::Astronomy::IBodyMath;
using Morvane::Astronomy::SaturnMoons;

namespace {

TEST(SaturnMoonsOrbit, PositionOnTheNodeLiesOnX) {
    Vector3D p = SaturnMoonsOrbit::SaturnMoonPosition(168.8112, 0, 168.8112, 5.0);
    EXPECT_NEAR(p.x, 5.0 * 60330, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-9);
    EXPECT_NEAR(p.z, 0, 1e-9);
    // A quarter turn along the orbit moves to -z (Y of the theory).
    Vector3D q = SaturnMoonsOrbit::SaturnMoonPosition(258.8112, 0, 168.8112, 1.0);
    EXPECT_NEAR(q.z, -60330, 1e-6);
}

TEST(SaturnMoonsOrbit, TethysKeepsItsConstantDistance) {
    SaturnMoonsOrbit::TethysOrbit tethys;
    for (double jd : {2451545.0, 2440000.0, 2460000.25})
        EXPECT_NEAR(tethys.computePosition(jd).magnitude(), 294470.6, 0.1);
}

TEST(SaturnMoonsOrbit, RheaIsNearlyCircular) {
    SaturnMoonsOrbit::RheaOrbit rhea;
    double lo = 1e30, hi = 0;
    for (int k = 0; k < 400; ++k) {
        double r = rhea.computePosition(2451545.0 + k * 0.37).magnitude();
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    // Eccentricity about 0.001: the distance varies by about 0.2%.
    EXPECT_LT((hi - lo) / (hi + lo), 0.0015);
    EXPECT_GT((hi - lo) / (hi + lo), 0.0003);
}

TEST(SaturnMoonsOrbit, TitansPericentreLoopRunsThreeTimes) {
    SaturnMoonsOrbit::TitanOrbit titan;
    for (double jd : {2451545.0, 2300000.0}) {
        titan.computePosition(jd);
        EXPECT_EQ(SaturnMoonsOrbit::TitanLoopCount, 3);
    }
}

TEST(SaturnMoonsOrbit, DistancesStayWithinTheBoundingRadii) {
    std::vector<std::unique_ptr<CachingOrbit>> moons;
    moons.push_back(std::make_unique<SaturnMoonsOrbit::MimasOrbit>());
    moons.push_back(std::make_unique<SaturnMoonsOrbit::EnceladusOrbit>());
    moons.push_back(std::make_unique<SaturnMoonsOrbit::TethysOrbit>());
    moons.push_back(std::make_unique<SaturnMoonsOrbit::DioneOrbit>());
    moons.push_back(std::make_unique<SaturnMoonsOrbit::RheaOrbit>());
    moons.push_back(std::make_unique<SaturnMoonsOrbit::TitanOrbit>());
    moons.push_back(std::make_unique<SaturnMoonsOrbit::HyperionOrbit>());
    moons.push_back(std::make_unique<SaturnMoonsOrbit::IapetusOrbit>());
    moons.push_back(std::make_unique<SaturnMoonsOrbit::PhoebeOrbit>());
    const double meanKm[9] = {185540, 238040, 294670, 377420, 527070, 1221870, 1500880, 3560840, 12947780};
    for (size_t i = 0; i < moons.size(); ++i)
        for (int k = 0; k < 50; ++k) {
            double r = moons[i]->positionAtTime(2451545.0 + k * 13.7).magnitude();
            EXPECT_NEAR(r, meanKm[i], 0.17 * meanKm[i]) << i;
            EXPECT_LT(r, moons[i]->getBoundingRadius()) << i;
        }
}

// The method's published worked example (JDE 2451439.50074): the moons' apparent
// offsets from Saturn in Saturn radii, X along Saturn's projected equator
// (positive west), Y towards its projected north pole. The observer's side of
// the reduction (Saturn's geocentric B1950 ecliptic longitude and latitude and
// its distance) is taken as given. Rhea's value is that of the corrected
// forced-eccentricity coefficient.
TEST(SaturnMoonsOrbit, ReproducesThePublishedExample) {
    constexpr double deg = 3.141592653589793 / 180.0;
    const double jde = 2451439.50074, delta = 8.55761;
    const double lambda0 = 46.1706 * deg, beta0 = -2.5444 * deg;
    const double t = jde - 0.0057755183 * delta;
    struct Case {
        const char* name;
        std::unique_ptr<CachingOrbit> orbit;
        double K, x, y;
    };
    Case cases[8] = {
        {"Mimas", std::make_unique<SaturnMoonsOrbit::MimasOrbit>(), 20947, 3.102, -0.204},
        {"Enceladus", std::make_unique<SaturnMoonsOrbit::EnceladusOrbit>(), 23715, 3.823, 0.318},
        {"Tethys", std::make_unique<SaturnMoonsOrbit::TethysOrbit>(), 26382, 4.027, -1.061},
        {"Dione", std::make_unique<SaturnMoonsOrbit::DioneOrbit>(), 29876, -5.365, -1.148},
        {"Rhea", std::make_unique<SaturnMoonsOrbit::RheaOrbit>(), 35313, -0.972, -3.136},
        {"Titan", std::make_unique<SaturnMoonsOrbit::TitanOrbit>(), 53800, 14.568, 4.738},
        {"Hyperion", std::make_unique<SaturnMoonsOrbit::HyperionOrbit>(), 59222, -18.001, -5.328},
        {"Iapetus", std::make_unique<SaturnMoonsOrbit::IapetusOrbit>(), 91820, -48.760, 4.137},
    };
    // From the theory's axes (Saturn's equator, x at its node on the B1950
    // ecliptic) to the ecliptic, then to axes facing the observer.
    auto toSky = [&](double X, double Y, double Z, double& A, double& B, double& C) {
        const double s1 = std::sin(SaturnMoonsOrbit::SatTilt * deg), c1 = std::cos(SaturnMoonsOrbit::SatTilt * deg);
        const double s2 = std::sin(SaturnMoonsOrbit::SatAscendingNode * deg);
        const double c2 = std::cos(SaturnMoonsOrbit::SatAscendingNode * deg);
        double b1 = c1 * Y - s1 * Z, c = s1 * Y + c1 * Z;
        double a2 = c2 * X - s2 * b1, b2 = s2 * X + c2 * b1;
        A = a2 * std::sin(lambda0) - b2 * std::cos(lambda0);
        double b3 = a2 * std::cos(lambda0) + b2 * std::sin(lambda0);
        B = b3 * std::cos(beta0) + c * std::sin(beta0);
        C = c * std::cos(beta0) - b3 * std::sin(beta0);
    };
    double A9, B9, C9;
    toSky(0, 0, 1, A9, B9, C9);
    const double D = std::atan2(A9, C9);
    for (Case& c : cases) {
        // Kilometres in the Y-up axes back to the theory's axes in Saturn radii.
        Vector3D p = c.orbit->computePosition(t) / SaturnMoonsOrbit::SaturnRadius;
        double X = p.x, Y = -p.z, Z = p.y;
        double A, B, C;
        toSky(X, Y, Z, A, B, C);
        double x = A * std::cos(D) - C * std::sin(D), y = A * std::sin(D) + C * std::cos(D);
        // Differential light time along the line of sight, then perspective.
        double ratio = x / p.magnitude();
        x += std::abs(B) / c.K * std::sqrt(1 - ratio * ratio);
        double w = delta / (delta + B / 2475.0);
        EXPECT_NEAR(x * w, c.x, 1e-3) << c.name;
        EXPECT_NEAR(y * w, c.y, 1e-3) << c.name;
    }
}

// Saturnicentric positions of the eight moons from the body models against
// Debian's python3-ephem, which follows a modern theory. Its moon vectors are
// in planet radii whose length in km is not the one its apparent radius gives
// (Tethys's distance would come out 370 km too large), so directions are
// compared: the angle between the two saturnicentric directions times the
// moon's distance, which holds the along-track and out-of-plane parts where
// the theories differ. ephem's moon tables cover 1999 to 2020 only.
TEST(SaturnMoonsOrbit, AgreesWithEphemInsideItsYears) {
    if (!NoctiloTest::HasPythonModule("ephem")) GTEST_SKIP() << "python3-ephem not installed";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("noctilo-saturn-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Moon {
        const char* name;
        std::shared_ptr<IBodyMath> model;
        double boundKm;
    };
    // Bounds sit about a quarter above the largest differences found over
    // 200 dates of these years (Mimas 2400 km ... Hyperion 15700 km).
    const Moon moons[8] = {{"Mimas", SaturnMoons::mimas(), 3000},        {"Enceladus", SaturnMoons::enceladus(), 2300},
                           {"Tethys", SaturnMoons::tethys(), 2500},      {"Dione", SaturnMoons::dione(), 2500},
                           {"Rhea", SaturnMoons::rhea(), 2600},          {"Titan", SaturnMoons::titan(), 5000},
                           {"Hyperion", SaturnMoons::hyperion(), 20000}, {"Iapetus", SaturnMoons::iapetus(), 11500}};
    std::vector<double> dates;
    for (int k = 0; k < 24; ++k) dates.push_back(2451400.5 + k * 321.37);
    // Light time to Saturn at each date, from ephem.
    std::ofstream(dir / "lt.py") << "import ephem, sys\n"
                                    "for jd in sys.argv[1:]:\n"
                                    "  s = ephem.Saturn(ephem.Date(float(jd) - 2415020.0))\n"
                                    "  print(s.earth_distance * 149597870.7 / 299792.458 / 86400.0)\n";
    std::string ltCmd = "/usr/bin/python3 " + (dir / "lt.py").string();
    for (double jd : dates) ltCmd += " " + std::to_string(jd);
    std::istringstream lt(NoctiloTest::RunCommand(ltCmd));
    std::ofstream vectors(dir / "moons.txt");
    vectors.precision(12);
    const double eps = 84381.406 * 4.84813681109536e-06;
    for (double jd : dates) {
        double tau = 0;
        ASSERT_TRUE(lt >> tau);
        double tdb = AstroDate::JDtoTDB(jd) - tau;
        for (int m = 0; m < 8; ++m) {
            Vector3D p = moons[m].model->GetPosition(tdb) * 6371.0;
            // Engine axes (-X, Z, -Y) back to the J2000 ecliptic, then to the J2000 equator.
            double X = -p.x, Y = -p.z, Z = p.y;
            double y = Y * std::cos(eps) - Z * std::sin(eps), z = Y * std::sin(eps) + Z * std::cos(eps);
            vectors << std::to_string(jd) << " " << m << " " << X << " " << y << " " << z << "\n";
        }
    }
    vectors.close();
    // Our vector goes into ephem's axes (east, south, towards the observer,
    // equator of date) through the moon's astrometric place.
    std::ofstream(dir / "cmp.py")
        << "import ephem, math, sys\n"
           "names = ['Mimas','Enceladus','Tethys','Dione','Rhea','Titan','Hyperion','Iapetus']\n"
           "worst = [0.0]*8\n"
           "for line in open(sys.argv[1]):\n"
           "  jd, m, x, y, z = line.split(); m = int(m); x, y, z = float(x), float(y), float(z)\n"
           "  d = ephem.Date(float(jd) - 2415020.0)\n"
           "  s = ephem.Saturn(d); moon = getattr(ephem, names[m])(d)\n"
           "  dist = s.earth_distance * 149597870.7\n"
           "  sx = dist*math.cos(s.a_dec)*math.cos(s.a_ra); sy = dist*math.cos(s.a_dec)*math.sin(s.a_ra); sz = "
           "dist*math.sin(s.a_dec)\n"
           "  mx, my, mz = sx + x, sy + y, sz + z\n"
           "  mra = math.atan2(my, mx); mdec = math.atan2(mz, math.hypot(mx, my))\n"
           "  sd = ephem.Equatorial(ephem.Equatorial(s.a_ra, s.a_dec, epoch=ephem.J2000), epoch=d)\n"
           "  md = ephem.Equatorial(ephem.Equatorial(mra, mdec, epoch=ephem.J2000), epoch=d)\n"
           "  ex = math.remainder(md.ra - sd.ra, 2*math.pi) * math.cos(sd.dec) * dist; ey = -(md.dec - sd.dec) * dist\n"
           "  ez = -(x*sx + y*sy + z*sz) / dist\n"
           "  a = (ex, ey, ez); b = (moon.x, moon.y, moon.z)\n"
           "  dot = sum(p*q for p, q in zip(a, b))\n"
           "  cross = math.sqrt((a[1]*b[2]-a[2]*b[1])**2 + (a[2]*b[0]-a[0]*b[2])**2 + (a[0]*b[1]-a[1]*b[0])**2)\n"
           "  worst[m] = max(worst[m], math.atan2(cross, dot) * math.sqrt(ex*ex + ey*ey + ez*ez))\n"
           "print(' '.join('%.1f' % w for w in worst))\n";
    std::istringstream result(
        NoctiloTest::RunCommand("/usr/bin/python3 " + (dir / "cmp.py").string() + " " + (dir / "moons.txt").string()));
    std::filesystem::remove_all(dir);
    double largest = 0;
    for (const Moon& moon : moons) {
        double w = -1;
        ASSERT_TRUE(result >> w) << "no comparison for " << moon.name;
        std::printf("Saturn moon %s: largest difference from ephem %.1f km\n", moon.name, w);
        largest = std::max(largest, w);
        EXPECT_LT(w, moon.boundKm) << moon.name;
    }
    std::printf("Saturn moons: largest difference %.1f km\n", largest);
}

} // namespace
