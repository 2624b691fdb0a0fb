#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/Calendar/TodayDataHelper.h"
#include "common/Utils/JsonHelper.h"
#include "sky/SkyCalculator/CalendarEvent.h"

namespace Morvane::Sky {
class ISkyObjectsInfoProvider;
}

namespace Morvane::Sky::SkyCalculator {
class Calculator;
class DataFormatter;
} // namespace Morvane::Sky::SkyCalculator

namespace Morvane::Noctilo::Calendar {

// Writes one JSON file per local day ahead (Sun and Moon times, the Moon's
// phase, the next events, the planets' rises and sets and small altitude
// graphs) for readers outside the app, with three shared settings that tell
// whether the files still fit the place and the formats. Days are computed
// in portions on the pool; the formatting, the settings and every completion
// run on the main thread. At most one run at a time and one request waiting.
// Each file is written to a temporary name and renamed into place.
class TodayDataHelper::WidgetAndWatch {
public:
    using Completion = std::function<void(bool)>;
    using CalendarEventType = Sky::SkyCalculator::CalendarEventType;
    using CalendarEvent = Sky::SkyCalculator::CalendarEvent;
    using CalendarEventObject = Sky::SkyCalculator::CalendarEventObject;
    using Zone = Astronomy::AstronomyTimeZoneInfo;

    static constexpr const char* DirectoryName = "widgetandwatch_todaydata_v4";
    static constexpr const char* TodayDataFilenamePrefix = "today_data_";
    static constexpr int DaySecondsCount = 86400;
    static constexpr int UpdateDataPortion = 5;
    static constexpr const char* LocationKey = "WidgetAndWatch.Location";
    static constexpr const char* FormatSettingsKey = "WidgetAndWatch.FormatSettings";
    static constexpr const char* IsPartialDataKey = "WidgetAndWatch.IsPartialData";
    static const std::set<CalendarEventType>& TodayWidgetEventTypes();
    static const std::set<CalendarEventType>& WatchEventTypes();

    // Days localNightJd, +1, ... while below localNightJd + jdPeriod. The
    // completion hears true after the last portion, false on bad arguments,
    // a failed portion or when a newer request took this one's place. Main
    // thread; the run keeps a copy of the zone, the info provider must outlive
    // the run (or CancelAndWait come first).
    static void UpdateDataAsync(double localNightJd, double jdPeriod, Sky::ISkyObjectsInfoProvider* infoProvider,
                                const Zone* timeZone, Completion completion);
    static bool IsUpdating();

    static std::string DirectoryPath();
    static std::string FileName(double localNightJd);
    // The local-night date a file name stands for; 0 for any other name.
    static double DateFromFileName(const std::string& fileName);
    static bool DataIsSaved(double localNightJd);
    // Everything, or the day files of nights before jdUtc.
    static void DeleteNotActualData(double jdUtc, bool clearAll);
    // The "activeLanguage", "RegionCultureInfo" and "Is12HourFormat" object, keys sorted.
    static std::string FormatSettingsText();

    // The graph of the dark interval between a sunset and a sunrise (either
    // may be 0 or less for none).
    static Json FormatGraphWidgetData(Sky::SkyCalculator::Calculator& calculator, double sunSetJd, double sunRiseJd,
                                      double localNightJd, const Zone& timeZone);
    // The main thread's share of a day file: the day's texts, events and graph
    // added to its dictionary under "format".
    static void AddFormattedData(Json& dictionary, TodayData& todayData, const Sky::SkyCalculator::DataFormatter& f,
                                 const Zone& timeZone);
    static std::string EventImageName(const CalendarEvent& event);
    static std::string PlanetImageName(const CalendarEventObject& object);
    static std::optional<std::string> WidgetTimeText(const CalendarEvent& event, double localNightJd,
                                                     const Zone& timeZone);
    static std::optional<std::string> WatchTimeText(double jdUtc, bool isAllDay, double localNightJd,
                                                    const Zone& timeZone);

    // Forgets the gate and waits until no pool job of a run is under way; the
    // continuations of runs started before then do nothing. For the end of the
    // sky whose objects and object records the computation reads. Main thread.
    static void CancelAndWait();
    // Pool jobs of runs queued and not yet returned.
    static int PoolJobsUnderWay();
    static void ResetForTests();

private:
    struct Run;
    static void StartRun(double localNightJd, double jdPeriod, Sky::ISkyObjectsInfoProvider* infoProvider,
                         const Zone* timeZone, Completion completion);
    static void UpdateDataAsync_Implementation(const std::shared_ptr<Run>& run);
    static void Prepare(const std::shared_ptr<Run>& run);
    static void NextPortion(const std::shared_ptr<Run>& run, double current);
    static void CalcAndSaveDataAsync(const std::shared_ptr<Run>& run, double day, double days, bool withVisibility,
                                     Completion completion);
    static void AddGraphWidgetData(Json& format, TodayData& todayData, const Zone& timeZone);
};

} // namespace Morvane::Noctilo::Calendar
