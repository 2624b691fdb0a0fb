/*
 * Tests a day summary that loads server events, calculates the bodies for one night date and
 * signals Refresh when it is done. Positions come from a scripted sky and time from a clock set by
 * hand, so each expected value follows from a formula or a constant. Tests of loading build the
 * summary with Summary and drive it with Update, which subscribes, starts the work, runs frames
 * and reports what arrived. The others call the calculation, the station filter, the event lists
 * or the dictionary form directly. The clock outlives a test, so the fixture sets it first and
 * resets it last.
 */
#include "sky/SkyCalculator/TodayData.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Android/AndroidRuntime.h"
#include "platform/Core/Debug.h"
#include "platform/Time/Clock.h"
#include "platform/Time/MainThread.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "tests/common/NetFixture.h"
#include "tests/common/TempDir.h"
#include "tests/sky/SkyCalculator/ScriptedSky.h"
#include "tests/sky/SkyCalculator/ServerDataFixture.h"
#include "tests/support/ServerProcess.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Morvane::Json;
using Morvane::LocationService::Location;
using Obj = CalendarEventObject;
using T = CalendarEventType;
using Result = TodayData::UpdateDataResult;

constexpr double kL = 2461212.5; // 2026-06-21 00:00 UTC
constexpr double kSecond = 1.0 / 86400;

// Julian date to Unix milliseconds; 2440587.5 is 1970-01-01 00:00 UTC. For kL that is 20625 days,
// or 1782000000000 ms. A double of this size steps by about 0.04 ms, so the result is rounded,
// since truncating could lose a whole millisecond.
int64_t Ms(double jd) { return static_cast<int64_t>(std::llround((jd - 2440587.5) * 86400000.0)); }

// A scripted sky with twelve-hour days at 52.5 N 13.4 E, served calendar events
// and the live objects of the registry.
class TodayDataTest : public SkyTestSupport::ServerDataFixture {
protected:
    void SetUp() override {
        ServerDataFixture::SetUp();
        for (const auto& body : {Obj::Sun, Obj::Moon, Obj::Mercury, Obj::Venus, Obj::Mars, Obj::Jupiter, Obj::Saturn}) {
            // The Sun is up about noon UTC, the others about midnight.
            const double sign = body == Obj::Sun ? 1 : -1;
            // The cosine is 1 at a whole Julian date, which is noon UTC, and -1 at midnight. At kL
            // + 0.5 the Sun stands at 40 degrees and the others at -40; at kL it is the reverse.
            // The zero crossings fall at kL + 0.25 and kL + 0.75, 06:00 and 18:00 UTC.
            sky_.Add(body)->altitude = [sign](double jd) { return sign * 40 * std::cos(2 * std::numbers::pi * jd); };
        }
        // Runs while sky_ still owns the calculator. The next line moves it into calculator_, and
        // from then on Place must find it there.
        Place(52.5, 13.4, "Europe/Berlin");
        calculator_ = std::shared_ptr<Calculator>(std::move(sky_.calculator));
        // 02:24 UTC on the night date, so "now" lies within the summary's day unless a test moves
        // the clock.
        Engine::Clock::SetUtcNowMs(Ms(kL + 0.1));
        // Tests compare the attach count with exact numbers, so nothing may carry over from an
        // earlier test.
        Engine::AndroidRuntime::ResetForTests();
    }
    void TearDown() override {
        ServerDataFixture::TearDown();
        Engine::Clock::Reset();
    }
    // Works before and after the calculator changes owner in SetUp, so tests can also call it
    // later to move the observer or change only the zone.
    void Place(double latitude, double longitude, const char* zone) {
        auto* calc = calculator_ ? calculator_.get() : sky_.calculator.get();
        calc->SetLocation(std::make_shared<const Location>(latitude, longitude, 0, zone, Location::Type::User), nullptr,
                          sky_.navigator);
    }
    // The provider also stays in provider_, so a test can build a second summary on it. Another
    // call replaces that member.
    std::shared_ptr<TodayData> Summary(DataProvider::Requests requests) {
        provider_ = std::make_shared<DataProvider>(std::move(requests), "group.test", nullptr);
        return TodayData::Create(kL, provider_, calculator_, "group.test");
    }
    // Runs UpdateData and the frames until Refresh; whether it came on another thread.
    struct Refreshed {
        Result result;
        int count;
        bool offMainThread;
        // Attach count as seen inside the Refresh handler; -1 means that Refresh never came.
        int attachesBefore;
    };
    // The handler holds the counters through shared pointers copied by value, so one that runs
    // late on another thread does not touch this function's dead locals.
    Refreshed Update(TodayData& summary, bool onlyDataProvider = false) {
        auto count = std::make_shared<std::atomic<int>>(0);
        auto offMain = std::make_shared<std::atomic<bool>>(false);
        auto attaches = std::make_shared<std::atomic<int>>(-1);
        // Subscribed before UpdateData, because a Refresh raised during that call would otherwise
        // be missed. The handler raises the count last: once the waiting loop sees it above zero,
        // the thread flag and attach count are already stored.
        const int id = summary.Refresh.Subscribe([=] {
            *offMain = !Engine::MainThread::IsCurrent();
            *attaches = Engine::AndroidRuntime::AttachCount();
            ++*count;
        });
        const Result result = summary.UpdateData(onlyDataProvider);
        if (result == Result::WaitForRefresh) {
            EXPECT_TRUE(FramesUntil([&] { return count->load() > 0; }));
        }
        // Extra frames give a surplus Refresh time to arrive, so a count of 1 means no second one
        // followed closely, and 0 after NotNeeded means that none came.
        Frames(3);
        summary.Refresh.Unsubscribe(id);
        return {result, count->load(), offMain->load(), attaches->load()};
    }
    SkyTestSupport::ScriptedCalculator sky_;
    std::shared_ptr<Calculator> calculator_;
    std::shared_ptr<DataProvider> provider_;
};

TEST_F(TodayDataTest, CreateAndTheNightDateRefuseNonPositiveDates) {
    auto provider = std::make_shared<DataProvider>(DataProvider::Requests{}, "group.test", nullptr);
    EXPECT_FALSE(TodayData::Create(0, provider, calculator_, "c"));
    EXPECT_FALSE(TodayData::Create(-1, provider, calculator_, "c"));
    EXPECT_FALSE(TodayData::Create(kL, nullptr, calculator_, "c"));
    EXPECT_FALSE(TodayData::Create(kL, provider, nullptr, "c"));
    auto summary = TodayData::Create(kL, provider, calculator_, "c");
    ASSERT_TRUE(summary);
    // The setter ignores a date that is zero or negative and keeps the earlier one, rather than
    // failing or storing it.
    for (double bad : {0.0, -5.0}) {
        summary->LocalNightJd(bad);
        EXPECT_EQ(summary->LocalNightJd(), kL);
    }
    EXPECT_EQ(summary->MainPlanets().size(), 7u);
}

TEST_F(TodayDataTest, NowOrLocalNightJdAtBothEnds) {
    auto summary = Summary({});
    // The day is half open: a time from kL up to but not including kL + 1 is returned as it is,
    // and any other gives the night date. Thus kL + 0.5 comes back unchanged, while kL + 1 and kL
    // - 0.001 (86.4 seconds early) both give kL.
    struct Case {
        double now, expected;
    } cases[] = {{kL, kL}, {kL + 0.5, kL + 0.5}, {kL + 1, kL}, {kL - 0.001, kL}};
    for (const auto& c : cases) {
        Engine::Clock::SetUtcNowMs(Ms(c.now));
        EXPECT_DOUBLE_EQ(summary->NowOrLocalNightJd(), c.expected) << c.now - kL;
    }
}

TEST_F(TodayDataTest, ANewCalculationNeedsAnotherDayOrPlace) {
    auto summary = Summary({});
    EXPECT_TRUE(summary->NeedCalculateData());
    ASSERT_TRUE(summary->RecalculateData());
    EXPECT_FALSE(summary->NeedCalculateData());
    // Night dates half a second apart count as the same day, so rounding noise does not force a
    // new calculation; two seconds apart do not.
    summary->LocalNightJd(kL + 0.5 * kSecond);
    EXPECT_FALSE(summary->NeedCalculateData());
    summary->LocalNightJd(kL + 2 * kSecond);
    EXPECT_TRUE(summary->NeedCalculateData());
    // Puts the date back, so that only the place differs in the checks below.
    summary->LocalNightJd(kL);
    // Degrees of latitude that make 4000 m: the library measures one degree here, about 111 km,
    // giving roughly 0.036. The move is real but small enough to keep the results.
    const double fourKm = 4000.0 / Location::Distance(Location(52.5, 13.4, 0), Location(53.5, 13.4, 0));
    Place(52.5 + fourKm, 13.4, "Europe/Berlin");
    EXPECT_FALSE(summary->NeedCalculateData());
    // The coordinates are the original ones again, so the zone name alone makes the calculation
    // stale.
    Place(52.5, 13.4, "Europe/Paris");
    EXPECT_TRUE(summary->NeedCalculateData());
}

TEST_F(TodayDataTest, UpdatesLoadThenCalculateOnAPoolThread) {
    WriteFeed({Opposition("a", kL + 0.1)});
    auto summary = Summary({{DataProvider::ServerEventsRequest, ""}});
    EXPECT_TRUE(summary->NeedLoadDataProvider()); // a fresh summary asks for server data first
    const auto first = Update(*summary);
    EXPECT_EQ(first.result, Result::WaitForRefresh);
    EXPECT_EQ(first.count, 1);
    EXPECT_TRUE(first.offMainThread);
    EXPECT_EQ(first.attachesBefore, 1); // attached before the work
    EXPECT_EQ(summary->RecalculationCount(), 1);
    ASSERT_TRUE(summary->CalendarEvents);
    ASSERT_EQ(summary->CalendarEvents->size(), 1u);
    EXPECT_TRUE(summary->CalendarEvents->front().AssociatedInfo().contains(EventVisibility::VisibilityKey));

    // With the same date and place and the data loaded, nothing starts and Refresh stays silent.
    const auto second = Update(*summary);
    EXPECT_EQ(second.result, Result::NotNeeded);
    EXPECT_EQ(second.count, 0);
    // A new night date makes the calculation stale, and the recalculation count goes from 1 to 2.
    summary->LocalNightJd(kL + 1);
    const auto nextDay = Update(*summary);
    EXPECT_EQ(nextDay.result, Result::WaitForRefresh);
    EXPECT_EQ(nextDay.count, 1);
    EXPECT_EQ(summary->RecalculationCount(), 2);
    // Asking for server data alone finds it already loaded, so this too starts nothing.
    EXPECT_EQ(Update(*summary, true).result, Result::NotNeeded);
}

// Without a network: nothing from the servers, the bodies computed, the error
// lines of the failed requests (the station's; the calendar feed's from the
// client and the feed; the summary only warns), and the next update tries again.
TEST_F(TodayDataTest, WithoutANetworkTheBodiesAreStillComputed) {
    // Both servers stop before the first request is made, so each load fails.
    server_.reset();
    graphql_.reset(); // the calendar feed too
    auto summary = Summary({{DataProvider::ServerEventsRequest, ""}, {DataProvider::IssRequest, ""}});
    const auto first = Update(*summary);
    EXPECT_EQ(first.result, Result::WaitForRefresh);
    EXPECT_EQ(first.count, 1);
    EXPECT_TRUE(first.offMainThread); // the calculation ran after the failed load
    EXPECT_EQ(first.attachesBefore, 1);
    EXPECT_EQ(errors_.size(), 3u);
    ASSERT_TRUE(summary->CalendarEvents);
    EXPECT_TRUE(summary->CalendarEvents->empty());
    // Either no list or an empty one is accepted for the station.
    EXPECT_FALSE(summary->IssEvents && !summary->IssEvents->empty());
    EXPECT_GT(summary->SunRiseTime, 0);
    EXPECT_GT(summary->SunSetTime, 0);
    ASSERT_TRUE(summary->PlanetEvents);
    EXPECT_EQ(summary->PlanetEvents->size(), 7u);
    // A failed load does not count as done. That is why the second update below waits for Refresh
    // again, although date and place are unchanged.
    EXPECT_TRUE(summary->NeedLoadDataProvider());
    // Cleared so that the next count of 3 belongs to the second attempt alone.
    errors_.clear();
    const auto again = Update(*summary);
    EXPECT_EQ(again.result, Result::WaitForRefresh); // tried again
    EXPECT_EQ(again.count, 1);
    EXPECT_EQ(errors_.size(), 3u);
}

TEST_F(TodayDataTest, OnlyTheServerDataRefreshesAtOnce) {
    WriteFeed({Opposition("a", kL + 0.1)});
    auto summary = Summary({{DataProvider::ServerEventsRequest, ""}});
    const auto loaded = Update(*summary, true);
    EXPECT_EQ(loaded.result, Result::WaitForRefresh);
    EXPECT_EQ(loaded.count, 1);
    // The load alone must raise Refresh; no calculation may have run.
    EXPECT_EQ(summary->RecalculationCount(), 0);
    EXPECT_FALSE(loaded.offMainThread); // in the thread of the download's completion
}

TEST_F(TodayDataTest, TheStationFilterKeepsWholeVisiblePasses) {
    auto summary = Summary({});
    auto iss = std::make_shared<SkyTestSupport::ScriptedObject>();
    // Stands in for the station, which SetUp does not script. The Sun below takes the place of the
    // one from SetUp, so both altitudes can be set per case.
    calculator_->GetSkyObjectCache()->Add(Obj::Iss.Type(), Obj::Iss.Number(), iss);
    auto sun = std::make_shared<SkyTestSupport::ScriptedObject>();
    calculator_->GetSkyObjectCache()->Add(Obj::Sun.Type(), Obj::Sun.Number(), sun);
    // Rise, culmination and set are single moments, so start and end are the same date.
    const auto at = [](T type, double jd) { return CalendarEvent(type, jd, jd, std::vector<Obj>{Obj::Iss}); };
    // A pass is taken when the station reaches 10 degrees and the Sun is below the horizon. 10
    // with -0.1 passes; 9.9 fails on the station, and a Sun at exactly 0 fails even with the
    // station at 40.
    struct Case {
        double stationAltitude, sunAltitude;
        bool taken;
    } cases[] = {{10, -0.1, true}, {9.9, -5, false}, {40, 0, false}, {40, 3, false}};
    for (const auto& c : cases) {
        // These lambdas refer to the loop's case, so they must be replaced before the filter runs
        // again after the loop.
        iss->altitude = [&](double) { return c.stationAltitude; };
        sun->altitude = [&](double) { return c.sunAltitude; };
        const auto passes =
            summary->FilterIssEvents({at(T::Rise, kL), at(T::Culmination, kL + 0.002), at(T::Set, kL + 0.004)});
        ASSERT_EQ(passes.size(), c.taken ? 1u : 0u) << c.stationAltitude << " " << c.sunAltitude;
        if (!c.taken) continue;
        // Three moments become one event running from rise to set, with the culmination kept in
        // its associated info.
        EXPECT_EQ(passes[0].Type, T::AboveHorizon);
        EXPECT_EQ(passes[0].StartDate, kL);
        EXPECT_EQ(passes[0].EndDate, kL + 0.004);
        EXPECT_EQ(passes[0].AssociatedInfo()[CalendarEvent::CulminationJdKey].get<double>(), kL + 0.002);
    }
    // A search that begins inside a pass loses only that pass; a trailing rise is not a pass.
    iss->altitude = [](double) { return 40.0; };
    sun->altitude = [](double) { return -10.0; };
    const auto passes =
        summary->FilterIssEvents({at(T::Culmination, kL), at(T::Set, kL + 0.001), at(T::Rise, kL + 0.06),
                                  at(T::Culmination, kL + 0.062), at(T::Set, kL + 0.064), at(T::Rise, kL + 0.12)});
    ASSERT_EQ(passes.size(), 1u);
    // The start date shows which pass survived: the whole one from kL + 0.06, not one pieced
    // together from the fragments around it.
    EXPECT_EQ(passes[0].StartDate, kL + 0.06);
}

TEST_F(TodayDataTest, EventListsAskForMoreThanASecondOfOverlap) {
    auto summary = Summary({});
    Engine::Clock::SetUtcNowMs(Ms(kL - 1)); // another day: the window starts at the night date
    const auto pass = [](double start, double end) {
        return CalendarEvent(T::AboveHorizon, start, end, std::vector<Obj>{Obj::Iss});
    };
    // Against the day from kL to kL + 1, the first and third passes overlap by one second and are
    // dropped, while the second and fourth overlap by two and stay.
    summary->IssEvents =
        std::vector<CalendarEvent>{pass(kL - 0.1, kL + kSecond), pass(kL - 0.1, kL + 2 * kSecond),
                                   pass(kL + 1 - kSecond, kL + 1.1), pass(kL + 1 - 2 * kSecond, kL + 1.1)};
    const auto today = summary->GetTodayEvents();
    ASSERT_EQ(today.size(), 2u);
    EXPECT_DOUBLE_EQ(today[0].EndDate, kL + 2 * kSecond);
    EXPECT_DOUBLE_EQ(today[1].StartDate, kL + 1 - 2 * kSecond);
    EXPECT_EQ(summary->GetSoonEvents().size(), 2u); // both reach into the next day
    // The fourth pass is in both lists but appears once here: second, third and fourth make 3.
    EXPECT_EQ(summary->GetTodayAndSoonEvents().size(), 4u - 1u);
}

TEST_F(TodayDataTest, TheDictionaryForm) {
    auto summary = Summary({});
    // Before any calculation the date is written as 0, although Create was given kL, and the lists
    // that have no value are left out.
    const Json fresh = summary->ToDictionary();
    EXPECT_EQ(fresh["localNightJD"], 0.0);
    EXPECT_EQ(fresh["sunRiseTime"], 0.0);
    EXPECT_EQ(fresh["moonPhase"], "Full");
    EXPECT_EQ(fresh["planetAboveHorizon"], Json::array());
    for (const char* absent : {"planetEvents", "issEvents", "calendarEvents", "location"})
        EXPECT_FALSE(fresh.contains(absent)) << absent;

    ASSERT_TRUE(summary->RecalculateData());
    const Json full = summary->ToDictionary();
    // Created five days later, so finding kL afterwards proves that the date came from the
    // dictionary.
    auto copy = TodayData::Create(kL + 5, provider_, calculator_, "group.test");
    copy->FromDictionary(&full);
    EXPECT_EQ(copy->ToDictionary(), full);
    EXPECT_EQ(copy->LocalNightJd(), kL);

    // Phase names match whatever their case. A number or an unknown name gives None instead of
    // keeping the earlier phase.
    struct Phase {
        Json value;
        MoonPhase phase;
    } phases[] = {{"full", MoonPhase::Full},
                  {"WAXINGgibbous", MoonPhase::WaxingGibbous},
                  {4, MoonPhase::None},
                  {"Fool", MoonPhase::None}};
    for (const auto& p : phases) {
        // Numbers may arrive as text. Keys missing from the map clear their fields: the planet
        // events and location read from the full form are gone after the first pass.
        const Json map = {{"moonPhase", p.value}, {"moonPhasePercent", "55"}, {"sunRiseTime", "2461212.7"}};
        copy->FromDictionary(&map);
        EXPECT_EQ(copy->MoonPhase, p.phase) << p.value;
        EXPECT_EQ(copy->MoonPhasePercent, 55);
        EXPECT_DOUBLE_EQ(copy->SunRiseTime, 2461212.7);
        EXPECT_FALSE(copy->PlanetEvents);
        EXPECT_FALSE(copy->LocationUsedForCalculation());
    }
    // 55.5 is not a whole number, so the percentage becomes 0 instead of staying at 55. Neither
    // list element is an object, so both are skipped, yet the list itself exists.
    const Json bad = {{"moonPhasePercent", 55.5}, {"planetEvents", Json::array({Json::array({1}), 3})}};
    copy->FromDictionary(&bad);
    EXPECT_EQ(copy->MoonPhasePercent, 0);
    ASSERT_TRUE(copy->PlanetEvents);
    EXPECT_TRUE(copy->PlanetEvents->empty());
}

} // namespace

namespace {

// A calculation asked for while one runs is refused, and changes nothing.
TEST_F(TodayDataTest, ASecondCalculationWhileOneRunsIsRefused) {
    auto summary = Summary({});
    std::promise<void> entered, release;
    auto releaseFuture = release.get_future().share();
    // Lets only the first altitude call block. Later calls go straight through, as setting the
    // promise twice would throw.
    std::atomic<bool> first{true};
    auto sun = std::make_shared<SkyTestSupport::ScriptedObject>();
    sun->altitude = [&, releaseFuture](double jd) {
        if (first.exchange(false)) {
            entered.set_value();
            releaseFuture.wait();
        }
        return 40 * std::cos(2 * std::numbers::pi * jd);
    };
    calculator_->GetSkyObjectCache()->Add(Obj::Sun.Type(), Obj::Sun.Number(), sun);
    std::thread pool([&] { EXPECT_TRUE(summary->RecalculateData()); });
    // Waits until the first calculation is truly under way; otherwise the call below could start
    // first and succeed.
    entered.get_future().wait();
    // Must return at once: the running calculation is released only afterwards, so a call that
    // waited for it would hang the test.
    EXPECT_FALSE(summary->RecalculateData());
    release.set_value();
    // Joined before the count is read, so the first calculation has finished and been counted.
    pool.join();
    EXPECT_EQ(summary->RecalculationCount(), 1);
    EXPECT_TRUE(summary->RecalculateData()); // and allowed again once it ended
}

} // namespace
