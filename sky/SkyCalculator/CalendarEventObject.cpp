/*
 * Stores a sky object as a kind and a number, reads it back with checks, and hashes and orders it
 * by those same two values.
 */
#include "sky/SkyCalculator/CalendarEventObject.h"

#include <functional>

namespace Morvane::Sky::SkyCalculator {

Json CalendarEventObject::ToDictionary() const {
    Json map = Json::object();
    map["number"] = static_cast<std::int64_t>(number_);
    map["type"] = static_cast<std::int64_t>(type_);
    return map;
}

std::optional<CalendarEventObject> CalendarEventObject::FromDictionary(const Json* map) {
    if (map == nullptr || !map->is_object()) return std::nullopt;
    const auto type = map->find("type");
    const auto number = map->find("number");
    if (type == map->end() || number == map->end() || !type->is_number_integer() || !number->is_number_integer())
        return std::nullopt;
    // Taken as 32-bit values, as they were written.
    const auto kind = static_cast<std::int32_t>(type->get<std::int64_t>());
    // The upper bound is the enum's last entry, so a kind beyond it gives no object and the
    // enclosing event drops that element.
    if (kind < 0 || kind > static_cast<std::int32_t>(SkyObjectType::LastSkyObjectType)) return std::nullopt;
    return CalendarEventObject(static_cast<SkyObjectType>(kind),
                               static_cast<std::int32_t>(number->get<std::int64_t>()));
}

std::size_t CalendarEventObject::GetHashCode() const {
    // Mixes the same two fields that Equals compares, so equal objects hash alike.
    return std::hash<std::int32_t>{}(static_cast<std::int32_t>(type_)) * 31 + std::hash<std::int32_t>{}(number_);
}

int CalendarEventObject::Compare(const CalendarEventObject* a, const CalendarEventObject* b) {
    // Two absent objects compare equal. Among planets the number decides, so Moon (31) sorts after
    // Neptune (8) and before Pluto (91).
    if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? -1 : 1);
    const auto ta = static_cast<std::int32_t>(a->type_), tb = static_cast<std::int32_t>(b->type_);
    if (ta != tb) return ta < tb ? -1 : 1;
    if (a->number_ != b->number_) return a->number_ < b->number_ ? -1 : 1;
    return 0;
}

} // namespace Morvane::Sky::SkyCalculator
