#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>

#include "PythonReference.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/AstroDate.h"
#include "astronomy/TimeUtils.h"
#include "astronomy/bodies/PrimaryPlanets.h"
#include "astronomy/bodies/StationaryBodyMath.h"
#include "platform/Time/Clock.h"

using namespace Morvane::Astronomy;
using Morvane::MathLib::Vector3D;

namespace {

// The example of astronomy/README.md, word for word: the Moon's direction now,
// seen from Berlin, in the engine's axes of the J2000 ecliptic.
Vector3D MoonFromBerlinNow() {
    double jdTdb = AstroDate::JDtoTDB(TimeUtils::GetNowJD());               // sky clock (UTC) to model time
    Vector3D moon = PrimaryPlanets::moon()->GetPosition(jdTdb);             // geocentric, Earth radii
    StationaryBodyMath berlin(PrimaryPlanets::earth(), 52.52, 13.405, 1.0); // on the turning Earth
    return (moon - berlin.GetPosition(jdTdb)).normalized();
}

// Engine axes (x negated, y up) of the J2000 ecliptic to right ascension and
// declination on the J2000 equator, degrees.
void ToRaDec(const Vector3D& v, double& ra, double& dec) {
    double X = -v.x, Y = -v.z, Z = v.y;
    const double eps = 0.4090928022894658;
    double y = Y * std::cos(eps) - Z * std::sin(eps), z = Y * std::sin(eps) + Z * std::cos(eps);
    ra = std::fmod(std::atan2(y, X) * AstroConstants::RadToDeg + 360.0, 360.0);
    dec = std::asin(z / std::sqrt(X * X + y * y + z * z)) * AstroConstants::RadToDeg;
}

// Independent reference: python3-ephem's topocentric place of the Moon for an
// observer in Berlin (no refraction), precessed back to J2000. Its place is
// apparent (nutation and aberration, up to 40" together); the parallax the
// example must get right is up to a degree, a wrong longitude sign 125".
TEST(MoonFromBerlinExample, AgreesWithEphem) {
    if (!NoctiloTest::HasPythonModule("ephem")) GTEST_SKIP() << "python3-ephem not installed";
    for (int64_t ms : {int64_t{1718454600000}, int64_t{1735689600000}, int64_t{946728000000}}) {
        Engine::Clock::SetUtcNowMs(ms);
        double ra = 0, dec = 0;
        ToRaDec(MoonFromBerlinNow(), ra, dec);
        std::ostringstream script;
        script << "import ephem, math\n"
                  "o = ephem.Observer(); o.lat, o.lon, o.elevation = '52.52', '13.405', 0\n"
                  "o.pressure = 0; o.date = ephem.Date("
               << std::setprecision(17) << (ms / 86400000.0 + 2440587.5 - 2415020.0)
               << ")\n"
                  "m = ephem.Moon(o)\n"
                  "e = ephem.Equatorial(ephem.Equatorial(m.ra, m.dec, epoch=o.date), epoch=ephem.J2000)\n"
                  "print(math.degrees(e.ra), math.degrees(e.dec))\n";
        std::istringstream out(NoctiloTest::RunCommand("/usr/bin/python3 -c \"" + script.str() + "\""));
        double refRa = 0, refDec = 0;
        ASSERT_TRUE(out >> refRa >> refDec) << ms;
        double dRa = std::remainder(ra - refRa, 360.0) * std::cos(dec * AstroConstants::DegToRad);
        EXPECT_LT(std::hypot(dRa, dec - refDec) * 3600, 60.0) << ms << " " << ra << " " << refRa;
        std::printf("Moon from Berlin at %lld: RA %.4f Dec %.4f (ephem %.4f %.4f)\n", static_cast<long long>(ms), ra,
                    dec, refRa, refDec);
    }
    Engine::Clock::Reset();
}

} // namespace
