#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Calendar/BaseCalendarService.h"
#include "app/Calendar/TodayDataHelper.h"
#include "app/Calendar/WidgetAndWatch.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/DoubleRange.h"
#include "common/LocationService/Location.h"
#include "common/NotificationScript.h"
#include "common/Services/Configs/IConfigDataProvider.h"
#include "common/Services/Rate/RateNotificationCenter.h"
#include "platform/Time/Clock.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"
#include "sky/SkyCalculator/TodayData.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"
#include "tests/common/MainLoop.h"
#include "tests/sky/SkyCalculator/FixedCalendar.h"

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Morvane::Json;
using Morvane::Noctilo::Calendar::BaseCalendarService;
using Morvane::Noctilo::Calendar::TodayDataHelper;
namespace fs = std::filesystem;

constexpr double kNow = 2461263.0; // 2026-08-10 12:00 at Berlin

struct Calendar {
    std::unique_ptr<SQLiteSkyObjectsDB> db;
    std::unique_ptr<SkyObjectsDataProvider> provider;
    std::shared_ptr<PlanetNavigator> navigator;
    std::unique_ptr<TestSupport::MainLoop> loop;
    std::shared_ptr<BaseCalendarService> service;
};

Calendar* TheCalendar(benchmark::State& state) {
    static std::unique_ptr<Calendar> calendar = []() -> std::unique_ptr<Calendar> {
        const auto file = fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
        if (!fs::exists(file)) return nullptr;
        // Settings and reminders of the run stay out of the user's home.
        const auto home = fs::temp_directory_path() / "noctilo_calendar_bench";
        fs::create_directories(home);
        setenv("NOCTILO_HOME", home.c_str(), 1);
        // The packaged texts, as the app reads them: without them every lookup searches the disk.
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 0);
        auto c = std::make_unique<Calendar>();
        c->db = std::make_unique<SQLiteSkyObjectsDB>(file.string());
        c->provider = std::make_unique<SkyObjectsDataProvider>(*c->db);
        SolarConstructor::SetDataProvider(c->provider.get());
        auto earth = SolarConstructor::Detached::CreatePlanetObject(3);
        if (!earth) return nullptr;
        c->navigator = std::make_shared<PlanetNavigator>(
            earth, std::make_shared<const Morvane::LocationService::Location>(52.52, 13.405, 0.0));
        TodayDataHelper::SkyNavigator() = [nav = c->navigator] { return nav; };
        TodayDataHelper::SkyTimeZone() = []() -> const Morvane::Astronomy::AstronomyTimeZoneInfo& {
            return Morvane::Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin");
        };
        ICalendarDataProvider::CreateHook() = [](const Morvane::Astronomy::AstronomyTimeZoneInfo*) {
            return std::make_unique<SkyTestSupport::FixedCalendar>(std::vector<CalendarEvent>{}, true);
        };
        Engine::Clock::SetUtcNowMs(static_cast<std::int64_t>((kNow - 2440587.5) * 86400000.0));
        Morvane::NotificationScript::ConvertJDToUTC = [](double jd) {
            return Morvane::NotificationScript::TimePoint(
                std::chrono::milliseconds(static_cast<std::int64_t>((jd - 2440587.5) * 86400000.0)));
        };
        c->loop = std::make_unique<TestSupport::MainLoop>();
        c->service = std::make_shared<BaseCalendarService>(nullptr);
        return c;
    }();
    if (!calendar) state.SkipWithError("no generated catalogue; run scripts/setup and build");
    return calendar.get();
}

// Sixty candidates: reminders before a visible start, and evening reminders tied to a sunset.
std::vector<CalendarEvent> SixtyCandidates() {
    std::vector<CalendarEvent> events;
    for (int i = 0; i < 60; ++i) {
        const double start = kNow + 0.2 + i * 0.4;
        const auto type = i % 2 ? CalendarEventType::AboveHorizon : CalendarEventType::MeteorShowerPeak;
        events.emplace_back(std::string("bench") + std::to_string(i), type, start, start + 0.05,
                            std::vector<CalendarEventObject>{CalendarEventObject::Jupiter});
    }
    return events;
}

std::shared_ptr<TodayData> ReadyDay() {
    auto today = TodayDataHelper::CreateTodayData(kNow - 0.5 + 1.0 / 12, true);
    if (today) today->RecalculateData();
    return today;
}

// A day summary from the sky's navigator (target under 2 ms).
void BM_CreateTodayData(benchmark::State& state) {
    if (!TheCalendar(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(TodayDataHelper::CreateTodayData(kNow - 0.5, true));
}
BENCHMARK(BM_CreateTodayData)->Unit(benchmark::kMicrosecond);

// The main thread's share of a reschedule of sixty candidates over a ready
// summary, with the sunsets the pool found: reminders, quiet hours, cap (target under 5 ms).
void BM_RescheduleMainThread(benchmark::State& state) {
    Calendar* c = TheCalendar(state);
    if (!c) return;
    auto today = ReadyDay();
    const BaseCalendarService::Events candidates = SixtyCandidates();
    const auto sunSets = BaseCalendarService::SunSetsOf(candidates, *today);
    const auto settings = BaseCalendarService::NotificationSettingsOf(nullptr);
    const auto& zone = TodayDataHelper::SkyTimeZone()();
    for (auto _ : state)
        benchmark::DoNotOptimize(c->service->NewNotifications(candidates, today.get(), settings, zone, sunSets));
}
BENCHMARK(BM_RescheduleMainThread)->Unit(benchmark::kMillisecond);

// The pool's share: the notified events of a ready summary, the station's passes included (reported).
void BM_ReschedulePoolPart(benchmark::State& state) {
    if (!TheCalendar(state)) return;
    auto today = ReadyDay();
    for (auto _ : state)
        benchmark::DoNotOptimize(TodaySpecialEventsCalculator(today).LocalNotificationEvents(true, true));
}
BENCHMARK(BM_ReschedulePoolPart)->Unit(benchmark::kMillisecond);

// The rest of the pool's share: the sunsets before the sixty candidates (reported).
void BM_RescheduleSunSets(benchmark::State& state) {
    if (!TheCalendar(state)) return;
    auto today = ReadyDay();
    const BaseCalendarService::Events candidates = SixtyCandidates();
    for (auto _ : state) benchmark::DoNotOptimize(BaseCalendarService::SunSetsOf(candidates, *today));
}
BENCHMARK(BM_RescheduleSunSets)->Unit(benchmark::kMillisecond);

// One portion of the widget day files, as its pool job computes it: the
// visibility cache of the first portion, then five days recalculated and
// turned into dictionaries, and the writer job's text of each (target under 1 s).
void BM_WidgetPortionPool(benchmark::State& state) {
    if (!TheCalendar(state)) return;
    auto today = ReadyDay();
    const double night = today->LocalNightJd();
    const double period = TodayDataHelper::WidgetAndWatch::UpdateDataPortion;
    for (auto _ : state) {
        today->EventVisibility().UpdateCacheForServerEvents(
            &today->GetDataProvider(), Morvane::DoubleRange(night, period + TodayData::SoonEventsJdPeriod));
        std::size_t bytes = 0;
        for (int d = 0; d < TodayDataHelper::WidgetAndWatch::UpdateDataPortion; ++d) {
            today->LocalNightJd(night + d);
            if (!today->RecalculateData()) state.SkipWithError("a day was not calculated");
            bytes += today->ToDictionary().dump().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_WidgetPortionPool)->Unit(benchmark::kMillisecond);

// The main thread's share of that portion: the five days' texts, events and
// graphs added to their dictionaries (target under 20 ms).
void BM_WidgetPortionFormatting(benchmark::State& state) {
    if (!TheCalendar(state)) return;
    auto today = ReadyDay();
    const double night = today->LocalNightJd();
    std::vector<Json> days;
    for (int d = 0; d < TodayDataHelper::WidgetAndWatch::UpdateDataPortion; ++d) {
        today->LocalNightJd(night + d);
        today->RecalculateData();
        days.push_back(today->ToDictionary());
    }
    const auto& zone = TodayDataHelper::SkyTimeZone()();
    const DataFormatter formatter(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Json> portion = days;
        state.ResumeTiming();
        for (auto& dictionary : portion)
            TodayDataHelper::WidgetAndWatch::AddFormattedData(dictionary, *today, formatter, zone);
        benchmark::DoNotOptimize(portion.data());
    }
}
BENCHMARK(BM_WidgetPortionFormatting)->Unit(benchmark::kMillisecond);

class RateConfig : public Morvane::Service::Configs::IConfigDataProvider {
public:
    std::optional<Json> Data(const std::string& tag) override {
        return tag == Morvane::Service::RateNotificationCenter::ConfigTag ? rules : std::nullopt;
    }
    Morvane::Event<std::string>& DataFetchCompleted() override { return fetched; }
    std::optional<Json> rules;
    Morvane::Event<std::string> fetched;
};

// Ten alternatives in the active rule, none of which holds, so that every one is
// looked at; the other rule types beside it.
Json TenRateRules() {
    Json conditions = Json::array();
    for (int i = 0; i < 10; ++i) conditions.push_back({{"TimeAfterUpdate", 0}, {"LaunchAfterUpdateCount", 100 + i}});
    Json rules = Json::object();
    for (const char* type : {"Update", "Ignore", "Like", "Feedback", "NoFeedback", "Native"})
        rules[type] = {{"whereToShow", {"launch", "menu", "info"}}, {"conditions", conditions}};
    return rules;
}

// The rate rules' answer at a trigger with ten alternatives (target under 10 µs).
void BM_RateAvailableToShow(benchmark::State& state) {
    if (!TheCalendar(state)) return;
    auto config = std::make_shared<RateConfig>();
    config->rules = TenRateRules();
    Morvane::Service::RateNotificationCenter center(config);
    for (auto _ : state) benchmark::DoNotOptimize(center.AvailableToShow("info"));
}
BENCHMARK(BM_RateAvailableToShow)->Unit(benchmark::kMicrosecond);

// Its first answer of a run, before the result is kept: the ten alternatives checked (reported).
void BM_RateCheckTenAlternatives(benchmark::State& state) {
    if (!TheCalendar(state)) return;
    auto config = std::make_shared<RateConfig>();
    config->rules = TenRateRules();
    using Center = Morvane::Service::RateNotificationCenter;
    Center center(config);
    const auto found = center.Rules().find(Center::RuleType::Update);
    if (found == center.Rules().end() || found->second.conditions.size() != 10) {
        state.SkipWithError("the ten alternatives were not read");
        return;
    }
    const auto& rule = found->second;
    for (auto _ : state) benchmark::DoNotOptimize(Center::CheckRule(rule, center.CurrentState(), Center::Today()));
}
BENCHMARK(BM_RateCheckTenAlternatives)->Unit(benchmark::kMicrosecond);

// The Dov Uzevava answer for one night at Berlin: the request, the night's events on the
// pool and the answer back on the main thread, until DovUzevavaEventsReceived (target under 100 ms).
void BM_DovUzevavaNight(benchmark::State& state) {
    Calendar* c = TheCalendar(state);
    if (!c) return;
    bool received = false;
    std::size_t events = 0;
    const int id = c->service->DovUzevavaEventsReceived.Subscribe([&](const std::vector<CalendarEvent>& list, double) {
        received = true;
        events = list.size();
    });
    int night = 0;
    for (auto _ : state) {
        received = false;
        // Another night each time: nothing is kept from the one before.
        c->service->RequestDovUzevavaEvents(kNow - 0.5 + (night++ % 30));
        for (int i = 0; i < 200000 && !received; ++i) {
            c->loop->Frame(0);
            if (!received) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        if (!received) {
            state.SkipWithError("no answer");
            break;
        }
    }
    c->service->DovUzevavaEventsReceived.Unsubscribe(id);
    state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_DovUzevavaNight)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
