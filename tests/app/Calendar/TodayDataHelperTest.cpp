/*
 * Exercises the helper that creates a day's data, updates it with a completion callback and clones
 * the sky's navigator. The update tests count completions: an update with nothing to wait for must
 * call back before it returns, and one that waits must do so once, when the data's Refresh event
 * is raised. The creation tests look at which server requests a day carries and which dates are
 * refused. The clone tests compare the copy with the navigator it came from, then give it null
 * inputs and a cache holding a null Earth. Sky, clock, navigator and frame loop come from the
 * shared fixture.
 */
#include "app/Calendar/TodayDataHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "common/Analytics/CrashReportHelper.h"
#include "sky/Objects/LocationObserver.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "sky/SkyCalculator/SkyObjectCache.h"
#include "tests/app/Calendar/CalendarServiceFixture.h"
#include "tests/common/LogCapture.h"

namespace {

using namespace CalendarTestSupport;
using Morvane::Sky::SkyCalculator::DataProvider;
using Morvane::Sky::SkyCalculator::SkyObjectCache;

class TodayDataHelperTest : public CalendarServiceSky {
protected:
    // Gathers only the keys, in the order the request lists them, so comparing the result with a
    // vector checks the order as well.
    static std::vector<std::string> RequestKeys(const TodayData& today) {
        std::vector<std::string> keys;
        for (const auto& [key, address] : *today.GetDataProvider().ServerDataRequest()) keys.push_back(key);
        return keys;
    }
};

// Without data the callback still runs, before the call returns, so a caller waiting on it is not
// left hanging. A null callback is accepted too.
TEST_F(TodayDataHelperTest, NoDayDataCallsTheCompletionOnceAtOnce) {
    int calls = 0;
    TodayDataHelper::UpdateData(nullptr, false, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    TodayDataHelper::UpdateData(nullptr, true, nullptr);
    loop_->Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(TodayDataHelperTest, AnAnswerOtherThanWaitCompletesBeforeReturningAndAWaitOnceOnTheRefresh) {
    // Server data loaded once, and only the server data asked for: nothing to wait for.
    auto calculator = std::shared_ptr<Morvane::Sky::SkyCalculator::Calculator>(
        Morvane::Sky::SkyCalculator::Calculator::Create(std::make_shared<SkyObjectCache>()));
    calculator->SetLocation(navigator_->Observer()->CurrentLocation(), zone_, navigator_);
    auto calendar = std::make_unique<SkyTestSupport::FixedCalendar>(
        std::vector<CalendarEvent>{CalendarEvent(std::string("f"), CalendarEventType::FullMoon, 2461224.1, 2461224.1,
                                                 std::vector<CalendarEventObject>{CalendarEventObject::Moon})},
        true);
    auto idle = TodayData::Create(
        2461223.5,
        std::make_shared<DataProvider>(DataProvider::Requests{{DataProvider::ServerEventsRequest, ""}}, "", zone_,
                                       std::move(calendar)),
        calculator, "");
    ASSERT_NE(idle, nullptr);
    // The first update takes in the server data; the assertion on the second makes sure the day
    // has reached the state in which nothing is left to wait for.
    idle->UpdateData(true);
    ASSERT_NE(idle->UpdateData(true), TodayData::UpdateDataResult::WaitForRefresh);
    int calls = 0;
    TodayDataHelper::UpdateData(idle, true, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // A Refresh raised later must not reach the callback again, so a completion given directly may
    // leave no live subscription behind.
    idle->Refresh.Raise();
    EXPECT_EQ(calls, 1);

    // A real summary computes on the pool and completes once, there.
    Now(2461223.8333333333);
    auto today = TodayDataHelper::CreateTodayData(2461223.5, false);
    ASSERT_NE(today, nullptr);
    // Both flags are written on a pool thread and read by the test's thread, hence the atomics.
    std::atomic<int> done{0};
    std::atomic<bool> onMain{false};
    TodayDataHelper::UpdateData(today, false, [&] {
        // onMain is stored before the counter goes up, so once the test sees done above zero the
        // thread check already has its final value.
        onMain = Morvane::Dispatcher::CurrentThreadId() == std::this_thread::get_id();
        ++done;
    });
    ASSERT_TRUE(loop_->FramesUntil([&] { return done.load() > 0; }));
    EXPECT_FALSE(today->NeedCalculateData());
    // A second Refresh shows that the waiting completion was used up by the first.
    today->Refresh.Raise();
    EXPECT_EQ(done.load(), 1);
    EXPECT_FALSE(onMain.load());
}

TEST_F(TodayDataHelperTest, TheStationIsAskedForOnlyWhenWanted) {
    auto without = TodayDataHelper::CreateTodayData(2461223.5, false);
    auto with = TodayDataHelper::CreateTodayData(2461223.5, true);
    ASSERT_NE(without, nullptr);
    ASSERT_NE(with, nullptr);
    EXPECT_EQ(RequestKeys(*without), std::vector<std::string>{"serverEvents"});
    EXPECT_EQ(RequestKeys(*with), (std::vector<std::string>{"serverEvents", "ISS"}));
    EXPECT_EQ(without->ContainerName(), Morvane::Noctilo::States::ContainerName);
    // A date of zero or below gives no day at all, so callers have to check for null.
    EXPECT_EQ(TodayDataHelper::CreateTodayData(0, false), nullptr);
    EXPECT_EQ(TodayDataHelper::CreateTodayData(-5, false), nullptr);
}

TEST_F(TodayDataHelperTest, TheCloneStandsWhereTheSkyDoesOnItsOwnEarth) {
    // 2461223.75 is 06:00 UTC on 2 July 2026, an arbitrary moment that the clone can only share by
    // copying it.
    navigator_->JD(2461223.75);
    SkyObjectCache cache;
    auto clone = TodayDataHelper::CloneNavigator(navigator_.get(), &cache);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), navigator_.get());
    EXPECT_EQ(clone->JD(), 2461223.75);
    EXPECT_EQ(*clone->Observer()->CurrentLocation(), *navigator_->Observer()->CurrentLocation());
    EXPECT_EQ(TodayDataHelper::CloneNavigator(navigator_.get(), nullptr), nullptr);
    EXPECT_EQ(TodayDataHelper::CloneNavigator(nullptr, &cache), nullptr);
}

TEST_F(TodayDataHelperTest, AMissingEarthIsReportedToBothLogs) {
    Morvane::Metrics::CrashReportHelper::ResetForTests();
    SkyObjectCache cache;
    // An empty cache is enough for a clone, as the test above shows; a null stored for planet 3 is
    // what makes the Earth lookup come back empty.
    cache.Add(Morvane::Sky::SkyObjectType::Planet, 3, nullptr);
    TestSupport::LogCapture log;
    EXPECT_EQ(TodayDataHelper::CloneNavigator(navigator_.get(), &cache), nullptr);
    EXPECT_EQ(log.CountStartingWith("TodayDataHelper.CloneNavigator.Null Earth"), 1u);
    loop_->Frame();
    EXPECT_EQ(Morvane::Metrics::CrashReportHelper::QueuedMessages(), 1u);
    // The report queue is static, so it is emptied before and after; leftovers would change the
    // counts here or in a later test.
    Morvane::Metrics::CrashReportHelper::ResetForTests();
}

} // namespace
