/*
 * Checks sidereal time, the conversion between geodetic and inertial coordinates, and the view of
 * a satellite from a ground site. The first two tests use published values and a round trip; the
 * third runs skyfield in a Python process and reads back one line per minute to compare. The
 * geometry classes return radians, while Site and skyfield work in degrees, so kDeg converts
 * between them.
 */
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "astronomy/norad/Extension/SiteExtension.h"
#include "astronomy/norad/Geodetic.h"
#include "astronomy/norad/Sgp4Orbit.h"
#include "astronomy/norad/Site.h"
#include "tests/astronomy/Norad/SatelliteFixtures.h"
#include "tests/astronomy/PythonReference.h"

using namespace Morvane::Astronomy::Norad;

namespace {
constexpr double kDeg = 3.14159265358979323846 / 180.0;

double HmsSeconds(int h, int m, double s) { return h * 3600.0 + m * 60.0 + s; }
} // namespace

TEST(Gmst, PublishedValues) {
    struct Case {
        double jd, seconds;
    } cases[] = {
        {2451544.5, HmsSeconds(6, 39, 52.2707)},                           // 2000-01-01 0h
        {2446895.5, HmsSeconds(13, 10, 46.3668)},                          // 1987-04-10 0h
        {2446895.5 + (19 * 60 + 21) / 1440.0, HmsSeconds(8, 34, 57.0896)}, // 1987-04-10 19:21
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Geodetic::GreenwichSiderealSeconds(c.jd), c.seconds, 2e-4) << c.jd;
        // The propagator's own sidereal angle is the same model.
        EXPECT_NEAR(Sgp4Orbit::Gmst(c.jd) / (2 * 3.14159265358979323846) * 86400.0, c.seconds, 2e-4) << c.jd;
    }
}

TEST(Geodetic, RoundTripsThroughTheInertialFrame) {
    GravityModel wgs84 = GravityModel::Wgs84();
    GeodeticPoint cases[] = {{52.52 * kDeg, 13.4 * kDeg, 0.034},
                             {-33.9 * kDeg, -151.2 * kDeg, 400.0},
                             {89.99 * kDeg, 10.0 * kDeg, 35786.0},
                             {0.0, 179.9 * kDeg, 0.0}};
    for (const auto& p : cases) {
        // Both directions get the same Julian date, so the Earth's rotation angle cancels. A
        // different date would shift the longitude.
        GeodeticPoint q = Geodetic::FromEci(Geodetic::ToEci(p, 2458139.53, wgs84), 2458139.53, wgs84);
        EXPECT_NEAR(q.latitudeRad, p.latitudeRad, 1e-10);
        // Longitudes a full turn apart are the same place: 179.9 against -180.1 degrees differs by
        // 360, which remainder folds to 0.
        EXPECT_NEAR(std::remainder(q.longitudeRad - p.longitudeRad, 2 * 3.14159265358979323846), 0.0, 1e-10);
        EXPECT_NEAR(q.altitudeKm, p.altitudeKm, 1e-6);
    }
}

// The ISS over Berlin during its pass of 2018-01-21 against skyfield's topocentric
// angles and geodetic subpoint (UT1 there, UTC here: a few thousandths of a degree).
TEST(SiteGeometry, LookAnglesAndSubpointMatchSkyfield) {
    ASSERT_TRUE(NoctiloTest::HasPythonModule("skyfield")) << "python3-skyfield missing: run scripts/setup";
    auto iss = NoctiloTest::FindSet("ISS (ZARYA)");
    std::string script =
        "from skyfield.api import load, wgs84, EarthSatellite\n"
        "ts = load.timescale(builtin=True)\n"
        "s = EarthSatellite('" +
        iss.Line1() + "', '" + iss.Line2() +
        "', 'ISS', ts)\n"
        "site = wgs84.latlon(52.52, 13.405, elevation_m=34)\n"
        "for m in range(40, 56):\n"
        "    t = ts.utc(2018, 1, 21, 0, m)\n"
        "    alt, az, d = (s - site).at(t).altaz()\n"
        "    g = wgs84.subpoint(s.at(t))\n"
        "    print(alt.degrees, az.degrees, d.km, g.latitude.degrees, g.longitude.degrees, g.elevation.km)\n";
    // The script stands between double quotes for the shell, so its Python strings use single
    // quotes only.
    std::istringstream out(NoctiloTest::RunCommand("/usr/bin/python3 -c \"" + script + "\""));
    Sgp4Orbit orbit(iss, GravityModel::Wgs72());
    Site berlin(52.52, 13.405, 0.034);
    int rows = 0;
    for (int m = 40; m < 56; ++m) {
        double alt, az, range, lat, lon, height;
        ASSERT_TRUE(out >> alt >> az >> range >> lat >> lon >> height) << "skyfield gave no answer";
        // 2458139.5 is 2018-01-21 0h, so m counts the same minutes as the script's range(40, 56).
        // The rows must be read in that order.
        double jd = 2458139.5 + m / 1440.0;
        PropagationResult r = orbit.PropagateToJd(jd);
        ASSERT_TRUE(r.Ok());
        EXPECT_NEAR(SiteExtension::GetLookAngleElevationRad(berlin, r.position, jd) / kDeg, alt, 0.01) << m;
        TopoAngles look = berlin.GetLookAngle(r.position, jd);
        EXPECT_NEAR(look.elevationRad / kDeg, alt, 0.01) << m;
        // Folding keeps azimuths on both sides of north close: 359.99 against 0.01 gives -0.02,
        // not 359.98.
        EXPECT_NEAR(std::remainder(look.azimuthRad / kDeg - az, 360.0), 0.0, 0.02) << m;
        EXPECT_NEAR(look.rangeKm, range, 0.5) << m;
        GeodeticPoint g = Geodetic::FromEci(r.position, jd, GravityModel::Wgs84());
        EXPECT_NEAR(g.latitudeRad / kDeg, lat, 0.01) << m;
        EXPECT_NEAR(std::remainder(g.longitudeRad / kDeg - lon, 360.0), 0.0, 0.01) << m;
        EXPECT_NEAR(g.altitudeKm, height, 0.1) << m;
        ++rows;
    }
    EXPECT_EQ(rows, 16);
}
