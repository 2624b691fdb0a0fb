#include "astronomy/AstroDate.h"
#include "astronomy/TimeUtils.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "sky/SkyCalculator/EventVisibility.h"
#include "sky/SkyCalculator/TodayData.h"
#include "tests/sky/RealSkyFixture.h"
#include "tests/sky/SkyCalculator/CalcReference.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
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

const Place kBerlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
const Place kSydney{"Sydney", -33.8688, 151.2093, "Australia/Sydney"};
const Place kTromso{"Tromso", 69.649, 18.955, "Europe/Oslo"};
const Place kMadrid{"Madrid", 40.4168, -3.7038, "Europe/Madrid"};

// Both solstices on both sides of the equator and inside the polar circle.
struct SolsticeCase {
    const Place* place;
    int month;
};
const std::vector<SolsticeCase>& SolsticeCases() {
    static const std::vector<SolsticeCase> cases = {{&kBerlin, 6},  {&kBerlin, 12}, {&kSydney, 6},
                                                    {&kSydney, 12}, {&kTromso, 6},  {&kTromso, 12}};
    return cases;
}

class EventVisibilityRealSky : public SkyTestSupport::RealSky {
protected:
    std::unique_ptr<Calculator> CalculatorAt(const Place& place) {
        return SkyTestSupport::PlacedCalculator(provider_.get(), place, NavigatorAt(place));
    }
    // ephem's first crossing of the Sun's upper limb after jd ("rise" or "set").
    static double Crossing(const Place& place, const char* kind, double jd) {
        const auto v = SkyTestSupport::CalcEphem(
            {kind, Num(place.latitude), Num(place.longitude), "sun", Num(SkyTestSupport::HorizonDip()), Num(jd)}, 1);
        return v.empty() ? 0 : v[0];
    }
    static double LocalMidnight(const Place& place, int year, int month, int day) {
        return Morvane::Astronomy::TimeUtils::StartOfDay(year, month, day,
                                                         AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone));
    }
};

// The night about local midnight of the solstices runs from ephem's sunset to
// its sunrise; inside the polar circle there is none in summer and half a day
// of it in winter.
TEST_F(EventVisibilityRealSky, NearestNightsMatchEphemSunsetAndSunrise) {
    for (const auto& c : SolsticeCases()) {
        const std::string where = std::string(c.place->name) + " " + std::to_string(c.month);
        auto calculator = CalculatorAt(*c.place);
        EventVisibility visibility("", calculator.get());
        const double midnight = LocalMidnight(*c.place, 2026, c.month, 21);
        const auto night = visibility.CalcNearestNight(midnight, 0);
        const double set = Crossing(*c.place, "set", midnight - 0.75);
        const double rise = Crossing(*c.place, "rise", midnight);
        if (c.place == &kTromso) {
            EXPECT_EQ(set, 0) << where; // ephem agrees there is no sunset
            if (c.month == 6) {
                EXPECT_FALSE(night) << where;
            } else {
                ASSERT_TRUE(night) << where;
                EXPECT_EQ(*night, Morvane::DoubleRange(midnight - 0.25, 0.5)) << where;
            }
            continue;
        }
        ASSERT_TRUE(night) << where;
        ASSERT_GT(set, 0) << where;
        EXPECT_NEAR(night->Low(), set, kMinute) << where;
        EXPECT_NEAR(night->High(), rise, kMinute) << where;
    }
}

// A full moon is watched on the nearest night while the Moon stands 10° high.
TEST_F(EventVisibilityRealSky, NearestNightWindowsKeepTheMoonHigh) {
    const double fullMoon = 2461251.108; // 2026-07-29 14:36 UTC
    for (const Place* place : {&kBerlin, &kSydney}) {
        auto calculator = CalculatorAt(*place);
        EventVisibility visibility("", calculator.get());
        const CalendarEvent event(CalendarEventType::FullMoon, fullMoon, fullMoon, std::vector<Obj>{Obj::Moon});
        const auto window = visibility.Calc(event);
        ASSERT_TRUE(window) << place->name;
        const auto night = visibility.CalcNearestNight(fullMoon, 0);
        ASSERT_TRUE(night);
        EXPECT_GE(window->Period.Low(), night->Low() - 1e-9) << place->name;
        EXPECT_LE(window->Period.High(), night->High() + 1e-9) << place->name;
        // Sampled every ten minutes: above the horizon throughout and 10° high at
        // its best (ephem's airless centre lies below our altitude by the
        // refraction, about 0.1° at 10° and 0.6° at the horizon).
        std::vector<std::string> args = {"alt", Num(place->latitude), Num(place->longitude), "moon"};
        const double step = 10 * kMinute;
        const int samples = static_cast<int>((window->Period.High() - window->Period.Low()) / step);
        for (int i = 0; i <= samples; ++i) args.push_back(Num(window->Period.Low() + i * step));
        const auto altitudes = SkyTestSupport::CalcEphem(args, samples + 1);
        ASSERT_FALSE(altitudes.empty());
        for (double a : altitudes) EXPECT_GT(a, -1.0) << place->name;
        EXPECT_GT(*std::max_element(altitudes.begin(), altitudes.end()), 9.7) << place->name;
        // Each end is a moonrise or moonset, or an end of the night.
        for (double end : {window->Period.Low(), window->Period.High()}) {
            const double a =
                SkyTestSupport::CalcEphem({"alt", Num(place->latitude), Num(place->longitude), "moon", Num(end)}, 1)[0];
            const bool nightEnd = std::fabs(end - night->Low()) < 1e-9 || std::fabs(end - night->High()) < 1e-9;
            EXPECT_TRUE(nightEnd || std::fabs(a + 0.6) < 0.5) << place->name << " " << a;
        }
    }
}

// Eclipses and occultations take the calculator's own search, with its facts.
TEST_F(EventVisibilityRealSky, EclipseWindowsAreTheCalculatorsVisiblePhase) {
    const auto values = SkyTestSupport::CalcEngine({"eclipses", Num(2461041.5), Num(2461771.5)});
    ASSERT_EQ(values.size() % 4, 0u);
    int seen = 0;
    for (std::size_t i = 0; i + 3 < values.size(); i += 4) {
        CalendarEvent eclipse(static_cast<CalendarEventType>(values[i]), values[i + 1], values[i + 2], std::nullopt);
        eclipse.Objects = CalendarEventTypeExtensions::IsLunarEclipse(eclipse.Type)
                              ? std::vector<Obj>{Obj::Moon}
                              : std::vector<Obj>{Obj::Sun, Obj::Moon};
        for (const Place* place : {&kBerlin, &kSydney, &kMadrid}) {
            auto calculator = CalculatorAt(*place);
            EventVisibility visibility("", calculator.get());
            const auto window = visibility.Calc(eclipse);
            const auto phase = CalendarEventTypeExtensions::IsLunarEclipse(eclipse.Type)
                                   ? calculator->CalcLunarEclipseVisibility(eclipse, 0)
                                   : calculator->CalcSolarEclipseVisibility(eclipse, 0);
            ASSERT_EQ(window.has_value(), phase.has_value()) << place->name << " " << Num(eclipse.StartDate);
            if (!phase) continue;
            ++seen;
            EXPECT_EQ(window->Period.Low(), phase->StartDate);
            EXPECT_EQ(window->Period.High(), phase->EndDate);
            ASSERT_TRUE(window->CulminationJd());
            EXPECT_EQ(*window->CulminationJd(), phase->AssociatedInfo()[Calculator::CulminationJdKey].get<double>());
        }
    }
    EXPECT_GE(seen, 4); // the 2026 August eclipses among them
}

} // namespace

namespace {

// Inside the polar night the day summary has no Sun times; the Moon's phase
// is ephem's at the Moon's meridian time.
TEST_F(EventVisibilityRealSky, ThePolarNightDaySummary) {
    auto calculator = std::shared_ptr<Calculator>(CalculatorAt(kTromso));
    auto provider = std::make_shared<DataProvider>(DataProvider::Requests{}, "group.test", nullptr);
    const double midnight = LocalMidnight(kTromso, 2026, 12, 21);
    auto summary = TodayData::Create(midnight, provider, calculator, "group.test");
    ASSERT_TRUE(summary);
    ASSERT_TRUE(summary->RecalculateData());
    for (double t : {summary->SunRiseTime, summary->SunSetTime, summary->SunNextRiseTime, summary->SunNextSetTime})
        EXPECT_EQ(t, 0);
    const double meridian = calculator->CalcMoonPhaseTime(midnight);
    const auto percent = SkyTestSupport::CalcEphem({"phase", Num(meridian)}, 1);
    ASSERT_EQ(percent.size(), 1u);
    EXPECT_NEAR(summary->MoonPhasePercent, percent[0], 1.0);
    EXPECT_GT(summary->MoonPhaseAngle, 0);
    EXPECT_NE(summary->MoonPhase, MoonPhase::None);
    ASSERT_TRUE(summary->PlanetEvents);
    EXPECT_EQ(summary->PlanetEvents->size(), 7u);
    // The Sun has no rise or set that day, only its highest point below the horizon.
    for (const auto& e : summary->PlanetEvents->front().second) EXPECT_EQ(e.Type, CalendarEventType::Culmination);
    EXPECT_EQ(summary->LocationUsedForCalculation()->Latitude, kTromso.latitude);
}

} // namespace

namespace {

// Three rules at the solstices in both hemispheres and inside the polar
// circle: a whole local day, the day about noon (ephem's sunrise to sunset),
// and a night event kept inside the night.
TEST_F(EventVisibilityRealSky, RulesAtTheSolstices) {
    for (const auto& c : SolsticeCases()) {
        const std::string where = std::string(c.place->name) + " " + std::to_string(c.month);
        auto calculator = CalculatorAt(*c.place);
        EventVisibility visibility("", calculator.get());
        const double midnight = LocalMidnight(*c.place, 2026, c.month, 21);
        const double noon = midnight + 0.5;
        const auto at = [](CalendarEventType type, double jd, Obj body) {
            return CalendarEvent(type, jd, jd, std::vector<Obj>{body});
        };

        const auto day = visibility.Calc(at(CalendarEventType::ClosestApproach, noon, Obj::Mars));
        ASSERT_TRUE(day) << where;
        EXPECT_EQ(day->Period, Morvane::DoubleRange(midnight, 1)) << where;

        const auto solstice = visibility.Calc(at(CalendarEventType::Solstice, noon, Obj::Sun));
        if (c.place == &kTromso) {
            if (c.month == 12) EXPECT_FALSE(solstice) << where; // no day at all
            else {
                ASSERT_TRUE(solstice) << where;
                EXPECT_EQ(solstice->Period, Morvane::DoubleRange(noon - 0.25, 0.5)) << where;
            }
        } else {
            ASSERT_TRUE(solstice) << where;
            EXPECT_NEAR(solstice->Period.Low(), Crossing(*c.place, "rise", midnight), kMinute) << where;
            EXPECT_NEAR(solstice->Period.High(), Crossing(*c.place, "set", midnight), kMinute) << where;
        }

        const auto night = visibility.CalcNearestNight(midnight, 0);
        for (const Obj body : {Obj::Jupiter, Obj::Saturn, Obj::Moon}) {
            const auto seen = visibility.Calc(at(CalendarEventType::Opposition, midnight, body));
            if (!night) {
                EXPECT_FALSE(seen) << where; // no night to watch in
                continue;
            }
            if (!seen) continue;
            EXPECT_GE(seen->Period.Low(), night->Low() - 1e-9) << where;
            EXPECT_LE(seen->Period.High(), night->High() + 1e-9) << where;
        }
    }
}

} // namespace
