/*
 * Reads a whole forecast from JSON, writes it back, converts it in place and prints it. Reading
 * walks down through "data" and "weatherForecast" and hands the current conditions and the days to
 * their own readers; writing rebuilds the same nesting and adds the name of the units. The Units
 * field tells which system the stored values are in, so a conversion changes the values first and
 * that field last.
 */
#include "sky/SkyCalculator/Forecast/ForecastData.h"

#include "sky/SkyCalculator/Forecast/ForecastUtils.h"

namespace Morvane::Sky::SkyCalculator {

// The name under "units" picks the system and the two-argument form does the rest. A missing or
// unlisted name gives none, since the values could not be converted later without knowing their
// system.
std::optional<ForecastData> ForecastData::FromDictionary(const Json* dictionary) {
    if (!dictionary || !dictionary->is_object()) return std::nullopt;
    auto it = dictionary->find("units");
    if (it == dictionary->end() || !it->is_string()) return std::nullopt;
    auto units = ForecastUtils::NameToUnits(it->get<std::string>());
    if (!units) return std::nullopt;
    return FromDictionary(dictionary, *units);
}

std::optional<ForecastData> ForecastData::FromDictionary(const Json* dictionary, ForecastUnits units) {
    if (!dictionary || !dictionary->is_object()) return std::nullopt;
    auto data = dictionary->find("data");
    if (data == dictionary->end() || !data->is_object()) return std::nullopt;
    auto weather = data->find("weatherForecast");
    if (weather == data->end() || !weather->is_object()) return std::nullopt;
    const Json* w = &*weather;
    auto latitude = JsonHelper::GetDouble(w, "latitude");
    auto longitude = JsonHelper::GetDouble(w, "longitude");
    // Both coordinates are required: the fields default to 0, which would pass for a real place on
    // the equator.
    if (!latitude || !longitude) return std::nullopt;
    ForecastData f;
    f.Units = units;
    f.Latitude = *latitude;
    f.Longitude = *longitude;
    if (auto tz = w->find("timezone"); tz != w->end() && tz->is_string()) f.Timezone = tz->get<std::string>();
    f.Offset = JsonHelper::GetDouble(w, "offset");
    f.LightPollution = JsonHelper::GetDouble(&*data, "lightPollution");
    if (auto current = w->find("currentConditions"); current != w->end() && !current->is_null()) {
        f.Currently = ForecastCurrentData::FromDictionary(&*current);
        // Absent or null conditions just leave Currently empty, but an entry that is there and
        // does not read rejects the whole forecast. An unreadable day below is only skipped.
        if (!f.Currently) return std::nullopt;
    }
    if (auto daily = w->find("dailyForecast"); daily != w->end() && daily->is_array()) {
        // Set before the loop, so an array in which no day reads gives an empty list and not none.
        // ToDictionary keeps the two apart as [] and null.
        f.Daily.emplace();
        for (const auto& entry : *daily)
            if (auto day = ForecastDayData::FromDictionary(&entry)) f.Daily->push_back(std::move(*day));
    }
    return f;
}

Json ForecastData::ToDictionary() const {
    Json weather = Json::object();
    weather["latitude"] = Latitude;
    weather["longitude"] = Longitude;
    weather["timezone"] = ForecastUtils::ToJson(Timezone);
    weather["offset"] = ForecastUtils::ToJson(Offset);
    weather["currentConditions"] = Currently ? Currently->ToDictionary() : Json(nullptr);
    if (Daily) {
        Json list = Json::array();
        for (const auto& d : *Daily) list.push_back(d.ToDictionary());
        weather["dailyForecast"] = std::move(list);
    } else {
        weather["dailyForecast"] = nullptr;
    }
    Json data = Json::object();
    data["weatherForecast"] = std::move(weather);
    data["lightPollution"] = ForecastUtils::ToJson(LightPollution);
    Json d = Json::object();
    d["units"] = ForecastUtils::UnitsToName(Units);
    d["data"] = std::move(data);
    return d;
}

void ForecastData::ConvertSystemOfUnits(ForecastUnits to) {
    if (to == Units) return;
    if (Currently) Currently->ConvertSystemOfUnits(Units, to);
    if (Daily)
        for (auto& d : *Daily) d.ConvertSystemOfUnits(Units, to);
    // Must come last: the calls above pass the old Units as the source system. Set earlier, source
    // and target would be equal and the days would return unconverted.
    Units = to;
}

std::string ForecastData::ToString() const {
    std::string text = "units: " + ForecastUtils::UnitsToName(Units) + "\nlatitude: " + ForecastUtils::Shown(Latitude) +
                       "\nlongitude: " + ForecastUtils::Shown(Longitude) +
                       "\ntimezone: " + ForecastUtils::Shown(Timezone) + "\noffset: " + ForecastUtils::Shown(Offset) +
                       "\nlightPollution: " + ForecastUtils::Shown(LightPollution) +
                       "\ncurrently: " + (Currently ? Currently->ToString() : "NULL") + "\n";
    if (!Daily) return text + "dailyForecast: NULL\n";
    for (const auto& d : *Daily) text += "dailyForecast: " + d.ToString() + "\n";
    return text;
}

} // namespace Morvane::Sky::SkyCalculator
