#pragma once
#include <cstdint>
#include <string>

namespace Morvane::Sky::SkyCalculator {

// Kinds of calendar events. 0 to 53 are contiguous; the four kinds the
// calculators make on the spot start at 1024. Stored forms carry the number.
enum class CalendarEventType : std::int32_t {
    TotalLunarEclipse = 0,
    PartialLunarEclipse = 1,
    PenumbralLunarEclipse = 2,
    TotalSolarEclipse = 3,
    PartialSolarEclipse = 4,
    AnnularSolarEclipse = 5,
    HybridSolarEclipse = 6,
    ClosestApproach = 7,
    Conjunction = 8,
    CloseApproach = 9,
    MoonCloseToPlanet = 10,
    SolarConjunction = 11,
    SuperiorSolarConjunction = 12,
    InferiorSolarConjunction = 13,
    Occultation = 14,
    Elongation = 15,
    Opposition = 16,
    GreatestBrightness = 17,
    Dichotomy = 18,
    Perihelion = 19,
    Aphelion = 20,
    MoonAtApogee = 21,
    MoonAtPerigee = 22,
    Supermoon = 23,
    Micromoon = 24,
    HighestPoint = 25,
    NewMoon = 26,
    FullMoon = 27,
    FirstQuarterMoon = 28,
    LastQuarterMoon = 29,
    Equinox = 30,
    Solstice = 31,
    DSOWellPlaced = 32,
    MeteorShower = 33,
    MeteorShowerPeak = 34,
    Custom = 35,
    Transit = 36,
    OrbitInsertion = 37,
    NewPhotoReleased = 38,
    Discovery = 39,
    Anniversary = 40,
    SpacecraftFailure = 41,
    SpacecraftFlyby = 42,
    SpacecraftLanding = 43,
    SpacecraftLastContact = 44,
    SpacecraftLaunch = 45,
    FarthestApproach = 46,
    PlanetMoonTransit = 47,
    PlanetMoonShadowTransit = 48,
    PlanetMoonOccultationStart = 49,
    PlanetMoonOccultationEnd = 50,
    PlanetMoonShadowedStart = 51,
    PlanetMoonShadowedEnd = 52,
    PlanetSurfaceTransit = 53,
    Rise = 1024,
    Set = 1025,
    Culmination = 1026,
    AboveHorizon = 1027,
};

// Predicates on the kinds, and the check a stored number goes through.
class CalendarEventTypeExtensions {
public:
    static bool IsDefined(std::int64_t value) {
        return (value >= 0 && value <= 53) || (value >= 1024 && value <= 1027);
    }
    static bool IsEclipse(CalendarEventType t) { return InRange(t, 0, 6); }
    static bool IsLunarEclipse(CalendarEventType t) { return InRange(t, 0, 2); }
    static bool IsSolarEclipse(CalendarEventType t) { return InRange(t, 3, 6); }
    static bool IsPlanetMoonEvent(CalendarEventType t) { return InRange(t, 47, 52); }
    // The kind's own name ("PlanetSurfaceTransit"); the number as text for an undefined one.
    static std::string Name(CalendarEventType t);

private:
    static bool InRange(CalendarEventType t, std::int32_t lo, std::int32_t hi) {
        const auto v = static_cast<std::int32_t>(t);
        return v >= lo && v <= hi;
    }
};

} // namespace Morvane::Sky::SkyCalculator
