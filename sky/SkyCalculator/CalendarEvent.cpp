/*
 * Turns calendar events into JSON dictionaries and back, and decides when two events count as the
 * same. FromDictionary checks the required members first and gives up at the first bad one, then
 * fills in the optional tags, magnitude and extra values that ToDictionary wrote. Equality and
 * hashing both go by the id when there is one, and otherwise by values whose dates SecondCount has
 * reduced to whole seconds.
 */
#include "sky/SkyCalculator/CalendarEvent.h"

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace Morvane::Sky::SkyCalculator {

namespace {

constexpr double kSecondDays = 1.1574074074074073e-05;

// An absent tag is written as null, which TextMember reads back as absent because null is not a
// string.
Json TagOrNull(const std::optional<std::string>& tag) { return tag ? Json(*tag) : Json(nullptr); }

std::optional<std::string> TextMember(const Json& map, const char* key) {
    const auto it = map.find(key);
    if (it == map.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

} // namespace

CalendarEvent::CalendarEvent(std::optional<std::string> id, CalendarEventType type, double startDate, double endDate,
                             Objects_t objects)
    : Type(type), StartDate(startDate), EndDate(endDate), Objects(std::move(objects)), id_(std::move(id)) {}

CalendarEvent::CalendarEvent(CalendarEventType type, double startDate, double endDate, Objects_t objects)
    : CalendarEvent(std::nullopt, type, startDate, endDate, std::move(objects)) {}

// Dividing by the length of a second in days turns the date into seconds, and adding 0.5 before
// the cut rounds it: 1.0 gives 86400.5 and so 86400, while 1.00001 gives about 86401.36 and so
// 86401. Equals and GetHashCode must both use this count, or equal events could hash apart.
std::int64_t CalendarEvent::SecondCount(double jdUtc) {
    const double seconds = jdUtc / kSecondDays + 0.5;
    // 2^63: beyond it (and for NaN) the truncation has no value.
    if (!(std::fabs(seconds) < 9.2233720368547758e18)) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(seconds);
}

Json CalendarEvent::ToDictionary() const {
    Json map = Json::object();
    map["type"] = static_cast<std::int64_t>(Type);
    map["startDate"] = StartDate;
    map["endDate"] = EndDate;
    map["typeTag"] = TagOrNull(TypeTag);
    map["nameTag"] = TagOrNull(NameTag);
    map["descriptionTag"] = TagOrNull(DescriptionTag);
    map["wikiUrlTag"] = TagOrNull(WikiUrlTag);
    map["hintTag"] = TagOrNull(HintTag);
    map["fullnameTag"] = TagOrNull(FullnameTag);
    map["associatedInfo"] = associatedInfo_;
    map["magnitude"] = Magnitude ? Json(*Magnitude) : Json(nullptr);
    // The id and the object list are left out when absent, unlike the tags, which are written as
    // null.
    if (id_) map["id"] = *id_;
    if (Objects) {
        Json list = Json::array();
        for (const auto& o : *Objects) list.push_back(o.ToDictionary());
        map["objects"] = std::move(list);
    }
    return map;
}

std::optional<CalendarEvent> CalendarEvent::FromDictionary(const Json* map) {
    if (map == nullptr || !map->is_object()) return std::nullopt;
    std::optional<std::string> id;
    // A missing or null id makes an event without one, but an id of another type rejects the whole
    // event.
    if (const auto it = map->find("id"); it != map->end() && !it->is_null()) {
        if (!it->is_string()) return std::nullopt;
        id = it->get<std::string>();
    }
    const auto type = map->find("type");
    if (type == map->end() || !type->is_number_integer()) return std::nullopt;
    const auto kind = static_cast<std::int32_t>(type->get<std::int64_t>());
    if (!CalendarEventTypeExtensions::IsDefined(kind)) return std::nullopt;
    const auto start = JsonHelper::GetDouble(map, "startDate");
    if (!start) return std::nullopt;
    // Only the start date is required; an end date that cannot be read becomes 0.
    const double end = JsonHelper::GetDouble(map, "endDate").value_or(0);
    Objects_t objects;
    // An empty array gives an empty list and a missing one gives no list, so the difference
    // survives storage. An element that does not read is dropped and the event is kept.
    if (const auto it = map->find("objects"); it != map->end() && it->is_array()) {
        objects.emplace();
        for (const auto& item : *it)
            if (auto o = CalendarEventObject::FromDictionary(&item)) objects->push_back(*o);
    }
    CalendarEvent event(std::move(id), static_cast<CalendarEventType>(kind), *start, end, std::move(objects));
    event.TypeTag = TextMember(*map, "typeTag");
    event.NameTag = TextMember(*map, "nameTag");
    event.DescriptionTag = TextMember(*map, "descriptionTag");
    event.WikiUrlTag = TextMember(*map, "wikiUrlTag");
    event.HintTag = TextMember(*map, "hintTag");
    event.FullnameTag = TextMember(*map, "fullnameTag");
    event.Magnitude = JsonHelper::GetDouble(map, "magnitude");
    // Copying key by key into the existing object keeps the associated info a JSON object even
    // when the stored member is something else.
    if (const auto it = map->find("associatedInfo"); it != map->end() && it->is_object())
        for (const auto& [key, value] : it->items()) event.associatedInfo_[key] = value;
    return event;
}

bool CalendarEvent::Equals(const CalendarEvent& other, bool skipId) const {
    if (!skipId) {
        // With an id here nothing else is compared, so two events with the same id are equal even
        // if their dates differ. An id on one side only makes them unequal.
        if (id_) return other.id_ && *id_ == *other.id_;
        if (other.id_) return false;
    }
    if (Type != other.Type || SecondCount(StartDate) != SecondCount(other.StartDate) ||
        SecondCount(EndDate) != SecondCount(other.EndDate))
        return false;
    // Stands in for a missing list, so no objects and an empty list compare equal. The comparison
    // below also depends on the order of the objects.
    static const std::vector<CalendarEventObject> kNone;
    const auto& a = Objects ? *Objects : kNone;
    const auto& b = other.Objects ? *other.Objects : kNone;
    return a == b;
}

// Leaves out the end date and the objects, so events that differ only there share a hash, which
// Equals then settles. Events equal only with skipId may hash differently.
std::size_t CalendarEvent::GetHashCode() const {
    if (id_) return std::hash<std::string>{}(*id_);
    return std::hash<std::int32_t>{}(static_cast<std::int32_t>(Type)) * 31 +
           std::hash<std::int64_t>{}(SecondCount(StartDate));
}

bool CalendarEvent::AreEqual(const CalendarEvent* a, const CalendarEvent* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->Equals(*b);
}

bool CalendarEvent::IsAllDay(const CalendarEvent& event) {
    const auto t = event.Type;
    if (CalendarEventTypeExtensions::IsEclipse(t)) return false;
    if (t == CalendarEventType::MoonCloseToPlanet || t == CalendarEventType::Occultation) return false;
    // The range is Rise to AboveHorizon. Kinds not excluded here count as all-day, so FullMoon
    // (27) does and Rise (1024) does not.
    const auto v = static_cast<std::int32_t>(t);
    return !(v >= 1024 && v <= 1027);
}

} // namespace Morvane::Sky::SkyCalculator
