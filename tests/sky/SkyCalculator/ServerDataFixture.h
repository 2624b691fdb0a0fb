/*
 * Lets a test run the calendar chain against loopback servers: the hook makes each provider use
 * the test database and the downloader, and the downloader asks the GraphQL server, whose feed the
 * test fills or breaks. SetUp builds the chain from the servers upwards, since the downloader is
 * made from the states with their URL and from the database. TearDown takes back the log listener
 * and the create hook, which are global and hold the fixture's address.
 */
#pragma once
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Debug.h"
#include "sky/Calendar/CalendarDataProvider.h"
#include "sky/DB/Calendar/SQLiteCalendarEventsDB.h"
#include "sky/Data/Calendar/CalendarDataDownloader.h"
#include "tests/common/NetFixture.h"
#include "tests/common/TempDir.h"
#include "tests/sky/DB/Calendar/CalendarDbFixture.h"
#include "tests/sky/Data/SkySyncSupport.h"
#include "tests/sky/SkyCalculator/FakeObjects.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace SkyTestSupport {

// A loopback file server, a loopback GraphQL server with the calendar changes
// feed behind calendars made for a test database, the live objects in the
// registry, and the log lines (errors apart) of the test.
class ServerDataFixture : public TestSupport::NetFixture {
protected:
    using CalendarEvent = Morvane::Sky::SkyCalculator::CalendarEvent;

    void SetUp() override {
        served_ = home_.Path() / "served";
        std::filesystem::create_directories(served_);
        server_ = TestSupport::ServerProcess::Files(served_.string());
        graphql_ = TestSupport::ServerProcess::GraphQL();
        states_.url = graphql_->Url("");
        // The reset goes first so that it can't undo the settings sent after it.
        Control({{"reset", true}});
        // HTTP caches must not keep a no-store answer, so a feed changed in mid-test is seen.
        Control({{"set", {{"cacheControl", "no-store"}}}});
        calendarDb_ = std::make_unique<Morvane::Sky::SQLiteCalendarEventsDB>(
            CalendarTestSupport::MakeCalendar(home_.Path(), "").string());
        downloader_ = std::make_unique<Morvane::Sky::CalendarDataDownloader>(states_, *calendarDb_);
        downloader_->NextDownloadDelay = std::chrono::milliseconds(0); // every load asks the feed
        // The lambda captures this and hands out raw pointers, so a provider must not outlive the
        // fixture's database and downloader.
        Morvane::Sky::Calendar::ICalendarDataProvider::CreateHook() = [this](const auto* zone) {
            return std::unique_ptr<Morvane::Sky::Calendar::ICalendarDataProvider>(
                std::make_unique<Morvane::Sky::Calendar::CalendarDataProvider>(zone, calendarDb_.get(),
                                                                               downloader_.get()));
        };
        objects_ = std::make_shared<FakeObjects>();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::IObjects>(objects_);
        listener_ = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType t) {
            // The lock keeps both lists whole when messages arrive from several threads.
            std::lock_guard guard(logLock_);
            (t == Engine::LogType::Error ? errors_ : logs_).push_back(m);
        });
    }
    void TearDown() override {
        Engine::Debug::RemoveListener(listener_);
        Morvane::Sky::Calendar::ICalendarDataProvider::CreateHook() = nullptr;
    }
    void Control(const Morvane::Json& body) { TestSupport::HttpFetch(graphql_->Url("/__control"), body.dump()); }
    // Adds the events to the server's changes feed, after those written before.
    void WriteFeed(const std::vector<CalendarEvent>& events) {
        // The cursor is the number of edges before this one, so two events give c0 and c1, and a
        // later call goes on with c2. The whole list is sent, not just the new events.
        for (const auto& e : events)
            edges_.push_back(
                {{"cursor", "c" + std::to_string(edges_.size())}, {"node", CalendarTestSupport::FeedNode(e)}});
        Control({{"set", {{"calendar", {{"edges", edges_}}}}}});
    }
    // The feed answers every request with a server error.
    void FailFeed() { Control({{"set", {{"status", 500}}}}); }
    bool FeedWasAsked() {
        // Searches the request log for the query's name, so requests for other queries don't
        // count.
        return TestSupport::HttpFetch(graphql_->Url("/__log")).find("GetEventsChangesFeed") != std::string::npos;
    }
    static CalendarEvent Opposition(const char* id, double jd) {
        using Morvane::Sky::SkyCalculator::CalendarEventObject;
        // One date fills both date arguments, and Mars is the one object taking part.
        return CalendarEvent(std::string(id), Morvane::Sky::SkyCalculator::CalendarEventType::Opposition, jd, jd,
                             std::vector<CalendarEventObject>{CalendarEventObject::Mars});
    }

    std::filesystem::path served_;
    std::unique_ptr<TestSupport::ServerProcess> server_, graphql_;
    SkySyncSupport::TestStates states_;
    // Declared before the downloader, which is built on it, so that it is destroyed after it.
    std::unique_ptr<Morvane::Sky::SQLiteCalendarEventsDB> calendarDb_;
    std::unique_ptr<Morvane::Sky::CalendarDataDownloader> downloader_;
    Morvane::Json edges_ = Morvane::Json::array();
    std::shared_ptr<FakeObjects> objects_;
    std::mutex logLock_;
    std::vector<std::string> logs_, errors_;
    int listener_ = 0;
};

} // namespace SkyTestSupport
