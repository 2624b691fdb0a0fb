/*
 * Turns a calendar event into localized words and into the instant its reminder fires. Two static
 * tables map the event type to localization keys, and object titles from the info provider are
 * joined to names or put into placeholders. A reminder body passes through two overloads: the one
 * with a location picks the template, the one with a postfix fills it in. Texts and fire times
 * share WatchStart, so both speak of the same visible start. A caller can ask SunSetAskedFor which
 * date's sunset matters before calling EventFireJd, which reads the settable times kept in the
 * object.
 */
#include "sky/SkyCalculator/Format/DataFormatter.h"

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/DateTimeFormatter/Helper.h"
#include "common/Localization/Localization.h"
#include "platform/Time/Clock.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/Objects/MoonPhaseText.h"
#include "sky/SkyCalculator/CalendarEventExtensions_Visibility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Morvane::Sky::SkyCalculator {

namespace {

using T = CalendarEventType;
using Morvane::Astronomy::TimeUtils;
using Morvane::Formatters::Helper;

// The closing brace belongs to the match: it keeps numbered forms such as %{RT_object1} from being
// taken for this one.
constexpr const char* kObjectPlaceholder = "%{RT_object}";

std::string Lookup(const std::string& key, const char* table) { return Localization::Localize(key, table); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Scans in table order and returns the first match, or null when the type has no entry. Callers
// depend on that null to choose their own fallback: "Custom" for tags, "Default0" or "Default1"
// for reminder templates.
const char* Find(const DataFormatter::TypeTable& table, CalendarEventType type) {
    for (const auto& [t, text] : table)
        if (t == type) return text;
    return nullptr;
}

// The start of the event's visibility window, or its own start.
double WatchStart(const CalendarEvent& e) {
    const auto window = CalendarEventExtensions_Visibility::VisibilityInfo(e);
    return window ? window->Period.Low() : e.StartDate;
}

// Rises, sets, culminations, above-horizon events and eclipses: the lead time before their visible start.
bool FiresALeadTimeAhead(const CalendarEvent& e) {
    // The range is tested on raw enum values, so renumbering CalendarEventType or adding a type
    // between 1024 and 1027 changes when its reminder fires.
    const auto v = static_cast<int>(e.Type);
    return (v >= 1024 && v <= 1027) || CalendarEventTypeExtensions::IsEclipse(e.Type);
}

// The instant the local clock shows the given seconds after midnight on the
// date's local day; on days whose clocks jump this differs from midnight plus
// the seconds.
double AtClockTime(double jdUtc, double secondsOfDay, const Astronomy::AstronomyTimeZoneInfo& timeZoneInfo) {
    const Astronomy::AstroDate day(jdUtc, timeZoneInfo);
    // Rounding to whole milliseconds first lets integer division split the reading exactly:
    // 36061.5 s becomes 36061500 ms, which is 10:01:01.500. Input from 0 up to, but not including,
    // 86400 keeps the hour within 0 to 23.
    const auto ms = static_cast<std::int64_t>(std::llround(secondsOfDay * 1000.0));
    return Astronomy::AstroDate(day.year, day.month, day.day, static_cast<int>(ms / 3600000),
                                static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
                                static_cast<int>(ms % 1000), timeZoneInfo)
        .jd;
}

} // namespace

// Built once, on the first call, and shared by reference afterwards. The second column completes
// the key "event_push_alert_" plus suffix, so renaming an entry here means renaming its text as
// well. The eclipse types share one template.
const DataFormatter::TypeTable& DataFormatter::AlertTypeNames() {
    static const TypeTable table = {
        {T::Rise, "Rise"},
        {T::Set, "Set"},
        {T::Culmination, "Culmination"},
        {T::AboveHorizon, "ISS"},
        {T::MeteorShower, "MeteorShower"},
        {T::MeteorShowerPeak, "MeteorShowerPeak"},
        {T::Equinox, "Equinox"},
        {T::Solstice, "Solstice"},
        {T::PartialLunarEclipse, "DefaultTime"},
        {T::PenumbralLunarEclipse, "DefaultTime"},
        {T::TotalLunarEclipse, "DefaultTime"},
        {T::Occultation, "Occultation"},
        {T::Opposition, "Opposition"},
        {T::ClosestApproach, "ClosestApproach"},
        {T::FarthestApproach, "FarthestApproach"},
        {T::Conjunction, "Conjunction"},
        {T::AnnularSolarEclipse, "DefaultTime"},
        {T::HybridSolarEclipse, "DefaultTime"},
        {T::PartialSolarEclipse, "DefaultTime"},
        {T::TotalSolarEclipse, "DefaultTime"},
        {T::Elongation, "Elongation"},
        {T::MoonAtPerigee, "Perigee"},
        {T::MoonAtApogee, "Apogee"},
        {T::Perihelion, "Perihelion"},
        {T::NewMoon, "Default0"},
        {T::FullMoon, "Default0"},
        {T::FirstQuarterMoon, "Default0"},
        {T::LastQuarterMoon, "Default0"},
        {T::MoonCloseToPlanet, "MoonCloseToPlanet"},
    };
    return table;
}

// These tags are keys of the "event" table and differ from the reminder suffixes above:
// AboveHorizon is "ISSAboveHorizon" here but "ISS" there, so the two tables can't stand in for
// each other.
const DataFormatter::TypeTable& DataFormatter::CalendarEventTypeTags() {
    static const TypeTable table = {
        {T::Custom, "Custom"},
        {T::Rise, "Rise"},
        {T::Set, "Set"},
        {T::Culmination, "Culmination"},
        {T::NewMoon, "NewMoon"},
        {T::FullMoon, "FullMoon"},
        {T::AboveHorizon, "ISSAboveHorizon"},
        {T::MeteorShower, "MeteorShower"},
        {T::Equinox, "Equinox"},
        {T::Solstice, "Solstice"},
        {T::TotalLunarEclipse, "LunarEclipse"},
        {T::PartialLunarEclipse, "PartialLunarEclipse"},
        {T::PenumbralLunarEclipse, "PenumbralLunarEclipse"},
        {T::AnnularSolarEclipse, "AnnularSolarEclipse"},
        {T::HybridSolarEclipse, "HybridSolarEclipse"},
        {T::TotalSolarEclipse, "TotalSolarEclipse"},
        {T::PartialSolarEclipse, "SolarEclipse"},
        {T::Occultation, "Occultation"},
        {T::Opposition, "Opposition"},
        {T::CloseApproach, "ClosestApproach"},
        {T::FarthestApproach, "FarthestApproach"},
        {T::Conjunction, "Conjunction"},
        {T::Elongation, "Elongation"},
        {T::MoonAtPerigee, "MoonAtPerigee"},
        {T::MoonAtApogee, "MoonAtApogee"},
        {T::Perihelion, "Perihelion"},
        {T::FirstQuarterMoon, "FirstQuarterMoon"},
        {T::LastQuarterMoon, "LastQuarterMoon"},
        {T::MeteorShowerPeak, "MeteorShowerPeak"},
        {T::MoonCloseToPlanet, "MoonCloseToPlanet"},
    };
    return table;
}

DataFormatter::Text DataFormatter::Title(const CalendarEventObject& eventObject) const {
    // Without a provider each title is none, which callers handle just like an object that has no
    // title.
    if (infoProvider_ == nullptr) return std::nullopt;
    return infoProvider_->GetTitle({eventObject.Type(), eventObject.Number()});
}

DataFormatter::Text DataFormatter::FormatEventObjectTitle(const CalendarEvent*, const CalendarEventObject* o) const {
    if (o == nullptr) return std::nullopt;
    return Title(*o);
}

std::string DataFormatter::EventTypeTag(CalendarEventType type) {
    const char* tag = Find(CalendarEventTypeTags(), type);
    return tag ? tag : "Custom";
}

std::optional<CalendarEventObject> DataFormatter::GetNonMoon(const CalendarEvent::Objects_t* objs) {
    // Two things can be absent here, the pointer and the optional list behind it; both are checked
    // before the list is walked.
    if (objs == nullptr || !*objs) return std::nullopt;
    for (const auto& o : **objs)
        if (o != CalendarEventObject::Moon) return o;
    return std::nullopt;
}

std::string DataFormatter::WithTitles(std::string base, const CalendarEvent& e, bool skipMoon) const {
    if (!e.Objects) return base;
    // Tracks whether a title has been written, not the position in the list, so a skipped or
    // untitled object doesn't use up the colon: an untitled object followed by Mars and Venus
    // still gives "base: Mars, Venus".
    bool first = true;
    for (const auto& o : *e.Objects) {
        if (skipMoon && o == CalendarEventObject::Moon) continue;
        const auto title = Title(o);
        if (!title || title->empty()) continue;
        base += (first ? ": " : ", ") + *title;
        first = false;
    }
    return base;
}

DataFormatter::Text DataFormatter::FormatEventName(const CalendarEvent* e) const {
    if (e == nullptr) return std::nullopt;
    const std::string base = Lookup(EventTypeTag(e->Type), "event");
    switch (e->Type) {
    case T::MeteorShower:
    case T::MeteorShowerPeak: {
        const std::string shower = Lookup(e->Type == T::MeteorShower ? "MeteorShower" : "MeteorShowerPeak", "event");
        if (!e->Objects || e->Objects->empty()) return shower;
        const auto title = Title(e->Objects->front());
        return title && !title->empty() ? shower + ": " + *title : shower;
    }
    case T::MoonCloseToPlanet: {
        // The event type already implies the Moon, so just the first other object is named. If it
        // has no title, the bare type name is returned without a colon.
        const auto other = GetNonMoon(&e->Objects);
        const auto title = other ? Title(*other) : std::nullopt;
        return title && !title->empty() ? base + ": " + *title : base;
    }
    case T::Perihelion: {
        const auto title = e->Objects && !e->Objects->empty() ? Title(e->Objects->front()) : std::nullopt;
        return base + ": " + title.value_or("");
    }
    case T::ClosestApproach:
    case T::Conjunction:
    case T::Occultation:
    case T::Elongation:
    case T::Opposition:
    // These types share one call, and the flag is true for occultations alone; the others list the
    // Moon like any other object.
    case T::FarthestApproach: return WithTitles(base, *e, e->Type == T::Occultation);
    default: return base;
    }
}

std::string DataFormatter::AlertDefaultBodyPrefix() {
    // Zone offsets are whole seconds, so the local millisecond is the UTC one.
    const auto ms = Engine::Clock::UtcNowMs();
    // Adding 1000 before the second modulo keeps the remainder from going negative for an instant
    // before the epoch: -1 gives 999 and so "Default1". Two calls for the same event can return
    // different prefixes.
    return "Default" + std::to_string(((ms % 1000) + 1000) % 1000 % 2);
}

DataFormatter::Text DataFormatter::FormatEventAlertBody(const CalendarEvent* e, const Location* location,
                                                        const Astronomy::AstronomyTimeZoneInfo& timeZoneInfo) const {
    if (e == nullptr) return std::nullopt;
    const char* known = Find(AlertTypeNames(), e->Type);
    std::string suffix = known ? known : AlertDefaultBodyPrefix();
    // Larger groupings have a template of their own: with three objects or more the suffix becomes
    // "Conjunction3".
    if (e->Type == T::Conjunction && e->Objects && e->Objects->size() >= 3) suffix += "3";
    if (e->Type == T::Solstice) {
        if (location == nullptr) return std::nullopt;
        const auto utc = TimeUtils::LocalDate(e->StartDate, Astronomy::AstronomyTimeZoneInfo::Utc());
        const bool june = utc && utc->Month() == 6;
        // Picks the template by hemisphere and month. Latitude 50 in June compares false with true
        // and gives "Long"; latitude -30 in June compares true with true and gives "Short".
        // December reverses both, and the equator counts as north. The month is read in UTC, so
        // the caller's time zone has no say in it.
        suffix += (location->Latitude < 0) != june ? "Long" : "Short";
    }
    return FormatEventAlertBody(e, suffix, timeZoneInfo);
}

DataFormatter::Text DataFormatter::FormatEventAlertBody(const CalendarEvent* e, const std::string& postfix,
                                                        const Astronomy::AstronomyTimeZoneInfo& timeZoneInfo) const {
    if (e == nullptr) return std::nullopt;
    std::string text = Lookup("event_push_alert_" + postfix, "event");
    const auto first = e->Objects && !e->Objects->empty() ? std::optional(e->Objects->front()) : std::nullopt;
    // Handled before the general placeholders because the whole template changes when there is no
    // title: the text is then looked up again as "event_push_alert_Default0", which the steps
    // below go on to fill.
    if (e->Type == T::Perihelion) {
        const auto title = first ? Title(*first) : std::nullopt;
        if (!title || title->empty()) text = Lookup("event_push_alert_Default0", "event");
        else text = Helper::Replace(text, kObjectPlaceholder, *title);
    }
    if (Contains(text, kObjectPlaceholder)) {
        // For these two types the Moon may come first in the list, so the first other object is
        // named; the remaining types use the front object as it is.
        const bool nonMoon = e->Type == T::MoonCloseToPlanet || e->Type == T::Occultation;
        const auto o = nonMoon ? GetNonMoon(&e->Objects) : first;
        const auto title = o ? Title(*o) : std::nullopt;
        if (title && !title->empty()) text = Helper::Replace(text, kObjectPlaceholder, *title);
    } else if (Contains(text, "%{RT_object1}") && e->Objects) {
        // Numbers follow the position in the list, starting from 1, so an object without a title
        // doesn't shift the ones after it. FormatEventFullName counts differently.
        for (std::size_t i = 0; i < e->Objects->size(); ++i) {
            const auto title = Title((*e->Objects)[i]);
            if (title && !title->empty())
                text = Helper::Replace(text, "%{RT_object" + std::to_string(i + 1) + "}", *title);
        }
    }
    if (Contains(text, "%{RT_NAME}")) text = Helper::Replace(text, "%{RT_NAME}", FormatEventName(e).value_or(""));
    // The time shown is that of WatchStart, the beginning of the visibility window when there is
    // one, and so may differ from the event's StartDate.
    if (Contains(text, "%{RT_TIME}")) {
        if (const auto local = TimeUtils::LocalDate(WatchStart(*e), timeZoneInfo)) {
            const Astronomy::AstroDate date(WatchStart(*e), timeZoneInfo);
            text = Helper::Replace(
                text, "%{RT_TIME}",
                Formatters::AstroDateFormatter::FormatTime(date, Formatters::AstroDateFormatter::Style::Short));
        }
    }
    if (Contains(text, "%%TIME_OFFSET%%")) text = Helper::Replace(text, "%%TIME_OFFSET%%", FormatEventDelay());
    return text;
}

// Reads the same shortTimeDelay_ that EventFireJd subtracts, so the wording follows the lead time.
// The default of 300 gives the key "TIME_OFFSET_5m"; a delay matching no entry uses
// "TIME_OFFSET_0s". The small tolerance allows for rounding in a stored double.
std::string DataFormatter::FormatEventDelay() const {
    static const std::pair<double, const char*> codes[] = {{7200, "2h"}, {3600, "1h"}, {1800, "30m"}, {900, "15m"},
                                                           {300, "5m"},  {60, "1m"},   {30, "30s"}};
    const char* code = "0s";
    for (const auto& [seconds, c] : codes)
        if (std::fabs(shortTimeDelay_ - seconds) < 1e-5) {
            code = c;
            break;
        }
    return Lookup(std::string("TIME_OFFSET_") + code, "event");
}

DataFormatter::Text DataFormatter::EventFullNameTag(const CalendarEvent* e) {
    if (e == nullptr) return std::nullopt;
    // An empty full-name tag counts as absent, so the plain name tag takes over; that one is
    // returned as it is, even if none.
    if (e->FullnameTag && !e->FullnameTag->empty()) return e->FullnameTag;
    return e->NameTag;
}

DataFormatter::Text DataFormatter::FormatEventFullName(const CalendarEvent* e) const {
    const auto tag = EventFullNameTag(e);
    // A null event has no tag either, so past this check e can be dereferenced.
    if (!tag) return std::nullopt;
    std::string text = Lookup(*tag, "eventNames");
    if (!e->Objects) return text;
    int n = 0;
    for (const auto& o : *e->Objects) {
        const auto title = Title(o);
        if (!title || title->empty()) continue;
        // The number grows only for objects with a title: if the first has none and the second is
        // Mars, Mars fills %{RT_object1}.
        text = Helper::Replace(text, "%{RT_object" + std::to_string(++n) + "}", *title);
    }
    return text;
}

DataFormatter::Text DataFormatter::FormatEventTypeName(const CalendarEvent* e, bool useDefault) {
    if (e == nullptr || !e->TypeTag) return std::nullopt;
    return Localization::Localize(*e->TypeTag, useDefault, std::string("eventTypes"));
}

DataFormatter::Text DataFormatter::FormatEventTypeNamePlural(const CalendarEvent* e, bool useDefault) {
    if (e == nullptr || !e->TypeTag) return std::nullopt;
    // The plural is a table entry of its own, not something derived from the singular text.
    return Localization::Localize(*e->TypeTag + "_PLURAL", useDefault, std::string("eventTypes"));
}

namespace {
// The lookup of a synonym, none when the table has no entry for it.
std::optional<std::string> Synonym(const std::string& key, const char* table) {
    auto text = Localization::Localize(key, table);
    // A lookup that hands back its own key is taken as a missing entry, so a synonym spelled
    // exactly like its key can't be told from none.
    if (text == key) return std::nullopt;
    return text;
}
} // namespace

DataFormatter::Text DataFormatter::FormatEventTypeAlternativeName(const CalendarEvent* e) {
    if (e == nullptr || !e->TypeTag) return std::nullopt;
    return Synonym("syn_" + *e->TypeTag, "eventTypes");
}

DataFormatter::Text DataFormatter::FormatEventAlternativeName(const CalendarEvent* e) {
    if (e == nullptr || !e->Id()) return std::nullopt;
    // Keyed by the event's id, so the synonym belongs to this one event, while the type synonym
    // above is shared by events with the same tag.
    return Synonym("syn_eventName_" + *e->Id(), "eventNames");
}

// Mirrors the branches of EventFireJd: none for the types that return there before the sunset
// callback is used, otherwise the very date passed to it. A change to one has to be made in the
// other.
std::optional<double> DataFormatter::SunSetAskedFor(const CalendarEvent& e) {
    if (FiresALeadTimeAhead(e) || e.Type == T::Equinox || e.Type == T::Solstice) return std::nullopt;
    return WatchStart(e);
}

double DataFormatter::EventFireJd(const CalendarEvent& e, const SunSetBefore& calcNearestSunSetBeforeJd,
                                  const Astronomy::AstronomyTimeZoneInfo& timeZoneInfo) const {
    if (FiresALeadTimeAhead(e)) return WatchStart(e) - shortTimeDelay_ * SecondsToDays;
    // The larger value wins, so a setting of 28800 (8:00) is raised to 36000 (10:00), while 39600
    // (11:00) stands.
    if (e.Type == T::Equinox || e.Type == T::Solstice)
        return AtClockTime(e.StartDate, std::max(morningFireTime_, DefaultMorningFireTime), timeZoneInfo);
    const double s = WatchStart(e);
    // Zero means no sunset, whether the callback is empty or finds none; the window's own start
    // then decides the day.
    const double u = calcNearestSunSetBeforeJd ? calcNearestSunSetBeforeJd(s) : 0;
    const double evening = std::min(eveningFireTime_, DefaultEveningFireTime);
    const double day = u > 0 ? u : s;
    double f = AtClockTime(day, evening, timeZoneInfo);
    // The earlier of evening hour and sunset wins: with the evening at 20:00, a sunset at 18:30
    // gives 18:30 and one at 21:15 gives 20:00.
    if (u > 0) f = std::min(f, u);
    // A reminder must not come after the start it announces. With no sunset and a start at 03:00,
    // that day's 20:00 is too late, so the previous day's 20:00 is used.
    if (s >= f) return f;
    // The day before, again by its clock: a day next to a clock change is not 24 hours long.
    const double before = AtClockTime(TimeUtils::StartOfDay(day, timeZoneInfo) - 0.5, evening, timeZoneInfo);
    // One day before the known sunset stands in for the previous day's, sparing a second callback.
    return u > 0 ? std::min(before, u - 1) : before;
}

std::optional<std::vector<Notification::LocalNotification>>
DataFormatter::FilterByTime(const std::vector<Notification::LocalNotification>* notifications,
                            double startTimeInSeconds, double finishTimeInSeconds,
                            const Astronomy::AstronomyTimeZoneInfo& timeZoneInfo) {
    if (notifications == nullptr) return std::nullopt;
    std::vector<Notification::LocalNotification> kept;
    for (const auto& n : *notifications) {
        const auto date = Astronomy::AstroDate::Convert(n.FireDate);
        if (!date) continue;
        // The local clock's reading, not the time since midnight, so that the
        // window keeps its clock times on the days summer time starts or ends.
        const Astronomy::AstroDate local(date->jd, timeZoneInfo);
        const double seconds = local.hour * 3600.0 + local.minute * 60.0 + local.seconds + local.milliseconds / 1000.0;
        // Both ends are inclusive. A fire time of 22:30:15 reads as 81015 s and is kept by a
        // window from 79200 to 82800; a start greater than the finish keeps nothing.
        if (startTimeInSeconds <= seconds && seconds <= finishTimeInSeconds) kept.push_back(n);
    }
    return kept;
}

int DataFormatter::MoonPhaseIndex(MoonPhase phase) { return MoonPhaseText::Index(phase); }

std::string DataFormatter::MoonPhaseName(MoonPhase moonPhase) { return MoonPhaseText::Name(moonPhase); }

} // namespace Morvane::Sky::SkyCalculator
