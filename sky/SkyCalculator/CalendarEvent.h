#pragma once
#include "common/Utils/JsonHelper.h"
#include "sky/SkyCalculator/CalendarEventObject.h"
#include "sky/SkyCalculator/CalendarEventType.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Sky::SkyCalculator {

// One astronomical event: a kind, a span of UTC Julian dates (end equal to
// start for a moment), the sky objects concerned (the first is the main one),
// the localization tags that name it, an optional magnitude and a map of
// extra values. Its dictionary form is how it is stored and sent; a written
// event reads back equal. A plain value: copies are independent, one thread
// at a time per copy.
class CalendarEvent {
public:
    using Objects_t = std::optional<std::vector<CalendarEventObject>>;

    // "CulminationJd" and "visibility" live in the associated info.
    static constexpr const char* CulminationJdKey = "CulminationJd";

    CalendarEvent(std::optional<std::string> id, CalendarEventType type, double startDate, double endDate,
                  Objects_t objects);
    CalendarEvent(CalendarEventType type, double startDate, double endDate, Objects_t objects);

    const std::optional<std::string>& Id() const { return id_; }
    CalendarEventType Type;
    double StartDate;
    double EndDate;
    std::optional<std::string> TypeTag;
    std::optional<std::string> NameTag;
    std::optional<std::string> DescriptionTag;
    std::optional<std::string> WikiUrlTag;
    std::optional<std::string> HintTag;
    std::optional<std::string> FullnameTag;
    std::optional<double> Magnitude;
    Objects_t Objects;
    // Always a JSON object.
    Json& AssociatedInfo() { return associatedInfo_; }
    const Json& AssociatedInfo() const { return associatedInfo_; }

    Json ToDictionary() const;
    // None for no map or the first malformed required member.
    static std::optional<CalendarEvent> FromDictionary(const Json* map);

    // By id when this event has one; else by kind, dates to the second and objects.
    bool Equals(const CalendarEvent& other, bool skipId) const;
    bool Equals(const CalendarEvent& other) const { return Equals(other, false); }
    std::size_t GetHashCode() const;
    // Two absent events are equal, an absent and a present one are not.
    static bool AreEqual(const CalendarEvent* a, const CalendarEvent* b);
    friend bool operator==(const CalendarEvent& a, const CalendarEvent& b) { return a.Equals(b); }

    // Whether calendars show it as a whole-day entry.
    static bool IsAllDay(const CalendarEvent& event);
    // Values are already copied with the event; kept for the callers that ask for it by name.
    CalendarEvent Clone() const { return *this; }

    // A date's whole-second count, halves rounded up; the smallest value for
    // a date that is not finite or out of range.
    static std::int64_t SecondCount(double jdUtc);

private:
    std::optional<std::string> id_;
    Json associatedInfo_ = Json::object();
};

} // namespace Morvane::Sky::SkyCalculator
