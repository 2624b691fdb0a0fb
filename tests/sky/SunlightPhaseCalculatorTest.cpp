/*
 * Checks the times at which the Sun passes the altitude bounds of the twilight, golden hour and
 * blue hour bands. The calculator has two forms, one that solves a single phase and one that walks
 * through a whole day, and the tests hold them against each other. Made-up Suns with a cosine
 * altitude give exact answers for edge cases; the real Sun is compared with two outside
 * references. A time of 0 means the bound was not passed, and a phase with neither time is (0, 0)
 * in the single form and empty in the full one.
 */
#include "sky/SunlightPhaseCalculator.h"

#include "astronomy/Refraction.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "tests/sky/EngineReference.h"
#include "tests/sky/Objects/FakeNavigator.h"
#include "tests/sky/RealSkyFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Phase = SunlightPhaseCalculator::SunlightPhase;
using SkyTestSupport::Num;

constexpr double kPi = 3.141592653589793;
constexpr double kMinute = 1.0 / 1440;
constexpr double kJan1 = 2461041.5; // 2026 January 1, 0h UTC
constexpr double kSecond = SkyObjectCalculator::DT;

// Relies on the enum alternating between morning and evening, with the morning phases on even
// values; a phase inserted out of turn would flip the answers.
bool IsMorning(Phase p) { return static_cast<int>(p) % 2 == 0; }

// A Sun on a daily cosine between `low` and `high`, highest at noon.
SunlightPhaseCalculator::PhaseAltitudeDelegate DailySun(double low, double high) {
    // Returns the altitude minus the bound, so a root of this function is a passing of the bound.
    // With low -40 and high 40 the altitude is -40 at kJan1, 0 a quarter day later and 40 at noon.
    // The limits are captured by value because the delegate outlives this call.
    return [low, high](double jd, INavigator&, double bound) {
        const double mid = (low + high) / 2, amp = (high - low) / 2;
        return mid - amp * std::cos(2 * kPi * (jd - kJan1)) - bound;
    };
}

TEST(SunlightPhases, MidLatitudeDayFindsEveryBandInOrder) {
    SkyTestSupport::FakeNavigator nav;
    const auto sun = DailySun(-40, 40);
    const auto all = SunlightPhaseCalculator::AllSunlightPhasesTimeCalc(sun, kJan1, nav);
    // Where a cosine from -40 to 40 passes a bound b, rising: acos(-b/40).
    auto when = [](double b, bool morning) {
        // For -18 this is acos(0.45) / 2 pi = 0.1757 day, about 04:13, and the evening passing
        // mirrors it at 0.8243.
        const double t = std::acos(-b / 40) / (2 * kPi);
        return kJan1 + (morning ? t : 1 - t);
    };
    for (const auto& [phase, band] : SunlightPhaseCalculator::TwilightsDegrees()) {
        const bool morning = IsMorning(phase);
        const auto one = SunlightPhaseCalculator::SunlightPhasesTimeCalc(sun, kJan1, nav, phase);
        ASSERT_TRUE(all[phase].has_value()) << SunlightPhaseCalculator::Name(phase);
        EXPECT_NEAR(one.first, when(band.Start, morning), kSecond) << SunlightPhaseCalculator::Name(phase);
        EXPECT_NEAR(one.second, when(band.End, morning), kSecond) << SunlightPhaseCalculator::Name(phase);
        EXPECT_NEAR(all[phase]->StartDate, one.first, 2 * kSecond);
        EXPECT_NEAR(all[phase]->EndDate, one.second, 2 * kSecond);
    }
}

TEST(SunlightPhases, HighSummerMidnightSunAndALowSun) {
    SkyTestSupport::FakeNavigator nav;
    // Never below -10: no astronomical twilight; the walk starts at -6.
    const auto bright = SunlightPhaseCalculator::AllSunlightPhasesTimeCalc(DailySun(-10, 40), kJan1, nav);
    EXPECT_FALSE(bright[Phase::AstronomicalTwilightMorning].has_value());
    EXPECT_FALSE(bright[Phase::AstronomicalTwilightEvening].has_value());
    EXPECT_TRUE(bright[Phase::NauticalTwilightMorning].has_value()); // ends at -6, no start
    // The lowest altitude, -10, lies inside the nautical band from -12 to -6, so the day opens
    // within it and has no start to report.
    EXPECT_EQ(bright[Phase::NauticalTwilightMorning]->StartDate, 0);
    EXPECT_GT(bright[Phase::CivilTwilightMorning]->StartDate, 0);
    const auto astro = SunlightPhaseCalculator::SunlightPhasesTimeCalc(DailySun(-10, 40), kJan1, nav,
                                                                       Phase::AstronomicalTwilightMorning);
    EXPECT_EQ(astro, std::make_pair(0.0, 0.0));
    // Midnight sun (always above 6, rising at the start): no band at all.
    const auto up = DailySun(8, 40);
    // This Sun starts at about 11 and climbs, and its lowest point, 8, is still above the top
    // bound of 6.
    const auto none = SunlightPhaseCalculator::AllSunlightPhasesTimeCalc(up, kJan1 + 0.1, nav);
    for (int i = 0; i < SunlightPhaseCalculator::PhaseCount; ++i)
        EXPECT_FALSE(none[static_cast<Phase>(i)].has_value()) << i;
    for (Phase p : {Phase::CivilTwilightMorning, Phase::GoldenHourMorning, Phase::BlueHourMorning})
        EXPECT_EQ(SunlightPhaseCalculator::SunlightPhasesTimeCalc(up, kJan1 + 0.1, nav, p), std::make_pair(0.0, 0.0));
    // Up to 3 only: the golden hour morning starts and never ends, the
    // evening ends without a start; the walk jumps from +6 to the evening 0.
    const auto low = DailySun(-30, 3);
    const auto info = SunlightPhaseCalculator::AllSunlightPhasesTimeCalc(low, kJan1, nav);
    ASSERT_TRUE(info[Phase::GoldenHourMorning] && info[Phase::GoldenHourEvening] && info[Phase::CivilTwilightEvening]);
    EXPECT_GT(info[Phase::GoldenHourMorning]->StartDate, 0);
    EXPECT_EQ(info[Phase::GoldenHourMorning]->EndDate, 0);
    EXPECT_EQ(info[Phase::GoldenHourEvening]->StartDate, 0);
    EXPECT_GT(info[Phase::GoldenHourEvening]->EndDate, 0);
    // This Sun passes 0 twice, at about 0.40 and 0.60 day; the evening has to take the second,
    // after the noon peak.
    EXPECT_GT(info[Phase::CivilTwilightEvening]->StartDate, kJan1 + 0.5);
    const auto one = SunlightPhaseCalculator::SunlightPhasesTimeCalc(low, kJan1, nav, Phase::GoldenHourMorning);
    EXPECT_GT(one.first, 0);
    EXPECT_EQ(one.second, 0);
}

TEST(SunlightPhases, EveningEndPastTheDayKeptOnlyWhileSinking) {
    SkyTestSupport::FakeNavigator nav;
    // Sets late: the evening's -18 falls after the day's end while sinking.
    const SunlightPhaseCalculator::PhaseAltitudeDelegate late = [](double jd, INavigator&, double bound) {
        return 30 * std::cos(2 * kPi * (jd - kJan1 - 0.7)) - 5 - bound;
    };
    // The peak is at 0.7 day, so -18 is passed sinking 0.3213 day later, at 1.0213, half an hour
    // beyond the day. The same passing of the previous cycle lies at 0.0213, inside the day, and
    // must not be taken for the evening's end.
    const auto e =
        SunlightPhaseCalculator::SunlightPhasesTimeCalc(late, kJan1, nav, Phase::AstronomicalTwilightEvening);
    EXPECT_GT(e.second, kJan1 + 1);
    EXPECT_NEAR(30 * std::cos(2 * kPi * (e.second - kJan1 - 0.7)) - 5, -18, 0.01);
}

TEST(SunlightPhases, TextListsTenPhases) {
    SunlightPhaseCalculator::SunlightPhasesInfo info;
    // One phase of 1/48 day, that is 30 minutes, is filled in; the others have to be listed all
    // the same, with dashes and a zero duration.
    info.Add(Phase::CivilTwilightMorning, kJan1 + 0.25, kJan1 + 0.25 + 1.0 / 48);
    const std::string text = info.ToString();
    for (int i = 0; i < SunlightPhaseCalculator::PhaseCount; ++i)
        EXPECT_NE(text.find(std::string(SunlightPhaseCalculator::Name(static_cast<Phase>(i))) + "\nstart = "),
                  std::string::npos)
            << i;
    EXPECT_NE(text.find("start = -,end = -,dur = 00:00:00\n"), std::string::npos);
    EXPECT_NE(text.find(",dur = 00:30:00"), std::string::npos);
    EXPECT_EQ(SunlightPhaseCalculator::SunlightPhasesInfo::FormatTime(std::nullopt, AstronomyTimeZoneInfo::Utc()), "-");
    // A date without a calendar form has no span.
    EXPECT_EQ(SunlightPhaseCalculator::SunlightPhaseTime(0, kJan1).DurationTimeSpan().count(), 0);
    // The start lies after the end here, and the duration is still a positive 0.25.
    EXPECT_NEAR(SunlightPhaseCalculator::SunlightPhaseTime(kJan1 + 0.5, kJan1 + 0.25).Duration(), 0.25, 1e-12);
}

// The geometric centre altitude a bound means: the centre that refraction,
// taken at the upper limb, lifts onto the bound (bound 0: the limb itself).
double CentreAltitude(int bound) {
    constexpr double semidiameter = 0.2666;
    // The bracket spans three degrees, and the bisection relies on seen growing with c: a centre
    // seen too high pulls hi down, otherwise lo moves up. Sixty halvings shrink the bracket below
    // the resolution of a double.
    double lo = bound - 2, hi = bound + 1;
    for (int i = 0; i < 60; ++i) {
        const double c = (lo + hi) / 2;
        const double limb = c + semidiameter;
        const double seen = (bound == 0 ? limb : c) + Morvane::Astronomy::Refraction::ForwardCorrection(limb, 1013, 15);
        (seen > bound ? hi : lo) = c;
    }
    return (lo + hi) / 2;
}

using RealSunlight = SkyTestSupport::RealSky;

TEST_F(RealSunlight, BoundsAgreeWithEphemAndBothFormsAgree) {
    // The helper is checked before it serves as a yardstick: it puts the centre near -4.23 for -4
    // and near 5.87 for 6, and at -12 refraction no longer shifts it.
    EXPECT_NEAR(CentreAltitude(-4) + 4, -0.23, 0.03);
    EXPECT_NEAR(CentreAltitude(6) - 6, -0.13, 0.03);
    EXPECT_NEAR(CentreAltitude(-12) + 12, 0, 1e-9);
    const auto& places = SkyTestSupport::ReferencePlaces();
    for (const auto& place : places) {
        const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone);
        auto nav = NavigatorAt(place);
        // Above 60 degrees the two forms are not compared with each other; the single form is
        // still held against the references there.
        const bool polar = place.latitude > 60;
        std::vector<std::string> args = {"centre", Num(place.latitude), Num(place.longitude)};
        std::vector<std::string> engineArgs = {"altitude", Num(place.latitude), Num(place.longitude)};
        // Each time kept adds one entry here and three arguments to either list, so the reference
        // answers line up with it by index.
        std::vector<std::pair<double, std::string>> ours;
        for (int day = 3; day < 365; day += 30) {
            // Noon UTC lies on the same date in zones less than twelve hours from UTC, so DayStart
            // yields the midnight of the intended day.
            const double d0 = SkyObjectCalculator::DayStart(kJan1 + day + 0.5, zone);
            const auto all = SunlightPhaseCalculator::AllSunlightPhasesTimeCalc(Sun(), d0, *nav);
            for (const auto& [phase, band] : SunlightPhaseCalculator::TwilightsDegrees()) {
                const auto one = SunlightPhaseCalculator::SunlightPhasesTimeCalc(Sun(), d0, *nav, phase);
                const std::string where =
                    std::string(place.name) + " " + SunlightPhaseCalculator::Name(phase) + " " + Num(d0);
                if (!polar && all[phase]) {
                    EXPECT_NEAR(all[phase]->StartDate, one.first, 2 * kSecond) << where;
                    EXPECT_NEAR(all[phase]->EndDate, one.second, 2 * kSecond) << where;
                }
                const int bounds[2] = {band.Start, band.End};
                const double times[2] = {one.first, one.second};
                for (int i = 0; i < 2; ++i) {
                    // 0 is no date but a missing passing; skipping it here keeps all three lists
                    // in step.
                    if (times[i] == 0) continue;
                    // ephem's next crossing of the same altitude from a little before ours.
                    args.push_back(Num(CentreAltitude(bounds[i])));
                    args.push_back(IsMorning(phase) ? "1" : "0");
                    args.push_back(Num(times[i] - 0.05));
                    // Reads back the altitude pushed three entries earlier, so it has to follow
                    // all three pushes into args.
                    engineArgs.push_back(args[args.size() - 3]);
                    engineArgs.push_back(IsMorning(phase) ? "1" : "-1");
                    engineArgs.push_back(args.back());
                    ours.emplace_back(times[i], where + (i ? " end" : " start"));
                }
            }
        }
        const auto ref = SkyTestSupport::Reference(args, ours.size());
        // Both sizes bound the loop, so a short answer is not read past its end.
        for (std::size_t i = 0; i < ref.size() && i < ours.size(); ++i)
            EXPECT_NEAR(ours[i].first, ref[i], kMinute) << ours[i].second;
        std::string error;
        const auto engine = SkyTestSupport::RunEngineReference(engineArgs, error);
        ASSERT_EQ(engine.size(), ours.size()) << error;
        for (std::size_t i = 0; i < engine.size(); ++i)
            EXPECT_NEAR(ours[i].first, engine[i], kMinute) << ours[i].second << " (astronomy-engine)";
    }
}

TEST_F(RealSunlight, TromsoAtTheSolstices) {
    auto nav = NavigatorAt(SkyTestSupport::ReferencePlaces()[4]);
    const double winter = kJan1 + 354, summer = kJan1 + 171; // 21 December and 21 June, 0h UTC
    const auto civil =
        SunlightPhaseCalculator::SunlightPhasesTimeCalc(Sun(), winter, *nav, Phase::CivilTwilightMorning);
    EXPECT_NEAR(civil.first, winter + (8 + 31.0 / 60) / 24, 2 * kMinute); // ephem -6: 08:31 UTC
    // The Sun climbs past -6 but never reaches 0 that day, so the morning has a start and no end.
    EXPECT_EQ(civil.second, 0);
    const auto june = SunlightPhaseCalculator::AllSunlightPhasesTimeCalc(Sun(), summer, *nav);
    // These are all the phases except the golden hours: the Sun stays above 0 but dips below 6 at
    // night, so +6 is the one bound it passes.
    for (Phase p : {Phase::AstronomicalTwilightMorning, Phase::AstronomicalTwilightEvening,
                    Phase::NauticalTwilightMorning, Phase::NauticalTwilightEvening, Phase::CivilTwilightMorning,
                    Phase::CivilTwilightEvening, Phase::BlueHourMorning, Phase::BlueHourEvening}) {
        EXPECT_FALSE(june[p].has_value()) << SunlightPhaseCalculator::Name(p);
        EXPECT_EQ(SunlightPhaseCalculator::SunlightPhasesTimeCalc(Sun(), summer, *nav, p), std::make_pair(0.0, 0.0))
            << SunlightPhaseCalculator::Name(p);
    }
    // The golden hour: the morning ends and the evening starts at +6.
    const auto morning = SunlightPhaseCalculator::SunlightPhasesTimeCalc(Sun(), summer, *nav, Phase::GoldenHourMorning);
    const auto evening = SunlightPhaseCalculator::SunlightPhasesTimeCalc(Sun(), summer, *nav, Phase::GoldenHourEvening);
    ASSERT_GT(morning.second, 0);
    ASSERT_GT(evening.first, 0);
    // GetCenterAltitude must read the bound itself, 6, and not the geometric 5.87, so its result
    // includes refraction.
    EXPECT_NEAR(SunlightPhaseCalculator::GetCenterAltitude(Sun(), morning.second, *nav), 6, 0.01);
    EXPECT_NEAR(SunlightPhaseCalculator::GetCenterAltitude(Sun(), evening.first, *nav), 6, 0.01);
}

} // namespace
