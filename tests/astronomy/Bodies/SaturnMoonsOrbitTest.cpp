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

#include "astronomy/AstroDate.h"
#include "astronomy/Planets/Celestia/Orbit/SaturnMoonsOrbit.h"
#include "astronomy/bodies/IBodyMath.h"
#include "astronomy/bodies/SaturnMoons.h"

using namespace Morvane::Astronomy::Planets::Celestia;
using Morvane::Astronomy::AstroDate;
using Morvane::Astronomy::IBodyMath;
using Morvane::Astronomy::SaturnMoons;

namespace {

TEST(SaturnMoonsOrbit, PositionOnTheNodeLiesOnX)
{
    Vector3D p = SaturnMoonsOrbit::SaturnMoonPosition(168.8112, 0, 168.8112, 5.0);
    EXPECT_NEAR(p.x, 5.0 * 60330, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-9);
    EXPECT_NEAR(p.z, 0, 1e-9);
    // A quarter turn along the orbit moves to -z (Y of the theory).
    Vector3D q = SaturnMoonsOrbit::SaturnMoonPosition(258.8112, 0, 168.8112, 1.0);
    EXPECT_NEAR(q.z, -60330, 1e-6);
}

TEST(SaturnMoonsOrbit, TethysKeepsItsConstantDistance)
{
    SaturnMoonsOrbit::TethysOrbit tethys;
    for (double jd : {2451545.0, 2440000.0, 2460000.25}) EXPECT_NEAR(tethys.computePosition(jd).magnitude(), 294470.6, 0.1);
}

TEST(SaturnMoonsOrbit, RheaIsNearlyCircular)
{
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

TEST(SaturnMoonsOrbit, TitansPericentreLoopRunsThreeTimes)
{
    SaturnMoonsOrbit::TitanOrbit titan;
    for (double jd : {2451545.0, 2300000.0}) {
        titan.computePosition(jd);
        EXPECT_EQ(SaturnMoonsOrbit::TitanLoopCount, 3);
    }
}

TEST(SaturnMoonsOrbit, DistancesStayWithinTheBoundingRadii)
{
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

std::string RunCommand(const std::string& command)
{
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    return out;
}

// Saturnicentric positions of the eight moons from the body models against
// Debian's python3-ephem (a different theory): sky-plane offsets and depth,
// in ephem's planet radii turned into km through its own apparent radius.
// The low-precision method departs by up to about 1.3% of a moon's distance
// (about 1000 km for the inner moons, 17000 km for Hyperion).
TEST(SaturnMoonsOrbit, AgreesWithEphemWithinAFewHundredKilometres)
{
    if (RunCommand("/usr/bin/python3 -c 'import ephem' 2>&1 && echo ok").find("ok") == std::string::npos)
        GTEST_SKIP() << "python3-ephem not installed";
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("noctilo-saturn-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const char* names[8] = {"Mimas", "Enceladus", "Tethys", "Dione", "Rhea", "Titan", "Hyperion", "Iapetus"};
    const std::shared_ptr<IBodyMath> models[8] = {SaturnMoons::mimas(), SaturnMoons::enceladus(), SaturnMoons::tethys(),
                                                  SaturnMoons::dione(), SaturnMoons::rhea(),      SaturnMoons::titan(),
                                                  SaturnMoons::hyperion(), SaturnMoons::iapetus()};
    // Inside the years that ephem's moon theory covers.
    const double dates[] = {2451545.0, 2453000.5, 2455000.25, 2456789.75, 2458849.5};
    // Light time to Saturn at each date, from ephem.
    std::ofstream(dir / "lt.py") << "import ephem, sys\n"
                                    "for jd in sys.argv[1:]:\n"
                                    "  s = ephem.Saturn(ephem.Date(float(jd) - 2415020.0))\n"
                                    "  print(s.earth_distance * 149597870.7 / 299792.458 / 86400.0)\n";
    std::string ltCmd = "/usr/bin/python3 " + (dir / "lt.py").string();
    for (double jd : dates) ltCmd += " " + std::to_string(jd);
    std::istringstream lt(RunCommand(ltCmd));
    std::ofstream vectors(dir / "moons.txt");
    vectors.precision(12);
    const double eps = 84381.406 * 4.84813681109536e-06;
    for (double jd : dates) {
        double tau = 0;
        ASSERT_TRUE(lt >> tau);
        double tdb = AstroDate::JDtoTDB(jd) - tau;
        for (int m = 0; m < 8; ++m) {
            Vector3D p = models[m]->GetPosition(tdb) * 6371.0;
            // Engine axes (-X, Z, -Y) back to the J2000 ecliptic, then to the J2000 equator.
            double X = -p.x, Y = -p.z, Z = p.y;
            double y = Y * std::cos(eps) - Z * std::sin(eps), z = Y * std::sin(eps) + Z * std::cos(eps);
            vectors << jd << " " << m << " " << X << " " << y << " " << z << "\n";
        }
    }
    vectors.close();
    std::ofstream(dir / "cmp.py")
        << "import ephem, math, sys\n"
           "names = ['Mimas','Enceladus','Tethys','Dione','Rhea','Titan','Hyperion','Iapetus']\n"
           "worst = [0.0]*8\n"
           "for line in open(sys.argv[1]):\n"
           "  jd, m, x, y, z = line.split(); m = int(m); jd = float(jd)\n"
           "  d = ephem.Date(jd - 2415020.0)\n"
           "  s = ephem.Saturn(d); moon = getattr(ephem, names[m])(d)\n"
           "  dist = s.earth_distance * 149597870.7\n"
           "  rkm = math.tan(s.radius) * dist\n"
           "  sx = dist*math.cos(s.a_dec)*math.cos(s.a_ra); sy = dist*math.cos(s.a_dec)*math.sin(s.a_ra); sz = dist*math.sin(s.a_dec)\n"
           "  mx, my, mz = sx + float(x), sy + float(y), sz + float(z)\n"
           "  mra = math.atan2(my, mx); mdec = math.atan2(mz, math.hypot(mx, my))\n"
           "  sd = ephem.Equatorial(s.a_ra, s.a_dec, epoch=ephem.J2000); sd = ephem.Equatorial(sd, epoch=d)\n"
           "  md = ephem.Equatorial(mra, mdec, epoch=ephem.J2000); md = ephem.Equatorial(md, epoch=d)\n"
           "  dra = math.remainder(md.ra - sd.ra, 2*math.pi)\n"
           "  ex = dra * math.cos(sd.dec) * dist; ey = -(md.dec - sd.dec) * dist\n"
           "  ez = -(float(x)*sx + float(y)*sy + float(z)*sz) / dist\n"
           "  diff = math.sqrt((ex - moon.x*rkm)**2 + (ey - moon.y*rkm)**2 + (ez - moon.z*rkm)**2)\n"
           "  worst[m] = max(worst[m], diff)\n"
           "print(' '.join('%.1f' % w for w in worst))\n";
    std::istringstream result(RunCommand("/usr/bin/python3 " + (dir / "cmp.py").string() + " " + (dir / "moons.txt").string()));
    std::filesystem::remove_all(dir);
    const double meanKm[8] = {185540, 238040, 294670, 377420, 527070, 1221870, 1500880, 3560840};
    double largest = 0;
    for (int m = 0; m < 8; ++m) {
        double w = -1;
        ASSERT_TRUE(result >> w) << "no comparison for " << names[m];
        std::printf("Saturn moon %s: largest difference from ephem %.1f km\n", names[m], w);
        largest = std::max(largest, w);
        EXPECT_LT(w, 0.015 * meanKm[m]) << names[m];
    }
    std::printf("Saturn moons: largest difference %.1f km\n", largest);
}

} // namespace
