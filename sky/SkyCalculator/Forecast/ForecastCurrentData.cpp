/*
 * Converts one record of current weather between JSON, an in-memory form and readable text, and
 * changes its units in place. Reading and writing use the same keys and mirror each other, with
 * cloud cover held as a fraction in memory and as a percentage in JSON. Unit conversion works on
 * the stored values and relies on the caller to name the system they are in.
 */
#include "sky/SkyCalculator/Forecast/ForecastCurrentData.h"

#include "sky/SkyCalculator/Forecast/ForecastUtils.h"

namespace Morvane::Sky::SkyCalculator {

std::optional<ForecastCurrentData> ForecastCurrentData::FromDictionary(const Json* d) {
    if (!d || !d->is_object()) return std::nullopt;
    auto date = ForecastUtils::ReadTime(d, "dateTime");
    // The time is the one required field; the others stay empty when they are absent, so a partial
    // report is still accepted.
    if (!date) return std::nullopt;
    ForecastCurrentData c;
    c.DateTime = *date;
    c.Temperature = JsonHelper::GetDouble(d, "temp");
    c.TemperatureFeelsLike = JsonHelper::GetDouble(d, "tempFeelsLike");
    c.Icon = ForecastUtils::ReadText(d, "weatherIconId");
    c.WindSpeed = JsonHelper::GetDouble(d, "windSpeed");
    c.WindDirection = ForecastUtils::ReadText(d, "windDirection");
    c.WindDirectionDegree = JsonHelper::GetDouble(d, "windDirectionDegree");
    c.Humidity = JsonHelper::GetDouble(d, "humidity");
    c.Visibility = JsonHelper::GetDouble(d, "visibility");
    // 75 in the JSON becomes 0.75 here. ToDictionary multiplies by 100 again, and both must change
    // together or repeated saving would shift the value.
    if (auto cover = JsonHelper::GetDouble(d, "cloudCover")) c.CloudCover = *cover / 100.0;
    return c;
}

Json ForecastCurrentData::ToDictionary() const {
    Json d = Json::object();
    d["dateTime"] = ForecastUtils::ToSortableText(DateTime);
    d["temp"] = ForecastUtils::ToJson(Temperature);
    d["tempFeelsLike"] = ForecastUtils::ToJson(TemperatureFeelsLike);
    d["weatherIconId"] = ForecastUtils::ToJson(Icon);
    d["windSpeed"] = ForecastUtils::ToJson(WindSpeed);
    d["windDirection"] = ForecastUtils::ToJson(WindDirection);
    d["windDirectionDegree"] = ForecastUtils::ToJson(WindDirectionDegree);
    d["humidity"] = ForecastUtils::ToJson(Humidity);
    d["visibility"] = ForecastUtils::ToJson(Visibility);
    d["cloudCover"] = ForecastUtils::ToJson(CloudCover ? std::optional<double>(*CloudCover * 100.0) : std::nullopt);
    return d;
}

// Nothing here checks that the values really are in `from`, and calling twice with the same pair
// converts twice. A caller must keep track of the current system.
void ForecastCurrentData::ConvertSystemOfUnits(ForecastUnits from, ForecastUnits to) {
    using U = ForecastUnits;
    using F = ForecastUtils;
    if (from == to) return;
    // US is the one system here with Fahrenheit and miles, so leaving it changes temperatures and
    // visibility whatever the target: 50 °F becomes 10 °C. Wind depends on the target, and for UK
    // it keeps its value because both use miles per hour.
    if (from == U::US) {
        Temperature = F::Apply(F::CelsiusFromFarenheit, Temperature);
        TemperatureFeelsLike = F::Apply(F::CelsiusFromFarenheit, TemperatureFeelsLike);
        Visibility = F::Apply(F::KilometersFromMiles, Visibility);
        if (to == U::CA) WindSpeed = F::Apply(F::KilometersphFromMilesph, WindSpeed);
        if (to == U::SI) WindSpeed = F::Apply(F::MeterspsFromMilesph, WindSpeed);
        return;
    }
    // The reverse of the block above, with wind again left alone when coming from UK.
    if (to == U::US) {
        Temperature = F::Apply(F::FarenheitFromCelsius, Temperature);
        TemperatureFeelsLike = F::Apply(F::FarenheitFromCelsius, TemperatureFeelsLike);
        Visibility = F::Apply(F::MilesFromKilometers, Visibility);
        if (from == U::CA) WindSpeed = F::Apply(F::MilesphFromKilometerph, WindSpeed);
        if (from == U::SI) WindSpeed = F::Apply(F::MilesphFromMeterps, WindSpeed);
        return;
    }
    // Neither side is US from here on, so temperatures and visibility need no change and these
    // pairs touch the wind speed alone.
    if (from == U::CA && to == U::SI) WindSpeed = F::Apply(F::MeterspsFromKilometerph, WindSpeed);
    if (from == U::SI && to == U::CA) WindSpeed = F::Apply(F::KilometersphFromMetersps, WindSpeed);
    if (from == U::UK && to == U::SI) WindSpeed = F::Apply(F::MeterspsFromMilesph, WindSpeed);
    if (from == U::SI && to == U::UK) WindSpeed = F::Apply(F::MilesphFromMeterps, WindSpeed);
}

// Prints one field per line under the JSON key names, but cloud cover appears as the stored
// fraction: 0.75, where ToDictionary writes 75.
std::string ForecastCurrentData::ToString() const {
    return "dateTime: " + ForecastUtils::ToSortableText(DateTime) + "\ntemp: " + ForecastUtils::Shown(Temperature) +
           "\ntempFeelsLike: " + ForecastUtils::Shown(TemperatureFeelsLike) +
           "\nweatherIconId: " + ForecastUtils::Shown(Icon) + "\nwindSpeed: " + ForecastUtils::Shown(WindSpeed) +
           "\nwindDirection: " + ForecastUtils::Shown(WindDirection) +
           "\nwindDirectionDegree: " + ForecastUtils::Shown(WindDirectionDegree) +
           "\nhumidity: " + ForecastUtils::Shown(Humidity) + "\nvisibility: " + ForecastUtils::Shown(Visibility) +
           "\ncloudCover: " + ForecastUtils::Shown(CloudCover) + "\n";
}

} // namespace Morvane::Sky::SkyCalculator
