#pragma once
#include "common/LocationService/Location.h"
#include "common/Utils/Event.h"
#include "common/Utils/JsonHelper.h"
#include "sky/Objects/MoonPhase.h"
#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/SkyCalculator/EventVisibility.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Sky {
class IObjects;
}

namespace Morvane::Sky::SkyCalculator {

class Calculator;
class DataProvider;

// The sky of one local day at one place: the Sun's and Moon's rise and set,
// the Moon's phase, the day's events of the Sun, Moon and bright planets,
// the station's visible passes, the server's events visible in the coming
// month and the planets up at night. It decides when server data and a new
// calculation are needed and computes on a pool thread, announcing the end
// through Refresh (raised on that thread). Figures are written there without
// a lock: read them only after Refresh. One calculation runs at a time; a
// second one asked for meanwhile is refused. Julian dates are UTC.
class TodayData : public std::enable_shared_from_this<TodayData> {
public:
    using Location = LocationService::Location;
    using EventList = std::optional<std::vector<CalendarEvent>>;
    // Per body, in the order of MainPlanets.
    using PlanetEventMap = std::vector<std::pair<CalendarEventObject, std::vector<CalendarEvent>>>;

    enum class UpdateDataResult { NotNeeded = 0, Complete = 1, WaitForRefresh = 2 };

    static constexpr double SecondJd = 1.0 / 86400;
    static constexpr double SoonEventsJdPeriod = 30;
    static constexpr double MinIssAltitude = 10; // degrees

    // None for a date not above 0 or a missing provider or calculator.
    static std::shared_ptr<TodayData> Create(double localNightJd, std::shared_ptr<DataProvider> dataProvider,
                                             std::shared_ptr<Calculator> calculator, std::string containerName);

    const std::vector<CalendarEventObject>& MainPlanets() const { return mainPlanets_; }
    const std::string& ContainerName() const { return containerName_; }
    DataProvider& GetDataProvider() const { return *dataProvider_; }
    Calculator& GetCalculator() const { return *calculator_; }
    SkyCalculator::EventVisibility& EventVisibility() { return eventVisibility_; }

    double LocalNightJd() const { return localNightJd_; }
    // A value not above 0 changes nothing.
    void LocalNightJd(double value);
    double NowOrLocalNightJd() const;
    const std::optional<Location>& LocationUsedForCalculation() const { return locationUsedForCalculation_; }
    double LocalNightJdUsedForCalculation() const { return localNightJdUsedForCalculation_; }

    bool NeedLoadDataProvider() const;
    bool NeedCalculateData() const;
    bool NeedNewData() const { return NeedLoadDataProvider() || NeedCalculateData(); }

    UpdateDataResult UpdateData(bool onlyDataProvider);
    // The whole calculation on the calling thread; false, changing nothing,
    // while another one runs or without a place.
    bool RecalculateData();
    Morvane::Event<> Refresh;
    // Recalculations finished so far.
    int RecalculationCount() const { return recalculationCount_.load(); }

    Json ToDictionary() const;
    void FromDictionary(const Json* dictionary);

    std::vector<CalendarEvent> GetTodayEvents() const;
    std::vector<CalendarEvent> GetSoonEvents() const;
    std::vector<CalendarEvent> GetTodayAndSoonEvents() const;
    static std::string CombineContainerPath(const std::string& fileName, const std::string& containerName);

    // The station's passes that culminate 10° high in a dark sky while sunlit
    // somewhere, as AboveHorizon events; partial passes at the ends are dropped.
    std::vector<CalendarEvent> FilterIssEvents(const std::vector<CalendarEvent>& events);
    static std::string MoonPhaseName(Sky::MoonPhase phase);
    static Sky::MoonPhase ParseMoonPhase(const Json* value);

    double SunRiseTime = 0, SunSetTime = 0, SunNextRiseTime = 0, SunNextSetTime = 0;
    double MoonRiseTime = 0, MoonSetTime = 0;
    std::optional<PlanetEventMap> PlanetEvents;
    EventList IssEvents;
    EventList CalendarEvents;
    double MoonPhaseAngle = 0; // radians in [0, 2π)
    int MoonPhasePercent = 0;
    Sky::MoonPhase MoonPhase = Sky::MoonPhase::Full;
    std::optional<std::vector<CalendarEventObject>> PlanetsAboveHorizon;

private:
    TodayData(double localNightJd, std::shared_ptr<DataProvider> dataProvider, std::shared_ptr<Calculator> calculator,
              std::string containerName);
    void StartRecalculation();
    std::vector<CalendarEvent> EventsIn(double from, double to) const;
    void CalcCalendarEvents();

    std::vector<CalendarEventObject> mainPlanets_;
    std::string containerName_;
    std::shared_ptr<DataProvider> dataProvider_;
    std::shared_ptr<Calculator> calculator_;
    SkyCalculator::EventVisibility eventVisibility_;
    double localNightJd_ = 0;
    std::optional<Location> locationUsedForCalculation_;
    double localNightJdUsedForCalculation_ = 0;
    std::atomic<bool> isRequestedUpdate_{false};
    std::atomic<bool> isCalculating_{false};
    std::atomic<int> recalculationCount_{0};
    std::atomic<double> lastDataProviderLoadJd_{0};
    IObjects* objects_;
};

} // namespace Morvane::Sky::SkyCalculator
