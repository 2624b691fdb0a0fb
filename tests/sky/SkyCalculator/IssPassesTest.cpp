/*
 * Checks the station's rises, culminations and sets against skyfield, which runs as a separate
 * python process on the same two element lines that the code under test propagates. The same
 * passes are reached in three ways: through the satellite pass search installed on the calculator,
 * through the general crossing walk on a plain elevation function, and through the day summary
 * built on top of a calculator. The first and last go through the fixture's calculator, whose
 * appearance search is held by a class rather than an object and so has to be cleared after each
 * test. Times are Julian dates throughout, so tolerances are fractions of a day.
 */
#include "astronomy/norad/ElementSet.h"
#include "astronomy/norad/Sgp4Orbit.h"
#include "astronomy/norad/Site.h"
#include "astronomy/norad/Track/Track.h"
#include "platform/Time/Clock.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "sky/SkyCalculator/TodayData.h"
#include "tests/sky/Objects/Solar/ReferenceScript.h"
#include "tests/sky/RealSkyFixture.h"
#include "tests/sky/SkyCalculator/IssFixture.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using namespace Morvane::Astronomy::Norad;
using SkyTestSupport::Num;
using SkyTestSupport::Place;
using Obj = CalendarEventObject;
using Type = CalendarEventType;

constexpr double kSecond = 1.0 / 86400;

using SkyTestSupport::IssSet;

// Julian dates in the order the script printed them. The tests compare them with the found events
// index by index, so both sides must run in time order.
struct SkyfieldEvents {
    std::vector<double> rises, sets;
};

// Runs the script through a shell pipeline that keeps the skyfield lines and turns the event names
// into the codes 1, 2 and 3, because RunNumbers hands back plain numbers. What comes back is a
// flat list of triples: code, time and a third value that is not used here.
SkyfieldEvents Skyfield(const ElementSet& set, const Place& place, double from, double to) {
    std::string error;
    std::ostringstream cmd;
    // The default of 6 significant digits would round a Julian date to tens of days. Twelve leave
    // five decimals after the seven leading digits, a step of about 0.9 s, so 2458119.5 passes
    // exactly.
    cmd.precision(12);
    // Element lines contain spaces, so each is quoted to reach the script as a single argument.
    cmd << "/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/astronomy/Norad/pass_events.py '" << set.Line1() << "' '"
        << set.Line2() << "' " << place.latitude << ' ' << place.longitude << ' ' << from << ' ' << to
        << " | grep '^skyfield' | sed -e 's/skyfield rise/1/' -e 's/skyfield max/2/' -e 's/skyfield set/3/'";
    const auto v = SolarTestSupport::RunNumbers(cmd.str(), error);
    // An ASSERT macro returns without a value and cannot be used in a function that returns one.
    // After a failure here the callers go on with whatever events were read.
    EXPECT_TRUE(error.empty()) << "skyfield failed (scripts/setup installs python3-skyfield): " << error;
    SkyfieldEvents events;
    // The bound skips an incomplete triple at the end. Culminations, code 2, match neither test
    // and are passed over.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        if (v[i] == 1) events.rises.push_back(v[i + 1]);
        if (v[i] == 3) events.sets.push_back(v[i + 1]);
    }
    return events;
}

// The satellite layer's appearance search, stood in for by the satellites
// pass search over the fixture's element set for the calculator's place.
class IssPasses : public SkyTestSupport::RealSky {
protected:
    // The appearance search belongs to the class, so without this reset it would stay in place for
    // whichever test runs next in the process.
    void TearDown() override {
        SkyObjectCalculator::SetSatelliteAppearances(nullptr);
        RealSky::TearDown();
    }
    // The place goes in twice, once to the installed pass search and once as the calculator's
    // location and navigator. Both must be the same place, which is why the tests build a new
    // calculator, with its own cache, for each one.
    std::unique_ptr<Calculator> CalculatorAt(const Place& place, const ElementSet& set) {
        auto cache = std::make_shared<SkyObjectCache>(provider_.get());
        SkyTestSupport::InstallIss(*cache, byId_.at(3), set, place);
        auto calculator = Calculator::Create(cache);
        calculator->SetLocation(
            std::make_shared<const Morvane::LocationService::Location>(place.latitude, place.longitude, 0.0), nullptr,
            std::shared_ptr<INavigator>(NavigatorAt(place)));
        return calculator;
    }
};

// Ten days of January 2018 at Berlin, Tokyo and Tromsø: every pass skyfield
// finds, its rise and set within 2 s, in order, with a culmination between.
TEST_F(IssPasses, CalcEventsForPassesTakesTheSatellitesOwnCrossings) {
    const auto set = IssSet();
    const double from = 2458119.5, to = from + 10; // 2018 January 1 to 11
    const auto& places = SkyTestSupport::ReferencePlaces();
    for (const Place& place : {places[0], places[1], places[4]}) {
        auto calculator = CalculatorAt(place, set);
        const auto events = calculator->CalcEventsForPasses(Obj::Iss, from, to - from, {}, 0, false, 0);
        ASSERT_TRUE(events);
        std::vector<double> rises, sets;
        // Starting from Set lets the list open with a rise, as if an earlier pass had just ended.
        Type last = Type::Set;
        for (const auto& e : *events) {
            EXPECT_EQ(e.Objects, std::vector<Obj>{Obj::Iss});
            if (e.Type == Type::Rise) {
                EXPECT_EQ(last, Type::Set) << place.name << " " << Num(e.StartDate);
                rises.push_back(e.StartDate);
            } else if (e.Type == Type::Set) {
                // Until a rise has been seen, a set is accepted straight after the initial Set,
                // which covers a pass already under way at the start of the window. Later sets
                // must follow a culmination.
                EXPECT_EQ(last, rises.empty() ? Type::Set : Type::Culmination) << place.name << " " << Num(e.StartDate);
                sets.push_back(e.StartDate);
            } else {
                // Whatever is neither rise nor set must come directly after a rise, which limits a
                // pass to one culmination; the check at the following set then confirms the type.
                EXPECT_EQ(last, Type::Rise) << place.name << " " << Num(e.StartDate);
            }
            last = e.Type;
        }
        const auto ref = Skyfield(set, place, from, to);
        // The counts must stop the test when they differ, since the loops below index the
        // reference with the found events' positions. The floor of 20 passes keeps two empty lists
        // from agreeing.
        ASSERT_EQ(rises.size(), ref.rises.size()) << place.name;
        ASSERT_EQ(sets.size(), ref.sets.size()) << place.name;
        ASSERT_GT(rises.size(), 20u) << place.name;
        for (std::size_t i = 0; i < rises.size(); ++i) EXPECT_NEAR(rises[i], ref.rises[i], 2 * kSecond) << place.name;
        for (std::size_t i = 0; i < sets.size(); ++i) EXPECT_NEAR(sets[i], ref.sets[i], 2 * kSecond) << place.name;
    }
}

// The same walk as any other object's on the station's elevation (no pass
// search): the crossing search follows monotonic runs and bisects every turn,
// so even 5-minute passes inside a 0.02-day step are found, in order.
TEST_F(IssPasses, TheWalkOnTheElevationFindsTheSamePasses) {
    const auto set = IssSet();
    const Sgp4Orbit orbit(set);
    const double from = 2458119.5, to = from + 10;
    const auto& places = SkyTestSupport::ReferencePlaces();
    for (const Place& place : {places[0], places[1], places[4]}) {
        const Site site(place.latitude, place.longitude, 0.0);
        // The walk sees the station just as a function from Julian date to elevation in degrees.
        // Site and orbit are captured by reference and must outlive the call below.
        const Calculator::ValueFunction elevation = [&](double jd) {
            return site.GetLookAngle(orbit.PropagateToJd(jd).position, jd).elevationRad * 180 / 3.141592653589793;
        };
        // Asking for rises and sets alone is what allows the split below to count anything that is
        // not a rise as a set.
        const auto walked = Calculator::CalcEventsForPasses(elevation, &Obj::Iss, from, to - from,
                                                            std::set{Type::Rise, Type::Set}, false, 0);
        ASSERT_TRUE(walked);
        const auto ref = Skyfield(set, place, from, to);
        std::vector<double> rises, sets;
        for (const auto& e : *walked) (e.Type == Type::Rise ? rises : sets).push_back(e.StartDate);
        ASSERT_EQ(rises.size(), ref.rises.size()) << place.name;
        ASSERT_EQ(sets.size(), ref.sets.size()) << place.name;
        for (std::size_t i = 0; i < rises.size(); ++i) EXPECT_NEAR(rises[i], ref.rises[i], 2 * kSecond) << place.name;
        for (std::size_t i = 0; i < sets.size(); ++i) EXPECT_NEAR(sets[i], ref.sets[i], 2 * kSecond) << place.name;
    }
}

} // namespace

namespace {

// The day summary lists the passes skyfield finds that culminate 10° high in
// a dark sky and are sunlit somewhere, with their rise and set within 2 s.
// Passes within half a degree of a limit are left out of the comparison.
TEST_F(IssPasses, TheDaySummaryListsTheVisiblePasses) {
    const auto set = IssSet();
    const Place berlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
    // 2458123.5 is 0h UTC on January 5. Berlin is an hour ahead in winter, so its midnight falls
    // 1/24 day earlier.
    const double midnight = 2458123.5 - 1.0 / 24; // 2018 January 5, Berlin
    // 2440587.5 is the Julian date of the Unix epoch. The difference of 17535.958333 days becomes
    // 1515106800000 ms, which is 23:00 UTC on January 4; rounding keeps a floating-point error
    // from losing a millisecond. The clock must be set before the summary is created and
    // calculated.
    Engine::Clock::SetUtcNowMs(static_cast<int64_t>(std::llround((midnight - 2440587.5) * 86400000.0)));
    auto calculator = std::shared_ptr<Calculator>(CalculatorAt(berlin, set));
    auto provider = std::make_shared<DataProvider>(DataProvider::Requests{}, "group.test", nullptr);
    auto summary = TodayData::Create(midnight, provider, calculator, "group.test");
    ASSERT_TRUE(summary->RecalculateData());
    Engine::Clock::Reset();
    ASSERT_TRUE(summary->IssEvents);

    std::string error;
    std::ostringstream cmd;
    cmd.precision(12);
    cmd << "/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/sky/SkyCalculator/iss_visible.py '" << set.Line1() << "' '"
        << set.Line2() << "' " << berlin.latitude << ' ' << berlin.longitude << ' ' << midnight << ' ' << midnight + 2;
    const auto v = SolarTestSupport::RunNumbers(cmd.str(), error);
    ASSERT_TRUE(error.empty()) << "skyfield failed (scripts/setup installs python3-skyfield): " << error;
    // A pass takes five numbers: rise, end, greatest elevation, the sun's elevation and a sunlit
    // flag.
    ASSERT_EQ(v.size() % 5, 0u);
    // Both ends have to agree for a pass to count as listed; a matching start with another end
    // does not.
    const auto listed = [&](double rise, double end) {
        for (const auto& e : *summary->IssEvents)
            if (std::fabs(e.StartDate - rise) < 2 * kSecond && std::fabs(e.EndDate - end) < 2 * kSecond) return true;
        return false;
    };
    int visible = 0, compared = 0;
    for (std::size_t i = 0; i + 4 < v.size(); i += 5) {
        const double rise = v[i], end = v[i + 1], top = v[i + 2], sun = v[i + 3];
        const bool sunlit = v[i + 4] > 0.5;
        // A pass peaking at 10.3° is skipped, because a small difference between the two models
        // could put it on the other side of the limit.
        if (std::fabs(top - 10) < 0.5 || std::fabs(sun) < 0.5) continue;
        const bool expected = top >= 10 && sun < 0 && sunlit;
        // Works in both directions: a pass that fails a condition must be absent from the summary.
        EXPECT_EQ(listed(rise, end), expected) << Num(rise) << " max " << top << " sun " << sun << " lit " << sunlit;
        visible += expected;
        ++compared;
    }
    EXPECT_GE(visible, 3);
    EXPECT_GT(compared, visible); // some passes were rightly left out
    // The summary holds a pass as one span above the horizon, not as separate rise and set events,
    // and carries the culmination time as associated information.
    for (const auto& e : *summary->IssEvents) {
        EXPECT_EQ(e.Type, Type::AboveHorizon);
        EXPECT_TRUE(e.AssociatedInfo().contains(CalendarEvent::CulminationJdKey));
    }
}

} // namespace
