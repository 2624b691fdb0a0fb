#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/Interface/PlanetsPanel/Providers/IPlanetaryAlignmentsProvider.h"
#include "common/Utils/JsonHelper.h"
#include "platform/Core/CancellableTask.h"
#include "sky/PlanetaryAlignments/ConditionInfo.h"
#include "sky/PlanetaryAlignments/PlanetaryAlignmentInfo.h"
#include "sky/PlanetaryAlignments/PlanetaryAlignmentsCalculator.h"

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}
namespace Morvane::Sky {
class PlanetNavigator;
}

namespace Morvane::Noctilo::PlanetsPanel {

// The planets panel's alignments: searched year by year in 30-day portions on
// a worker task, cleaned, grouped by local year, and kept in
// "planetary_alignments.json" so that a later opening within 5 km needs no
// search. One lock guards the years and the found alignments, which the
// worker changes while the main thread reads them.
class PlanetaryAlignmentsProvider : public IPlanetaryAlignmentsProvider {
public:
    using Info = PlanetaryAlignments::PlanetaryAlignmentInfo;
    using Calculator = PlanetaryAlignments::PlanetaryAlignmentsCalculator;
    using Zone = Astronomy::AstronomyTimeZoneInfo;

    static constexpr const char* FilePath = "planetary_alignments.json";
    static constexpr double MinDistanceForUpdate = 5000; // metres
    static constexpr double MinAltitude = 5;             // degrees
    static constexpr double TimeStep = 1.0 / 1440;       // days
    static constexpr double MinDuration = 1.0 / 1440;    // days
    static constexpr int PortionSize = 30;               // days
    static constexpr const char* LocationKey = "Location";
    static constexpr const char* LatitudeKey = "Latitude";
    static constexpr const char* LongitudeKey = "Longitude";
    static constexpr const char* AltitudeKey = "Altitude";
    static constexpr const char* DataKey = "Data";
    static constexpr const char* YearKey = "Year";
    static constexpr const char* AlignmentsKey = "Alignments";
    static constexpr const char* StartJdKey = "StartJd";
    static constexpr const char* EndJdKey = "EndJd";
    static constexpr const char* AngleKey = "Angle";
    static constexpr const char* MinAngleJdKey = "MinAngleJd";
    static constexpr const char* MinAngleKey = "MinAngle";
    static constexpr const char* PlanetIdsKey = "PlanetIds";

    struct YearData {
        int Year = 0;
        std::vector<Info> Alignments;
    };

    // What the provider reads of the app: the sky's navigator (place and
    // date), the sky clock's now and zone, and the folder of the cache file.
    struct Sources {
        std::function<std::shared_ptr<Sky::PlanetNavigator>()> SkyNavigator;
        std::function<double()> NowJd;
        std::function<const Zone&()> TimeZone;
        std::function<std::string()> DataFolder;
    };
    static Sources AppSources();

    // One portion's search: the calculator's, or a stand-in. Runs on the worker.
    using PortionSearch = std::function<Calculator::Alignments(Calculator& calculator, double jdUtc, int days,
                                                               const std::vector<PlanetaryAlignments::ConditionInfo>&)>;

    explicit PlanetaryAlignmentsProvider(Sources sources = AppSources(), PortionSearch search = {});
    ~PlanetaryAlignmentsProvider() override;

    Event<int>& DataPortionUpdated() override { return dataPortionUpdated_; }
    Event<>& DataUpdateEnded() override { return dataUpdateEnded_; }
    int AlignmentSectionsCount() const override;
    int GetAlignmentsCount(int section) const override;
    bool IsUpdating() const override { return task_.IsRunning(); }
    void UpdateData() override;
    void Reset() override;
    int GetPreviousYear(int section) const override;
    int GetNextYear(int section) const override;
    double GetAlignmentStartJd(int section, int index) const override;
    double GetAlignmentEndJd(int section, int index) const override;
    double GetAlignmentBestDateJd(int section, int index) const override;
    double GetAlignmentBestAngle(int section, int index) const override;
    std::vector<std::int32_t> GetAlignmentPlanetIds(int section, int index) const override;

    static const std::vector<PlanetaryAlignments::ConditionInfo>& Conditions();
    std::string CachePath() const;
    // Waits for a running computation to end; for tests and shutdown.
    void Wait() { task_.Wait(); }

private:
    const Zone& TimeZone() const;
    std::optional<std::vector<YearData>> LoadCache() const;
    void SaveCache() const;
    std::vector<Info> GetUpToDateAlignments(std::vector<Info> alignments) const;
    void CalculateAlignments(Calculator& calculator, double firstDay, const Engine::CancellationToken& token);
    // Regroups the found alignments into the years; the lock is held.
    void UpdateCache(Calculator& calculator, bool fullYear);
    void AddToData(YearData year);
    std::optional<Info> At(int section, int index) const;

    Sources sources_;
    PortionSearch search_;
    mutable std::recursive_mutex lock_;
    std::vector<YearData> data_;
    std::vector<Info> calculatedAlignments_;
    int firstYear_ = 0;
    int currentYear_ = 0;
    int lastYear_ = 0; // the last year searched or read from the cache
    const Zone* zone_ = nullptr;
    double today_ = 0;
    std::shared_ptr<Sky::PlanetNavigator> navigator_;
    std::shared_ptr<Calculator> calculator_;
    Event<int> dataPortionUpdated_;
    Event<> dataUpdateEnded_;
    // Last: destroyed first, so a running job ends while everything it uses still exists.
    Engine::CancellableTask task_;
};

} // namespace Morvane::Noctilo::PlanetsPanel
