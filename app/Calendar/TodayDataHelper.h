#pragma once
#include <functional>
#include <memory>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Sky {
class PlanetNavigator;
}

namespace Morvane::Sky::SkyCalculator {
class SkyObjectCache;
class TodayData;
} // namespace Morvane::Sky::SkyCalculator

namespace Morvane::Noctilo::Calendar {

// Builds a day summary for one local night from copies of its own (object
// cache, navigator, calculator), so that its computation never touches the
// live sky's objects, and waits for the summary's data when a caller needs
// it complete. Creation runs on the caller's thread (the main thread); the
// completion of UpdateData may come on the pool thread that finished the
// summary, so callers post onwards to the main thread.
class TodayDataHelper {
public:
    class WidgetAndWatch;
    using TodayData = Sky::SkyCalculator::TodayData;
    using NavigatorSource = std::function<std::shared_ptr<Sky::PlanetNavigator>()>;
    using TimeZoneSource = std::function<const Astronomy::AstronomyTimeZoneInfo&()>;
    static constexpr const char* NullEarthMessage = "TodayDataHelper.CloneNavigator.Null Earth";

    // None without an observer place, without the Earth, or for a date not above 0.
    // In the sky's zone, or in `zone`, which must then outlive the summary.
    static std::shared_ptr<TodayData> CreateTodayData(double localNightJd, bool useIss,
                                                      const Astronomy::AstronomyTimeZoneInfo* zone = nullptr);
    static std::shared_ptr<Sky::PlanetNavigator> CloneNavigator(const Sky::PlanetNavigator* navigator,
                                                                Sky::SkyCalculator::SkyObjectCache* cache);
    // Calls the completion exactly once: at once without a summary or when it
    // has nothing to wait for, else when its Refresh comes.
    static void UpdateData(const std::shared_ptr<TodayData>& todayData, bool onlyDataProvider,
                           std::function<void()> completion);

    // The sky scene's navigator and its clock's zone; the app's sky core by
    // default (no navigator and UTC without one).
    static NavigatorSource& SkyNavigator();
    static TimeZoneSource& SkyTimeZone();
    static void ResetForTests();
};

} // namespace Morvane::Noctilo::Calendar
