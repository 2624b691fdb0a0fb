#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/bodies/SatelliteBodyMath.h"
#include "tests/astronomy/Norad/SatelliteFixtures.h"
#include "tests/astronomy/Norad/VerificationSet.h"
#include "tests/astronomy/PythonReference.h"

using namespace Morvane::Astronomy;
using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthRadiusKm = 6371.0;

// The ISS of 20 January 2018, exact over the whole days 19-22 January.
struct Iss {
    Norad::ElementSet set = NoctiloTest::FindSet("ISS (ZARYA)");
    Norad::Sgp4Orbit orbit{set};
    double min = 2458137.5, max = 2458140.5;
    SatelliteBodyMath body{orbit, min, max};
};

double Km(const Vector3D& a, const Vector3D& b) { return (a - b).magnitude() * kEarthRadiusKm; }

} // namespace

TEST(SatelliteBodyMath, WindowEndsAndExtrapolation) {
    Iss iss;
    SatelliteBodyMath& body = iss.body;
    const double T = body.OrbitPeriod(iss.min);
    EXPECT_NEAR(T, iss.orbit.PeriodMinutes() / 1440.0, 1e-15);
    EXPECT_LT(Km(body.GetPosition(iss.min), body.Position(iss.min)), 1e-9);
    EXPECT_LT(Km(body.GetPosition(iss.max), body.Position(iss.max)), 1e-9);
    EXPECT_LT(Km(body.GetPosition(iss.min + 0.3), body.Position(iss.min + 0.3)), 1e-9);

    const Vector3D posMin = body.Position(iss.min), posMax = body.Position(iss.max);
    const Vector3D cycleMin = body.Position(iss.min + T) - posMin;
    const Vector3D cycleMax = posMax - body.Position(iss.max - T);
    const double s = 1.0 / 86400;
    const QuaternionD rotMin =
        QuaternionD::FromToRotation((body.Position(iss.min + T - s) - body.Position(iss.min + T)).normalized(),
                                    (posMin - body.Position(iss.min + s)).normalized());
    const QuaternionD rotMax =
        QuaternionD::FromToRotation((body.Position(iss.max - T + s) - body.Position(iss.max - T)).normalized(),
                                    (posMax - body.Position(iss.max - s)).normalized());
    // One period before the window: the start, turned back by one cycle.
    EXPECT_LT(Km(body.GetPosition(iss.min - T), posMin + rotMin * (-cycleMin)), 1e-3); // the date's last bit
    // 3.5 periods after it: half a period before the end, shifted by four cycles.
    const Vector3D v = body.Position(iss.max - T + 0.5 * T) + cycleMax * 4.0;
    EXPECT_LT(Km(body.GetPosition(iss.max + 3.5 * T), posMax + rotMax * (v - posMax)), 1e-6);
    // Outside the window the model stays on a plausible orbit, continuous at the ends.
    EXPECT_LT(Km(body.GetPosition(iss.max + 1e-7), posMax), 1.0);
    EXPECT_LT(Km(body.GetPosition(iss.min - 1e-7), posMin), 1.0);
    // A few periods out it is still near the orbit (the drift of each period
    // is added on, linearly, so far from the window it is not).
    for (double jd : {iss.min - 3.3 * T, iss.max + 4.6 * T}) {
        const double r = body.GetPosition(jd).magnitude() * kEarthRadiusKm;
        EXPECT_GT(r, 6600);
        EXPECT_LT(r, 6900);
    }
    EXPECT_FALSE(body.HasRotation());
    EXPECT_THROW(body.GetSpin(iss.min), std::logic_error);
    EXPECT_THROW(body.GetEquatorOrientation(iss.min), std::logic_error);
    // The size is in the propagator's Earth radii (6378.137 km), not the scene's 6371.
    EXPECT_NEAR(body.OrbitSize(iss.min), iss.orbit.SemiMajorAxisKm() / 6378.137, 1e-12);
    EXPECT_EQ(body.NoradId(), "25544");
    EXPECT_NEAR(body.Eccentricity(), 0.0003646, 1e-12);
}

TEST(SatelliteBodyMath, ElementSetInForceIsTheLastStrictlyEarlier) {
    Iss iss;
    auto later = [&](double days) {
        std::string l1 = iss.set.Line1();
        char day[16];
        std::snprintf(day, sizeof day, "%012.8f", iss.set.EpochDay() + days);
        l1.replace(18, 14, l1.substr(18, 2) + day);
        return Norad::Sgp4Orbit(*Norad::ElementSet::Parse("ISS", l1, iss.set.Line2()));
    };
    const Norad::Sgp4Orbit second = later(1.0), third = later(2.0);
    iss.body.AddTles({third, second});
    EXPECT_DOUBLE_EQ(iss.body.MinValidDate(), iss.orbit.EpochJd() + 1.0);
    EXPECT_DOUBLE_EQ(iss.body.Orbit(second.EpochJd()).EpochJd(), second.EpochJd()); // the first listed: none earlier
    EXPECT_DOUBLE_EQ(iss.body.Orbit(second.EpochJd() + 1e-6).EpochJd(), second.EpochJd());
    EXPECT_DOUBLE_EQ(iss.body.Orbit(third.EpochJd()).EpochJd(), second.EpochJd()); // strictly earlier
    EXPECT_DOUBLE_EQ(iss.body.Orbit(third.EpochJd() + 0.1).EpochJd(), third.EpochJd());
    EXPECT_DOUBLE_EQ(iss.body.Orbit(iss.min - 5).EpochJd(), second.EpochJd()); // before all: the earliest
}

// The scene position against skyfield's GCRS position (within 2 km: nutation
// is left out), and the subpoint against PyEphem's (within 1 km).
TEST(SatelliteBodyMath, PositionsAgreeWithSkyfieldAndEphem) {
    ASSERT_TRUE(NoctiloTest::HasPythonModule("skyfield") && NoctiloTest::HasPythonModule("ephem"))
        << "python3-skyfield / python3-ephem missing: run scripts/setup";
    Iss iss;
    const std::vector<double> dates = {iss.min + 0.1, iss.min + 1.37, iss.max - 0.2};
    std::ostringstream script;
    script.precision(12);
    script << "/usr/bin/python3 -c \"\n"
              "import math, ephem\n"
              "from skyfield.api import EarthSatellite, load\n"
              "ts = load.timescale(builtin=True)\n"
              "l1, l2 = '"
           << iss.set.Line1() << "', '" << iss.set.Line2()
           << "'\n"
              "sat = EarthSatellite(l1, l2, 'iss', ts)\n"
              "body = ephem.readtle('iss', l1, l2)\n"
              "for jd in [";
    for (double jd : dates) script << jd << ',';
    script << "]:\n"
              "    t = ts.utc(2000, 1, 1.0 + (jd - 2451544.5))\n"
              "    x, y, z = sat.at(t).position.km\n"
              "    body.compute(jd - 2415020.0)\n"
              "    print(x, y, z, math.degrees(body.sublat), math.degrees(body.sublong), body.elevation / 1000.0)\n"
              "\"";
    std::istringstream out(NoctiloTest::RunCommand(script.str()));
    const double eps = 23.4392911 * kPi / 180;
    for (double jd : dates) {
        double x, y, z, lat, lon, altKm;
        ASSERT_TRUE(out >> x >> y >> z >> lat >> lon >> altKm);
        // GCRS -> J2000 ecliptic -> scene axes (-X, Z, -Y), Earth radii.
        const double ex = x, ey = y * std::cos(eps) + z * std::sin(eps), ez = -y * std::sin(eps) + z * std::cos(eps);
        const Vector3D expected = Vector3D(-ex, ez, -ey) / kEarthRadiusKm;
        EXPECT_LT(Km(iss.body.GetPosition(jd), expected), 2.0) << jd;
        // Taken as J2000 the propagator's frame of date would be some 40 km off.
        const Vector3D teme = iss.orbit.PropagateToJd(jd).position;
        const Vector3D raw =
            SatelliteBodyMath::J2000EquatorFrameRot() * Vector3D(-teme.x, teme.z, -teme.y) / kEarthRadiusKm;
        EXPECT_GT(Km(raw, expected), 10.0) << jd;

        const Norad::GeodeticPoint g = iss.body.GetCoordGeo(jd);
        // PyEphem's sublat is the satellite's geocentric latitude: the
        // geodetic latitude at its height follows by a few fixed-point steps.
        const double f = 1 / 298.257223563, e2 = f * (2 - f), tanCentric = std::tan(lat * kPi / 180);
        double phi = lat * kPi / 180;
        for (int i = 0; i < 6; ++i) {
            const double n = 6378.137 / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
            phi = std::atan(tanCentric * (n + altKm) / (n * (1 - e2) + altKm));
        }
        lat = phi * 180 / kPi;
        const double dLat = (g.latitudeRad * 180 / kPi - lat) * 111.2;
        const double dLon = std::remainder(g.longitudeRad * 180 / kPi - lon, 360.0) * 111.3 * std::cos(g.latitudeRad);
        EXPECT_LT(std::hypot(dLat, dLon), 1.0) << jd;
        EXPECT_NEAR(g.altitudeKm, altKm, 1.0) << jd;
    }
    // A year after the window the subpoint is the window end's.
    const Norad::GeodeticPoint late = iss.body.GetCoordGeo(iss.max + 365), end = iss.body.GetCoordGeo(iss.max);
    EXPECT_DOUBLE_EQ(late.latitudeRad, end.latitudeRad);
    EXPECT_DOUBLE_EQ(late.longitudeRad, end.longitudeRad);
}

TEST(SatelliteBodyMath, ErrorStaysSetAfterALaterSuccess) {
    const auto cases = NoctiloTest::LoadVerificationSet();
    const NoctiloTest::VerificationCase* minotaur = nullptr;
    for (const auto& c : cases)
        if (c.line1.substr(2, 5) == "28872") minotaur = &c;
    ASSERT_NE(minotaur, nullptr);
    const Norad::Sgp4Orbit orbit(*Norad::ElementSet::Parse("", minotaur->line1, minotaur->line2));
    // Below the surface from about 50 to 65 minutes after its epoch: a window
    // ending an hour after it records the failure when the model is built.
    const double down = orbit.EpochJd() + 1.0 / 24;
    SatelliteBodyMath body(orbit, orbit.EpochJd(), down);
    ASSERT_TRUE(body.Error());
    EXPECT_EQ(body.Error()->kind, Norad::PropagationError::Decayed);
    body.GetPosition(orbit.EpochJd() + 0.01);
    ASSERT_TRUE(body.Error());
    body.Error(std::nullopt);
    body.GetPosition(orbit.EpochJd() + 0.01);
    EXPECT_FALSE(body.Error());
    const Vector3D carried = body.GetPosition(down);
    ASSERT_TRUE(body.Error());
    EXPECT_DOUBLE_EQ(body.Error()->jdUtc, down);
    EXPECT_GT(carried.magnitude(), 0.0); // the failed step still answers a position
}
