/*
 * Builds the descriptive sentence of an event. Format gets a key from the event type, refined for
 * above-horizon events by how they lie against the night, looks it up in "eventDescriptions" and
 * passes the phrase through a chain of replacements. The key is chosen by static methods that read
 * only their arguments; the object formatter and the time zone handler come in once the phrase is
 * being filled.
 */
#include "sky/SkyCalculator/Format/EventFormatter.h"

#include "common/Localization/Localization.h"
#include "platform/Core/Debug.h"
#include "sky/SkyCalculator/CalendarEventExtensions.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky::SkyCalculator {

namespace {
using T = CalendarEventType;

// Julian dates differ in days, so these spans are fractions of a day: four hours is 4/24.
constexpr double kFourHours = 0.16666666666666666;
constexpr double kHalfHour = 0.020833333333333332;
constexpr double kHour = 0.041666666666666664;
constexpr double kTwoHours = 0.08333333333333333;

// The variant of the shorter side: right after sunset ("01".."05") or
// right before sunrise ("08".."06", "10").
const char* SideVariant(double side, double night, const char* const codes[5]) {
    // Order matters, since the first limit that fits wins, and a negative side also takes the
    // first code. In a ten-hour night a side of 4.5 hours is within an hour of the middle and
    // takes codes[3]; one of 3 hours takes codes[4].
    if (side < kHalfHour) return codes[0];
    if (side < kHour) return codes[1];
    if (side < kTwoHours) return codes[2];
    if (std::fabs(side - night / 2) < kHour) return codes[3];
    return codes[4];
}

EventFormatter::Text Failed(const char* step) {
    Engine::Debug::LogError(std::string("EventFormatter: ") + step);
    return std::nullopt;
}
} // namespace

// Eclipse kinds collapse into one lunar and one solar tag. Types left to the default, such as
// Rise, have no description: their none travels through TagPrefix and FormatVariant up to Format,
// which logs it.
EventFormatter::Text EventFormatter::TypeTag(const CalendarEvent& e) {
    if (CalendarEventTypeExtensions::IsLunarEclipse(e.Type)) return "LunarEclipse";
    if (CalendarEventTypeExtensions::IsSolarEclipse(e.Type)) return "SolarEclipse";
    switch (e.Type) {
    case T::ClosestApproach: return "ClosestApproach";
    case T::Conjunction: return "Conjunction";
    case T::MoonCloseToPlanet: return "MoonCloseToPlanet";
    case T::Occultation: return "Occultation";
    case T::Elongation: return "Elongation";
    case T::Opposition: return "Opposition";
    case T::MoonAtApogee: return "MoonAtApogee";
    case T::MoonAtPerigee: return "MoonAtPerigee";
    case T::FullMoon: return "FullMoon";
    case T::MeteorShowerPeak: return "MeteorShowerPeak";
    case T::FarthestApproach: return "FarthestApproach";
    case T::AboveHorizon: return CalendarEventExtensions::HasIss(e) ? "ISSAboveHorizon" : "AboveHorizon";
    default: return std::nullopt;
    }
}

EventFormatter::Text EventFormatter::TagPrefix(const CalendarEvent& e) {
    const auto tag = TypeTag(e);
    if (!tag) return std::nullopt;
    return "eventShortDesc_" + *tag;
}

std::string EventFormatter::TagVariant(const CalendarEvent& e, bool, double sunSetJd, double sunRiseJd) {
    if ((e.Type == T::CloseApproach || e.Type == T::MoonCloseToPlanet) && e.Objects && e.Objects->size() > 2)
        return "_3obj";
    if (e.Type == T::AboveHorizon) {
        if (CalendarEventExtensions::HasIss(e)) return "_01";
        // The type is already known to match here, so the long variant has a value; "03" leads to
        // the key "eventShortDesc_AboveHorizon_03".
        return "_" + AboveHorizonLongVariant(e, sunSetJd, sunRiseJd).value_or("");
    }
    return "";
}

EventFormatter::Text EventFormatter::FormatVariant(const CalendarEvent& e, bool hasSupermoon, double sunSetJd,
                                                   double sunRiseJd) {
    const auto prefix = TagPrefix(e);
    if (!prefix) return std::nullopt;
    return *prefix + TagVariant(e, hasSupermoon, sunSetJd, sunRiseJd);
}

EventFormatter::Text EventFormatter::AboveHorizonLongVariant(const CalendarEvent& e, double sunSetJd,
                                                             double sunRiseJd) {
    if (e.Type != T::AboveHorizon) return std::nullopt;
    const auto [s, r] = EventParamsFormatter::UpdateNightTime(sunSetJd, sunRiseJd);
    const double before = std::min(1.0, e.EndDate - s);
    const double after = std::min(1.0, r - e.StartDate);
    const double night = std::min(1.0, r - s);
    const double overlap = std::max(0.0, std::min(e.EndDate, r) - std::max(e.StartDate, s));
    // An overlap within four hours of the full night counts as all night. For a night from 20:00
    // to 06:00, an event from 21:00 to 05:00 overlaps 8 of 10 hours and gives "07".
    if (std::fabs(overlap - night) < kFourHours) return "07";
    static const char* const afterSunset[5] = {"01", "04", "02", "05", "03"};
    static const char* const beforeSunrise[5] = {"08", "11", "09", "06", "10"};
    // The shorter side decides, and a tie goes to sunrise. In that same night an event from 19:00
    // to 23:00 ends 3 hours after sunset and starts 11 before sunrise, so the sunset codes apply
    // and give "03".
    if (before < after) return SideVariant(before, night, afterSunset);
    return SideVariant(after, night, beforeSunrise);
}

EventFormatter::Text EventFormatter::Format(const CalendarEvent& e, bool hasSupermoon, double sunSetJd,
                                            double sunRiseJd) const {
    const auto key = FormatVariant(e, hasSupermoon, sunSetJd, sunRiseJd);
    if (!key) return Failed("can't receive variant");
    // Each replacement works on the previous result and may return none, so the check after it is
    // needed before the phrase is dereferenced again. One failed step drops the whole sentence
    // instead of returning it half filled.
    auto phrase = objectFormatter_.ReplaceObjects(Localization::Localize(*key, "eventDescriptions"), e);
    if (!phrase) return Failed("can't replace objects");
    phrase = ObjectFormatter::ReplaceType(*phrase, e);
    if (!phrase) return Failed("can't replace type");
    phrase = EventParamsFormatter::ReplaceStartTime(*phrase, e, timeZoneHandler_());
    if (!phrase) return Failed("can't replace start time");
    phrase = EventParamsFormatter::ReplaceTime(*phrase, e, timeZoneHandler_());
    if (!phrase) return Failed("can't replace time");
    phrase = EventParamsFormatter::ReplaceHours(*phrase, e, sunSetJd, sunRiseJd);
    if (!phrase) return Failed("can't replace hours");
    return phrase;
}

} // namespace Morvane::Sky::SkyCalculator
