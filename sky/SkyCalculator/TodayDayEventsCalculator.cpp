/*
 * Holds the fixed tables and the filters that decide which calendar events and sky objects are
 * worth offering for a day. Each table is a function-local static, built on first use and handed
 * out by const reference. The filters read only their arguments and these tables, so they need no
 * day summary, and the list builders apply them while they walk through events and passes. A
 * missing filter value means that nothing is filtered out by it.
 */
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"

#include "sky/SkyCalculator/TodayData.h"

#include <algorithm>

namespace Morvane::Sky::SkyCalculator {

namespace {

using T = CalendarEventType;
using Obj = CalendarEventObject;

} // namespace

// Shares ownership of the summary, which therefore lives at least as long as this object. The list
// methods dereference it directly, so it must not be null by the time a list is asked for.
TodaySpecialEventsCalculator::TodaySpecialEventsCalculator(std::shared_ptr<SkyCalculator::TodayData> todayData)
    : todayData_(std::move(todayData)) {}

const std::vector<CalendarEventType>& TodaySpecialEventsCalculator::AutoNotificationEventTypes() {
    static const std::vector<CalendarEventType> types = {
        T::PartialLunarEclipse,
        T::PenumbralLunarEclipse,
        T::TotalLunarEclipse,
        T::AnnularSolarEclipse,
        T::HybridSolarEclipse,
        T::PartialSolarEclipse,
        T::TotalSolarEclipse,
        T::Conjunction,
        T::Occultation,
        T::Elongation,
        T::MoonCloseToPlanet,
        T::Opposition,
        T::FullMoon,
        T::MeteorShowerPeak,
        T::AboveHorizon,
        T::Rise,
        T::Set,
        T::Culmination,
    };
    return types;
}

bool TodaySpecialEventsCalculator::IsAutoNotificationEventType(CalendarEventType type) {
    const auto& types = AutoNotificationEventTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

const std::map<CalendarEventType, int>& TodaySpecialEventsCalculator::EventTypeToSkyTodayPriority() {
    // Entries run from 1 to 5, which leaves 0 free to mean that a type has no entry. Giving a type
    // the value 0 would look the same as leaving it out.
    static const std::map<CalendarEventType, int> priorities = {
        {T::PartialLunarEclipse, 5}, {T::PenumbralLunarEclipse, 5},
        {T::TotalLunarEclipse, 5},   {T::AnnularSolarEclipse, 5},
        {T::HybridSolarEclipse, 5},  {T::PartialSolarEclipse, 5},
        {T::TotalSolarEclipse, 5},   {T::MeteorShowerPeak, 4},
        {T::Occultation, 4},         {T::Conjunction, 4},
        {T::ClosestApproach, 4},     {T::FarthestApproach, 4},
        {T::Opposition, 3},          {T::Elongation, 3},
        {T::MoonCloseToPlanet, 3},   {T::FullMoon, 2},
        {T::PlanetMoonTransit, 2},   {T::PlanetMoonShadowTransit, 2},
        {T::AboveHorizon, 1},
    };
    return priorities;
}

int TodaySpecialEventsCalculator::SkyTodayPriority(CalendarEventType type) {
    const auto& priorities = EventTypeToSkyTodayPriority();
    const auto it = priorities.find(type);
    // Looks up without inserting: Opposition gives 3, while Rise has no entry and gives 0.
    return it == priorities.end() ? 0 : it->second;
}

const std::set<CalendarEventType>& TodaySpecialEventsCalculator::IgnoreMagnitudeEventTypes() {
    static const std::set<CalendarEventType> types = {T::MeteorShower, T::MeteorShowerPeak};
    return types;
}

// Callers only ask whether an id is a member, so the order of the numbers here has no effect. The
// order of the constellations in the list comes from the data provider.
const std::set<std::int32_t>& TodaySpecialEventsCalculator::SkyTodayEventConstellationIds() {
    // clang-format off
    static const std::set<std::int32_t> ids = {
        // the zodiac: Aqr, Ari, Cap, Cnc, Gem, Leo, Lib, Psc, Sco, Sgr, Tau, Vir
        17, 73, 18, 81, 82, 86, 79, 19, 76, 87, 7, 80,
        // the twenty brightest of the rest, by the catalogue's brightness order
        21, 11, 8, 13, 49, 6, 57, 22, 36, 4, 28, 63, 31, 38, 84, 78, 60, 74, 58, 83,
    };
    // clang-format on
    return ids;
}

// The order counts: the pass search takes these objects as they stand, without the Sun, when
// planets were not asked for by kind.
const std::vector<CalendarEventObject>& TodaySpecialEventsCalculator::VisibleToNakedEyeMainObjects() {
    static const std::vector<CalendarEventObject> objects = {Obj::Sun,  Obj::Moon,    Obj::Mercury, Obj::Venus,
                                                             Obj::Mars, Obj::Jupiter, Obj::Saturn};
    return objects;
}

// --- filters

bool TodaySpecialEventsCalculator::CheckVisibleToNakedEyeMainObjects(const CalendarEvent* event) {
    if (!event) return false;
    // Just these four kinds are held to the naked-eye list. An eclipse or a meteor shower passes
    // whatever it names.
    switch (event->Type) {
    case T::Conjunction:
    case T::Occultation:
    case T::Elongation:
    case T::Opposition: break;
    default: return true;
    }
    if (!event->Objects) return true;
    const auto& main = VisibleToNakedEyeMainObjects();
    // One planet record outside the list rejects the whole event. Jupiter paired with planet 54
    // fails, while the Moon with a star passes, because stars are not looked up.
    for (const auto& o : *event->Objects)
        if (o.Type() == SkyObjectType::Planet && std::find(main.begin(), main.end(), o) == main.end()) return false;
    return true;
}

bool TodaySpecialEventsCalculator::CheckSkyObjectTypes(const CalendarEventObject* eventObject,
                                                       const std::optional<std::set<SkyObjectType>>& types) {
    if (!eventObject) return false;
    // No set means no filter, but an empty set is a filter that lets nothing through.
    if (!types) return true;
    // Pluto is a planet record but the user knows it as a dwarf.
    if (*eventObject == Obj::Pluto) return types->contains(SkyObjectType::Dwarf);
    return types->contains(eventObject->Type());
}

bool TodaySpecialEventsCalculator::CheckSkyObjectTypes(const CalendarEvent* event,
                                                       const std::optional<std::set<SkyObjectType>>& types) {
    if (!event) return false;
    if (!types) return true;
    // Under a filter an event without objects fails, unlike in the naked-eye check, where it
    // passes.
    if (!event->Objects) return false;
    // With {Planet}, Moon and Venus pass through Venus, and Moon and a star fail. An event naming
    // the Moon alone is still judged by the Moon.
    const bool several = event->Objects->size() > 1;
    for (const auto& o : *event->Objects) {
        // The Moon takes part in so many pairings that it never makes one count.
        if (several && o == Obj::Moon) continue;
        if (CheckSkyObjectTypes(&o, types)) return true;
    }
    return false;
}

bool TodaySpecialEventsCalculator::CheckMagnitude(const CalendarEvent& event, std::optional<float> maxMagnitude,
                                                  const std::function<float(const CalendarEvent&)>& magnitude) {
    if (!magnitude || !maxMagnitude || IgnoreMagnitudeEventTypes().contains(event.Type)) return true;
    // Larger magnitudes are fainter: with a limit of 6.0, 5.8 and 6.0 stay and 6.1 goes. Written
    // as a negation, the test also keeps an event whose magnitude is not a number.
    return !(magnitude(event) > *maxMagnitude);
}

} // namespace Morvane::Sky::SkyCalculator
