#pragma once
#include "common/DoubleRange.h"
#include "common/LocationService/Location.h"
#include "common/Utils/JsonHelper.h"
#include "math/Vector3D.h"
#include "sky/SkyCalculator/AzimuthAltitudeInverseCalculator.h"
#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/SkyCalculator/SkyObjectCache.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Sky {
class INavigator;
class SkyObject;
class SolarObject;
} // namespace Morvane::Sky

namespace Morvane::Sky::SkyCalculator {

// Events of sky objects for one observer: rises, sets, culminations and
// passes above an altitude, the Moon's phase, planets up at night, zodiac
// positions, eclipse and occultation visibility, planet-moon events and the
// Great Red Spot's transits. Everything is a search over a value function of
// the UTC Julian date whose sign tells whether a condition holds (degrees of
// altitude, radians of overlap). Missing data gives the neutral result (no
// list, an empty list, 0), never an error. One user, one thread at a time:
// the zodiac tables fill lazily and the navigator caches by date.
class Calculator {
public:
    using ValueFunction = std::function<double(double jdUtc)>;
    // No set: rises, sets and culminations.
    using EventTypes = std::optional<std::set<CalendarEventType>>;
    using Events = std::optional<std::vector<CalendarEvent>>;
    using Location = LocationService::Location;

    static constexpr double CivilDawnElevationDeg = -6;
    static constexpr const char* CulminationJdKey = CalendarEvent::CulminationJdKey;
    static constexpr double SecondDays = 1.1574074074074073e-05;
    static constexpr double GrsHalfWindow = 0.03472222; // days
    static constexpr double GrsMagnitude = 10;
    static constexpr double JupiterEquatorialRadius = 11.221472296342803; // Earth radii
    static constexpr double JupiterPolarRadius = 10.493486108931094;      // Earth radii

    // Over the given cache, or a new empty one.
    static std::unique_ptr<Calculator> Create(std::shared_ptr<SkyObjectCache> skyObjectCache = nullptr);

    // False, changing nothing, without a place or a navigator; the zone may be none.
    bool SetLocation(std::shared_ptr<const Location> location, const Astronomy::AstronomyTimeZoneInfo* timeZoneInfo,
                     std::shared_ptr<INavigator> navigator);
    const std::shared_ptr<const Location>& GetLocation() const { return location_; }
    const Astronomy::AstronomyTimeZoneInfo* TimeZoneInfo() const { return timeZoneInfo_; }
    const std::shared_ptr<INavigator>& Navigator() const { return navigator_; }
    const std::shared_ptr<SkyObjectCache>& GetSkyObjectCache() const { return skyObjectCache_; }

    // --- single values
    // Altitude plus the object's rise-set correction, degrees.
    std::optional<double> CalcAltitude(const CalendarEventObject& eventObject, double jdUtc);
    static double CalcMaxFunctionJd(const ValueFunction& valueFunction, double jdUtc, double period);
    double CalcMaxAltitudeJd(const CalendarEventObject& eventObject, double jdUtc, double period);
    // Moves a crossing by up to a second to the side where sign × (f − value) ≥ 0.
    static double ChangeValueErrorSign(double jdUtc, int sign, const ValueFunction& valueFunction, double value);

    // --- rises, sets, culminations and passes
    static Events CalcEventsForPasses(const ValueFunction& valueFunction, const CalendarEventObject* eventObject,
                                      double jdUtc, double period, const EventTypes& eventTypes,
                                      bool includeMaxFunctionEventsAtEnds, int riseSetFunctionErrorSign);
    Events CalcEventsForPasses(const CalendarEventObject& eventObject, double jdUtc, double period,
                               const EventTypes& eventTypes, double riseSetAltitude,
                               bool includeMaxAltitudeEventsAtEnds, int riseSetAltitudeErrorSign);
    // AboveHorizon spans of a value function; the searches below build on it.
    static Events CalcPasses(const ValueFunction& valueFunction, const CalendarEventObject* eventObject, double jdUtc,
                             double period, double minFunctionForMaximum, bool includeClippedPassesAtEnds,
                             double extraPeriodForPassesAtEnds, int riseSetFunctionErrorSign);
    Events CalcPasses(const CalendarEventObject& eventObject, double jdUtc, double period, double minAltitudeForMaximum,
                      double riseSetAltitude, bool includeClippedPassesAtEnds, double extraPeriodForPassesAtEnds,
                      int riseSetAltitudeErrorSign);
    static void SortEvents(std::vector<CalendarEvent>* events);
    static void SortByStartThenEnd(std::vector<CalendarEvent>* events);

    // --- a day's rise and set
    // (rise, set) inside [jdUtc, jdUtc + 1]: the first ones, or the last; 0 for none.
    std::pair<double, double> CalcRiseSetTime(const CalendarEventObject& eventObject, double jdUtc, bool takeFirst);
    // Missing times become the day's ends: up all day (jdUtc, jdUtc + 1) or down
    // all day (jdUtc + 1, jdUtc) by the altitude at jdUtc.
    void ClampRiseSetTime(const CalendarEventObject& eventObject, double jdUtc, double& riseJd, double& setJd);
    std::vector<CalendarEventObject> CalcPlanetsAboveHorizon(const std::vector<CalendarEventObject>& planets,
                                                             double jdUtc);
    // The same, given the Sun's rise and set of that day as CalcRiseSetTime
    // (takeFirst false) answers them.
    std::vector<CalendarEventObject> CalcPlanetsAboveHorizon(const std::vector<CalendarEventObject>& planets,
                                                             double jdUtc, std::pair<double, double> sunRiseSet);
    // Whether the up spans of a day [jdUtc, jdUtc + 1] (clamped rise and set) share
    // time with its dark spans (outside the Sun's clamped rise and set).
    static bool IsUpWhileDark(double jdUtc, double riseJd, double setJd, double sunRiseJd, double sunSetJd);

    // --- the Moon's phase
    double CalcMoonPhaseTime(double jdUtc);
    // Radians in [0, 2π): 0 full, π new.
    double CalcMoonPhaseAngle(double jdUtc);
    double CalcMoonPhase(double jdUtc) { return MoonPhaseFunction(CalcMoonPhaseAngle(jdUtc)); }
    static double MoonPhaseFunction(double moonPhaseAngle);
    // 0 to 100, at jdUtc itself.
    int CalcMoonPhasePercent(double jdUtc);
    static int PercentOfFraction(double fraction);

    // --- the zodiac
    // Segment index plus the fraction along it, in [0, 12].
    double CalcPlanetPositionInConstellation(const CalendarEventObject& eventObject, double jdUtc);
    std::string GetPlanetInConstellation(float position);

    // --- eclipses and occultations
    std::optional<CalendarEvent> CalcSolarEclipseVisibility(const CalendarEvent& eclipseEvent,
                                                            double minAltitudeForMaximum);
    std::optional<CalendarEvent> CalcLunarEclipseVisibility(const CalendarEvent& eclipseEvent,
                                                            double minAltitudeForMaximum);
    std::optional<CalendarEvent> CalcOccultationVisibility(const CalendarEvent& occultationEvent,
                                                           double minAltitudeForMaximum);
    Events CalcLunarOccultations(const CalendarEventObject* eventObject, double jdUtc, double period);
    // Apparent diameter, radians; none without the object.
    std::optional<ValueFunction> GetAngularSizeFunc(const CalendarEventObject& eventObject);
    static std::optional<Json> IssCrew(const Json* issCrewsJsonObjs, double jdUtc);
    std::optional<std::pair<int, int>> GetMeteorShowerStaticStartFinishDay(const CalendarEventObject& eventObject);

    // --- planet-moon events and the Great Red Spot
    // Transits, shadow transits, occultation and eclipse starts and ends of
    // one moon; with applyLocation, seen from the place while the moon is up.
    Events CalcPlanetMoonEvents(const CalendarEventObject* planetMoon, double jdUtc, double period, bool applyLocation,
                                double minAltitudeForMaximum, double extraPeriodForEventsAtEnds);
    // Transits and shadow transits shared by two or more of Jupiter's moons.
    std::vector<CalendarEvent> CalcPlanetMoonsMultiEvents(const CalendarEventObject& planet, double jdUtc,
                                                          double period, double extraPeriodForEventsAtEnds);
    Events CalcGrsTransits(double jdUtc, double period, bool onlyVisible);
    // The span two events share, when it is longer than a second.
    static std::optional<std::pair<double, double>> SharedSpan(const CalendarEvent& a, const CalendarEvent& b);
    // Distance from the planet's centre to the tangent from the base point to
    // its limb on the moon's side, Earth radii: Jupiter as its spheroid, any
    // other planet as a sphere.
    static double DirectionalRadius(SolarObject& planet, const MathLib::Vector3D& planetToMoon,
                                    const MathLib::Vector3D& planetToBase, double jdUtc, double tangentBaseOffset);

    // The margins the occultation search puts around an event, days.
    static double OccultationMargin(const CalendarEvent& event);

    // --- direction searches over [jdUtc, jdUtc + period]; degrees. None without a
    // navigator or the object, or for a negative tolerance.
    using Ranges = std::optional<std::vector<DoubleRange>>;
    // Corrected altitude (with the rise-set correction) within tolerance of the target.
    Ranges JdByAltitude(const CalendarEventObject& eventObject, double jdUtc, double period, double targetAltitude,
                        double tolerance);
    Ranges JdByAzimuth(const CalendarEventObject& eventObject, double jdUtc, double period, double targetAzimuth,
                       double tolerance);
    Ranges JdByAzimuthAltitude(const CalendarEventObject& eventObject, double jdUtc, double period,
                               double targetAzimuth, double azimuthTolerance, double targetAltitude,
                               double altitudeTolerance);

private:
    explicit Calculator(std::shared_ptr<SkyObjectCache> cache);

    // A satellite's rises, sets and culminations from its pass search.
    Events SatelliteEvents(const CalendarEventObject& eventObject, double jdUtc, double period,
                           const EventTypes& eventTypes, double riseSetAltitude, bool includeMaxAltitudeEventsAtEnds);
    ValueFunction AltitudeFunction(const CalendarEventObject& eventObject, double riseSetAltitude);
    bool CalcIsPlanetAbobeHorizon(const CalendarEventObject& eventObject, double jdUtc, double sunRiseJd,
                                  double sunSetJd);
    std::vector<CalendarEventObject> PlanetsUpWhileDark(const std::vector<CalendarEventObject>& planets, double jdUtc,
                                                        const std::optional<std::pair<double, double>>& sunRiseSet);
    void PrepareZodiac();
    // The Moon's meridian transit in [jdUtc, jdUtc + 1], 0 on an end of that day.
    double MoonMeridianTime(SkyObject& moon, double jdUtc);
    // The spans of g inside one pass of a body.
    static Events OverlapSpans(const CalendarEvent& bodyPass, const ValueFunction& g,
                               const CalendarEventObject& eventObject);
    // The first span, when the Moon stands high enough in it.
    std::optional<CalendarEvent> VisiblePhase(const Events& spans, double minAltitudeForMaximum);
    // The inverse search, made on first use, with the object it is to search; none without either.
    AzimuthAltitudeInverseCalculator* InverseFor(const CalendarEventObject& eventObject, SkyObjectPtr& object);
    std::optional<CalendarEvent> EclipseVisibility(const CalendarEvent& eclipseEvent, const CalendarEventObject& body,
                                                   const ValueFunction& g, double minAltitudeForMaximum,
                                                   double& bestJd);

    std::vector<std::string> zodiacElements_;
    std::vector<MathLib::Vector3D> constellationBorders_;
    std::shared_ptr<const Location> location_;
    const Astronomy::AstronomyTimeZoneInfo* timeZoneInfo_ = nullptr;
    std::shared_ptr<INavigator> navigator_;
    std::shared_ptr<SkyObjectCache> skyObjectCache_;
    std::shared_ptr<AzimuthAltitudeInverseCalculator> inverseCalculator_;
};

} // namespace Morvane::Sky::SkyCalculator
