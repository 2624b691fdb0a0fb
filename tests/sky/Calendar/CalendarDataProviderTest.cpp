/*
 * Tests how CalendarDataProvider answers queries from a SQLite calendar and how it takes in
 * changes from a server. The first fixture fills a database with rows and has no downloader, which
 * leaves period limits, order, time zones and lookups by id to be checked alone. The second adds a
 * downloader and a local server process whose answers are set through its /__control address, then
 * waits for the provider's update event. Several tests turn on the provider's cache of events: it
 * can differ from the database until it is refilled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "platform/Time/Clock.h"
#include "sky/Calendar/CalendarDataProvider.h"
#include "sky/DB/Calendar/SQLiteCalendarEventsDB.h"
#include "sky/Data/Calendar/CalendarDataDownloader.h"
#include "tests/common/NetFixture.h"
#include "tests/sky/DB/Calendar/CalendarDbFixture.h"
#include "tests/sky/Data/SkySyncSupport.h"
#include "tests/sky/Objects/Base/ObjectSetSupport.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using namespace Morvane::Sky;
using Calendar::CalendarDataProvider;
using CalendarTestSupport::Ids;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using SkyCalculator::CalendarEvent;
using SkyCalculator::CalendarEventObject;
using Type = SkyCalculator::CalendarEventType;

constexpr double kJd = 2461000.5; // a midnight, UTC
// Julian dates count in days, so an hour is a twenty-fourth.
constexpr double kHour = 1.0 / 24;

// Builds one insert statement; a missing end is stored as NULL. The start keeps nine decimals but
// std::to_string gives the end six, which is a step of about 0.09 seconds.
std::string Row(const std::string& id, int type, double start, std::optional<double> end) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "INSERT INTO events VALUES ('%s', %d, %.9f, %s, NULL, NULL, NULL, NULL, NULL, NULL, NULL);",
                  id.c_str(), type, start, end ? std::to_string(*end).c_str() : "NULL");
    return text;
}

class CalendarDataProviderTest : public ::testing::Test {
protected:
    void Open(const std::string& rows) {
        db_ = SQLiteCalendarEventsDB::Create(CalendarTestSupport::MakeCalendar(temp_.Path(), rows).string());
        provider_ = std::make_unique<CalendarDataProvider>(nullptr, db_.get(), nullptr);
    }
    // With startDuring set, only events that begin inside the period count; without it, those
    // already running are included too. The ids keep the provider's order, which the tests compare
    // as well.
    std::vector<std::string> Period(double jd, double period, bool startDuring,
                                    std::optional<CalendarEventObject> object = std::nullopt) {
        return Ids(provider_->GetEvents(object, jd, period, startDuring));
    }
    TestSupport::TempDir temp_;
    // The provider holds a plain pointer to the database. Members are destroyed in reverse order,
    // so the database must stay declared before it.
    std::unique_ptr<SQLiteCalendarEventsDB> db_;
    std::unique_ptr<CalendarDataProvider> provider_;
};

TEST_F(CalendarDataProviderTest, PeriodsSpansAndEnds) {
    Open(Row("spanning", 27, kJd - 10, kJd + 10) + Row("at-end", 27, kJd + 1, kJd + 1) +
         Row("inside", 26, kJd + 0.5, kJd + 0.5) + Row("moment-before", 26, kJd - 0.5, std::nullopt) +
         Row("later", 26, kJd + 3, kJd + 3) + Row("long-ago", 26, kJd - 100, kJd + 100) +
         "INSERT INTO event_objects VALUES ('inside', 2, 31);");
    // The period includes its start but not its end: "at-end" begins exactly at kJd + 1 and
    // appears only once the length grows to 1.01. "long-ago" also covers this day but began 100
    // days earlier, beyond how far back the provider looks.
    EXPECT_EQ(Period(kJd, 1, false), (std::vector<std::string>{"spanning", "inside"}));
    EXPECT_EQ(Period(kJd, 1, true), (std::vector<std::string>{"inside"}));
    EXPECT_EQ(Period(kJd, 1.01, true), (std::vector<std::string>{"inside", "at-end"}));
    // Only "inside" has a row in event_objects, so asking for an object also drops "spanning".
    EXPECT_EQ(Period(kJd, 1, false, CalendarEventObject::Moon), (std::vector<std::string>{"inside"}));
    EXPECT_TRUE(Period(kJd, 1, false, CalendarEventObject::Mars).empty());
    // A stored NULL end reads as the start: the moment is found by its day, not lost.
    EXPECT_EQ(Period(kJd - 1, 1, false), (std::vector<std::string>{"spanning", "moment-before"}));
    // "spanning" and "long-ago" are running on this day too, but only "later" starts on it.
    EXPECT_EQ(Ids(provider_->GetEvents(kJd + 3, true)), (std::vector<std::string>{"later"}));
    EXPECT_EQ(provider_->GetEvents().size(), 6u);
    EXPECT_EQ(provider_->GetEvents().front().Id(), std::optional<std::string>("long-ago"));
}

TEST_F(CalendarDataProviderTest, EventsSharingTheLookBackStartAreAllFound) {
    std::string rows;
    // All these events are still running on the day asked for, so the start alone decides. Seven
    // share a start exactly 90 days back, which still counts, and the one half a day older does
    // not. A search that stopped at some event among equal starts, instead of the first, would
    // lose part of the seven.
    for (int i = 0; i < 7; ++i) rows += Row("old" + std::to_string(i), 26, kJd - 90, kJd + 2);
    rows += Row("older", 26, kJd - 90.5, kJd + 2);
    Open(rows);
    auto ids = Period(kJd, 1, false);
    EXPECT_EQ(ids.size(), 7u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "older"), 0);
}

TEST_F(CalendarDataProviderTest, MeteorDatesAreLocalClockTimesOfTheZone) {
    // A peak stored at midnight of its date, a shower over three days, and a
    // plain event between the peak's UTC and its Los Angeles reading.
    Open(Row("peak", 34, kJd, kJd) + Row("shower", 33, kJd - 1, kJd + 2) +
         Row("plain", 27, kJd + 5 * kHour, std::nullopt));
    const auto& plus2 = AstronomyTimeZoneInfo::FindSystemTimeZoneById("Africa/Johannesburg");
    const auto& minus8 = AstronomyTimeZoneInfo::FindSystemTimeZoneById("America/Los_Angeles");
    // Looks the event up afresh each time, because a change of zone changes the start that the
    // provider returns.
    const auto peakStart = [&] { return provider_->GetEvent("peak")->StartDate; };
    EXPECT_NEAR(peakStart(), kJd, 1e-9);
    provider_->TimeZone(&plus2);
    EXPECT_NEAR(peakStart(), kJd - 2 * kHour, 1e-9); // 22:00 UTC the day before
    EXPECT_NEAR(provider_->GetEvent("shower")->EndDate, kJd + 2 - 2 * kHour, 1e-9);
    provider_->TimeZone(&AstronomyTimeZoneInfo::Utc());
    EXPECT_NEAR(peakStart(), kJd, 1e-9);
    // Two changes in a row must not add up. The date is read as local midnight in the last zone,
    // 08:00 UTC, so the start is kJd + 8 hours; shifting the already shifted date would give kJd +
    // 6 hours.
    provider_->TimeZone(&plus2);
    provider_->TimeZone(&minus8);
    const double laPeak = peakStart();
    EXPECT_NEAR(laPeak, kJd + 8 * kHour, 1e-9);
    // A provider that had this zone from the beginning must give exactly the same number, so the
    // earlier changes may leave no rounding error behind.
    CalendarDataProvider once(&minus8, db_.get(), nullptr);
    EXPECT_EQ(once.GetEvent("peak")->StartDate, laPeak);
    // Kept in order after the shift, so the walk finds the peak after the plain event.
    EXPECT_EQ(Ids(provider_->GetEvents()), (std::vector<std::string>{"shower", "plain", "peak"}));
    // The period runs from 6 to 9 hours after kJd. The peak falls in it at 8 hours only because of
    // the shift, and the plain event at 5 hours stays unshifted and outside.
    EXPECT_EQ(Period(kJd + 6 * kHour, 3 * kHour, true), (std::vector<std::string>{"peak"}));
}

TEST_F(CalendarDataProviderTest, ServerEventsAnswerFirstAndUnknownIdsFallThrough) {
    // This id carries a planet and a Julian date in its text, but it is also stored as a row of
    // type 35. The answer has the type Custom, so the row is what counts.
    Open(Row("planet-surface-transit_jupiter_2460919.843", 35, kJd, kJd));
    auto e = provider_->GetEvent("planet-surface-transit_jupiter_2460919.843");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Type, Type::Custom);
    EXPECT_FALSE(provider_->GetEvent(""));
    EXPECT_FALSE(provider_->GetEvent("nobody-knows-this"));
    // An id of the same shape with an unknown body and NaN for its date gives no event.
    EXPECT_FALSE(provider_->GetEvent("planet-surface-transit_x_NaN"));
}

// ---- updates through the changes feed

class CalendarDataProviderUpdateTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        server_ = TestSupport::ServerProcess::GraphQL();
        states_.url = server_->Url("");
        // no-store keeps HTTP caches from answering in the server's place, so a change made by
        // Serve is seen by the next request.
        TestSupport::HttpFetch(server_->Url("/__control"),
                               Morvane::Json({{"reset", true}, {"set", {{"cacheControl", "no-store"}}}}).dump());
        db_ = SQLiteCalendarEventsDB::Create(
            CalendarTestSupport::MakeCalendar(home_.Path(), Row("seed", 27, kJd, kJd)).string());
        downloader_ = std::make_unique<CalendarDataDownloader>(states_, *db_);
        provider_ = std::make_unique<CalendarDataProvider>(nullptr, db_.get(), downloader_.get());
    }
    // Replaces the calendar the server offers with these events, one edge each, with the cursors
    // "c0", "c1" and so on.
    void Serve(const std::vector<CalendarEvent>& events) {
        Morvane::Json edges = Morvane::Json::array();
        for (std::size_t i = 0; i < events.size(); ++i)
            edges.push_back({{"cursor", "c" + std::to_string(i)}, {"node", CalendarTestSupport::FeedNode(events[i])}});
        TestSupport::HttpFetch(server_->Url("/__control"),
                               Morvane::Json({{"set", {{"calendar", {{"edges", edges}}}}}}).dump());
    }
    std::pair<bool, bool> Update() {
        return Updated([this] { provider_->Update(); });
    }
    // Runs the action and waits for the provider's update event.
    std::pair<bool, bool> Updated(const std::function<void()>& action) {
        std::vector<std::pair<bool, bool>> got;
        // Subscribing comes before the action, so an event raised while the action is still
        // running is not missed. The handler writes to a local vector by reference and must be
        // unsubscribed before this function returns.
        const int id = provider_->CalendarDataUpdated.Subscribe(
            [&](Calendar::ICalendarDataProvider* sender, bool saved, bool notModified) {
                EXPECT_EQ(sender, provider_.get());
                got.emplace_back(saved, notModified);
            });
        action();
        EXPECT_TRUE(FramesUntil([&] { return !got.empty(); }));
        provider_->CalendarDataUpdated.Unsubscribe(id);
        // A run that never reports also returns false and false, like a failed one, but the
        // expectation above has already failed the test by then.
        return got.empty() ? std::pair{false, false} : got.front();
    }

    // The downloader refers to the states and the database, and the provider to the database and
    // the downloader, so each is declared after what it uses and destroyed before it.
    std::unique_ptr<TestSupport::ServerProcess> server_;
    SkySyncSupport::TestStates states_;
    std::unique_ptr<SQLiteCalendarEventsDB> db_;
    std::unique_ptr<CalendarDataDownloader> downloader_;
    std::unique_ptr<CalendarDataProvider> provider_;
};

TEST_F(CalendarDataProviderUpdateTest, AWrittenPageRefillsAndAnAnswerWithinTheHourLeavesTheCache) {
    EXPECT_EQ(Ids(provider_->GetEvents()), (std::vector<std::string>{"seed"}));
    Serve({CalendarEvent(std::string("new"), Type::Opposition, kJd + 1, kJd + 1,
                         std::vector<CalendarEventObject>{CalendarEventObject::Mars})});
    EXPECT_EQ(Update(), (std::pair{true, false}));
    EXPECT_EQ(Ids(provider_->GetEvents()), (std::vector<std::string>{"seed", "new"}));
    // Written behind the provider's back: an answer from the pause must not refill.
    const CalendarEventsChanges removal{{"seed", std::nullopt}};
    ASSERT_TRUE(db_->ApplyEventsChangesFeed(&removal, std::string("x")));
    EXPECT_EQ(Update(), (std::pair{true, true}));
    // The cache still holds "seed" and "new" although the database has lost "seed". Only the
    // forced fill below reads the database again and leaves one event.
    EXPECT_EQ(provider_->GetEvents().size(), 2u);
    provider_->FillEventsCache(true);
    EXPECT_EQ(provider_->GetEvents().size(), 1u);
}

TEST_F(CalendarDataProviderUpdateTest, EveryLocalMidnightAsksTheFeedAgain) {
    auto days = std::make_shared<ObjectSetSupport::ScriptedUpdateManager>();
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Service::IUpdateManager>(days);
    // The provider made in SetUp existed before the update manager was registered. A new one is
    // built so that it finds the manager and subscribes to its day event once.
    provider_ = std::make_unique<CalendarDataProvider>(nullptr, db_.get(), downloader_.get());
    ASSERT_EQ(days->day.size(), 1u);
    Serve({CalendarEvent(std::string("new"), Type::Opposition, kJd + 1, kJd + 1, std::nullopt)});
    EXPECT_EQ(Updated([&] { days->DayPassed(); }), (std::pair{true, false}));
    EXPECT_EQ(provider_->GetEvents().size(), 2u);
    provider_.reset();
    EXPECT_TRUE(days->day.empty()); // a provider gone is no longer called
}

TEST_F(CalendarDataProviderUpdateTest, AFailedRunIsAnnouncedAndKeepsTheCache) {
    EXPECT_EQ(provider_->GetEvents().size(), 1u);
    TestSupport::HttpFetch(server_->Url("/__control"), Morvane::Json({{"set", {{"status", 500}}}}).dump());
    // A failure is false and false, distinct from the true and true of an unchanged answer. It is
    // still announced, so a listener waiting for the end of the run is not left waiting.
    EXPECT_EQ(Update(), (std::pair{false, false}));
    EXPECT_EQ(provider_->GetEvents().size(), 1u);
}

} // namespace
