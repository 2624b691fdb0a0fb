#pragma once
#include "common/Utils/JsonHelper.h"
#include "sky/Data/SkyObjectType.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Morvane::Sky::SkyCalculator {

// A sky object named inside a calendar event by its kind and its id within
// the kind. A value: set once at construction, compared and ordered by kind
// then number, so copies are shared freely on any thread.
class CalendarEventObject {
public:
    constexpr CalendarEventObject(SkyObjectType type, std::int32_t number) : type_(type), number_(number) {}

    constexpr SkyObjectType Type() const { return type_; }
    constexpr std::int32_t Number() const { return number_; }

    static const CalendarEventObject Sun;
    static const CalendarEventObject Mercury;
    static const CalendarEventObject Venus;
    static const CalendarEventObject Earth;
    static const CalendarEventObject Moon;
    static const CalendarEventObject Mars;
    static const CalendarEventObject Jupiter;
    static const CalendarEventObject Saturn;
    static const CalendarEventObject Uranus;
    static const CalendarEventObject Neptune;
    static const CalendarEventObject Pluto;
    static const CalendarEventObject Iss;

    // {"number", "type"}, both integers.
    Json ToDictionary() const;
    // None for no map, a missing or non-integer member, or a kind outside the table.
    static std::optional<CalendarEventObject> FromDictionary(const Json* map);

    bool Equals(const CalendarEventObject& other) const { return type_ == other.type_ && number_ == other.number_; }
    std::size_t GetHashCode() const;
    // Absent objects sort first; then by kind, then by number.
    static int Compare(const CalendarEventObject* a, const CalendarEventObject* b);
    int CompareTo(const CalendarEventObject& other) const { return Compare(this, &other); }

    friend bool operator==(const CalendarEventObject& a, const CalendarEventObject& b) { return a.Equals(b); }
    friend bool operator<(const CalendarEventObject& a, const CalendarEventObject& b) { return Compare(&a, &b) < 0; }
    friend bool operator>(const CalendarEventObject& a, const CalendarEventObject& b) { return Compare(&a, &b) > 0; }
    friend bool operator<=(const CalendarEventObject& a, const CalendarEventObject& b) { return Compare(&a, &b) <= 0; }
    friend bool operator>=(const CalendarEventObject& a, const CalendarEventObject& b) { return Compare(&a, &b) >= 0; }

private:
    SkyObjectType type_;
    std::int32_t number_;
};

inline constexpr CalendarEventObject CalendarEventObject::Sun{SkyObjectType::Planet, 0};
inline constexpr CalendarEventObject CalendarEventObject::Mercury{SkyObjectType::Planet, 1};
inline constexpr CalendarEventObject CalendarEventObject::Venus{SkyObjectType::Planet, 2};
inline constexpr CalendarEventObject CalendarEventObject::Earth{SkyObjectType::Planet, 3};
inline constexpr CalendarEventObject CalendarEventObject::Moon{SkyObjectType::Planet, 31};
inline constexpr CalendarEventObject CalendarEventObject::Mars{SkyObjectType::Planet, 4};
inline constexpr CalendarEventObject CalendarEventObject::Jupiter{SkyObjectType::Planet, 5};
inline constexpr CalendarEventObject CalendarEventObject::Saturn{SkyObjectType::Planet, 6};
inline constexpr CalendarEventObject CalendarEventObject::Uranus{SkyObjectType::Planet, 7};
inline constexpr CalendarEventObject CalendarEventObject::Neptune{SkyObjectType::Planet, 8};
inline constexpr CalendarEventObject CalendarEventObject::Pluto{SkyObjectType::Planet, 91};
inline constexpr CalendarEventObject CalendarEventObject::Iss{SkyObjectType::Satellite, 25544};

struct CalendarEventObjectHash {
    std::size_t operator()(const CalendarEventObject& o) const noexcept { return o.GetHashCode(); }
};

} // namespace Morvane::Sky::SkyCalculator
