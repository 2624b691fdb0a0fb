/*
 * Runs the pass search on real satellites and on drawn elevation curves, and checks the times of
 * rise, culmination and set. The expected values come from Python libraries, from known pass
 * times, or from a second run of the search in another form. Windows start as Julian dates, go
 * into the search as minutes from the orbit's epoch, and the results are turned back into Julian
 * dates for comparison. The trailing flags of CalcPassData differ between its site, function and
 * station forms, so check which form a call uses before changing one.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/norad/DecayException.h"
#include "astronomy/norad/Extension/SiteExtension.h"
#include "astronomy/norad/Track/HorizonMask.h"
#include "astronomy/norad/Track/Track.h"
#include "astronomy/norad/Track/Utility.h"
#include "tests/astronomy/Bodies/LogCapture.h"
#include "tests/astronomy/Norad/SatelliteFixtures.h"
#include "tests/astronomy/Norad/VerificationSet.h"
#include "tests/astronomy/PythonReference.h"

using namespace Morvane::Astronomy::Norad;

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;
constexpr double kSecondInDays = 1.0 / 86400.0;

double Jd(int y, int mo, int d, int h, int mi, double s) {
    // Days from 2000-01-01 0h by the civil calendar (valid 1901-2099).
    int days = 0;
    for (int year = 2000; year < y; ++year) days += (year % 4 == 0) ? 366 : 365;
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // For 21 January 2018 the loop gives 18 years with 5 leap days, 6575 days, and this line adds
    // 20. The sum is 2451544.5 + 6595 = 2458139.5.
    days += before[mo - 1] + d - 1 + ((y % 4 == 0 && mo > 2) ? 1 : 0);
    return 2451544.5 + days + (h + (mi + s / 60.0) / 60.0) / 24.0;
}

struct Event {
    double jd;
    double elevationDeg;
};

// The two references differ in shape: skyfield gives loose events in three lists, ephem gives
// whole passes. The test therefore matches ephem by index and skyfield by the nearest time.
struct Reference {
    std::vector<Event> rises, maxima, sets; // skyfield
    struct Pass {
        double rise, max, maxDeg, set;
    };
    std::vector<Pass> ephem;
};

Reference RunReference(const ElementSet& set, double lat, double lon, double fromJd, double toJd) {
    std::ostringstream cmd;
    // Twelve digits leave five decimals of a Julian date, steps of about 0.9 s. Only the window
    // ends and the site pass through here, so the event times that come back are not rounded by
    // it.
    cmd.precision(12);
    // The element lines contain spaces that count as columns, so they are quoted to reach the
    // script as single arguments.
    cmd << "/usr/bin/python3 " << NOCTILO_SOURCE_DIR << "/tests/astronomy/Norad/pass_events.py '" << set.Line1()
        << "' '" << set.Line2() << "' " << lat << ' ' << lon << ' ' << fromJd << ' ' << toJd;
    std::istringstream out(NoctiloTest::RunCommand(cmd.str()));
    Reference ref;
    std::string source;
    // The first word of a record decides how much follows: skyfield is followed by a kind, a time
    // and an elevation, and anything else is read as the four numbers of an ephem pass. A kind
    // other than rise or max is stored as a set. No output leaves the reference empty, which the
    // caller has to check.
    while (out >> source) {
        if (source == "skyfield") {
            std::string kind;
            Event e{};
            out >> kind >> e.jd >> e.elevationDeg;
            (kind == "rise" ? ref.rises : kind == "max" ? ref.maxima : ref.sets).push_back(e);
        } else {
            Reference::Pass p{};
            out >> p.rise >> p.max >> p.maxDeg >> p.set;
            ref.ephem.push_back(p);
        }
    }
    return ref;
}

void ExpectSameTime(double mpe, const Sgp4Orbit& orbit, double jd, const std::string& what, double seconds = 2) {
    // The comparison is in days, so the tolerance is converted: 2 s is about 0.000023 days.
    EXPECT_NEAR(Utility::MpeToTime(orbit, mpe), jd, seconds * kSecondInDays) << what;
}

struct PlaceCase {
    const char* satellite;
    double lat, lon;
    double fromJd, toJd;
    const char* label;
    // The refinement stops within 30 arc seconds of the horizon; a slow
    // deep-space satellite takes several seconds to climb that far.
    double seconds = 2;
};

} // namespace

// Site form (WGS-72, as the references propagate) against skyfield's events
// and PyEphem's passes: AOS, culmination and LOS within 2 s.
TEST(PassSearch, SiteFormAgreesWithSkyfieldAndEphem) {
    // Missing modules fail this test instead of skipping it, so the comparison cannot drop out
    // unnoticed.
    ASSERT_TRUE(NoctiloTest::HasPythonModule("skyfield") && NoctiloTest::HasPythonModule("ephem"))
        << "python3-skyfield / python3-ephem missing: run scripts/setup";
    const PlaceCase cases[] = {
        {"ISS (ZARYA)", 52.52, 13.405, Jd(2018, 1, 21, 0, 0, 0), Jd(2018, 1, 21, 1, 30, 0), "ISS over Berlin"},
        {"ISS (ZARYA)", 35.6895, 139.6917, Jd(2018, 1, 25, 9, 0, 0), Jd(2018, 1, 25, 10, 0, 0), "ISS over Tokyo"},
        {"NOAA 19", 69.6496, 18.956, Jd(2018, 1, 21, 0, 0, 0), Jd(2018, 1, 22, 0, 0, 0), "NOAA 19 over Tromso"},
        {"ISS (ZARYA)", 69.6496, 18.956, Jd(2018, 1, 20, 12, 0, 0), Jd(2018, 1, 22, 12, 0, 0), "ISS over Tromso"},
        {"MOLNIYA 1-86", 55.75, 37.62, Jd(2018, 1, 21, 0, 0, 0), Jd(2018, 1, 22, 0, 0, 0), "Molniya over Moscow", 6},
    };
    for (const auto& c : cases) {
        const ElementSet set = NoctiloTest::FindSet(c.satellite);
        const Sgp4Orbit orbit(set, GravityModel::Wgs72());
        const Site site(c.lat, c.lon, 0.0);
        const Reference ref = RunReference(set, c.lat, c.lon, c.fromJd, c.toJd);
        // Without this check, a reference that printed nothing would agree with a search that
        // found nothing.
        ASSERT_FALSE(ref.rises.empty()) << c.label << ": no reference output";
        std::vector<Reference::Pass> inside;
        // A pass that sets after the window ends has no LOS in our result, so it is left out of
        // the reference too.
        for (const auto& p : ref.ephem)
            if (p.set <= c.toJd) inside.push_back(p);
        const auto passes = Track::CalcPassData(site, orbit, Utility::TimeToMpe(orbit, c.fromJd),
                                                Utility::TimeToMpe(orbit, c.toJd), true, true);
        // Complete passes only: the references and we may cut the window's ends differently.
        std::vector<const PassData*> complete;
        // The pointers refer into passes, which is const and lives to the end of the loop body.
        for (const auto& p : passes)
            if (p.IsValidAos() && p.IsValidLos()) complete.push_back(&p);
        // This has to stop the test on a mismatch, because the loop below indexes both lists with
        // the same i.
        ASSERT_EQ(complete.size(), inside.size()) << c.label;
        for (std::size_t i = 0; i < complete.size(); ++i) {
            const PassData& p = *complete[i];
            const std::string what = std::string(c.label) + " pass " + std::to_string(i);
            ExpectSameTime(p.Aos->TimeMpe, orbit, inside[i].rise, what + " AOS (ephem)", c.seconds);
            ExpectSameTime(p.Los->TimeMpe, orbit, inside[i].set, what + " LOS (ephem)", c.seconds);
            ASSERT_TRUE(p.IsValidMax()) << what;
            ExpectSameTime(p.Max->TimeMpe, orbit, inside[i].max, what + " culmination (ephem)", c.seconds);
            EXPECT_NEAR(p.Max->ElevationDeg(), inside[i].maxDeg, 0.05) << what;
            // skyfield's nearest events.
            auto nearest = [](const std::vector<Event>& events, double jd) {
                // The start value is far from any real date, so an empty event list fails the
                // comparison instead of matching by chance.
                double best = 1e9;
                for (const auto& e : events)
                    if (std::abs(e.jd - jd) < std::abs(best - jd)) best = e.jd;
                return best;
            };
            const double aosJd = Utility::MpeToTime(orbit, p.Aos->TimeMpe);
            const double losJd = Utility::MpeToTime(orbit, p.Los->TimeMpe);
            const double maxJd = Utility::MpeToTime(orbit, p.Max->TimeMpe);
            EXPECT_NEAR(nearest(ref.rises, aosJd), aosJd, c.seconds * kSecondInDays) << what << " AOS (skyfield)";
            EXPECT_NEAR(nearest(ref.sets, losJd), losJd, c.seconds * kSecondInDays) << what << " LOS (skyfield)";
            EXPECT_NEAR(nearest(ref.maxima, maxJd), maxJd, c.seconds * kSecondInDays)
                << what << " culmination (skyfield)";
        }
    }
}

TEST(PassSearch, IssOverBerlinAtThePublishedTimes) {
    const Sgp4Orbit orbit(NoctiloTest::FindSet("ISS (ZARYA)"), GravityModel::Wgs72());
    const Site berlin(52.52, 13.405, 0.0);
    const double from = Utility::TimeToMpe(orbit, Jd(2018, 1, 21, 0, 30, 0));
    const double to = Utility::TimeToMpe(orbit, Jd(2018, 1, 21, 1, 0, 0));
    const auto passes = Track::CalcPassData(berlin, orbit, from, to, true, false);
    ASSERT_EQ(passes.size(), 1u);
    ExpectSameTime(passes[0].Aos->TimeMpe, orbit, Jd(2018, 1, 21, 0, 42, 19), "AOS");
    ExpectSameTime(passes[0].Max->TimeMpe, orbit, Jd(2018, 1, 21, 0, 47, 36), "culmination");
    ExpectSameTime(passes[0].Los->TimeMpe, orbit, Jd(2018, 1, 21, 0, 52, 53), "LOS");
    EXPECT_NEAR(passes[0].Max->ElevationDeg(), 48.7, 0.05);
    // The function form on the fast elevation finds the same pass, azimuths 0.
    const auto fn = Track::CalcPassData(
        [&](double mpe) {
            // Propagate takes minutes from the epoch but the look angle needs a Julian date, so
            // the same instant is passed in both forms.
            return SiteExtension::GetLookAngleElevationRad(berlin, orbit.Propagate(mpe).position,
                                                           Utility::MpeToTime(orbit, mpe));
        },
        orbit, from, to, true, false);
    ASSERT_EQ(fn.size(), 1u);
    // The tolerance of 0.001 minutes is 0.06 s, far tighter than the 2 s allowed against outside
    // references, since both forms see the same orbit.
    EXPECT_NEAR(fn[0].Aos->TimeMpe, passes[0].Aos->TimeMpe, 1e-3);
    EXPECT_NEAR(fn[0].Los->TimeMpe, passes[0].Los->TimeMpe, 1e-3);
    EXPECT_EQ(fn[0].Aos->AzimuthRad, 0.0);
    EXPECT_EQ(fn[0].Max->AzimuthRad, 0.0);
    EXPECT_EQ(fn[0].Los->AzimuthRad, 0.0);
    // The site form does fill in the azimuth, so the zeros above come from the function form,
    // which knows only elevations.
    EXPECT_GT(passes[0].Aos->AzimuthRad, 0.0);
}

// Windows that open or close inside the Berlin pass (AOS 00:42:19, LOS 00:52:53).
TEST(PassSearch, WindowsCutInsideAPass) {
    const Sgp4Orbit orbit(NoctiloTest::FindSet("ISS (ZARYA)"), GravityModel::Wgs72());
    const Site berlin(52.52, 13.405, 0.0);
    auto mpe = [&](int h, int m) { return Utility::TimeToMpe(orbit, Jd(2018, 1, 21, h, m, 0)); };
    struct Case {
        double from, to;
        bool aos, los;
        const char* label;
    } cases[] = {
        {mpe(0, 45), mpe(1, 0), false, true, "opens inside"},
        {mpe(0, 30), mpe(0, 50), true, false, "closes inside"},
        {mpe(0, 44), mpe(0, 50), false, false, "inside, culmination in it"},
    };
    for (const auto& c : cases) {
        for (bool includeMax : {true, false}) {
            const auto passes = Track::CalcPassData(berlin, orbit, c.from, c.to, includeMax, false);
            // A window wholly inside the pass holds neither a rise nor a set. Without the
            // culmination nothing is left to record, so the result is empty even though the
            // satellite is up.
            if (!includeMax && !c.aos && !c.los) {
                EXPECT_TRUE(passes.empty()) << c.label;
                continue;
            }
            ASSERT_EQ(passes.size(), 1u) << c.label;
            EXPECT_EQ(passes[0].IsValidAos(), c.aos) << c.label;
            EXPECT_EQ(passes[0].IsValidLos(), c.los) << c.label;
            EXPECT_EQ(passes[0].IsValidMax(), includeMax) << c.label;
            if (includeMax) {
                // Culmination 00:47:36, inside every window here.
                ExpectSameTime(passes[0].Max->TimeMpe, orbit, Jd(2018, 1, 21, 0, 47, 36), c.label);
            }
        }
    }
}

// A geostationary satellite is never up on the far side of the Earth and always
// up below it: the latter gives one pass of a culmination alone.
TEST(PassSearch, GeostationaryNeverAndAlwaysUp) {
    const Sgp4Orbit goes(NoctiloTest::FindSet("GOES 16"), GravityModel::Wgs72());
    const double from = 0, to = 1440;
    const Site tokyo(35.6895, 139.6917, 0.0), quito(-0.18, -78.47, 2.8);
    for (bool includeMax : {true, false}) {
        EXPECT_TRUE(Track::CalcPassData(tokyo, goes, from, to, includeMax, true).empty());
        const auto up = Track::CalcPassData(quito, goes, from, to, includeMax, true);
        if (!includeMax) {
            // With the culmination switched off, a satellite that is always up gives the same
            // empty result as one that is never up. A caller that must tell them apart has to ask
            // for the culmination.
            EXPECT_TRUE(up.empty());
            continue;
        }
        ASSERT_EQ(up.size(), 1u);
        EXPECT_FALSE(up[0].IsValidAos());
        EXPECT_FALSE(up[0].IsValidLos());
        ASSERT_TRUE(up[0].IsValidMax());
        EXPECT_GT(up[0].Max->ElevationDeg(), 60.0);
    }
}

// The parallel tiles give the passes of one tile: passes cut by a tile edge are joined.
TEST(PassSearch, ParallelTilesJoinCutPasses) {
    const Sgp4Orbit orbit(NoctiloTest::FindSet("ISS (ZARYA)"), GravityModel::Wgs72());
    const Site berlin(52.52, 13.405, 0.0);
    // Tiles of 128 minutes from here cut the 00:42-00:52 pass of 21 January.
    const double from = Utility::TimeToMpe(orbit, Jd(2018, 1, 20, 22, 37, 0));
    // Three days are 4320 minutes, or almost 34 tiles of 128. The first edge falls at 22:37 plus 2
    // h 8 min, 00:45, in the middle of the pass.
    const auto serial = Track::CalcPassData(berlin, orbit, from, from + 3 * 1440, true, false);
    const auto parallel = Track::CalcPassData(berlin, orbit, from, from + 3 * 1440, true, true);
    ASSERT_EQ(serial.size(), parallel.size());
    // Guards against agreement between two nearly empty lists.
    ASSERT_GT(serial.size(), 5u);
    for (std::size_t i = 0; i < serial.size(); ++i) {
        // A pass that was cut and not joined would show up here with one end missing.
        ASSERT_TRUE(parallel[i].IsValidAos() && parallel[i].IsValidLos()) << i;
        EXPECT_NEAR(parallel[i].Aos->TimeMpe, serial[i].Aos->TimeMpe, 1e-3) << i;
        EXPECT_NEAR(parallel[i].Los->TimeMpe, serial[i].Los->TimeMpe, 1e-3) << i;
        // The culmination gets twice the tolerance, because elevation hardly changes near its
        // maximum and the time is less sharply defined than a crossing.
        EXPECT_NEAR(parallel[i].Max->TimeMpe, serial[i].Max->TimeMpe, 2e-3) << i;
    }
}

TEST(PassSearch, DecayedSatelliteEndsWithADecayRecord) {
    const auto set = NoctiloTest::LoadVerificationSet();
    const NoctiloTest::VerificationCase* minotaur = nullptr;
    for (const auto& c : set)
        if (c.line1.substr(2, 5) == "28872") minotaur = &c;
    ASSERT_NE(minotaur, nullptr);
    const auto elements = ElementSet::Parse("28872", minotaur->line1, minotaur->line2);
    ASSERT_TRUE(elements);
    const Sgp4Orbit orbit(*elements, GravityModel::Wgs72());
    const Site site(0.0, 0.0, 0.0);
    for (bool parallel : {false, true}) {
        const auto passes = Track::CalcPassData(site, orbit, 0.0, 600.0, true, parallel);
        ASSERT_FALSE(passes.empty());
        ASSERT_TRUE(passes.back().IsDecayed());
        const double decay = *passes.back().DecayMpe;
        // Up half a second before, down at the recorded time.
        EXPECT_NE(orbit.Propagate(decay - 0.01).error, PropagationError::Decayed);
        // The recorded time is already on the decayed side, so it is the first moment not to use
        // rather than the last good one.
        EXPECT_EQ(orbit.Propagate(decay).error, PropagationError::Decayed);
        // The decay record closes the list; the entries before it are ordinary passes.
        for (std::size_t i = 0; i + 1 < passes.size(); ++i) EXPECT_FALSE(passes[i].IsDecayed());
    }
    // Python's propagator agrees on the minute it comes down.
    std::ostringstream script;
    script.precision(12);
    script << "/usr/bin/python3 -c \"from sgp4.api import Satrec, WGS72\ns = Satrec.twoline2rv('" << minotaur->line1
           << "', '" << minotaur->line2 << "', WGS72)\nprint(s.sgp4_tsince(" << *Utility::CalcDecayTime(orbit, 0, 600)
           << " - 0.01)[0], s.sgp4_tsince(" << *Utility::CalcDecayTime(orbit, 0, 600) << ")[0])\"";
    // The first value sgp4_tsince returns is its error code: 0 just before the decay time, and 6,
    // its code for a decayed satellite, at that time.
    EXPECT_EQ(NoctiloTest::RunCommand(script.str()), "0 6\n");
}

// Function form on drawn elevation curves (degrees over minutes), an ISS orbit
// standing in for the period and the epoch.
TEST(PassSearch, FunctionFormEdgeCases) {
    const Sgp4Orbit orbit(NoctiloTest::FindSet("ISS (ZARYA)"), GravityModel::Wgs72());
    // Lets the curves be written in degrees while the search receives radians. The curve is
    // captured by value, so the returned function does not depend on the argument's lifetime.
    auto deg = [](auto f) { return [f](double t) { return f(t) * kRad; }; };
    // Passes centred at 15, 55 and 95 minutes, each 13.3 minutes long.
    auto twoPasses = deg([](double t) { return 20.0 * std::cos(2 * 3.14159265358979323846 * (t - 15) / 40) - 10.0; });
    {
        const auto all = Track::CalcPassData(twoPasses, orbit, 0, 100, true, false);
        // The third pass runs from 88.33 to 101.67 minutes, so the window's end at 100 cuts off
        // its LOS.
        ASSERT_EQ(all.size(), 3u);
        EXPECT_FALSE(all[2].IsValidLos());
        // single from inside the first pass: its LOS, then the next complete pass, no further.
        const auto first = Track::CalcPassData(twoPasses, orbit, 15, 100, true, true);
        // In the function form the last flag means stop after the first complete pass, not run in
        // parallel. The cut pass at the start does not count as complete, so two records come back
        // and the pass at 95 minutes is left out.
        ASSERT_EQ(first.size(), 2u);
        EXPECT_FALSE(first[0].IsValidAos());
        EXPECT_TRUE(first[0].IsValidLos());
        EXPECT_TRUE(first[1].IsValidAos() && first[1].IsValidLos());
        // The curve is positive while the cosine exceeds one half, 60 degrees or a sixth of the 40
        // minute period either side of the centre. That gives 48.33 to 61.67 minutes.
        EXPECT_NEAR(first[1].Aos->TimeMpe, 55 - 40.0 / 6, 0.01);
        EXPECT_NEAR(first[1].Los->TimeMpe, 55 + 40.0 / 6, 0.01);
    }
    // A brief dip below the horizon between samples above: LOS then AOS.
    auto dip = deg([](double t) {
        const double base = 1.0 + 0.5 * std::cos(t / 30.0);
        // Near minute 40 the base is about 1.12 degrees, so the dent reaches about -0.48 and stays
        // below the horizon for roughly 0.36 minutes. Elsewhere the base never falls under 0.5
        // degrees, so these are the only two crossings.
        return base - 1.6 * std::exp(-std::pow((t - 40.0) / 0.3, 2));
    });
    {
        const auto passes = Track::CalcPassData(dip, orbit, 0, 80, false, false);
        ASSERT_EQ(passes.size(), 2u);
        EXPECT_FALSE(passes[0].IsValidAos());
        EXPECT_NEAR(passes[0].Los->TimeMpe, 40.0, 0.5);
        EXPECT_NEAR(passes[1].Aos->TimeMpe, 40.0, 0.5);
        EXPECT_FALSE(passes[1].IsValidLos());
    }
    // A shallow dip that stays above the horizon: no crossing at all.
    auto shallow = deg([](double t) { return 1.0 - 0.5 * std::exp(-std::pow((t - 40.0) / 0.3, 2)); });
    EXPECT_TRUE(Track::CalcPassData(shallow, orbit, 0, 80, false, false).empty());
    // A brief rise above the horizon between samples below: one short pass,
    // its culmination at the middle, raised to 0 when negative.
    auto blip = deg([](double t) { return -1.0 + 1.05 * std::exp(-std::pow((t - 30.0) / 0.2, 2)); });
    {
        // The peak is -1 + 1.05 = 0.05 degrees and the curve is positive for only about 0.09
        // minutes. The sampling step at this elevation is 0.25 minutes, so samples alone can miss
        // the pass.
        const auto passes = Track::CalcPassData(blip, orbit, 0, 60, true, false);
        ASSERT_EQ(passes.size(), 1u);
        ASSERT_TRUE(passes[0].IsValidAos() && passes[0].IsValidLos() && passes[0].IsValidMax());
        EXPECT_LT(passes[0].Los->TimeMpe - passes[0].Aos->TimeMpe, 0.5);
        // For so short a pass the culmination is placed halfway between AOS and LOS, so it matches
        // almost to the last digit.
        EXPECT_NEAR(passes[0].Max->TimeMpe, (passes[0].Aos->TimeMpe + passes[0].Los->TimeMpe) / 2, 1e-12);
        EXPECT_GE(passes[0].Max->ElevationRad, 0.0);
    }
    // A window of zero length is refused in both forms instead of giving an empty list.
    EXPECT_THROW(Track::CalcPassData(twoPasses, orbit, 5, 5, true, false), std::invalid_argument);
    EXPECT_THROW(Track::CalcPassData(Site(0, 0, 0), orbit, 5, 5, true, false), std::invalid_argument);
}

// An elevation whose crossing cannot be refined (its slope turns the wrong way
// at the horizon) loses that crossing, logged, but keeps the other passes.
TEST(PassSearch, FunctionFormDropsACrossingThatDoesNotRefine) {
    const Sgp4Orbit orbit(NoctiloTest::FindSet("ISS (ZARYA)"), GravityModel::Wgs72());
    auto elevation = [](double t) {
        double deg = -5.0;
        if (t < 40) deg = 20.0 * std::cos(2 * 3.14159265358979323846 * (t - 15) / 40) - 10.0;
        // A step up through the horizon: no slope for the Newton steps to follow.
        if (t >= 50) deg = (t < 50.5) ? -0.5 : 5.0 + (t - 50.5);
        // From minute 60 the curve falls 3 degrees a minute from 15 and sets at 65, so there is a
        // regular crossing after the step as well.
        if (t >= 60) deg = 15.0 - 3.0 * (t - 60);
        return deg * kRad;
    };
    // The capture has to exist before the search runs, or the message about the dropped crossing
    // would be missed.
    NoctiloTest::LogCapture log;
    const auto passes = Track::CalcPassData(elevation, orbit, 0, 80, false, false);
    // Only the first pass is pinned down; what is left around the step may take more than one
    // form.
    ASSERT_GE(passes.size(), 1u);
    EXPECT_NEAR(passes[0].Aos->TimeMpe, 15 - 40.0 / 6, 0.01);
    EXPECT_NEAR(passes[0].Los->TimeMpe, 15 + 40.0 / 6, 0.01);
    bool logged = false;
    // rfind with position 0 tests only the start of the line, so the prefix must come first.
    for (const auto& line : log.Lines()) logged = logged || line.text.rfind("Track.CalcPassData:", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST(PassSearch, SamplingStepsAndEdges) {
    struct Row {
        double deg, step;
    } rows[] = {{-80, 30}, {-70, 20}, {-50, 15}, {-40, 10}, {-25, 5}, {-15, 2.5}, {-7, 1}, {-1, 0.25}, {0, 0.25},
                {4, 0.25}, {7, 0.5},  {12, 1},   {20, 1.5}, {40, 2},  {50, 2.5},  {70, 3}, {80, 3.5}};
    // Steps are in minutes and depend on the elevation: 30 far below the horizon, 0.25 close to it
    // where crossings have to be caught, and longer again high in the sky. Coarser steps near zero
    // would miss short passes.
    for (const auto& r : rows) EXPECT_DOUBLE_EQ(Track::DeltaTime(r.deg * kRad), r.step) << r.deg;

    Track::TrackEdge rising({0.0, -0.02});
    rising.AddPoint(1.0, 0.01);
    rising.AddPoint(2.0, 0.03);
    EXPECT_TRUE(rising.IsRising());
    EXPECT_TRUE(rising.IsZeroCrossing());
    // The estimate follows the straight line through the first two points, from -0.02 to 0.01:
    // 0.02 / 0.03 = 2/3. A line through the outer points would give 0.8.
    EXPECT_NEAR(rising.EstZero(), 2.0 / 3.0, 1e-12);
    EXPECT_TRUE(rising.IsSameSlope(0.04));
    // A value equal to the last point does not continue a rise, in keeping with level edges
    // counting as falling.
    EXPECT_FALSE(rising.IsSameSlope(0.03));
    Track::TrackEdge flat({0.0, 0.1});
    flat.AddPoint(1.0, 0.1);
    EXPECT_TRUE(flat.IsFalling()); // equal ends count as falling
    // A level edge never reaches zero, so there is no time to return; check for NaN before using
    // the estimate.
    EXPECT_TRUE(std::isnan(flat.EstZero()));
    Track::TrackEdge falling({2.0, 0.03});
    falling.AddPoint(3.0, -0.01);
    // The order matters: the rising edge must come before the falling one to enclose a pass.
    EXPECT_FALSE(Track::HasGoodEdges({falling, rising}));
    EXPECT_TRUE(Track::HasGoodEdges({rising, falling}));
}

// The station form gives every pass its one-second visibility segments.
TEST(PassSearch, StationFormAddsSegments) {
    const Sgp4Orbit orbit(NoctiloTest::FindSet("ISS (ZARYA)"), GravityModel::Wgs72());
    const Station berlin(52.52, 13.405, 0.0, GravityModel::Wgs84(), {std::make_shared<HorizonMask>(0, 180, 10)});
    const double from = Utility::TimeToMpe(orbit, Jd(2018, 1, 21, 0, 30, 0));
    // The middle one of the three flags asks for the segments; the last call below turns it off
    // and gets none.
    const auto passes = Track::CalcPassData(berlin, orbit, from, from + 30, true, true, false);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_TRUE(passes[0].Segments);
    double total = 0;
    for (const auto& s : *passes[0].Segments) total += s.DurationMin();
    // Segments are built from whole-second samples, so their sum may differ from the exact length
    // of the pass by up to two seconds.
    EXPECT_NEAR(total, passes[0].Los->TimeMpe - passes[0].Aos->TimeMpe, 2.0 / 60);
    // Rising in the masked east below 10 degrees: part of the pass is hidden.
    EXPECT_GT(passes[0].Availability(), 0.0);
    EXPECT_LT(passes[0].Availability(), 100.0);
    EXPECT_FALSE(Track::CalcPassData(berlin, orbit, from, from + 30, true, false, false)[0].Segments);
}
