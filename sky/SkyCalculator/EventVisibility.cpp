#include "sky/SkyCalculator/EventVisibility.h"

#include "sky/SkyCalculator/CalendarEvent.h"

namespace Morvane::Sky::SkyCalculator {

Json EventVisibility::Info::ToDictionary() const {
    Json map = Json::object();
    if (Extra && Extra->is_object())
        for (const auto& [key, value] : Extra->items()) map[key] = value;
    map[StartJdKey] = Period.Low();
    map[FinishJdKey] = Period.High();
    return map;
}

std::optional<EventVisibility::Info> EventVisibility::Info::Parse(const Json* dictionary) {
    if (dictionary == nullptr || !dictionary->is_object()) return std::nullopt;
    const auto start = JsonHelper::GetDouble(dictionary, StartJdKey);
    const auto finish = JsonHelper::GetDouble(dictionary, FinishJdKey);
    if (!start || !finish) return std::nullopt;
    Json extra = Json::object();
    for (const auto& [key, value] : dictionary->items())
        if (key != StartJdKey && key != FinishJdKey) extra[key] = value;
    return Info(DoubleRange(*start, *finish - *start), std::move(extra));
}

std::optional<double> EventVisibility::Info::CulminationJd() const {
    if (!Extra) return std::nullopt;
    return JsonHelper::GetDouble(&*Extra, CalendarEvent::CulminationJdKey);
}

} // namespace Morvane::Sky::SkyCalculator
