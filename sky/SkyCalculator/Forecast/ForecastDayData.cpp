/*
 * Reads, writes, converts and prints one day of a forecast. The day's own temperatures are handled
 * here, while the hourly entries are passed on to ForecastCurrentData. The day does not store its
 * system of units, so the caller has to name the source system when converting.
 */
#include "sky/SkyCalculator/Forecast/ForecastDayData.h"

#include "sky/SkyCalculator/Forecast/ForecastUtils.h"

namespace Morvane::Sky::SkyCalculator {

std::optional<ForecastDayData> ForecastDayData::FromDictionary(const Json* d) {
    if (!d || !d->is_object()) return std::nullopt;
    auto date = ForecastUtils::ReadTime(d, "dateTime");
    if (!date) return std::nullopt;
    ForecastDayData day;
    day.DateTime = *date;
    day.TemperatureMin = JsonHelper::GetDouble(d, "minTemp");
    day.TemperatureMax = JsonHelper::GetDouble(d, "maxTemp");
    day.TemperatureAvg = JsonHelper::GetDouble(d, "avgTemp");
    auto hourly = d->find("hourlyForecast");
    if (hourly != d->end() && hourly->is_array()) {
        // An empty array becomes an empty list, while a missing or null one leaves Hourly unset;
        // ToDictionary writes them back as [] and null.
        day.Hourly.emplace();
        for (const auto& entry : *hourly)
            if (auto h = ForecastCurrentData::FromDictionary(&entry)) day.Hourly->push_back(std::move(*h));
    }
    return day;
}

Json ForecastDayData::ToDictionary() const {
    Json d = Json::object();
    d["dateTime"] = ForecastUtils::ToSortableText(DateTime);
    d["minTemp"] = ForecastUtils::ToJson(TemperatureMin);
    d["maxTemp"] = ForecastUtils::ToJson(TemperatureMax);
    d["avgTemp"] = ForecastUtils::ToJson(TemperatureAvg);
    if (Hourly) {
        Json list = Json::array();
        for (const auto& h : *Hourly) list.push_back(h.ToDictionary());
        d["hourlyForecast"] = std::move(list);
    } else {
        d["hourlyForecast"] = nullptr;
    }
    return d;
}

void ForecastDayData::ConvertSystemOfUnits(ForecastUnits from, ForecastUnits to) {
    using F = ForecastUtils;
    // Needed for correctness, not just speed: with US on both sides the next branch would turn 68
    // °F into 20 although Fahrenheit was wanted.
    if (from == to) return;
    // US is the one system treated as Fahrenheit; the others share Celsius, so CA to SI leaves
    // these three values alone. The hourly entries get the call either way and do their own
    // conversion.
    if (from == ForecastUnits::US) {
        for (auto* t : {&TemperatureMin, &TemperatureMax, &TemperatureAvg}) *t = F::Apply(F::CelsiusFromFarenheit, *t);
    } else if (to == ForecastUnits::US) {
        for (auto* t : {&TemperatureMin, &TemperatureMax, &TemperatureAvg}) *t = F::Apply(F::FarenheitFromCelsius, *t);
    }
    if (Hourly)
        for (auto& h : *Hourly) h.ConvertSystemOfUnits(from, to);
}

std::string ForecastDayData::ToString() const {
    std::string text = "dateTime: " + ForecastUtils::ToSortableText(DateTime) +
                       "\nminTemp: " + ForecastUtils::Shown(TemperatureMin) +
                       "\nmaxTemp: " + ForecastUtils::Shown(TemperatureMax) +
                       "\navgTemp: " + ForecastUtils::Shown(TemperatureAvg) + "\n";
    // An unset list prints one NULL line, an empty one prints no hourly line at all.
    if (!Hourly) return text + "hourlyForecast: NULL\n";
    for (const auto& h : *Hourly) text += "hourlyForecast: " + h.ToString() + "\n";
    return text;
}

} // namespace Morvane::Sky::SkyCalculator
