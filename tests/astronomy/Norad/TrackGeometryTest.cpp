/*
 * Tests the track geometry computed from an SGP4 orbit: nodes and apsides, ground and orbit
 * tracks, revolution numbers, beam outlines, elevation rings and sunlight. Orbits come from the
 * gpredict fixture, apart from one equatorial set written out here. Times are minutes from the
 * orbit's epoch, and Utility::MpeToTime turns them into Julian dates where the Earth's rotation or
 * the Sun matters. Results are checked against Python libraries run as separate processes, against
 * other calls of the same library, or against plain geometry.
 */
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/ArgumentOutOfRangeException.h"
#include "astronomy/norad/SolarPosition.h"
#include "astronomy/norad/Track/Track.h"
#include "astronomy/norad/Track/Utility.h"
#include "tests/astronomy/Norad/SatelliteFixtures.h"
#include "tests/astronomy/PythonReference.h"

using namespace Morvane::Astronomy::Norad;
using Morvane::MathLib::Vector3D;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kSecond = 1.0 / 60.0; // in minutes

// One event: its time in minutes from epoch and its distance from the Earth's centre in
// kilometres.
struct Found {
    double mpe, radiusKm;
};

// python3-sgp4's equator crossings and distance extrema, by kind.
std::map<std::string, std::vector<Found>> PythonEvents(const ElementSet& set, double from, double to) {
    std::ostringstream cmd;
    cmd << "/usr/bin/python3 " << NOCTILO_SOURCE_DIR << "/tests/astronomy/Norad/track_events.py '" << set.Line1()
        << "' '" << set.Line2() << "' wgs84 " << from << ' ' << to;
    std::istringstream out(NoctiloTest::RunCommand(cmd.str()));
    std::map<std::string, std::vector<Found>> events;
    std::string kind;
    // The loop that follows reads three fields per event and stops at the first incomplete one.
    // Events keep the order in which the script prints them, which the two searches below rely on.
    Found f{};
    while (out >> kind >> f.mpe >> f.radiusKm) events[kind].push_back(f);
    return events;
}

// Keeps overwriting the match, so the list must be in ascending time: for events at -20, 70 and
// 160 and a time of 100 it gives 70. Returns null if no event is early enough. The pointer refers
// into the caller's list, which must outlive it.
const Found* LastAtOrBefore(const std::vector<Found>& list, double mpe) {
    const Found* best = nullptr;
    for (const auto& f : list)
        if (f.mpe <= mpe) best = &f;
    return best;
}

// The comparison is strict, so an event exactly at mpe is passed over. Null means that the list
// has no later event; here too the result points into the caller's list.
const Found* FirstAfter(const std::vector<Found>& list, double mpe) {
    for (const auto& f : list)
        if (f.mpe > mpe) return &f;
    return nullptr;
}

} // namespace

TEST(TrackGeometry, NodesAgreeWithPythonSgp4) {
    ASSERT_TRUE(NoctiloTest::HasPythonModule("sgp4")) << "python3-sgp4 missing: run scripts/setup";
    for (const char* name : {"ISS (ZARYA)", "MOLNIYA 1-86", "NOAA 19"}) {
        const ElementSet set = NoctiloTest::FindSet(name);
        const Sgp4Orbit orbit(set);
        // The window opens 800 minutes before epoch, because a Molniya orbit takes about 12 hours
        // and the smallest time asked for is 10. A shorter lead could leave no ascending crossing
        // before it.
        const auto events = PythonEvents(set, -800, 1800);
        ASSERT_FALSE(events.at("ascending").empty()) << name;
        for (double mpe : {10.0, 333.3, 1000.0, 1439.0}) {
            const auto nodes = Track::CalcNodes(orbit, mpe);
            ASSERT_EQ(nodes.size(), 2u) << name << " at " << mpe;
            const Found* asc = LastAtOrBefore(events.at("ascending"), mpe);
            ASSERT_NE(asc, nullptr);
            // The search starts from the ascending crossing and not from mpe, so the descending
            // node of the pair may lie before or after the time asked for.
            const Found* desc = FirstAfter(events.at("descending"), asc->mpe);
            ASSERT_NE(desc, nullptr);
            EXPECT_TRUE(nodes[0].ascending);
            EXPECT_FALSE(nodes[1].ascending);
            EXPECT_NEAR(nodes[0].mpe, asc->mpe, kSecond) << name << " at " << mpe;
            EXPECT_NEAR(nodes[0].radiusKm, asc->radiusKm, 1.0) << name;
            EXPECT_NEAR(nodes[1].mpe, desc->mpe, kSecond) << name << " at " << mpe;
            EXPECT_NEAR(nodes[1].radiusKm, desc->radiusKm, 1.0) << name;
            EXPECT_NEAR(nodes[0].latitudeRad, 0.0, 1e-6);
        }
    }
}

TEST(TrackGeometry, ApsidesAgreeWithPythonSgp4) {
    ASSERT_TRUE(NoctiloTest::HasPythonModule("sgp4")) << "python3-sgp4 missing: run scripts/setup";
    const ElementSet set = NoctiloTest::FindSet("MOLNIYA 1-86");
    const Sgp4Orbit orbit(set);
    const auto events = PythonEvents(set, -800, 1800);
    for (double mpe : {300.0, 800.0}) {
        const auto apsides = Track::CalcApsides(orbit, mpe);
        ASSERT_EQ(apsides.size(), 2u);
        const auto node = Track::CalcAscendingNode(orbit, mpe);
        ASSERT_TRUE(node);
        // Both apsides are looked for from the ascending node at or before mpe, so they belong to
        // the revolution that holds mpe. The apogee stands first in the result whichever of the
        // two comes first in time.
        const Found* apogee = FirstAfter(events.at("apogee"), node->mpe);
        const Found* perigee = FirstAfter(events.at("perigee"), node->mpe);
        ASSERT_TRUE(apogee && perigee);
        EXPECT_TRUE(apsides[0].apogee);
        EXPECT_FALSE(apsides[1].apogee);
        EXPECT_NEAR(apsides[0].mpe, apogee->mpe, kSecond) << mpe;
        EXPECT_NEAR(apsides[0].radiusKm, apogee->radiusKm, 1.0) << mpe;
        EXPECT_NEAR(apsides[1].mpe, perigee->mpe, kSecond) << mpe;
        EXPECT_NEAR(apsides[1].radiusKm, perigee->radiusKm, 1.0) << mpe;
    }
    EXPECT_THROW(Track::CalcApsides(orbit, 10.0, 10.0), std::invalid_argument);
}

TEST(TrackGeometry, ApsisSamplesByEccentricity) {
    EXPECT_EQ(Track::ApsisSampleCount(0.0003646), 40); // the ISS
    EXPECT_EQ(Track::ApsisSampleCount(0.005), 25);
    EXPECT_EQ(Track::ApsisSampleCount(0.7), 12);
    // A nearly circular orbit still gets both apsides, the apogee the farther.
    const Sgp4Orbit iss(NoctiloTest::FindSet("ISS (ZARYA)"));
    const auto apsides = Track::CalcApsides(iss, 100.0);
    ASSERT_EQ(apsides.size(), 2u);
    EXPECT_GT(apsides[0].radiusKm, apsides[1].radiusKm);
    // The ISS makes about 15.54 revolutions a day, one in some 93 minutes, so these 80 minutes
    // cover most of an orbit. Samples within five minutes of the perigee are left out; the others
    // must not dip more than 0.5 km below it.
    for (double t = apsides[0].mpe - 40; t < apsides[0].mpe + 40; t += 1.0)
        if (t > apsides[1].mpe + 5 || t < apsides[1].mpe - 5)
            EXPECT_GE(iss.Propagate(t).position.magnitude(), apsides[1].radiusKm - 0.5);
}

// An orbit in the equator has no nodes, and the walk ends instead of running for ever.
TEST(TrackGeometry, EquatorialOrbitHasNoNodes) {
    // The ISS's elements in the equator: near the Earth nothing lifts it out of the plane.
    const auto flat = ElementSet::Parse("FLAT", "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
                                        "2 25544   0.0000  32.9776 0003646  28.7227  39.5332 15.54190080 95614");
    ASSERT_TRUE(flat);
    const Sgp4Orbit orbit(*flat);
    // The list comes back empty and the two single-node calls give an empty result, so a caller
    // must test it before reading a node.
    EXPECT_TRUE(Track::CalcNodes(orbit, 100.0).empty());
    EXPECT_FALSE(Track::CalcAscendingNode(orbit, 100.0));
    EXPECT_FALSE(Track::CalcDescendingNode(orbit, 100.0));
}

TEST(TrackGeometry, GroundTrackEndsWithAShortenedStep) {
    const Sgp4Orbit iss(NoctiloTest::FindSet("ISS (ZARYA)"));
    const auto track = Track::GroundTrack(iss, 0.0, 10.0, 3.0, 0.0);
    ASSERT_EQ(track.size(), 5u); // 0, 3, 6, 9, 10
    // After 9 a full step would reach 12, so the last point is set at the end time itself and must
    // equal the subpoint computed for 10.
    const GeodeticPoint last = Track::Subpoint(iss, 10.0, 0.0);
    EXPECT_DOUBLE_EQ(track.back().latitudeRad, last.latitudeRad);
    EXPECT_DOUBLE_EQ(track.back().longitudeRad, last.longitudeRad);
    EXPECT_DOUBLE_EQ(track[3].latitudeRad, Track::Subpoint(iss, 9.0, 0.0).latitudeRad);
    EXPECT_EQ(track[0].altitudeKm, 0.0);
    // An end before the start and a step of zero are both refused; a zero step would never reach
    // the end.
    EXPECT_THROW(Track::GroundTrack(iss, 10.0, 0.0, 3.0, 0.0), std::invalid_argument);
    EXPECT_THROW(Track::GroundTrack(iss, 0.0, 10.0, 0.0, 0.0), std::invalid_argument);

    const auto orbitTrack = Track::OrbitTrack(iss, 0.0, 10.0, 3.0);
    ASSERT_EQ(orbitTrack.size(), 5u);
    EXPECT_EQ(Track::OrbitTrack(iss, 0.0, 9.0, 3.0).size(), 4u); // 9 itself is a step
    const auto spaced = Track::OrbitTrackBySpacing(iss, 0.0, 10.0, 500.0);
    // The ISS covers roughly 4600 km in ten minutes, which at 500 km apart makes about ten points.
    // The loop below leaves out the last gap, as that one is cut short by the end time.
    ASSERT_GT(spaced.size(), 8u);
    for (std::size_t i = 0; i + 2 < spaced.size(); ++i) EXPECT_NEAR((spaced[i + 1] - spaced[i]).magnitude(), 500, 5);
}

TEST(TrackGeometry, RevolutionNumberCountsFromTheNodeBeforeEpoch) {
    const Sgp4Orbit iss(NoctiloTest::FindSet("ISS (ZARYA)"));
    const auto node = Track::CalcAscendingNode(iss, 0.0);
    ASSERT_TRUE(node);
    EXPECT_LE(node->mpe, 0.0);
    const double period = iss.PeriodMinutes();
    const int rev = iss.Elements().RevolutionAtEpoch();
    EXPECT_EQ(Utility::RevAtTime(iss, 0.0), rev);
    // Ten and a half periods after the node lies in the middle of a revolution, ten past the one
    // at epoch. Testing at half periods keeps clear of the boundary, where a small error in the
    // period could change the count.
    EXPECT_EQ(Utility::RevAtTime(iss, node->mpe + 10.5 * period), rev + 10);
    EXPECT_EQ(Utility::RevAtTime(iss, node->mpe - 0.5 * period), rev - 1);
}

// A beam from the ISS aimed at a place 1000 km off its track: the part beyond
// the Earth's limb misses. Without closedPath only the hits and the two limb
// points where the outline leaves the Earth remain; with it every missing ray
// is replaced by a limb point.
TEST(TrackGeometry, CoverageContourWithAndWithoutClosedPath) {
    const Sgp4Orbit iss(NoctiloTest::FindSet("ISS (ZARYA)"));
    const double mpe = 30.0;
    const GeodeticPoint below = Track::Subpoint(iss, mpe, 0.0);
    // Nine degrees of latitude are about 1000 km. The shift goes towards the equator, 40 becoming
    // 31 and -20 becoming -11, so the latitude stays in range.
    const Site target(below.latitudeRad / kRad + (below.latitudeRad > 0 ? -9.0 : 9.0), below.longitudeRad / kRad, 0.0);
    const Vector3D s = iss.Propagate(mpe).position;
    const double jd = Utility::MpeToTime(iss, mpe);
    const int numPoints = 36;
    // The target lies about 64 degrees off straight down and the limb at about 70. With 15 degrees
    // to either side the beam reaches from 49 to 79, so part of the outline misses the Earth.
    const ConicBeam wide(15.0);
    const auto open = Track::CoverageContour(iss, mpe, target, wide, numPoints, false, 0.0);
    const auto closed = Track::CoverageContour(iss, mpe, target, wide, numPoints, true, 0.0);
    EXPECT_LT(open.size(), static_cast<std::size_t>(numPoints));
    EXPECT_GT(open.size(), 2u);
    EXPECT_EQ(closed.size(), static_cast<std::size_t>(numPoints));
    // Every point is seen from the satellite at or above its own horizon.
    int onLimb = 0;
    for (const auto& g : closed) {
        const Vector3D p = Geodetic::ToEci(g, jd, iss.Gravity());
        // The same latitude and longitude one kilometre higher, minus the point itself, gives the
        // local vertical.
        const Vector3D up = Geodetic::ToEci({g.latitudeRad, g.longitudeRad, 1.0}, jd, iss.Gravity()) - p;
        // The dot product of the two unit vectors is the sine of the satellite's elevation: 0 on
        // the horizon, 1 overhead.
        const double sinElevation = Vector3D::Dot((s - p).normalized(), up.normalized());
        EXPECT_GT(sinElevation, -0.01);
        if (sinElevation < 0.02) ++onLimb;
    }
    // Each ray missing from the open outline must have become a limb point. With 24 open points,
    // at least 12 of the 36 closed ones lie on the limb.
    EXPECT_GE(onLimb, numPoints - static_cast<int>(open.size()));
    const auto inertial = Track::CoverageContourEci(iss, mpe, target, wide, numPoints, true, 0.0);
    ASSERT_EQ(inertial.size(), closed.size());
    for (const auto& p : inertial) EXPECT_NEAR(Geodetic::Altitude(p, iss.Gravity()), 0.0, 1e-6);
    // A narrow beam straight down hits everywhere: both forms agree.
    const Site nadir(below.latitudeRad / kRad, below.longitudeRad / kRad, 0.0);
    // The argument is the angle from the axis to the edge: 410 km times tan 5 degrees is about 36
    // km, the radius checked below.
    const ConicBeam narrow(5.0);
    EXPECT_EQ(Track::CoverageContour(iss, mpe, nadir, narrow, 12, false, 2.0).size(), 12u);
    const auto ring = Track::CoverageContour(iss, mpe, nadir, narrow, 12, true, 2.0);
    ASSERT_EQ(ring.size(), 12u);
    for (const auto& g : ring) {
        EXPECT_EQ(g.altitudeKm, 2.0);
        // 5 degrees off nadir from about 410 km: some 36 km from the subpoint.
        const double d = std::acos(std::sin(g.latitudeRad) * std::sin(below.latitudeRad) +
                                   std::cos(g.latitudeRad) * std::cos(below.latitudeRad) *
                                       std::cos(g.longitudeRad - below.longitudeRad)) *
                         6371.0;
        EXPECT_NEAR(d, 36.0, 4.0);
    }
}

TEST(TrackGeometry, SunlightOfASatellite) {
    const GravityModel earth = GravityModel::Wgs84();
    const Vector3D sun(1.496e8, 0, 0);
    EXPECT_FALSE(Track::InSunlight(earth, Vector3D(-6771, 0, 0), sun)); // behind the Earth
    EXPECT_TRUE(Track::InSunlight(earth, Vector3D(0, 6771, 0), sun));   // over the terminator
    EXPECT_TRUE(Track::InSunlight(earth, Vector3D(6771, 0, 0), sun));   // under the Sun
    // Behind the Earth's centre but 6771 km from the line to the Sun, more than the Earth's radius
    // of 6378 km, so it clears the shadow.
    EXPECT_TRUE(Track::InSunlight(earth, Vector3D(-6771, 6771, 0), sun));
}

TEST(TrackGeometry, GroundTrackBySpacingKeepsItsSpacing) {
    const Sgp4Orbit iss(NoctiloTest::FindSet("ISS (ZARYA)"));
    const auto track = Track::GroundTrackBySpacing(iss, 0.0, 95.0, 800.0, 0.0);
    ASSERT_GT(track.size(), 40u);
    auto km = [](const GeodeticPoint& a, const GeodeticPoint& b) {
        // Rounding can push the cosine of two close points just above 1, for which acos would give
        // NaN; the min prevents that.
        return 6378.137 * std::acos(std::min(1.0, std::sin(a.latitudeRad) * std::sin(b.latitudeRad) +
                                                      std::cos(a.latitudeRad) * std::cos(b.latitudeRad) *
                                                          std::cos(a.longitudeRad - b.longitudeRad)));
    };
    // The final gap is not checked, because the track ends at minute 95 and not at a full spacing.
    for (std::size_t i = 0; i + 2 < track.size(); ++i) {
        EXPECT_GE(km(track[i], track[i + 1]), 0.95 * 800) << i;
        EXPECT_LE(km(track[i], track[i + 1]), 1.05 * 800) << i;
    }
    const GeodeticPoint end = Track::Subpoint(iss, 95.0, 0.0);
    EXPECT_DOUBLE_EQ(track.back().latitudeRad, end.latitudeRad);
    EXPECT_THROW(Track::GroundTrackBySpacing(iss, 0.0, 95.0, 0.0, 0.0), std::invalid_argument);
    // Earth-fixed forms of the same points.
    const auto ecf = Track::ToEcf(track, iss.Gravity());
    ASSERT_EQ(ecf.size(), track.size());
    const Vector3D first = Track::SubpointEcf(iss, 0.0, 0.0);
    EXPECT_LT((ecf[0] - first).magnitude(), 1e-6);
    // The x axis of the Earth-fixed frame passes through the Greenwich meridian, so atan2 of y and
    // x is the longitude.
    EXPECT_NEAR(std::atan2(first.y, first.x), track[0].longitudeRad, 1e-12);
}

// From every point of the ring the satellite stands at the asked elevation.
TEST(TrackGeometry, IsoElevationRingSeesTheTargetAtItsElevation) {
    const Sgp4Orbit iss(NoctiloTest::FindSet("ISS (ZARYA)"));
    const double mpe = 200.0, jd = Utility::MpeToTime(iss, mpe);
    const Vector3D target = iss.Propagate(mpe).position;
    for (double degAngle : {0.0, 10.0, 45.0}) {
        const auto ring = Track::IsoElevationCircle(iss, mpe, degAngle, 100.0, 0.0);
        ASSERT_GT(ring.size(), 8u) << degAngle;
        for (const auto& g : ring) {
            const Site site(g.latitudeRad / kRad, g.longitudeRad / kRad, 0.0);
            EXPECT_NEAR(site.GetLookAngle(target, jd).elevationRad / kRad, degAngle, 0.5) << degAngle;
        }
    }
    EXPECT_THROW(Track::IsoElevationCircle(iss, mpe, 91.0, 100.0, 0.0),
                 Morvane::Astronomy::ArgumentOutOfRangeException);
    // EXPECT_THROW cannot look into the exception, so the parameter name is checked in a catch
    // block. ADD_FAILURE is reached only if nothing was thrown.
    try {
        Track::IsoElevationCircle(iss, mpe, 10.0, 0.0, 0.0);
        ADD_FAILURE();
    } catch (const Morvane::Astronomy::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "kmSpacing");
    }
}

// The Sun's subpoint and terminator against skyfield, the satellite's
// shadow against PyEphem's eclipsed.
TEST(TrackGeometry, SunlightAgreesWithSkyfieldAndEphem) {
    ASSERT_TRUE(NoctiloTest::HasPythonModule("skyfield") && NoctiloTest::HasPythonModule("ephem"))
        << "python3-skyfield / python3-ephem missing: run scripts/setup";
    const ElementSet set = NoctiloTest::FindSet("ISS (ZARYA)");
    const Sgp4Orbit iss(set);
    std::vector<double> mpes;
    // Gives 42 times from 0 to 299.3, a little over three revolutions, so the satellite passes
    // through both sunlight and shadow.
    for (double m = 0; m < 300; m += 7.3) mpes.push_back(m);
    std::ostringstream cmd;
    // With the default six digits the Julian dates would print as 2.45814e+06. Twelve digits leave
    // five decimals, about a second.
    cmd.precision(12);
    cmd << "/usr/bin/python3 -c \"\n"
           "import ephem\n"
           "from skyfield.api import load, wgs84\n"
           "ts = load.timescale(builtin=True)\n"
           "sat = ephem.readtle('iss', '"
        << set.Line1() << "', '" << set.Line2()
        << "')\n"
           "for jd in [";
    for (double m : mpes) cmd << Utility::MpeToTime(iss, m) << ',';
    // PyEphem counts its days from Julian date 2415020.0, hence the subtraction.
    cmd << "]:\n"
           "    sat.compute(jd - 2415020.0)\n"
           "    sun = ephem.Sun(jd - 2415020.0)\n"
           "    gst = ephem.Observer(); gst.date = jd - 2415020.0; gst.lon = '0'\n"
           "    print(int(sat.eclipsed), float(sun.g_dec), float(gst.sidereal_time()) - float(sun.g_ra))\n"
           "\"";
    std::istringstream out(NoctiloTest::RunCommand(cmd.str()));
    int agree = 0;
    for (double m : mpes) {
        int eclipsed = 0;
        double dec = 0, hourAngle = 0;
        ASSERT_TRUE(out >> eclipsed >> dec >> hourAngle);
        if (Track::InSunlight(iss, m) == !eclipsed) ++agree;
        const double jd = Utility::MpeToTime(iss, m);
        const GeodeticPoint sun = Track::SolarSubpoint(iss.Gravity(), jd, 0.0);
        EXPECT_NEAR(sun.latitudeRad, dec, 0.02 * kRad);
        // Sidereal time at Greenwich minus right ascension is the Sun's hour angle, which grows
        // westward while longitude grows eastward. Their sum is therefore near zero, give or take
        // full turns.
        EXPECT_NEAR(std::remainder(sun.longitudeRad + hourAngle, 2 * kPi), 0.0, 0.05 * kRad);
    }
    // The shadow's edge may fall between the two models within a few seconds.
    EXPECT_GE(agree, static_cast<int>(mpes.size()) - 1);
    const double jd = Utility::MpeToTime(iss, 100.0);
    const Vector3D toSun = Track::SolarSubpointEci(iss.Gravity(), jd, 0.0);
    // On the ground the geodetic latitude of the subpoint is not its geocentric one (up to 0.19 degree).
    EXPECT_LT(std::acos(Vector3D::Dot(toSun.normalized(), SolarPosition::Eci(jd).normalized())) / kRad, 0.2);
    const auto terminator = Track::SolarTerminator(iss.Gravity(), jd, 500.0, 0.0);
    ASSERT_GT(terminator.size(), 50u);
    for (const auto& g : terminator) {
        const Site site(g.latitudeRad / kRad, g.longitudeRad / kRad, 0.0);
        // The last argument shifts the threshold for the Sun's height. On the terminator the Sun
        // stands at about zero, so a threshold of 1 fails and one of -1 passes, which pins each
        // point from both sides.
        EXPECT_FALSE(Track::InSunlight(site, jd, 1.0));
        EXPECT_TRUE(Track::InSunlight(site, jd, -1.0));
    }
}
