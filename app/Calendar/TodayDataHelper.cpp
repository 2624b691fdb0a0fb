/*
 * Assembles a self-contained day summary and waits for its data. CreateTodayData fills a fresh
 * object cache, clones the live navigator onto the Earth of that cache, and hands both to a new
 * calculator beside a data provider. UpdateData turns the summary's repeatable Refresh event into
 * a single completion, whichever thread raises it first. The navigator and zone come from two
 * replaceable sources, which default to the app's sky core.
 */
#include "app/Calendar/TodayDataHelper.h"

#include <mutex>
#include <string>
#include <utility>

#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/States.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/LocationObserver.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/CalendarEventObject.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "sky/SkyCalculator/SkyObjectCache.h"
#include "sky/SkyCalculator/TodayData.h"
#include "sky/TimeProvider.h"

namespace Morvane::Noctilo::Calendar {

using Sky::SkyCalculator::Calculator;
using Sky::SkyCalculator::DataProvider;
using Sky::SkyCalculator::SkyObjectCache;

namespace {
std::shared_ptr<Sky::PlanetNavigator> AppNavigator() { return DezOdir::navigator; }

const Astronomy::AstronomyTimeZoneInfo& AppTimeZone() {
    auto* core = ServiceInitializer::Instance<DezOdir>();
    if (core && core->TimeProvider()) return core->TimeProvider()->TimeZone();
    return Astronomy::AstronomyTimeZoneInfo::Utc();
}
} // namespace

TodayDataHelper::NavigatorSource& TodayDataHelper::SkyNavigator() {
    // Built at the first call, so it is ready even for a caller that runs during static
    // initialisation. The reference lets a caller assign another source.
    static NavigatorSource source = AppNavigator;
    return source;
}

TodayDataHelper::TimeZoneSource& TodayDataHelper::SkyTimeZone() {
    static TimeZoneSource source = AppTimeZone;
    return source;
}

void TodayDataHelper::ResetForTests() {
    SkyNavigator() = AppNavigator;
    SkyTimeZone() = AppTimeZone;
}

std::shared_ptr<Sky::PlanetNavigator> TodayDataHelper::CloneNavigator(const Sky::PlanetNavigator* navigator,
                                                                      SkyObjectCache* cache) {
    if (!cache || !navigator || !navigator->Observer() || !navigator->Observer()->CurrentLocation()) return nullptr;
    // The Earth comes from the new cache, so the clone does not hang on the live sky's Earth. The
    // cast also gives null for an object of another type, which is logged like a missing one.
    auto earth =
        std::dynamic_pointer_cast<Sky::SolarObject>(cache->Get(Sky::SkyCalculator::CalendarEventObject::Earth));
    if (!earth) {
        Metrics::CrashReportHelper::Log(NullEarthMessage);
        Engine::Debug::LogError(NullEarthMessage);
        return nullptr;
    }
    auto clone = std::make_shared<Sky::PlanetNavigator>(earth, navigator->Observer()->CurrentLocation());
    // The clone starts at the moment the source navigator shows.
    clone->JD(navigator->JD());
    return clone;
}

std::shared_ptr<TodayDataHelper::TodayData>
TodayDataHelper::CreateTodayData(double localNightJd, bool useIss, const Astronomy::AstronomyTimeZoneInfo* given) {
    auto cache = std::make_shared<SkyObjectCache>();
    // Must precede CloneNavigator, which looks the Earth up in this cache.
    cache->FetchPlanetObjects();
    const auto live = SkyNavigator() ? SkyNavigator()() : nullptr;
    auto navigator = CloneNavigator(live.get(), cache.get());
    if (!navigator) return nullptr;
    auto location = navigator->Observer()->CurrentLocation();
    const auto& zone = given ? *given : SkyTimeZone() ? SkyTimeZone()() : Astronomy::AstronomyTimeZoneInfo::Utc();
    const std::string container = States::ContainerName;
    DataProvider::Requests requests{{DataProvider::ServerEventsRequest, ""}};
    if (useIss) requests.emplace_back(DataProvider::IssRequest, "");
    auto dataProvider = std::make_shared<DataProvider>(std::move(requests), container, &zone);
    std::shared_ptr<Calculator> calculator = Calculator::Create(cache);
    calculator->SetLocation(std::move(location), &zone, std::move(navigator));
    return TodayData::Create(localNightJd, std::move(dataProvider), std::move(calculator), container);
}

void TodayDataHelper::UpdateData(const std::shared_ptr<TodayData>& todayData, bool onlyDataProvider,
                                 std::function<void()> completion) {
    if (!todayData) {
        if (completion) completion();
        return;
    }
    // The refresh may come on a pool thread, even before Subscribe returns here.
    struct Wait {
        std::mutex lock;
        bool done = false;
        int subscription = 0;
        std::function<void()> completion;
    };
    // Shared by the listener and this function, since either may finish first.
    auto wait = std::make_shared<Wait>();
    wait->completion = std::move(completion);
    // Weak, because the summary's own event stores the listener: a strong pointer would keep the
    // summary alive through itself.
    std::weak_ptr<TodayData> weak = todayData;
    auto listener = [wait, weak] {
        std::function<void()> run;
        int subscription = 0;
        {
            std::lock_guard lock(wait->lock);
            if (wait->done) return;
            wait->done = true;
            subscription = wait->subscription;
            run = std::move(wait->completion);
        }
        // A zero subscription means Refresh came before the number was stored below; the code
        // after Subscribe then unsubscribes instead.
        if (auto data = weak.lock(); data && subscription) data->Refresh.Unsubscribe(subscription);
        // Run outside the lock, so the completion may take its time or start another wait.
        if (run) run();
    };
    const int subscription = todayData->Refresh.Subscribe(listener);
    bool alreadyDone;
    {
        // Storing the number and reading done under one lock leaves exactly one side to
        // unsubscribe.
        std::lock_guard lock(wait->lock);
        wait->subscription = subscription;
        alreadyDone = wait->done;
    }
    if (alreadyDone) todayData->Refresh.Unsubscribe(subscription);
    // With nothing to wait for, the listener is called by hand. If Refresh has already run it,
    // done turns this call into a no-op.
    if (todayData->UpdateData(onlyDataProvider) != TodayData::UpdateDataResult::WaitForRefresh) listener();
}

} // namespace Morvane::Noctilo::Calendar
