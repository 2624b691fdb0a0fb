/*
 * Gives an event kind its name as text through a lookup table, falling back to the number for a
 * value the table does not hold.
 */
#include "sky/SkyCalculator/CalendarEventType.h"

#include <map>

namespace Morvane::Sky::SkyCalculator {

// The result is a new string on each call, so the caller owns it and need not care how long the
// table lives. Undefined values are accepted, which lets a number cast to the enum be named
// without checking it through IsDefined first.
std::string CalendarEventTypeExtensions::Name(CalendarEventType t) {
    using T = CalendarEventType;
    // Built on the first call and kept for the life of the program; the language makes that first
    // construction happen once even when several threads arrive together, and later calls only
    // read it. A kind added to the enum needs an entry here too, or its name comes out as its
    // number. IsDefined keeps its own ranges and does not consult this table.
    static const std::map<CalendarEventType, const char*> names = {
        {T::TotalLunarEclipse, "TotalLunarEclipse"},
        {T::PartialLunarEclipse, "PartialLunarEclipse"},
        {T::PenumbralLunarEclipse, "PenumbralLunarEclipse"},
        {T::TotalSolarEclipse, "TotalSolarEclipse"},
        {T::PartialSolarEclipse, "PartialSolarEclipse"},
        {T::AnnularSolarEclipse, "AnnularSolarEclipse"},
        {T::HybridSolarEclipse, "HybridSolarEclipse"},
        {T::ClosestApproach, "ClosestApproach"},
        {T::Conjunction, "Conjunction"},
        {T::CloseApproach, "CloseApproach"},
        {T::MoonCloseToPlanet, "MoonCloseToPlanet"},
        {T::SolarConjunction, "SolarConjunction"},
        {T::SuperiorSolarConjunction, "SuperiorSolarConjunction"},
        {T::InferiorSolarConjunction, "InferiorSolarConjunction"},
        {T::Occultation, "Occultation"},
        {T::Elongation, "Elongation"},
        {T::Opposition, "Opposition"},
        {T::GreatestBrightness, "GreatestBrightness"},
        {T::Dichotomy, "Dichotomy"},
        {T::Perihelion, "Perihelion"},
        {T::Aphelion, "Aphelion"},
        {T::MoonAtApogee, "MoonAtApogee"},
        {T::MoonAtPerigee, "MoonAtPerigee"},
        {T::Supermoon, "Supermoon"},
        {T::Micromoon, "Micromoon"},
        {T::HighestPoint, "HighestPoint"},
        {T::NewMoon, "NewMoon"},
        {T::FullMoon, "FullMoon"},
        {T::FirstQuarterMoon, "FirstQuarterMoon"},
        {T::LastQuarterMoon, "LastQuarterMoon"},
        {T::Equinox, "Equinox"},
        {T::Solstice, "Solstice"},
        {T::DSOWellPlaced, "DSOWellPlaced"},
        {T::MeteorShower, "MeteorShower"},
        {T::MeteorShowerPeak, "MeteorShowerPeak"},
        {T::Custom, "Custom"},
        {T::Transit, "Transit"},
        {T::OrbitInsertion, "OrbitInsertion"},
        {T::NewPhotoReleased, "NewPhotoReleased"},
        {T::Discovery, "Discovery"},
        {T::Anniversary, "Anniversary"},
        {T::SpacecraftFailure, "SpacecraftFailure"},
        {T::SpacecraftFlyby, "SpacecraftFlyby"},
        {T::SpacecraftLanding, "SpacecraftLanding"},
        {T::SpacecraftLastContact, "SpacecraftLastContact"},
        {T::SpacecraftLaunch, "SpacecraftLaunch"},
        {T::FarthestApproach, "FarthestApproach"},
        {T::PlanetMoonTransit, "PlanetMoonTransit"},
        {T::PlanetMoonShadowTransit, "PlanetMoonShadowTransit"},
        {T::PlanetMoonOccultationStart, "PlanetMoonOccultationStart"},
        {T::PlanetMoonOccultationEnd, "PlanetMoonOccultationEnd"},
        {T::PlanetMoonShadowedStart, "PlanetMoonShadowedStart"},
        {T::PlanetMoonShadowedEnd, "PlanetMoonShadowedEnd"},
        {T::PlanetSurfaceTransit, "PlanetSurfaceTransit"},
        {T::Rise, "Rise"},
        {T::Set, "Set"},
        {T::Culmination, "Culmination"},
        {T::AboveHorizon, "AboveHorizon"},
    };
    // Uses find because the table is const and a miss must not add an entry. PlanetSurfaceTransit
    // (53) gives its name, while 54, which has no entry, gives "54".
    const auto it = names.find(t);
    return it != names.end() ? it->second : std::to_string(static_cast<std::int32_t>(t));
}

} // namespace Morvane::Sky::SkyCalculator
