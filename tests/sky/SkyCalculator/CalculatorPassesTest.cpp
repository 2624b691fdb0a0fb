/*
 * Checks Calculator's search for rises, sets, culminations and whole passes, and what is built on
 * it: a day's rise and set times, planets up in the dark, the Moon's phase and places in the
 * zodiac. The static functions are given a plain function of time, whose zero crossings are the
 * rises and sets. The member functions run on a scripted sky whose objects get their altitude or
 * position from lambdas. Expected times are worked out from those curves and mostly compared to
 * within a second or two.
 */
#include "sky/SkyCalculator/Calculator.h"
#include "sky/Utils/SkyUtils.h"
#include "tests/sky/SkyCalculator/ScriptedSky.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <vector>

namespace {

using namespace Morvane::Sky::SkyCalculator;
using Type = CalendarEventType;
using Obj = CalendarEventObject;
using F = Calculator::ValueFunction;

// 2026-01-01 00:00 UTC, the start of the windows and the origin of the scripted curves.
constexpr double kJd = 2461041.5;
constexpr double kSecond = Calculator::SecondDays;
constexpr double kMinute = 1.0 / 1440;
constexpr double kPi = std::numbers::pi;

// Up between the two dates, down outside, peaking at their middle; degrees.
F Hill(double rise, double set, double top = 30) {
    // A parabola through zero at both dates. Hill(kJd + 0.2, kJd + 0.6) has its top of 30 at 0.4,
    // and at 0.3, half way out, it is 30 · (1 − 0.25) = 22.5. The dates must differ, or half is
    // zero.
    return [=](double t) {
        const double half = (set - rise) / 2, mid = (rise + set) / 2;
        return top * (1 - std::pow((t - mid) / half, 2));
    };
}

// An absent result and an empty list both come out empty here, so tests that must tell them apart
// look at the optional itself.
std::vector<Type> Kinds(const Calculator::Events& events) {
    std::vector<Type> kinds;
    if (events)
        for (const auto& e : *events) kinds.push_back(e.Type);
    return kinds;
}

TEST(CalculatorPasses, AlwaysUpGivesOnlyTheWindowsCulminationAndOneClippedPass) {
    // Stays between 19 and 21, so there is no crossing anywhere.
    const F up = [](double t) { return 20 + std::sin(t); };
    EXPECT_TRUE(Kinds(Calculator::CalcEventsForPasses(up, &Obj::Mars, kJd, 1, {}, false, 0)).empty());
    // The flag lets the ends of the window stand in for a missing rise and set, and so there is a
    // highest point between them to report.
    const auto withEnds = Calculator::CalcEventsForPasses(up, &Obj::Mars, kJd, 1, {}, true, 0);
    ASSERT_EQ(Kinds(withEnds), std::vector<Type>{Type::Culmination});
    EXPECT_EQ((*withEnds)[0].Objects, std::vector<Obj>{Obj::Mars});
    const auto clipped = Calculator::CalcPasses(up, &Obj::Mars, kJd, 1, 0, true, 0, 0);
    ASSERT_EQ(clipped->size(), 1u);
    EXPECT_EQ((*clipped)[0].Type, Type::AboveHorizon);
    EXPECT_EQ((*clipped)[0].StartDate, kJd);
    EXPECT_EQ((*clipped)[0].EndDate, kJd + 1);
    // Without clipping, a pass with neither its rise nor its set in the window is dropped.
    EXPECT_TRUE(Calculator::CalcPasses(up, &Obj::Mars, kJd, 1, 0, false, 0, 0)->empty());
}

TEST(CalculatorPasses, RiseSetAndCulminationBetweenThem) {
    const auto events = Calculator::CalcEventsForPasses(Hill(kJd + 0.2, kJd + 0.6), nullptr, kJd, 1, {}, false, 0);
    ASSERT_EQ(Kinds(events), (std::vector<Type>{Type::Rise, Type::Culmination, Type::Set}));
    EXPECT_NEAR((*events)[0].StartDate, kJd + 0.2, kSecond);
    // Two seconds are allowed because the curve is nearly flat at its top: a second away from it
    // the altitude differs by only about 1e-7°.
    EXPECT_NEAR((*events)[1].StartDate, kJd + 0.4, 2 * kSecond);
    EXPECT_NEAR((*events)[2].StartDate, kJd + 0.6, kSecond);
    for (const auto& e : *events) {
        // These events are moments, so both dates are the same.
        EXPECT_EQ(e.StartDate, e.EndDate);
        EXPECT_FALSE(e.Objects.has_value()); // no event object given
    }
}

TEST(CalculatorPasses, AlreadyUpAtTheStartCulminatesOnlyWithTheEnds) {
    // Rises before the window, at −0.2, and sets at 0.3, so its top is at 0.05. That top lies in
    // the window, yet it is reported only when the window's start may stand in for the rise.
    const F setting = Hill(kJd - 0.2, kJd + 0.3);
    EXPECT_EQ(Kinds(Calculator::CalcEventsForPasses(setting, nullptr, kJd, 1, {}, false, 0)),
              std::vector<Type>{Type::Set});
    const auto withEnds = Calculator::CalcEventsForPasses(setting, nullptr, kJd, 1, {}, true, 0);
    ASSERT_EQ(Kinds(withEnds), (std::vector<Type>{Type::Culmination, Type::Set}));
    EXPECT_NEAR((*withEnds)[0].StartDate, kJd + 0.05, 2 * kSecond);
}

TEST(CalculatorPasses, WantedKindsFilterTheEvents) {
    // Two full waves a day, starting just below zero: rises at about 0.024 and 0.524, sets a
    // quarter day after each, tops midway between.
    const F twice = [](double t) { return std::sin(4 * kPi * (t - kJd) - 0.3); };
    // Culminations depend on the rises and sets around them, so they must still be found when
    // those kinds are not asked for.
    EXPECT_EQ(Kinds(Calculator::CalcEventsForPasses(twice, nullptr, kJd, 1, std::set{Type::Culmination}, false, 0)),
              (std::vector<Type>{Type::Culmination, Type::Culmination}));
    // An empty set asks for no kinds, whereas the {} used elsewhere asks for all of them.
    EXPECT_TRUE(Kinds(Calculator::CalcEventsForPasses(twice, nullptr, kJd, 1, std::set<Type>{}, true, 0)).empty());
    EXPECT_EQ(Kinds(Calculator::CalcEventsForPasses(twice, nullptr, kJd, 1, std::set{Type::Rise}, true, 0)),
              (std::vector<Type>{Type::Rise, Type::Rise}));
}

TEST(CalculatorPasses, StartExactlyOnZeroTakesTheSideOfTheNextSecond) {
    // Zero at jd, rising from it, setting at jd + 0.5.
    const F f = [](double t) { return -(t - kJd) * (t - kJd - 0.5) * 100; };
    const auto events = Calculator::CalcEventsForPasses(f, nullptr, kJd, 1, {}, true, 0);
    // A second after the start f is positive, so it counts as already up: no rise at kJd, and the
    // culmination lies between the window's start and the set.
    ASSERT_EQ(Kinds(events), (std::vector<Type>{Type::Culmination, Type::Set}));
    EXPECT_NEAR((*events)[1].StartDate, kJd + 0.5, kSecond);
    const F g = [](double t) { return (t - kJd) * (t - kJd - 0.5) * 100; };
    // g is f turned over: it goes down from zero, so there is no set at the start. It rises at 0.5
    // and is still up when the window closes the pass.
    EXPECT_EQ(Kinds(Calculator::CalcEventsForPasses(g, nullptr, kJd, 1, {}, true, 0)),
              (std::vector<Type>{Type::Rise, Type::Culmination}));
}

TEST(CalculatorPasses, ErrorSignPutsEveryCrossingOnTheAskedSide) {
    // Steep, so a second either way changes the sign.
    const F f = [](double t) { return 1e4 * std::sin(6 * kPi * (t - kJd) + 0.1234); };
    for (int sign : {+1, -1}) {
        // Three waves a day give three rises and three sets. With sign +1 each reported time must
        // have f at or above zero, with −1 at or below it.
        const auto events =
            Calculator::CalcEventsForPasses(f, nullptr, kJd, 1, std::set{Type::Rise, Type::Set}, false, sign);
        ASSERT_EQ(events->size(), 6u);
        for (const auto& e : *events) EXPECT_GE(sign * f(e.StartDate), 0) << sign;
    }
    // Sign 0 asks for no side and leaves the time alone.
    EXPECT_EQ(Calculator::ChangeValueErrorSign(kJd, 0, f, 0), kJd);
    // Nothing within a second reaches the side: the time stays.
    const F never = [](double) { return -1.0; };
    EXPECT_EQ(Calculator::ChangeValueErrorSign(kJd, 1, never, 0), kJd);
    const F ramp = [](double t) { return (t - kJd) / kSecond - 0.4; }; // value 0 at +0.4 s
    // At +0.25 s the ramp is still at −0.15, while at +0.5 s it is 0.1, on the asked side. Going
    // down from there, a quarter second is enough to reach −0.15.
    EXPECT_DOUBLE_EQ(Calculator::ChangeValueErrorSign(kJd, 1, ramp, 0), kJd + 0.5 * kSecond);
    EXPECT_DOUBLE_EQ(Calculator::ChangeValueErrorSign(kJd + 0.5 * kSecond, -1, ramp, 0), kJd + 0.25 * kSecond);
}

TEST(CalculatorPasses, ExtraPeriodKeepsTheTrueStartOfAPassUnderWay) {
    const double rise = kJd - 30 * kMinute, set = kJd + 0.2;
    // The pass began 30 minutes before the window. The extra hour of search reaches back far
    // enough to find that rise. Without it the pass is dropped, or, with clipping, starts at kJd.
    const auto passes = Calculator::CalcPasses(Hill(rise, set), &Obj::Moon, kJd, 1, 0, false, 1.0 / 24, 0);
    ASSERT_EQ(passes->size(), 1u);
    EXPECT_NEAR((*passes)[0].StartDate, rise, kSecond);
    EXPECT_NEAR((*passes)[0].EndDate, set, kSecond);
    EXPECT_TRUE(Calculator::CalcPasses(Hill(rise, set), &Obj::Moon, kJd, 1, 0, false, 0, 0)->empty());
    const auto clipped = Calculator::CalcPasses(Hill(rise, set), &Obj::Moon, kJd, 1, 0, true, 0, 0);
    ASSERT_EQ(clipped->size(), 1u);
    EXPECT_EQ((*clipped)[0].StartDate, kJd);
}

TEST(CalculatorPasses, PassNeedsItsMiddleOrItsTopAboveTheMinimum) {
    // Up at 0.1, steeply to 10 at 0.12, slowly down to 0 at 0.5: the middle is lower than the top.
    const F lopsided = [](double t) {
        const double x = t - kJd;
        // Climbs from 0 at 0.1 to 10 at 0.12, where the slow descent takes over at the same value.
        if (x < 0.12) return (x - 0.1) * 500;
        return 10 * (0.5 - x) / 0.38;
    };
    // The middle of the pass is at 0.3, where the value is 10 · 0.2 / 0.38, about 5.3. A minimum
    // of 5 is met there, 8 only by the top of 10, and 11 by neither.
    struct Case {
        double minimum;
        std::size_t passes;
    } cases[] = {{5, 1}, {8, 1}, {11, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Calculator::CalcPasses(lopsided, nullptr, kJd, 1, c.minimum, false, 0, 0)->size(), c.passes)
            << c.minimum;
}

TEST(CalculatorPasses, EarthAndMissingNavigator) {
    SkyTestSupport::ScriptedCalculator sky;
    sky.Add(Obj::Mars)->altitude = Hill(kJd + 0.2, kJd + 0.6);
    EXPECT_EQ(sky.calculator->CalcEventsForPasses(Obj::Mars, kJd, 1, {}, 0, false, 0)->size(), 3u);
    // The Earth is a valid question with no events, so the list is present but empty.
    const auto earth = sky.calculator->CalcEventsForPasses(Obj::Earth, kJd, 1, {}, 0, false, 0);
    ASSERT_TRUE(earth.has_value());
    EXPECT_TRUE(earth->empty());
    // Shares the cache, so Mars is known and only the place and navigator are lacking.
    auto bare = Calculator::Create(sky.cache);
    EXPECT_FALSE(bare->CalcEventsForPasses(Obj::Mars, kJd, 1, {}, 0, false, 0).has_value());
    // The pair cannot be absent, so zeros stand for no time found.
    EXPECT_EQ(bare->CalcRiseSetTime(Obj::Mars, kJd, true), std::make_pair(0.0, 0.0));
    EXPECT_FALSE(bare->CalcAltitude(Obj::Mars, kJd));
    EXPECT_FALSE(sky.calculator->CalcAltitude(Obj::Venus, kJd)); // not in the cache
}

TEST(CalculatorPasses, RiseSetAltitudeAndMinimumShiftTheFunction) {
    SkyTestSupport::ScriptedCalculator sky;
    sky.Add(Obj::Mars)->altitude = Hill(kJd + 0.2, kJd + 0.6, 30); // 10° at 1/√1.5 of the half span
    // 30 · (1 − u²) = 10 gives u² = 2/3, so the 10° crossings lie about 0.163 from the middle, not
    // the 0.2 at which the curve meets zero.
    const double h = 0.2 * std::sqrt(2.0 / 3);
    // The minimum of 25 is a true altitude, not a height above the 10° that counts as rising: the
    // top of 30 meets it though it stands only 20 above. A minimum of 31 is out of reach.
    const auto passes = sky.calculator->CalcPasses(Obj::Mars, kJd, 1, 25, 10, false, 0, 0);
    ASSERT_EQ(passes->size(), 1u);
    EXPECT_NEAR((*passes)[0].StartDate, kJd + 0.4 - h, kSecond);
    EXPECT_TRUE(sky.calculator->CalcPasses(Obj::Mars, kJd, 1, 31, 10, false, 0, 0)->empty());
}

TEST(CalculatorRiseSet, FirstOrLastOfTwoRises) {
    SkyTestSupport::ScriptedCalculator sky;
    sky.Add(Obj::Mars)->altitude = [](double t) { return 10 * std::sin(4 * kPi * (t - kJd) - 0.3); };
    // The sine is zero where 4πx = 0.3 and repeats every half day; each set comes half a wave,
    // 0.25 of a day, after its rise.
    const double rise1 = kJd + 0.3 / (4 * kPi), rise2 = rise1 + 0.5;
    const double set1 = rise1 + 0.25, set2 = set1 + 0.5;
    // The flag chooses the first or the last rise and set of the day; the pair holds the rise,
    // then the set.
    const auto first = sky.calculator->CalcRiseSetTime(Obj::Mars, kJd, true);
    EXPECT_NEAR(first.first, rise1, kSecond);
    EXPECT_NEAR(first.second, set1, kSecond);
    const auto last = sky.calculator->CalcRiseSetTime(Obj::Mars, kJd, false);
    EXPECT_NEAR(last.first, rise2, kSecond);
    EXPECT_NEAR(last.second, set2, kSecond);
}

TEST(CalculatorRiseSet, ClampingMissingTimesToTheDay) {
    SkyTestSupport::ScriptedCalculator sky;
    auto mars = sky.Add(Obj::Mars);
    // A time of 0 means missing, and the altitude decides what replaces it. If the object is down
    // all day, the rise goes to the day's end and the set to its start, so no up span is left; if
    // it is up, the missing rise becomes the start and the missing set the end. Times that are
    // given stay, even a rise after the set.
    struct Case {
        double altitude, rise, set, clampedRise, clampedSet;
    } cases[] = {
        {-5, 0, 0, kJd + 1, kJd},
        {5, 0, 0, kJd, kJd + 1},
        {5, 0, kJd + 0.3, kJd, kJd + 0.3},
        {5, kJd + 0.6, 0, kJd + 0.6, kJd + 1},
        {5, kJd + 0.6, kJd + 0.3, kJd + 0.6, kJd + 0.3},
    };
    for (const auto& c : cases) {
        mars->altitude = [&c](double) { return c.altitude; };
        double rise = c.rise, set = c.set;
        // rise and set are passed by reference and replaced in place.
        sky.calculator->ClampRiseSetTime(Obj::Mars, kJd, rise, set);
        EXPECT_EQ(rise, c.clampedRise);
        EXPECT_EQ(set, c.clampedSet);
    }
}

// Hours of a local day (the day starting at jd), for the night checks.
double H(double hours) { return kJd + hours / 24; }

TEST(CalculatorRiseSet, PlanetCountsWhenItsUpSpansMeetTheDark) {
    // A rise later than the set means two up spans, from midnight to the set and from the rise to
    // the next midnight. The Sun's times are read the same way: sunset at 03:00 and sunrise at
    // 03:30 leave only that half hour dark, and a planet rising at 03:10 falls into it. The case
    // down all day uses the order that ClampRiseSetTime gives.
    struct Case {
        const char* what;
        double rise, set, sunRise, sunSet;
        bool up;
    } cases[] = {
        {"02:00-14:00, sunrise 06:00", H(2), H(14), H(6), H(18), true},
        {"sets 03:00, rises 22:00", H(22), H(3), H(6), H(18), true},
        {"up only 08:00-16:00", H(8), H(16), H(6), H(18), false},
        {"up 17:00-23:00", H(17), H(23), H(6), H(18), true},
        {"down all day", H(24), H(0), H(6), H(18), false},
        {"up all day", H(0), H(24), H(6), H(18), true},
        {"up all day under the midnight Sun", H(0), H(24), H(0), H(24), false},
        {"a moment of dark at 03:00-03:30, planet 03:10-10:00", H(3.1667), H(10), H(3.5), H(3), true},
        {"rise equals set", H(5), H(5), H(6), H(18), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Calculator::IsUpWhileDark(kJd, c.rise, c.set, c.sunRise, c.sunSet), c.up) << c.what;
}

TEST(CalculatorRiseSet, PlanetsAboveTheHorizonAtNightInListOrder) {
    SkyTestSupport::ScriptedCalculator sky;
    sky.Add(Obj::Sun)->altitude = Hill(H(6), H(18), 40);
    // Up from 22:00 to 03:00 the next morning, as a planet that rises late.
    sky.Add(Obj::Mars)->altitude = [](double t) {
        return 10 * std::cos(2 * kPi * (t - H(0.5))) - 10 * std::cos(2 * kPi * 2.5 / 24);
    };
    // Venus is up only while the Sun is, so it drops out. Jupiter has the dark hours from 02:00 to
    // 06:00.
    sky.Add(Obj::Venus)->altitude = Hill(H(8), H(16), 20);
    sky.Add(Obj::Jupiter)->altitude = Hill(H(2), H(14), 20);
    // The answer follows the order of the list passed in, not the order of rising.
    const auto up = sky.calculator->CalcPlanetsAboveHorizon({Obj::Jupiter, Obj::Venus, Obj::Mars}, kJd);
    EXPECT_EQ(up, (std::vector<Obj>{Obj::Jupiter, Obj::Mars}));
}

TEST(CalculatorMoonPhase, PhaseFunctionAndPercentRounding) {
    // The three values fit angle / π − 1: zero at half a turn, and nearly 1 just before the full
    // turn.
    EXPECT_EQ(Calculator::MoonPhaseFunction(0), -1);
    EXPECT_EQ(Calculator::MoonPhaseFunction(kPi), 0);
    EXPECT_NEAR(Calculator::MoonPhaseFunction(2 * kPi - 1e-9), 1, 1e-9);
    struct Case {
        double fraction;
        // Rounds to the nearest whole percent with halves going up: 0.005 is 0.5 and gives 1,
        // 0.0049 is 0.49 and gives 0.
        int percent;
    } cases[] = {{0.25, 25}, {0.996, 100}, {0.005, 1}, {0.0049, 0}, {0, 0}, {1, 100}};
    for (const auto& c : cases) EXPECT_EQ(Calculator::PercentOfFraction(c.fraction), c.percent) << c.fraction;
    // With no provider behind the cache there is no Moon to compute, and these plain numbers come
    // back as 0.
    auto bare = Calculator::Create(std::make_shared<SkyObjectCache>(nullptr));
    EXPECT_EQ(bare->CalcMoonPhaseAngle(kJd), 0);
    EXPECT_EQ(bare->CalcMoonPhasePercent(kJd), 0);
    EXPECT_EQ(bare->CalcMoonPhaseTime(kJd), 0);
}

TEST(CalculatorZodiac, BordersAndNames) {
    SkyTestSupport::ScriptedCalculator sky;
    auto mars = sky.Add(Obj::Mars);
    // On border 4 (Cnc|Leo), then a third of the way into Leo.
    const auto on = Morvane::Sky::SkyUtils::RaDecToWorld(9.366f, 15.581f);
    mars->position = [&](double) { return Morvane::MathLib::Vector3D(on.x, on.y, on.z) * 1e4; };
    // The whole part of a position is the number of the border last passed, the fraction the way
    // to the next one.
    EXPECT_NEAR(sky.calculator->CalcPlanetPositionInConstellation(Obj::Mars, kJd), 4, 1e-3);
    // Positions wrap at 12: 13.5 counts as 1.5, in Tau, and −0.5 as 11.5, in Psc.
    struct Case {
        float position;
        const char* name;
    } cases[] = {{0, "Ari"},      {0.5f, "Ari"}, {4.2f, "Leo"},  {7.9f, "Sco"},
                 {11.99f, "Psc"}, {12, "Ari"},   {13.5f, "Tau"}, {-0.5f, "Psc"}};
    for (const auto& c : cases) EXPECT_EQ(sky.calculator->GetPlanetInConstellation(c.position), c.name) << c.position;
    // This 0 is also the valid position of the first border, so it cannot by itself show that the
    // object is missing.
    EXPECT_EQ(sky.calculator->CalcPlanetPositionInConstellation(Obj::Venus, kJd), 0); // not in the cache
}

// Two degrees past the short Sco segment into the long Sgr one: by the sums
// of angles alone it would still count as Sco for about five degrees more.
TEST(CalculatorZodiac, JustPastABorderIntoALongerSegment) {
    SkyTestSupport::ScriptedCalculator sky;
    auto mars = sky.Add(Obj::Mars);
    using V = Morvane::MathLib::Vector3D;
    const auto b8 = Morvane::Sky::SkyUtils::RaDecToWorld(17.733f, -23.047f);
    const auto b9 = Morvane::Sky::SkyUtils::RaDecToWorld(20.107f, -20.142f);
    const V from(b8.x, b8.y, b8.z), to(b9.x, b9.y, b9.z);
    // The segment from border 8 to border 9 is about 33° long, so two degrees into it the position
    // should be about 8.06.
    const double arc = V::Angle(from, to), step = 2 * kPi / 180;
    // Along the great circle from border 8 toward border 9.
    const V towards = (to - from * V::Dot(from, to)).normalized();
    // towards is at right angles to from, so this turns the direction by exactly step along the
    // circle.
    const V d = from * std::cos(step) + towards * std::sin(step);
    mars->position = [&](double) { return d * 1e4; };
    const double p = sky.calculator->CalcPlanetPositionInConstellation(Obj::Mars, kJd);
    EXPECT_NEAR(p, 8 + step / arc, 1e-3);
    EXPECT_EQ(sky.calculator->GetPlanetInConstellation(static_cast<float>(p)), "Sgr");
}

TEST(CalculatorSetUp, LocationNeedsPlaceAndNavigator) {
    SkyTestSupport::ScriptedCalculator sky;
    auto place = sky.calculator->GetLocation();
    // A place without a navigator is refused as a whole: the earlier place and navigator stay in
    // use, as the next two checks show.
    EXPECT_FALSE(sky.calculator->SetLocation(std::make_shared<const Morvane::LocationService::Location>(1, 2, 0),
                                             nullptr, nullptr));
    EXPECT_EQ(sky.calculator->GetLocation(), place);
    EXPECT_EQ(sky.calculator->Navigator(), sky.navigator);
    EXPECT_FALSE(sky.calculator->SetLocation(nullptr, nullptr, sky.navigator));
    auto own = Calculator::Create();
    // Created without a cache, the calculator makes one itself.
    EXPECT_TRUE(own->GetSkyObjectCache());
}

TEST(CalculatorSetUp, SortEventsByStart) {
    std::vector<CalendarEvent> events = {CalendarEvent(Type::Set, kJd + 0.5, kJd + 0.5, std::nullopt),
                                         CalendarEvent(Type::Rise, kJd + 0.1, kJd + 0.1, std::nullopt),
                                         CalendarEvent(Type::Culmination, kJd + 0.3, kJd + 0.3, std::nullopt)};
    // Sorts the list in place through the pointer; a null pointer, tried last, must simply do
    // nothing.
    Calculator::SortEvents(&events);
    EXPECT_EQ(Kinds(events), (std::vector<Type>{Type::Rise, Type::Culmination, Type::Set}));
    Calculator::SortEvents(nullptr);
}

} // namespace
