/*
 * Checks the calculator's rises, sets, culminations, Moon phase and zodiac segments over 2026
 * against ephem and astronomy-engine, and its joint run over the planets against its own search
 * for each one. The fixture finds Sirius in the star database and builds a calculator for a place.
 * Tests that ask a reference push their questions into one list of text arguments and get a flat
 * list of numbers back, so the order of pushing and the index arithmetic on the answer must change
 * together. Times are Julian dates, and a rise, set or transit of 0 means there is none.
 */
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/StargazingIndex/StargazingIndexDelegate.h"
#include "tests/sky/Objects/CatalogueSupport.h"
#include "tests/sky/RealSkyFixture.h"
#include "tests/sky/SkyCalculator/CalcReference.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using SkyTestSupport::Num;
using SkyTestSupport::Place;
using Obj = CalendarEventObject;

constexpr double kMinute = 1.0 / 1440;
constexpr double kJan1 = 2461041.5; // 2026 January 1, 0h UTC
constexpr double kPi = std::numbers::pi;
// Runs in the same order as Bodies(): one index picks the name sent to the reference and the
// object given to the calculator, so both lists must change together. Index 7, Sirius, is also
// written as a number where the horizon is chosen.
const char* const kNames[] = {"sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn", "sirius"};

class CalculatorRealSky : public SkyTestSupport::RealSky {
protected:
    void SetUp() override {
        RealSky::SetUp();
        // A skip inside the base SetUp ends only that function, so without this return the star
        // lookup would run on a fixture whose setup was broken off.
        if (IsSkipped()) return;
        const auto sirius = SkyTestSupport::StarByHip(*db_, "32349");
        ASSERT_TRUE(sirius);
        sirius_ = Obj(SkyObjectType::Star, sirius->Id);
    }
    std::unique_ptr<Calculator> CalculatorAt(const Place& place) {
        return SkyTestSupport::PlacedCalculator(provider_.get(), place, NavigatorAt(place));
    }
    std::vector<Obj> Bodies() const {
        return {Obj::Sun, Obj::Moon, Obj::Mercury, Obj::Venus, Obj::Mars, Obj::Jupiter, Obj::Saturn, sirius_};
    }
    static std::vector<Place> Places() {
        const auto& all = SkyTestSupport::ReferencePlaces();
        return {all[0], all[1], all[4]}; // Berlin, Tokyo, Tromsø
    }
    // Set in SetUp from the record found for 32349, because the object needs the database's own id
    // for the star.
    Obj sirius_ = Obj::Sun;
};

// A rise or set on which the two sides disagree, kept until the whole place is done so that the
// limb can be asked for in one call per body. The body is an index into Bodies() and kNames.
struct Miss {
    std::size_t body;
    double jd;
    std::string what;
    bool atDayEnd;
};

// Every fifth day of 2026: the day's first rise and set of the seven bodies
// and Sirius, by CalcRiseSetTime and among the events of CalcEventsForPasses,
// within a minute of ephem, or grazing the horizon where they differ (ephem's
// limb within 1' of the horizon and moving less than 2' a minute). Each
// culmination lies where ephem's altitude is within 2" of its top.
TEST_F(CalculatorRealSky, RisesSetsAndCulminationsAgreeWithEphem) {
    const double dip = SkyTestSupport::HorizonDip();
    const auto bodies = Bodies();
    for (const Place& place : Places()) {
        const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone);
        auto calculator = CalculatorAt(place);
        std::vector<double> starts;
        // The added 0.5 asks for the day around noon UTC, which has the same calendar date in the
        // zones of these three places; midnight UTC would lie close to a date change in Europe.
        for (int d = 0; d < 365; d += 5) starts.push_back(SkyObjectCalculator::DayStart(kJan1 + d + 0.5, zone));
        std::vector<std::string> args = {"riseset", Num(place.latitude), Num(place.longitude), Num(dip)};
        for (double d0 : starts) args.push_back(Num(d0));
        // Two numbers, rise and set, for each body on each day: 73 days and 8 bodies make 1168.
        // With any other length the indexes below would not fit, so the test ends there.
        const auto ref = SkyTestSupport::CalcEphem(args, 2 * bodies.size() * starts.size());
        if (ref.size() != 2 * bodies.size() * starts.size()) return;
        std::vector<Miss> misses;
        std::vector<std::vector<double>> culminations(bodies.size());
        std::size_t k = 0;
        // Days outside, bodies inside, two numbers a step: k walks through the reference answer in
        // exactly this order.
        for (double d0 : starts)
            for (std::size_t b = 0; b < bodies.size(); ++b, k += 2) {
                const std::string where = std::string(place.name) + " " + kNames[b] + " " + Num(d0);
                const auto [rise, set] = calculator->CalcRiseSetTime(bodies[b], d0, true);
                const auto events = calculator->CalcEventsForPasses(bodies[b], d0, 1, {}, 0, false, 0);
                ASSERT_TRUE(events) << where;
                // Zero marks "not seen yet", so only the first rise and the first set of the day
                // are kept, while each culmination is collected.
                double eventRise = 0, eventSet = 0;
                for (const auto& e : *events) {
                    if (e.Type == CalendarEventType::Rise && eventRise == 0) eventRise = e.StartDate;
                    if (e.Type == CalendarEventType::Set && eventSet == 0) eventSet = e.StartDate;
                    if (e.Type == CalendarEventType::Culmination) culminations[b].push_back(e.StartDate);
                }
                // Compared without tolerance: both ways of asking must give the same double,
                // including 0 for a day without the event.
                EXPECT_EQ(eventRise, rise) << where;
                EXPECT_EQ(eventSet, set) << where;
                auto check = [&](double ours, double theirs, const char* what) {
                    // One side having an event that the other lacks counts as a miss just like a
                    // gap of over a minute. Two zeros agree.
                    if ((ours == 0) != (theirs == 0) || std::fabs(ours - theirs) > kMinute) {
                        const double t = ours != 0 ? ours : theirs;
                        // Close to either end of the day, a tiny difference in time can push an
                        // event into the neighbouring day, so that one side reports none. Such a
                        // miss need not be grazing, but the limb must still be at the horizon.
                        const bool atEnd = std::fabs(t - d0) < kMinute || std::fabs(t - d0 - 1) < kMinute;
                        misses.push_back({b, t, where + " " + what, atEnd});
                    }
                };
                check(rise, ref[k], "rise");
                check(set, ref[k + 1], "set");
            }
        for (std::size_t b = 0; b < bodies.size(); ++b) {
            // The dip applies to the seven solar system bodies; the star is measured against a
            // horizon of 0.
            const double horizon = b == 7 ? 0 : dip;
            std::vector<std::string> limbArgs = {"limb", Num(place.latitude), Num(place.longitude), kNames[b],
                                                 Num(horizon)};
            // Points into misses, which is complete by now; adding to it later could move its
            // elements. Filled in step with limbArgs, so entry i belongs to the answer's numbers
            // 2i and 2i + 1.
            std::vector<const Miss*> mine;
            for (const auto& m : misses)
                if (m.body == b) limbArgs.push_back(Num(m.jd)), mine.push_back(&m);
            if (!mine.empty()) {
                const auto limb = SkyTestSupport::CalcEphem(limbArgs, 2 * mine.size());
                for (std::size_t i = 0; i < mine.size() && 2 * i + 1 < limb.size(); ++i) {
                    if (!mine[i]->atDayEnd) {
                        // The second number of a pair is the limb's speed in degrees a minute, the
                        // first its height above the horizon in degrees.
                        EXPECT_LT(std::fabs(limb[2 * i + 1]), 2.0 / 60) << mine[i]->what << ": not grazing";
                    }
                    EXPECT_LT(std::fabs(limb[2 * i]), 1.0 / 60) << mine[i]->what << " " << Num(mine[i]->jd);
                }
            }
            std::vector<std::string> altArgs = {"alt", Num(place.latitude), Num(place.longitude), kNames[b]};
            // Three altitudes per culmination, 0.01 day (14.4 minutes) before it, at it and after
            // it, enough to lay a parabola through them.
            for (double t : culminations[b])
                for (double dt : {-0.01, 0.0, 0.01}) altArgs.push_back(Num(t + dt));
            const auto alt = SkyTestSupport::CalcEphem(altArgs, 3 * culminations[b].size());
            for (std::size_t i = 0; 3 * i + 2 < alt.size(); ++i) {
                const double before = alt[3 * i], at = alt[3 * i + 1], after = alt[3 * i + 2];
                // With x counted in steps of 0.01 day, the altitude is at + slope * x + curve *
                // x², and its top lies slope² / (4 * -curve) above the middle sample. Altitudes of
                // 39.9, 40.0 and 39.92 give slope 0.01 and curve -0.09, so the top is 0.00028° or
                // 1" higher, within the 2" allowed.
                const double slope = (after - before) / 2, curve = (after + before - 2 * at) / 2;
                // The parabola must open downwards, or it has no top and the division below loses
                // its meaning. A lowest point reported as a culmination fails here.
                ASSERT_LT(curve, 0) << place.name << " " << kNames[b] << " " << Num(culminations[b][i]);
                EXPECT_LT(-slope * slope / (4 * curve), 2.0 / 3600)
                    << place.name << " " << kNames[b] << " " << Num(culminations[b][i]);
            }
        }
    }
}

// The day summary's Moon phase for every fourth day of 2026: the phase angle
// at the Moon's transit within 0.1° of astronomy-engine's topocentric one,
// below π while the Moon waxes (the sign SolarObject.PhaseAngle gives, the
// Sun to the east of the Moon), above it while it wanes; the percent at the
// day's start within 1.
TEST_F(CalculatorRealSky, MoonPhaseMatchesTopocentricGeometry) {
    for (const Place& place : Places()) {
        const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone);
        auto calculator = CalculatorAt(place);
        std::vector<std::string> args = {"moonphase", Num(place.latitude), Num(place.longitude)};
        std::vector<double> starts, angles, times;
        std::vector<int> percents;
        for (int d = 0; d < 365; d += 4) {
            const double d0 = SkyObjectCalculator::DayStart(kJan1 + d + 0.5, zone);
            const double t = calculator->CalcMoonPhaseTime(d0);
            ASSERT_GT(t, d0);
            // The Moon crosses the meridian about 50 minutes later each day, so some days have no
            // transit. The phase time must lie inside the day even then.
            ASSERT_LT(t, d0 + 1);
            // The transit the object panels' search gives, where it has one inside the day.
            const auto moon = calculator->GetSkyObjectCache()->Get(Obj::Moon);
            const double meridian = SkyObjectCalculator::MeridianTime(*moon, d0, *calculator->Navigator());
            if (meridian != 0) {
                EXPECT_NEAR(t, meridian, 30.0 / 86400) << place.name << " " << Num(d0);
            }
            starts.push_back(d0), times.push_back(t);
            angles.push_back(calculator->CalcMoonPhaseAngle(d0));
            percents.push_back(calculator->CalcMoonPhasePercent(d0));
            // Two times go in per day and three numbers come back: the phase angle and elongation
            // in degrees, then the percent.
            args.push_back(Num(t)), args.push_back(Num(d0));
        }
        const auto ref = SkyTestSupport::CalcEngine(args);
        ASSERT_EQ(ref.size(), 3 * starts.size());
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::string where = std::string(place.name) + " " + Num(starts[i]);
            const double a = angles[i];
            ASSERT_GE(a, 0) << where;
            ASSERT_LT(a, 2 * kPi) << where;
            // Folds the signed angle back to 0 to 180°, as the reference has no sign: 4.0 rad
            // becomes 2π - 4.0 = 2.283 rad, or 130.8°. The sign is checked apart, by the
            // elongation.
            const double unsignedDeg = std::min(a, 2 * kPi - a) * 180 / kPi;
            EXPECT_NEAR(unsignedDeg, ref[3 * i], 0.1) << where;
            const double elongation = ref[3 * i + 1];
            // The 2° left out on either side of new and full Moon are where a slight difference in
            // geometry may already put the Moon on the other side.
            if (elongation > 2 && elongation < 178) {
                EXPECT_LT(a, kPi) << where << " waxing";
            }
            if (elongation > 182 && elongation < 358) {
                EXPECT_GT(a, kPi) << where << " waning";
            }
            EXPECT_NEAR(percents[i], ref[3 * i + 2], 1.0) << where;
            EXPECT_NEAR(Calculator::MoonPhaseFunction(a), a / kPi - 1, 1e-12);
        }
    }
}

// The Sun moves from one zodiac segment to the next within half a day of its
// entry into the constellation by astronomy-engine's boundaries (Ophiuchus
// counted as Scorpius: the table has no border there).
TEST_F(CalculatorRealSky, SunsZodiacSegmentsChangeAtTheConstellationEntries) {
    auto calculator = CalculatorAt(Places()[0]);
    // The whole part of the position is the segment number and the fraction the way through it;
    // the remainder brings a position of 12 back to segment 0.
    auto segment = [&](double jd) {
        return static_cast<int>(std::floor(calculator->CalcPlanetPositionInConstellation(Obj::Sun, jd))) % 12;
    };
    std::vector<std::pair<double, int>> changes;
    int previous = segment(kJan1);
    // Quarter days are exact in binary, so the repeated addition gathers no rounding error.
    for (double t = kJan1 + 0.25; t <= kJan1 + 365; t += 0.25) {
        const int s = segment(t);
        if (s == previous) continue;
        // Halves the quarter day in which the segment changed. At each step lo is still in the
        // previous segment and hi is not, so previous may only be updated afterwards. Nine
        // halvings bring 360 minutes down to 0.7.
        double lo = t - 0.25, hi = t;
        while (hi - lo > kMinute) {
            const double m = (lo + hi) / 2;
            (segment(m) == previous ? lo : hi) = m;
        }
        changes.emplace_back((lo + hi) / 2, s);
        previous = s;
    }
    const auto ref = SkyTestSupport::CalcEngine({"zodiac", Num(kJan1), Num(kJan1 + 365)});
    // Must hold before the loop, which reads a time and a segment number from the reference for
    // each change.
    ASSERT_EQ(changes.size() * 2, ref.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const int entered = changes[i].second;
        EXPECT_EQ(entered, static_cast<int>(ref[2 * i + 1])) << Num(changes[i].first);
        EXPECT_NEAR(changes[i].first, ref[2 * i], 0.5) << calculator->GetPlanetInConstellation(entered);
        // The name must be the same in the middle of the segment as at the Sun's real position 0.1
        // day after the entry.
        EXPECT_EQ(calculator->GetPlanetInConstellation(static_cast<float>(changes[i].second) + 0.5f),
                  calculator->GetPlanetInConstellation(static_cast<float>(
                      calculator->CalcPlanetPositionInConstellation(Obj::Sun, changes[i].first + 0.1))));
    }
}

// The planets up at night come from one run that shares the observer's dates
// among the Sun's and the planets' searches, and the stargazing delegate hands
// its Sun answer on: both must give what each body's own rise and set search
// gives, over a year at every reference place.
TEST_F(CalculatorRealSky, PlanetsUpAtNightEqualEachBodysOwnRiseAndSet) {
    const std::vector<Obj> planets = {Obj::Mercury, Obj::Venus, Obj::Mars, Obj::Jupiter, Obj::Saturn};
    std::vector<int> numbers;
    for (const auto& p : planets) numbers.push_back(p.Number());
    int found = 0;
    for (const auto& place : SkyTestSupport::ReferencePlaces()) {
        std::shared_ptr<Calculator> calculator = CalculatorAt(place);
        auto delegate = StargazingIndexDelegate::Create(calculator);
        ASSERT_TRUE(delegate);
        // The odd step moves the time of day on by about 4 hours each round, so the 16 dates do
        // not all fall at the same hour.
        for (double jd = kJan1 + 0.3; jd < kJan1 + 365; jd += 23.17) {
            auto [sunRise, sunSet] = calculator->CalcRiseSetTime(Obj::Sun, jd, false);
            // Clamping comes before the darkness test, for the Sun as for the planets; the
            // expected list is built from clamped times.
            calculator->ClampRiseSetTime(Obj::Sun, jd, sunRise, sunSet);
            std::vector<Obj> expected;
            std::vector<int> expectedNumbers;
            for (const auto& p : planets) {
                auto [rise, set] = calculator->CalcRiseSetTime(p, jd, false);
                calculator->ClampRiseSetTime(p, jd, rise, set);
                if (!calculator->IsUpWhileDark(jd, rise, set, sunRise, sunSet)) continue;
                expected.push_back(p);
                expectedNumbers.push_back(p.Number());
            }
            found += static_cast<int>(expected.size());
            EXPECT_EQ(calculator->CalcPlanetsAboveHorizon(planets, jd), expected) << place.name << " " << jd;
            EXPECT_EQ(delegate->PlanetNumsAboveHorizon(numbers, jd), expectedNumbers) << place.name << " " << jd;
            // The same question is put with the Sun's answer for this very day just fetched, and
            // the planets must not change.
            delegate->SunRiseSetTime(jd);
            EXPECT_EQ(delegate->PlanetNumsAboveHorizon(numbers, jd), expectedNumbers) << place.name << " " << jd;
            // An answer for another day is not handed on.
            delegate->SunRiseSetTime(jd + 1);
            EXPECT_EQ(delegate->PlanetNumsAboveHorizon(numbers, jd), expectedNumbers) << place.name << " " << jd;
        }
    }
    // Guards against an empty success: if no planet were ever up at night, the comparisons above
    // would all match empty lists.
    EXPECT_GT(found, 0);
}

} // namespace
