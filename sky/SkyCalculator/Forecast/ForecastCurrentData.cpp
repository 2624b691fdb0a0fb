#include "sky/SkyCalculator/Forecast/ForecastCurrentData.h"

#include "platform/Text/DotNetFormat.h"
#include "sky/SkyCalculator/Forecast/ForecastUtils.h"

namespace Morvane::Sky::SkyCalculator {

namespace {

Json Number(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }
Json Text(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
std::optional<std::string> ReadText(const Json* d, const char* key) {
    auto it = d->find(key);
    if (it == d->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}
std::string Shown(const std::optional<double>& v) { return v ? Engine::DotNetFormat::ToString(*v) : "NULL"; }
std::string Shown(const std::optional<std::string>& v) { return v ? *v : "NULL"; }

} // namespace

std::optional<ForecastCurrentData> ForecastCurrentData::FromDictionary(const Json* d) {
    if (!d || !d->is_object()) return std::nullopt;
    auto dateText = ReadText(d, "dateTime");
    if (!dateText) return std::nullopt;
    auto date = ForecastUtils::ParseTime(*dateText);
    if (!date) return std::nullopt;
    ForecastCurrentData c;
    c.DateTime = *date;
    c.Temperature = JsonHelper::GetDouble(d, "temp");
    c.TemperatureFeelsLike = JsonHelper::GetDouble(d, "tempFeelsLike");
    c.Icon = ReadText(d, "weatherIconId");
    c.WindSpeed = JsonHelper::GetDouble(d, "windSpeed");
    c.WindDirection = ReadText(d, "windDirection");
    c.WindDirectionDegree = JsonHelper::GetDouble(d, "windDirectionDegree");
    c.Humidity = JsonHelper::GetDouble(d, "humidity");
    c.Visibility = JsonHelper::GetDouble(d, "visibility");
    if (auto cover = JsonHelper::GetDouble(d, "cloudCover")) c.CloudCover = *cover / 100.0;
    return c;
}

Json ForecastCurrentData::ToDictionary() const {
    Json d = Json::object();
    d["dateTime"] = ForecastUtils::ToSortableText(DateTime);
    d["temp"] = Number(Temperature);
    d["tempFeelsLike"] = Number(TemperatureFeelsLike);
    d["weatherIconId"] = Text(Icon);
    d["windSpeed"] = Number(WindSpeed);
    d["windDirection"] = Text(WindDirection);
    d["windDirectionDegree"] = Number(WindDirectionDegree);
    d["humidity"] = Number(Humidity);
    d["visibility"] = Number(Visibility);
    d["cloudCover"] = Number(CloudCover ? std::optional<double>(*CloudCover * 100.0) : std::nullopt);
    return d;
}

void ForecastCurrentData::ConvertSystemOfUnits(ForecastUnits from, ForecastUnits to) {
    using U = ForecastUnits;
    using F = ForecastUtils;
    if (from == to) return;
    if (from == U::US) {
        Temperature = F::Apply(F::CelsiusFromFarenheit, Temperature);
        TemperatureFeelsLike = F::Apply(F::CelsiusFromFarenheit, TemperatureFeelsLike);
        Visibility = F::Apply(F::KilometersFromMiles, Visibility);
        if (to == U::CA) WindSpeed = F::Apply(F::KilometersphFromMilesph, WindSpeed);
        if (to == U::SI) WindSpeed = F::Apply(F::MeterspsFromMilesph, WindSpeed);
        return;
    }
    if (to == U::US) {
        Temperature = F::Apply(F::FarenheitFromCelsius, Temperature);
        TemperatureFeelsLike = F::Apply(F::FarenheitFromCelsius, TemperatureFeelsLike);
        Visibility = F::Apply(F::MilesFromKilometers, Visibility);
        if (from == U::CA) WindSpeed = F::Apply(F::MilesphFromKilometerph, WindSpeed);
        if (from == U::SI) WindSpeed = F::Apply(F::MilesphFromMeterps, WindSpeed);
        return;
    }
    if (from == U::CA && to == U::SI) WindSpeed = F::Apply(F::MeterspsFromKilometerph, WindSpeed);
    if (from == U::SI && to == U::CA) WindSpeed = F::Apply(F::KilometersphFromMetersps, WindSpeed);
    if (from == U::UK && to == U::SI) WindSpeed = F::Apply(F::MeterspsFromMilesph, WindSpeed);
    if (from == U::SI && to == U::UK) WindSpeed = F::Apply(F::MilesphFromMeterps, WindSpeed);
}

std::string ForecastCurrentData::ToString() const {
    return "dateTime: " + ForecastUtils::ToSortableText(DateTime) + "\ntemp: " + Shown(Temperature) +
           "\ntempFeelsLike: " + Shown(TemperatureFeelsLike) + "\nweatherIconId: " + Shown(Icon) +
           "\nwindSpeed: " + Shown(WindSpeed) + "\nwindDirection: " + Shown(WindDirection) +
           "\nwindDirectionDegree: " + Shown(WindDirectionDegree) + "\nhumidity: " + Shown(Humidity) +
           "\nvisibility: " + Shown(Visibility) + "\ncloudCover: " + Shown(CloudCover) + "\n";
}

} // namespace Morvane::Sky::SkyCalculator
