/*
 * Checks the stargazing index formulas against numbers worked out by hand, from the single parts
 * up to the whole calculation. Hours builds a one-day forecast, FakeDelegate supplies the sky, and
 * Calc joins cloud cover during the night, visibility, light pollution, planets and Moon into
 * values that the equation turns into a whole number from 0 to 100. The night depends on the
 * present time, so the tests that compute it set the clock first and reset it at the end.
 */
#include "sky/SkyCalculator/StargazingIndex/StargazingIndexCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/Time/Clock.h"
#include "sky/SkyCalculator/Forecast/ForecastUtils.h"
#include "tests/platform/EngineTestUtil.h"
#include "tests/sky/SkyCalculator/StargazingIndex/FakeDelegate.h"

namespace {

using namespace Morvane::Sky::SkyCalculator;
using Calc = StargazingIndexCalculator;
using Morvane::Json;
using StargazingTestSupport::FakeDelegate;

constexpr double kDayJd = 2461202.5; // 2026-06-11 00:00 UTC
constexpr double kHour = 1.0 / 24, kSecond = 1.0 / 86400;

// Fills just the five inputs of the equation; place and night stay unset, which the dictionary
// test relies on.
StargazingIndex Values(double c, double v, double p, double l, double m) {
    StargazingIndex index;
    index.CloudinessFormulaValue = c;
    index.VisibilityFormulaValue = v;
    index.PlanetsFormulaValue = p;
    index.LightPollution = l;
    index.MoonFormulaValue = m;
    return index;
}

StargazingIndexParams WithEquation(std::optional<std::string> equation) {
    auto p = StargazingIndexParams::CreateDefault();
    p.Equation = std::move(equation);
    return p;
}

// One day of hourly entries at the given hours after kDayJd, with cloud cover and visibility.
ForecastData Hours(const std::vector<double>& hours, double cloud, std::optional<double> visibilityKm) {
    ForecastData f;
    f.Units = ForecastUnits::SI;
    f.LightPollution = 0.2;
    ForecastDayData day;
    day.DateTime = ForecastUtils::FromJulianDate(kDayJd);
    day.Hourly.emplace();
    // All entries share one cloud cover and one visibility, so an average over them gives the same
    // figure back.
    for (double h : hours) {
        ForecastCurrentData e;
        e.DateTime = ForecastUtils::FromJulianDate(kDayJd + h * kHour);
        e.CloudCover = cloud;
        e.Visibility = visibilityKm;
        day.Hourly->push_back(e);
    }
    f.Daily = std::vector<ForecastDayData>{day};
    return f;
}

TEST(StargazingFormulas, TheDefaultEquationUnderAPerfectSkyIs81Great) {
    const auto params = StargazingIndexParams::CreateDefault();
    const auto value = Calc::CalcMagicValue(params, Values(1, 1, 0, 0, 0));
    ASSERT_EQ(value, std::optional<int>(81)); // (1 + 0.1) / 1.35 = 0.8148
    EXPECT_EQ(StargazingIndex::GetMagicLevel(*value), "Great");
    // 0.225 * 1.1 / 1.35 * 100 is 18.3, and the cast cuts it to 18. Light pollution 0.4 enters as
    // 0.6 / 4 and Moon 0.5 as 0.5 * 0.1, since both lower the result.
    EXPECT_EQ(
        Calc::CalcMagicValue(params, Values(0.3, 0.75, 0.6, 0.4, 0.5)),
        std::optional<int>(static_cast<int>(0.3 * 0.75 * (0.6 * 0.25 + 0.75 + 0.6 / 4 + 0.5 * 0.1) / 1.35 * 100)));
    // Values on both sides of the limits: a level ends at 40, 60 and 80, and the next begins one
    // above.
    struct Level {
        int value;
        const char* name;
    } levels[] = {{0, "Poor"},  {40, "Poor"}, {41, "Fair"},  {60, "Fair"},
                  {61, "Good"}, {80, "Good"}, {81, "Great"}, {100, "Great"}};
    for (const auto& l : levels) EXPECT_EQ(StargazingIndex::GetMagicLevel(l.value), l.name) << l.value;
}

TEST(StargazingFormulas, EquationsFromTheServer) {
    struct Case {
        std::optional<std::string> equation;
        std::optional<int> value;
        const char* log; // start of the one error line, or ""
    } cases[] = {
        {"0.5", 50, ""},                  // no placeholder: evaluated unchanged
        {"%%m%% * 100000", 100, ""},      // 1E-05 in exponent form, clamped
        {"-%%c%%", 0, ""},                // clamped below
        {"0.999999", 99, ""},             // truncated
        {"", std::nullopt, ""},           // empty: no index
        {std::nullopt, std::nullopt, ""}, // missing
        {"1/0", std::nullopt, "StargazingIndexCalculator.CalcMagicValue: exception: "},
        {"0/0", std::nullopt, "StargazingIndexCalculator.CalcMagicValue: exception: "},
        {"%%c%% +", std::nullopt, "StargazingIndexCalculator.CalcMagicValue: exception: "},
        {"system(1)", std::nullopt, "StargazingIndexCalculator.CalcMagicValue: exception: "},
        {std::string(40, '(') + "1" + std::string(40, ')'), std::nullopt,
         "StargazingIndexCalculator.CalcMagicValue: exception: nested deeper than 32"},
        {std::string(1001, ' ') + "1", std::nullopt,
         "StargazingIndexCalculator.CalcMagicValue: exception: longer than 1000 characters"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so that errors of earlier cases don't count.
        LogCapture log;
        // The inputs include c = 1 and m = 1E-05, so the second equation comes to 1 and gives 100,
        // while -1 is raised to 0 and 99.9999 is cut to 99.
        EXPECT_EQ(Calc::CalcMagicValue(WithEquation(c.equation), Values(1, 1, 0, 0, 1e-05)), c.value)
            << c.equation.value_or("none");
        // A missing or empty equation is no error and logs nothing; one that can't be evaluated,
        // or that gives infinity or NaN, logs one line.
        if (std::string(c.log).empty()) {
            EXPECT_TRUE(log.errors.empty());
        } else {
            ASSERT_EQ(log.errors.size(), 1u) << c.equation.value_or("none");
            EXPECT_EQ(log.errors[0].rfind(c.log, 0), 0u) << log.errors[0];
        }
    }
    EXPECT_FALSE(Calc::CalcMagicValue(std::nullopt, Values(1, 1, 0, 0, 0)));
    EXPECT_FALSE(Calc::CalcMagicValue(StargazingIndexParams::CreateDefault(), std::nullopt));
}

TEST(StargazingFormulas, VisibilityThroughTheLimitTable) {
    // Between two limits the value runs in a straight line: 5 km gives 0.75 and 10 km gives 1, so
    // 7 km gives 0.75 + 2 / 5 * 0.25 = 0.85. At 20 km it is still 1.
    const auto params = StargazingIndexParams::CreateDefault();
    struct Case {
        double km;
        double value;
    } cases[] = {{20, 1}, {10, 1}, {7, 0.85}, {5, 0.75}, {3, 0.525}, {1, 0.3}, {0.3, 0.075}, {0.05, 0}};
    for (const auto& c : cases) {
        const auto day = ForecastUtils::GetDailyForecast(Hours({1, 2, 3}, 0.1, c.km),
                                                         ForecastUtils::FromJulianDate(kDayJd), ForecastUnits::SI);
        const auto v = Calc::GetDailyVisibilityFormulaValue(day, params, true);
        ASSERT_TRUE(v) << c.km;
        EXPECT_NEAR(*v, c.value, 1e-6) << c.km;
        EXPECT_NEAR(*Calc::GetDailyVisibility(day), c.km, 1e-6);
    }
    // Miles: 3.10686 mi are 5 km.
    const auto miles = ForecastUtils::GetDailyForecast(Hours({1}, 0.1, 3.10686), ForecastUtils::FromJulianDate(kDayJd),
                                                       ForecastUnits::SI);
    // The last argument tells whether the visibility is in kilometres; false makes the method
    // convert from miles, although the forecast itself is marked SI here. The tolerance is wider
    // because 3.10686 is rounded.
    EXPECT_NEAR(*Calc::GetDailyVisibilityFormulaValue(miles, params, false), 0.75, 1e-5);
    // No values, or too short a table.
    const auto none = ForecastUtils::GetDailyForecast(Hours({1}, 0.1, std::nullopt),
                                                      ForecastUtils::FromJulianDate(kDayJd), ForecastUnits::SI);
    EXPECT_FALSE(Calc::GetDailyVisibilityFormulaValue(none, params, true));
    auto shortTable = params;
    shortTable.VisibilityMetersLimits = std::vector<double>{10000};
    const auto day =
        ForecastUtils::GetDailyForecast(Hours({1}, 0.1, 7), ForecastUtils::FromJulianDate(kDayJd), ForecastUnits::SI);
    // 7 km lies below the one limit left, with no second one to interpolate towards, and the
    // answer is 0 rather than none.
    EXPECT_EQ(Calc::GetDailyVisibilityFormulaValue(day, shortTable, true), std::optional<double>(0));
}

TEST(StargazingFormulas, PlanetsAndMoon) {
    struct Case {
        std::optional<std::vector<int>> numbers;
        double value;
    } cases[] = {{std::nullopt, 0},
                 {std::vector<int>{}, 0},
                 {std::vector<int>{2}, 0.3},
                 {std::vector<int>{2, 4}, 0.6},
                 {std::vector<int>{2, 4, 5}, 0.9},
                 {std::vector<int>{2, 4, 5, 6}, 1},
                 {std::vector<int>{1, 7, 8}, 0}};
    // A main planet adds 0.3, up to a cap of 1: three give 0.9, and four give 1 rather than 1.2.
    // Numbers 1, 7 and 8 add nothing.
    for (const auto& c : cases) EXPECT_NEAR(Calc::CalcPlanetsFormulaValue(c.numbers), c.value, 1e-12);
    // The sign of the phase is dropped: -0.25 becomes 0.25.
    EXPECT_DOUBLE_EQ(Calc::CalcMoonFormulaValue(-1), 1);
    EXPECT_DOUBLE_EQ(Calc::CalcMoonFormulaValue(-0.25), 0.25);
}

TEST(StargazingFormulas, TheNightAndItsClouds) {
    FakeDelegate d;
    // With the clock ten days earlier, the rule for a night already under way can't apply to the
    // asked day.
    Engine::Clock::SetUtcNowMs(ForecastUtils::FromJulianDate(kDayJd - 10));
    struct Case {
        const char* name;
        std::pair<double, double> riseSet;
        std::optional<double> sunAtNoon;
        std::optional<std::pair<double, double>> night;
    } cases[] = {
        {"rise and set", {4 * kHour, 21 * kHour}, std::nullopt, std::pair{21 * kHour, 1.0}},
        {"rise only", {4 * kHour, 0}, std::nullopt, std::pair{0.0, 4 * kHour}},
        {"set only", {0, 21 * kHour}, std::nullopt, std::pair{21 * kHour, 1.0}},
        {"polar night", {0, 0}, -3.0, std::pair{0.0, 1.0}},
        {"midnight sun", {0, 0}, 40.0, std::nullopt},
        {"no altitude", {0, 0}, std::nullopt, std::nullopt},
    };
    // A night runs from sunset to the end of the day, or from the start of the day to sunrise when
    // there is no sunset. With neither, the Sun's altitude decides: below the horizon the whole
    // day is night, above it there is no night, and without an altitude there is none either.
    for (const auto& c : cases) {
        d.sunRiseSet = c.riseSet;
        d.sunAltitude = c.sunAtNoon;
        const auto night = Calc::CalcNightTime(kDayJd, &d);
        ASSERT_EQ(night.has_value(), c.night.has_value()) << c.name;
        if (!night) continue;
        EXPECT_NEAR(night->Low(), kDayJd + c.night->first, 1e-9) << c.name;
        EXPECT_NEAR(night->High(), kDayJd + c.night->second, 1e-9) << c.name;
    }
    // The altitude is sampled at the middle of the day, half a day after its start.
    EXPECT_NEAR(d.askedSunAltitudeAt.back(), kDayJd + 0.5, 1e-9);
    // Before today's dawn the night is the rest of the current one.
    Engine::Clock::SetUtcNowMs(ForecastUtils::FromJulianDate(kDayJd + 2 * kHour));
    d.sunRiseSet = {4 * kHour, 21 * kHour};
    // It is 02:00 and the Sun rises at 04:00, so the night ends at 04:00 and not at the end of the
    // day.
    EXPECT_NEAR(Calc::CalcNightTime(kDayJd, &d)->High(), kDayJd + 4 * kHour, 1e-9);
    Engine::Clock::Reset();
    EXPECT_FALSE(Calc::CalcNightTime(0, &d));
    EXPECT_FALSE(Calc::CalcNightTime(kDayJd, nullptr));

    // A 21:00-24:00 night takes the entries stamped inside it and a second outside.
    std::vector<ForecastCurrentData> hourly;
    auto entry = [&](double offsetDays, double cloud) {
        ForecastCurrentData e;
        e.DateTime = ForecastUtils::FromJulianDate(kDayJd + offsetDays);
        e.CloudCover = cloud;
        hourly.push_back(e);
    };
    entry(21 * kHour - 2 * kSecond, 1.0); // out
    entry(21 * kHour - kSecond, 0.2);
    entry(22 * kHour, 0.4);
    entry(1 + kSecond, 0.6);
    entry(1 + 2 * kSecond, 1.0); // out
    // This entry lies inside the night but has no cloud cover, so it must be left out of the
    // average; counted as 0 it would pull 0.4 down to 0.3.
    ForecastCurrentData noCover;
    noCover.DateTime = ForecastUtils::FromJulianDate(kDayJd + 23 * kHour);
    hourly.push_back(noCover);
    const auto cloud = Calc::GetCloudinessFromHourlyData(hourly, kDayJd + 21 * kHour, kDayJd + 1);
    ASSERT_TRUE(cloud);
    // (0.2 + 0.4 + 0.6) / 3 = 0.4; either outer entry of 1.0 would raise it to 0.55.
    EXPECT_NEAR(*cloud, 0.4, 1e-6);
    // An interval that ends before it starts, an empty list and an interval without entries give
    // no value instead of 0, which would read as a clear sky.
    EXPECT_FALSE(Calc::GetCloudinessFromHourlyData(hourly, kDayJd + 1, kDayJd + 21 * kHour));
    EXPECT_FALSE(Calc::GetCloudinessFromHourlyData(std::vector<ForecastCurrentData>{}, kDayJd, kDayJd + 1));
    EXPECT_FALSE(Calc::GetCloudinessFromHourlyData(hourly, kDayJd + 2 * kHour, kDayJd + 3 * kHour));
}

TEST(StargazingFormulas, CalcPutsTheNightTogether) {
    Engine::Clock::SetUtcNowMs(ForecastUtils::FromJulianDate(kDayJd - 10));
    FakeDelegate d;
    d.moonPhase = -0.25;
    // Planet 7 is up but isn't among the main ones, so two planets count and give 0.6.
    d.planetsUp = {2, 5, 7};
    d.sunRiseSet = {3 * kHour, 20 * kHour};
    std::vector<double> hours;
    for (int h = 0; h <= 24; ++h) hours.push_back(h);
    const auto forecast = Hours(hours, 0.3, 7);
    const auto params = StargazingIndexParams::CreateDefault();
    const auto index = Calc::Calc(kDayJd, &d, forecast, params);
    ASSERT_TRUE(index);
    EXPECT_NEAR(index->Cloudiness, 0.3, 1e-6);
    EXPECT_NEAR(index->CloudinessFormulaValue, 0.7, 1e-6);
    EXPECT_NEAR(index->Visibility, 7, 1e-6);
    EXPECT_NEAR(index->VisibilityFormulaValue, 0.85, 1e-6);
    EXPECT_DOUBLE_EQ(index->LightPollution, 0.2);
    EXPECT_DOUBLE_EQ(index->MoonFormulaValue, 0.25);
    EXPECT_NEAR(index->PlanetsFormulaValue, 0.6, 1e-12);
    EXPECT_EQ(index->LocalNightJd, kDayJd);
    // 0.595 * 1.175 / 1.35 is 0.5179, so 51. The added 1e-9 keeps a product that lands just below
    // a whole number from being cut to one less.
    EXPECT_EQ(index->MagicValue,
              static_cast<int>((0.7 * 0.85 * (0.6 * 0.25 + 0.75 + 0.8 / 4 + 0.75 * 0.1) / 1.35) * 100 + 1e-9));

    // Under the midnight sun there is no night: the cloudiness default.
    d.sunRiseSet = {0, 0};
    d.sunAltitude = 30;
    const auto bright = Calc::Calc(kDayJd, &d, forecast, params);
    ASSERT_TRUE(bright);
    // Cloudiness 0 means no reading here; a measured 0 would give 1 as its formula value, not the
    // default 0.7.
    EXPECT_EQ(bright->Cloudiness, 0);
    EXPECT_DOUBLE_EQ(bright->CloudinessFormulaValue, 0.7);
    // A polar night is dark all day and takes the forecast's cloud cover.
    d.sunAltitude = -5;
    EXPECT_NEAR(Calc::Calc(kDayJd, &d, Hours(hours, 0.9, 7), params)->Cloudiness, 0.9, 1e-6);

    // Missing pieces give no index; the defaults need only the sky.
    EXPECT_FALSE(Calc::Calc(kDayJd, &d, std::nullopt, params));
    EXPECT_FALSE(Calc::Calc(kDayJd, &d, forecast, std::nullopt));
    EXPECT_FALSE(Calc::Calc(0, &d, forecast, params));
    EXPECT_FALSE(Calc::Calc(kDayJd + 5, &d, forecast, params)); // no such day in the forecast
    // CalcDefault needs no forecast: cloudiness and visibility take their defaults, and light
    // pollution is 0, which makes its term the full 0.25. 0.665 * 1.225 / 1.35 is 0.603, so 60.
    const auto defaults = Calc::CalcDefault(kDayJd + 5, std::nullopt, &d, std::nullopt, params);
    ASSERT_TRUE(defaults);
    EXPECT_DOUBLE_EQ(defaults->CloudinessFormulaValue, 0.7);
    EXPECT_DOUBLE_EQ(defaults->VisibilityFormulaValue, 0.95);
    EXPECT_EQ(defaults->LightPollution, 0);
    EXPECT_EQ(defaults->MagicValue,
              static_cast<int>((0.7 * 0.95 * (0.6 * 0.25 + 0.75 + 0.25 + 0.75 * 0.1) / 1.35) * 100 + 1e-9));
    d.place = nullptr;
    EXPECT_FALSE(Calc::CalcDefault(kDayJd, std::nullopt, &d, std::nullopt, params));
    Engine::Clock::Reset();
}

TEST(StargazingFormulas, RecordsAndParametersAsDictionaries) {
    StargazingIndex index = Values(0.7, 0.85, 0.6, 0.2, 0.25);
    EXPECT_FALSE(index.ToDictionary()); // no place, no night
    index.LocalNightJd = kDayJd;
    index.Location = Morvane::LocationService::Location(52.52, 13.405, 0.0);
    index.MagicValue = 42;
    const auto d = index.ToDictionary();
    ASSERT_TRUE(d);
    EXPECT_EQ((*d)["magicValue"], 42);
    const auto back = StargazingIndex::FromDictionary(&*d);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToDictionary()->dump(), d->dump());
    Json broken = *d;
    // A field of the wrong type refuses the whole record, unlike the parameters below, where just
    // the bad parts are lost.
    broken["localNightJD"] = "soon";
    EXPECT_FALSE(StargazingIndex::FromDictionary(&broken));

    const auto defaults = StargazingIndexParams::CreateDefault();
    const Json file = defaults.ToDictionary();
    EXPECT_EQ(file["params"]["equation"], *defaults.Equation);
    const auto read = StargazingIndexParams::FromDictionary(&file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ToDictionary().dump(), file.dump());
    const Json loose = Json::parse(R"({"params": {"cloudinessDefault": "0.6", "visibilityMetersLimits": [1000, "x", 0],
        "equation": 5}})");
    const auto partial = StargazingIndexParams::FromDictionary(&loose);
    ASSERT_TRUE(partial);
    // A number in quotes is accepted, a list loses the entry that isn't a number, and an equation
    // that isn't text counts as missing. The absent MoonBest reads as 0.
    EXPECT_DOUBLE_EQ(partial->CloudinessDefault, 0.6);
    EXPECT_EQ(partial->MoonBest, 0);
    EXPECT_EQ(partial->VisibilityMetersLimits, (std::vector<double>{1000, 0}));
    EXPECT_FALSE(partial->VisibilityMetersValues);
    EXPECT_FALSE(partial->Equation);
    // The fields must sit under params; at the top level they are refused.
    const Json noParams = Json::parse(R"({"cloudinessDefault": 0.6})");
    EXPECT_FALSE(StargazingIndexParams::FromDictionary(&noParams));
}

} // namespace
