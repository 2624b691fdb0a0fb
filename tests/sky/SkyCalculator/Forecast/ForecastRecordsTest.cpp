/*
 * Checks the forecast records from service JSON to C++ structs and back, along with the lookups
 * and text helpers built on them. One canned answer, deliberately uneven, feeds the parsing and
 * unit conversion tests, while the window and day lookups run on small forecasts built in memory
 * from time offsets. Instants are UTC milliseconds counted from one fixed midnight, so expected
 * values can be worked out by hand. Failure shows up as an empty optional, which is why most
 * results are asserted before they are dereferenced.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sky/SkyCalculator/Forecast/ForecastData.h"
#include "sky/SkyCalculator/Forecast/ForecastDataSource.h"
#include "sky/SkyCalculator/Forecast/ForecastUtils.h"

namespace {

using namespace Morvane::Sky::SkyCalculator;
using Morvane::Json;

constexpr ForecastTime kDay = 1781136000000; // 2026-06-11 00:00:00 UTC
// ForecastTime counts milliseconds, so offsets are written as a number of seconds times this.
constexpr ForecastTime kSecond = 1000;

// A CA forecast whose hourly entries lie at the given offsets from kDay, in one day record.
ForecastData WithHours(const std::vector<ForecastTime>& offsets) {
    // Units is left at its default. DayLookupWithinADay relies on that default being a Celsius
    // system, since it expects 20 to come back as 68 in US units.
    ForecastData f;
    f.Latitude = 52.52;
    f.Longitude = 13.405;
    ForecastDayData day;
    day.DateTime = kDay;
    // Hourly is optional. It has to be engaged before the loop pushes through it, and with no
    // offsets the day still carries an empty list rather than none.
    day.Hourly.emplace();
    for (ForecastTime o : offsets) {
        ForecastCurrentData h;
        h.DateTime = kDay + o;
        h.CloudCover = 0.5;
        day.Hourly->push_back(h);
    }
    f.Daily = std::vector<ForecastDayData>{day};
    return f;
}

// The irregular parts each serve a check: a longitude given as text, hours and days with a missing
// or unreadable date, and a last day that has a space instead of "T" and no hourly list.
Json Answer() {
    return Json::parse(R"({"data": {"weatherForecast": {"latitude": 55.751, "longitude": "37.618",
        "timezone": "Europe/Moscow", "offset": 3,
        "currentConditions": {"dateTime": "2026-06-11T12:00:00Z", "temp": 20, "tempFeelsLike": 18.5,
          "weatherIconId": "clear-day", "windSpeed": 36, "windDirection": "NE", "windDirectionDegree": 45,
          "humidity": 60, "visibility": 10, "cloudCover": 85},
        "dailyForecast": [
          {"dateTime": "2026-06-11T00:00:00Z", "maxTemp": 25, "minTemp": 10, "avgTemp": 17,
           "hourlyForecast": [{"dateTime": "2026-06-11T21:00:00Z", "cloudCover": 40, "visibility": 8},
                              {"dateTime": "no date"}, {"temp": 3}]},
          {"dateTime": "soon"}, {"maxTemp": 1},
          {"dateTime": "2026-06-12 00:00:00Z"}]},
      "lightPollution": 0.4}})");
}

TEST(ForecastRecords, ReadTheAnswerAndWriteItBack) {
    const Json answer = Answer();
    const auto f = ForecastData::FromDictionary(&answer, ForecastUnits::CA);
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->Latitude, 55.751);
    EXPECT_DOUBLE_EQ(f->Longitude, 37.618); // numeric text reads as a number
    EXPECT_EQ(f->Timezone, std::optional<std::string>("Europe/Moscow"));
    EXPECT_EQ(f->LightPollution, std::optional<double>(0.4));
    ASSERT_TRUE(f->Currently);
    // The service sends percent and the record keeps a fraction: 85 becomes 0.85 here and is
    // multiplied back to 85 when written.
    EXPECT_DOUBLE_EQ(*f->Currently->CloudCover, 0.85);
    EXPECT_EQ(f->Currently->DateTime, kDay + 12 * 3600 * kSecond);
    ASSERT_TRUE(f->Daily);
    ASSERT_EQ(f->Daily->size(), 2u); // the days without a readable date are skipped
    // This is the fourth entry of the answer. It moves up to index 1 because the two before it are
    // dropped.
    EXPECT_EQ((*f->Daily)[1].DateTime, kDay + 86400 * kSecond);
    // A day without the hourlyForecast key keeps an empty optional, not an empty list.
    EXPECT_FALSE((*f->Daily)[1].Hourly);
    // Of the three hours only the first has a readable date; one bad hour does not cost the whole
    // day.
    ASSERT_EQ((*f->Daily)[0].Hourly->size(), 1u);

    const Json written = f->ToDictionary();
    EXPECT_EQ(written["units"], "ca");
    EXPECT_EQ(written["data"]["weatherForecast"]["currentConditions"]["cloudCover"].get<double>(), 85);
    EXPECT_EQ(written["data"]["weatherForecast"]["currentConditions"]["dateTime"], "2026-06-11 12:00:00Z");
    // A value that was absent on reading is written out as an explicit null.
    EXPECT_TRUE(written["data"]["weatherForecast"]["dailyForecast"][0]["hourlyForecast"][0]["temp"].is_null());
    // No units are passed, so they are taken from the "units" entry just written. The comparison
    // is with the first written form and not with the answer, because writing normalizes dates and
    // numeric text.
    const auto again = ForecastData::FromDictionary(&written);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ToDictionary().dump(), written.dump());
}

TEST(ForecastRecords, RefuseAnswersWithoutThePlace) {
    // Each text breaks one thing on the path to the place, except the last: its place is fine, but
    // current conditions without a date reject the whole forecast, whereas an undated day or hour
    // is merely skipped.
    const char* broken[] = {
        R"({"data": {"weatherForecast": {"longitude": 1}}})",
        R"({"data": {"weatherForecast": {"latitude": "north", "longitude": 1}}})",
        R"({"data": {"weatherForecast": null}})",
        R"({"data": []})",
        R"({"weatherForecast": {"latitude": 1, "longitude": 1}})",
        R"({"data": {"weatherForecast": {"latitude": 1, "longitude": 1, "currentConditions": {"temp": 1}}}})",
    };
    for (const char* text : broken) {
        const Json j = Json::parse(text);
        EXPECT_FALSE(ForecastData::FromDictionary(&j, ForecastUnits::CA)) << text;
    }
    // The place is valid here, so the refusal comes from the units alone: "metric" is not a known
    // name and the caller supplies none.
    const Json noUnits =
        Json::parse(R"({"units": "metric", "data": {"weatherForecast": {"latitude": 1, "longitude": 1}}})");
    EXPECT_FALSE(ForecastData::FromDictionary(&noUnits));
}

// Offsets are subtracted to reach UTC: 02:00 at +02:00 is midnight, and 19:00 on the 10th at -0500
// is midnight of the 11th. A time without a zone reads as UTC, but a date without a time, a month
// 13 or trailing letters give no value.
TEST(ForecastRecords, InstantsAsText) {
    struct Case {
        const char* text;
        std::optional<ForecastTime> time;
    } cases[] = {
        {"2026-06-11T00:00:00Z", kDay},
        {"2026-06-11 00:00:00Z", kDay},
        {"2026-06-11T02:00:00+02:00", kDay},
        {"2026-06-10T19:00:00-0500", kDay},
        {"2026-06-11T00:00:00.250Z", kDay + 250},
        {"2026-06-11T00:00", kDay},
        {"2026-13-11T00:00:00Z", std::nullopt},
        {"2026-06-11", std::nullopt},
        {"2026-06-11T00:00:00Zulu", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ForecastUtils::ParseTime(c.text), c.time) << c.text;
    // 3723 s is 1 h, 2 min and 3 s.
    EXPECT_EQ(ForecastUtils::ToSortableText(kDay + 3723 * kSecond), "2026-06-11 01:02:03Z");
    EXPECT_EQ(ForecastUtils::ToSortableText(0), "1970-01-01 00:00:00Z");
    // Julian days begin at noon, so a UTC midnight ends in .5: 2440587.5 for 1970-01-01 plus 20615
    // days.
    EXPECT_DOUBLE_EQ(ForecastUtils::ToJulianDate(kDay), 2461202.5);
    EXPECT_EQ(ForecastUtils::FromJulianDate(2461202.5), kDay);
}

TEST(ForecastRecords, ConvertBetweenSystemsOfUnits) {
    const Json answer = Answer();
    auto ca = *ForecastData::FromDictionary(&answer, ForecastUnits::CA);

    // Conversion changes the object in place, so each target system starts from its own clone of
    // the CA values.
    auto si = ca.Clone();
    si.ConvertSystemOfUnits(ForecastUnits::SI);
    EXPECT_EQ(si.Units, ForecastUnits::SI);
    // 36 km/h / 3.6 = 10 m/s. Among the fields checked here, wind is the one that differs between
    // CA and SI.
    EXPECT_DOUBLE_EQ(*si.Currently->WindSpeed, 10);
    EXPECT_DOUBLE_EQ(*si.Currently->Temperature, 20);
    EXPECT_DOUBLE_EQ(*si.Currently->Visibility, 10);
    EXPECT_DOUBLE_EQ(*(*si.Daily)[0].TemperatureMax, 25);

    auto us = ca.Clone();
    us.ConvertSystemOfUnits(ForecastUnits::US);
    // 20 * 9 / 5 + 32 = 68.
    EXPECT_DOUBLE_EQ(*us.Currently->Temperature, 68);
    EXPECT_DOUBLE_EQ(*us.Currently->TemperatureFeelsLike, 18.5 * 9 / 5 + 32);
    EXPECT_DOUBLE_EQ(*us.Currently->Visibility, 6.21371);
    EXPECT_DOUBLE_EQ(*us.Currently->WindSpeed, 36 * 0.621371);
    EXPECT_DOUBLE_EQ(*(*us.Daily)[0].TemperatureMin, 50);
    EXPECT_DOUBLE_EQ(*(*us.Daily)[0].Hourly->front().Visibility, 8 * 0.621371);
    // Cloud cover and humidity are ratios, so no conversion may touch them.
    EXPECT_DOUBLE_EQ(*us.Currently->CloudCover, 0.85);
    EXPECT_DOUBLE_EQ(*us.Currently->Humidity, 60);
    EXPECT_FALSE((*us.Daily)[0].Hourly->front().Temperature); // absent stays absent

    // Back from US is close but not exact: the two factors are not inverses.
    auto back = us.Clone();
    // 0.621371 * 1.60934 is about 0.9999972, so 10 km returns as roughly 9.99997 km. Converting
    // from an untouched original avoids adding up such errors.
    back.ConvertSystemOfUnits(ForecastUnits::SI);
    EXPECT_NEAR(*back.Currently->WindSpeed, 36 * 0.621371 * 1.60934 / 3.6, 1e-12);
    EXPECT_NE(*back.Currently->Visibility, 10);
    EXPECT_NEAR(*back.Currently->Visibility, 10 * 0.621371 * 1.60934, 1e-12);

    // Wind into or out of SI passes through km/h: 10 m/s is 36 km/h, and times 0.621371 that is
    // about 22.37 mph.
    struct Wind {
        ForecastUnits from, to;
        double in, out;
    } winds[] = {
        {ForecastUnits::SI, ForecastUnits::CA, 10, 36},
        {ForecastUnits::UK, ForecastUnits::SI, 10, 10 * 1.60934 / 3.6},
        {ForecastUnits::SI, ForecastUnits::UK, 10, 10 * 0.621371 * 3.6},
        {ForecastUnits::CA, ForecastUnits::UK, 10, 10},
        {ForecastUnits::Auto, ForecastUnits::SI, 10, 10},
        {ForecastUnits::US, ForecastUnits::CA, 10, 16.0934},
    };
    for (const auto& w : winds) {
        ForecastCurrentData c;
        c.WindSpeed = w.in;
        // A single record is told both systems, while ForecastData starts from its own Units and
        // updates them.
        c.ConvertSystemOfUnits(w.from, w.to);
        EXPECT_DOUBLE_EQ(*c.WindSpeed, w.out)
            << ForecastUtils::UnitsToName(w.from) << ">" << ForecastUtils::UnitsToName(w.to);
    }
}

TEST(ForecastRecords, HourlyWindowAroundTheDay) {
    // -59 s is in, -60 s is where the search starts after, +86460 s is the last moment in.
    const auto f = WithHours({-60 * kSecond, -59 * kSecond, 3600 * kSecond, 86460 * kSecond, 86461 * kSecond});
    const auto hours = ForecastUtils::GetHourlyForecast(f, kDay, ForecastUnits::SI);
    ASSERT_TRUE(hours);
    std::vector<ForecastTime> got;
    for (const auto& h : *hours) got.push_back(h.DateTime - kDay);
    EXPECT_EQ(got, (std::vector<ForecastTime>{-59 * kSecond, 3600 * kSecond, 86460 * kSecond}));

    // Hourly entries from 30 hours before: only the window's, at most 26 from the first inside it.
    std::vector<ForecastTime> hourly;
    // All 91 entries sit in the one record dated kDay, so the result shows that hours are picked
    // by their own time.
    for (int h = -30; h <= 60; ++h) hourly.push_back(h * 3600 * kSecond);
    const auto many = ForecastUtils::GetHourlyForecast(WithHours(hourly), kDay, ForecastUnits::SI);
    ASSERT_TRUE(many);
    ASSERT_EQ(many->size(), 25u); // 0 h to 24 h; 25 h is outside the window
    EXPECT_EQ(many->front().DateTime, kDay);
    EXPECT_EQ(many->back().DateTime, kDay + 24 * 3600 * kSecond);

    // Half-hourly entries: the 26 examined end before the window does.
    std::vector<ForecastTime> half;
    // The window would hold 49 of these entries, 0:00 to 24:00. The limit of 26 stops at 12:30.
    for (int m = 0; m <= 48 * 60; m += 30) half.push_back(m * 60 * kSecond);
    EXPECT_EQ(ForecastUtils::GetHourlyForecast(WithHours(half), kDay, ForecastUnits::SI)->size(), 26u);

    // When nothing falls inside the window the result is an empty optional, the same as for no
    // forecast at all.
    EXPECT_FALSE(ForecastUtils::GetHourlyForecast(WithHours({-2 * 86400 * kSecond}), kDay, ForecastUnits::SI));
    EXPECT_FALSE(ForecastUtils::GetHourlyForecast(std::nullopt, kDay, ForecastUnits::SI));
}

TEST(ForecastRecords, DayLookupWithinADay) {
    auto f = WithHours({0});
    f.Daily->front().TemperatureMax = 20;
    // The last second of the day still finds its record; exactly one day away, in either
    // direction, finds none.
    auto found = ForecastUtils::GetDailyForecast(f, kDay + 86399 * kSecond, ForecastUnits::US);
    ASSERT_TRUE(found);
    EXPECT_DOUBLE_EQ(*found->TemperatureMax, 68);
    EXPECT_DOUBLE_EQ(*f.Daily->front().TemperatureMax, 20); // a clone was converted
    EXPECT_FALSE(ForecastUtils::GetDailyForecast(f, kDay + 86400 * kSecond, ForecastUnits::SI));
    EXPECT_FALSE(ForecastUtils::GetDailyForecast(f, kDay - 86400 * kSecond, ForecastUnits::SI));
}

TEST(ForecastRecords, FileNamesAndTextForms) {
    // Coordinates are rounded to two decimals, so nearby places share a file name.
    EXPECT_EQ(ForecastDataSource::ForecastFileName(std::nullopt, 55.751, 37.618), "forecast_55.75_37.62_now.json");
    // The time is rounded to whole seconds: 1500 ms goes up to 2 s, while 1499 ms below goes down
    // to 1 s.
    EXPECT_EQ(ForecastDataSource::ForecastFileName(kDay + 1500, -33.8688, 151.2093),
              "forecast_-33.87_151.21_1781136002.json");
    EXPECT_EQ(ForecastDataSource::ForecastFileName(kDay + 1499, 0, 0), "forecast_0.00_0.00_1781136001.json");

    ForecastCurrentData c;
    c.DateTime = kDay;
    c.Temperature = 1.5;
    // Every field keeps its line and its place in the order, with NULL for an absent value.
    EXPECT_EQ(c.ToString(), "dateTime: 2026-06-11 00:00:00Z\ntemp: 1.5\ntempFeelsLike: NULL\nweatherIconId: NULL\n"
                            "windSpeed: NULL\nwindDirection: NULL\nwindDirectionDegree: NULL\nhumidity: NULL\n"
                            "visibility: NULL\ncloudCover: NULL\n");
    EXPECT_EQ(ForecastUtils::NameToUnits("uk"), std::optional<ForecastUnits>(ForecastUnits::UK));
    // Unit names are matched with their case.
    EXPECT_FALSE(ForecastUtils::NameToUnits("UK"));
    // The spaces after windDirectionDegree belong to the expected text; trimming them breaks the
    // comparison below.
    const std::string hourly = "        dateTime\n        temp(unit: C)\n        tempFeelsLike(unit: C)\n"
                               "        weatherIconId\n        windSpeed(unit: KMPH)\n        windDirection\n"
                               "        windDirectionDegree        \n        humidity\n"
                               "        visibility(unit: KM)\n        cloudCover\n";
    const std::string query =
        "query GetWeatherForecastAndLightPollution($h3Hash: H3Hash!) {\n  weatherForecastByH3(h3Hash:$h3Hash) {\n"
        "    latitude\n    longitude\n    timezone\n    offset\n    currentConditions {\n      dateTime\n"
        "      temp(unit: C)\n      tempFeelsLike(unit: C)\n      weatherIconId\n      windSpeed(unit: KMPH)\n"
        "      windDirection\n      windDirectionDegree\n      humidity\n      visibility(unit: KM)\n"
        "      cloudCover\n    }\n    dailyForecast {\n      dateTime\n      maxTemp(unit: C)\n"
        "      minTemp(unit: C)\n      avgTemp(unit: C)\n      hourlyForecast {\n" +
        hourly + "      }\n    }\n  }\n  lightPollutionByH3(h3Hash:$h3Hash)\n}";
    EXPECT_EQ(ForecastDataSource::Query, query);
    // Pins the length of the expected text itself, so an accidental whitespace edit made on both
    // sides is still noticed.
    EXPECT_EQ(query.size(), 828u);
}

} // namespace
