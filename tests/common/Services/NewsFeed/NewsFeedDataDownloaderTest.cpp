/*
 * Drives a NewsFeedDataProvider and its downloader against a local GraphQL server process and a
 * scratch copy of the news database, then checks what was requested, stored and reported. The
 * fixture scripts the server with pages, steps frames until the provider raises
 * NewsFeedDataUpdated, and collects each raise as a Report. Wall time and real time are both
 * injected, so the hour rule and the page watchdog can be tested by setting a number instead of
 * waiting. The last two tests need none of this and hand JSON straight to the static page parser.
 */
#include "common/Services/NewsFeed/NewsFeedDataDownloader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Services/Core/BaseServiceStates.h"
#include "common/Services/Core/ViewerState.h"
#include "common/Services/NewsFeed/NewsFeedDataProvider.h"
#include "common/Services/NewsFeed/NewsFeedDate.h"
#include "common/Services/NewsFeed/SQLiteNewsFeedDB.h"
#include "common/Versions.h"
#include "platform/Time/Clock.h"
#include "platform/Time/Time.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/common/Services/NewsFeed/NewsFeedFixtures.h"
#include "tests/support/BadNumbers.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace Morvane::Service::NewsFeed {
namespace {

namespace fs = std::filesystem;
using NewsFeedTestSupport::NewsNode;

// URL and language are plain fields, so a test can change them between two updates. Every request
// type gets the same URL, and an empty one means there is no server.
class TestStates : public Core::BaseServiceStates {
public:
    std::string url, language = "en";
    std::string ServerUrl(Core::RequestType) override { return url; }
    std::string Language() override { return language; }
};

// One raise of NewsFeedDataUpdated. The fields stand in the order of the event's arguments, so the
// handlers can fill it with plain braces.
struct Report {
    bool saved = false, modified = false, firstDownload = false;
    ChangedNews changes;
};

constexpr std::int64_t kJan2026 = 1'767'225'600'000; // 2026-01-01T00:00:00Z

class NewsFeedDownloadTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        // A skip here leaves out the test body but TearDown still runs, so TearDown must cope with
        // a provider_ that was never made.
        if (!fs::exists(NewsFeedTestSupport::PackagedNewsDb())) GTEST_SKIP() << "no generated news database";
        Core::ViewerState::ResetForTests();
        Versions::Version(*VersionNumber::TryParse("3.2.1"));
        Engine::Clock::SetUtcNowMs(kJan2026);
        // The source captures the fixture, so TearDown has to take it out again before the fixture
        // is destroyed.
        Engine::Time::SetRealtimeSource([this] { return realtime_; });
        auto apps = std::make_shared<Apps::AppIds>();
        apps->LoadAppsInfo(
            nlohmann::json::parse(R"([{"id":"1","name":"Noctilo","bundleId":"org.noctilo",)"
                                  R"("platform":"android","baseScheme":"noctilo2","scheme":"noctilo"}])"),
            false);
        apps->SelfBundleIdentifier = "org.noctilo";
        ServiceInitializer::RegisterInstance<Apps::AppIds>(apps);
        server_ = TestSupport::ServerProcess::GraphQL();
        states_.url = server_->Url("");
        // The reset goes before the settings, since it would wipe them if it came after, and the
        // request counts of each test start from nothing.
        Control({{"reset", true}});
        // With no-store no HTTP answer may be kept for reuse, so a repeated query reaches the
        // server and shows up in Requests().
        Control({{"set", {{"cacheControl", "no-store"}}}});
        // The tests write to the database, so they work on a copy and leave the packaged one as it
        // is.
        fs::copy_file(NewsFeedTestSupport::PackagedNewsDb(), file_);
        db_ = std::make_unique<SQLiteNewsFeedDB>(file_.string());
        provider_ = std::make_unique<NewsFeedDataProvider>(states_, *db_);
        provider_->NewsFeedDataUpdated.Subscribe([this](bool s, bool m, bool f, const ChangedNews& c) {
            reports_.push_back({s, m, f, c});
        });
    }
    void TearDown() override {
        // The provider goes first, while the database, the states and the injected clocks it was
        // working with are still there.
        provider_.reset();
        Engine::Time::SetRealtimeSource(nullptr);
        Engine::Clock::Reset();
        Core::ViewerState::ResetForTests();
    }

    void Control(const Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    // Pages are keyed by the `after` cursor of the query they answer. The key "" answers the query
    // whose `after` is null.
    void SetPages(const Json& pages) { Control({{"set", {{"news", {{"pages", pages}}}}}}); }
    // The total counts the whole feed and the offset says where these edges begin in it, so a page
    // is the last one when offset plus edges reaches the total.
    static Json Page(int total, int offset, const Json& edges) {
        return {{"totalCount", total}, {"offset", offset}, {"edges", edges}};
    }
    // Edges "<prefix>0".. with cursors "c<offset+i>".
    static Json Edges(int offset, int count, const std::string& date = "2025-06-24T00:00:00.000Z") {
        Json edges = Json::array();
        // The offset runs through ids and cursors alike: Edges(100, 100) gives n100 to n199 with
        // c100 to c199, so the page that follows must be keyed "c199".
        for (int i = offset; i < offset + count; ++i) {
            const std::string id = "n" + std::to_string(i);
            edges.push_back({{"cursor", "c" + std::to_string(i)},
                             {"removed", false},
                             {"node", {{"id", id}, {"date", date}, {"content", {{"title", "News " + id}}}}}});
        }
        return edges;
    }
    // Gives the variables of the news queries in the order the server lists them, leaving out
    // other operations.
    std::vector<Json> Requests() {
        std::vector<Json> out;
        for (auto& op : Json::parse(TestSupport::HttpFetch(server_->Url("/__answered"))))
            if (op["operationName"] == "GetNewsChangesFeed") out.push_back(op["variables"]);
        return out;
    }
    std::vector<Json> Afters() {
        std::vector<Json> out;
        for (auto& v : Requests()) out.push_back(v["after"]);
        return out;
    }
    // Runs one update to its end and insists on exactly one report. The count is taken before the
    // call because a report may already be raised inside Update(), as happens without a server.
    Report Update() {
        const std::size_t before = reports_.size();
        provider_->Update();
        EXPECT_TRUE(FramesUntil([&] { return reports_.size() > before; }));
        // Two more frames give a duplicate report the time to show itself before the count is
        // checked.
        Frames(2);
        EXPECT_EQ(reports_.size(), before + 1);
        return reports_.empty() ? Report{} : reports_.back();
    }

    // Stands still unless a test moves it, so the watchdog cannot run out by itself on a slow
    // machine.
    double realtime_ = 0;
    std::unique_ptr<TestSupport::ServerProcess> server_;
    TestStates states_;
    // home_ comes from the base class and is therefore ready when this initializer runs.
    fs::path file_ = home_.Path() / "news.sqlite";
    std::unique_ptr<SQLiteNewsFeedDB> db_;
    std::unique_ptr<NewsFeedDataProvider> provider_;
    std::vector<Report> reports_;
};

TEST_F(NewsFeedDownloadTest, TwoUpdatesSendOneRequestAndAChainedCallerSharesTheAnswer) {
    SetPages({{"", Page(2, 0, Edges(0, 2))}});
    std::vector<Report> chained;
    provider_->Update();
    // The second call finds a download under way and starts no other. The direct call to the
    // downloader below joins the same download with a callback of its own.
    provider_->Update();
    EXPECT_TRUE(provider_->IsUpdating());
    provider_->Downloader().DownloadAndSaveNewsChangesFeed([&](bool s, bool m, bool f, const ChangedNews& c) {
        chained.push_back({s, m, f, c});
    });
    ASSERT_TRUE(FramesUntil([&] { return !reports_.empty(); }));
    // Extra frames, so that a second request or report would be caught by the counts below.
    Frames(3);
    EXPECT_FALSE(provider_->IsUpdating());
    ASSERT_EQ(reports_.size(), 1u);
    ASSERT_EQ(chained.size(), 1u);
    EXPECT_TRUE(reports_[0].saved && reports_[0].modified && reports_[0].firstDownload);
    EXPECT_EQ(chained[0].changes, reports_[0].changes);
    ASSERT_EQ(Requests().size(), 1u);
    const Json variables = Requests()[0];
    EXPECT_EQ(variables["after"], nullptr);
    EXPECT_EQ(variables["langCode"], "en");
    EXPECT_EQ(variables["platforms"], Json::array({"android"}));
    // The stored cursor is that of the last edge: two edges from offset 0 end at "c1".
    EXPECT_EQ(db_->GetNewsFeedCursor(), "c1");
    auto items = provider_->GetNewsFeedItems();
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 2u);
}

TEST_F(NewsFeedDownloadTest, PagesFollowTheirCursorsUntilTheTotalIsReached) {
    SetPages({{"", Page(250, 0, Edges(0, 100))},
              {"c99", Page(250, 100, Edges(100, 100))},
              {"c199", Page(250, 200, Edges(200, 50))}});
    const Report r = Update();
    // After the first page 100 of 250 are in, after the second 200, and 200 + 50 reaches the
    // total, so no fourth query follows.
    EXPECT_EQ(Afters(), (std::vector<Json>{nullptr, "c99", "c199"}));
    EXPECT_TRUE(r.saved && r.modified);
    // One report carries the changes of all three pages together.
    EXPECT_EQ(r.changes.size(), 250u);
    EXPECT_EQ(db_->GetNewsFeedCursor(), "c249");
    EXPECT_EQ(db_->GetNewsFeedItems()->size(), 250u);
}

TEST_F(NewsFeedDownloadTest, TheHourRuleOnTheInjectedClockAndAFailureRetriedAtOnce) {
    SetPages({{"", Page(1, 0, Edges(0, 1))}});
    Update();
    ASSERT_EQ(Requests().size(), 1u);
    // 59 minutes are 3,540,000 ms, short of the hour. The update still reports saved, but asks the
    // server nothing and changes nothing.
    Engine::Clock::SetUtcNowMs(kJan2026 + 59 * 60'000);
    const Report soon = Update();
    EXPECT_TRUE(soon.saved);
    EXPECT_FALSE(soon.modified || soon.firstDownload);
    EXPECT_TRUE(soon.changes.empty());
    EXPECT_EQ(Requests().size(), 1u);

    // 61 minutes are 3,660,000 ms, so the server is asked again, this time from the stored cursor
    // "c0".
    Engine::Clock::SetUtcNowMs(kJan2026 + 61 * 60'000);
    SetPages({{"c0", {{"error", "page failed"}}}});
    const Report failed = Update();
    EXPECT_FALSE(failed.saved);
    EXPECT_EQ(Requests().size(), 2u);
    // Offset 1 plus one edge reaches the total of 2, so this page ends the download.
    SetPages({{"c0", Page(2, 1, Edges(1, 1))}});
    const Report retried = Update(); // within the hour, but the last one failed
    EXPECT_TRUE(retried.saved && retried.modified);
    EXPECT_FALSE(retried.firstDownload);
    // The failed page did not move the cursor, so the retry asks from "c0" once more.
    EXPECT_EQ(Afters(), (std::vector<Json>{nullptr, "c0", "c0"}));
    EXPECT_EQ(db_->GetNewsFeedCursor(), "c1");
}

TEST_F(NewsFeedDownloadTest, APageWithoutEdgesEndsWithNothingModifiedAndTheCursorKept) {
    NewsChanges stored = {{"n0", NewsNode("n0")}};
    ASSERT_TRUE(db_->ApplyNewsChangesFeed(&stored, std::string("c0"), "2025-12-31T00:00:00.000Z"));
    // The stored language has to match the "en" of the states, or the update would count as a
    // language change and start from no cursor. An SQL UPDATE adds no row, so this relies on the
    // packaged database having one.
    db_->Connection()->Execute("UPDATE feed_params SET param = 'en' WHERE name = 'language';");
    // Total 1 at offset 1 means there is nothing past the cursor.
    SetPages({{"c0", Page(1, 1, Json::array())}});
    const Report r = Update();
    EXPECT_TRUE(r.saved);
    EXPECT_FALSE(r.modified || r.firstDownload);
    EXPECT_EQ(db_->GetNewsFeedCursor(), "c0");
    // The upload date stays too, although the injected clock is a day further on.
    EXPECT_EQ(db_->GetNewsFeedUploadDate(), "2025-12-31T00:00:00.000Z");
}

TEST_F(NewsFeedDownloadTest, NewerDatesAreChangedRemovalsAreRemovedAndTheCacheFollows) {
    SetPages({{"", Page(2, 0, Edges(0, 2, "2025-12-01T00:00:00Z"))}});
    Update();
    ASSERT_EQ(provider_->GetNewsFeedItems()->size(), 2u);
    // Two hours on, so the hour rule does not hold back the second download.
    Engine::Clock::SetUtcNowMs(kJan2026 + 2 * 3'600'000);
    // The dates decide what is new: n9 is dated an hour after the first download, n1 a month
    // before it, so n1 is only an edit. An edge without "removed" counts as not removed.
    Json edges = Json::array({{{"cursor", "c2"}, {"removed", true}, {"node", {{"id", "n0"}}}},
                              {{"cursor", "c3"}, {"node", NewsNode("n9", "2026-01-01T01:00:00Z", "Fresh")}},
                              {{"cursor", "c4"}, {"node", NewsNode("n1", "2025-12-01T00:00:00Z", "Edited")}}});
    // Offset 2 plus three edges makes 5, so one page is enough.
    SetPages({{"c1", Page(5, 2, edges)}});
    const Report r = Update();
    // The first flag marks a removal and the second a new item. An edit such as n1 has neither.
    EXPECT_EQ(r.changes.at("n0"), (NewsChangesParams{true, false}));
    EXPECT_EQ(r.changes.at("n9"), (NewsChangesParams{false, true}));
    EXPECT_EQ(r.changes.at("n1"), (NewsChangesParams{false, false}));
    auto items = *provider_->GetNewsFeedItems();
    // Two items, less the removed n0, plus the new n9.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->ID, "n9"); // newest first
    EXPECT_EQ(*items[1]->Title, "Edited");
    EXPECT_EQ(*items[0]->Description(), "# Fresh\n\nBody of n9");
}

TEST_F(NewsFeedDownloadTest, ALanguageChangeStartsAgainFromNoCursorAsAFirstDownload) {
    SetPages({{"", Page(1, 0, Edges(0, 1))}});
    Update();
    states_.language = "de";
    // The clock is moved past the hour as well, so the hour rule plays no part in what follows.
    Engine::Clock::SetUtcNowMs(kJan2026 + 2 * 3'600'000);
    const Report r = Update();
    // The first update had stored "c0", yet it is not sent and the report calls this a first
    // download.
    EXPECT_TRUE(r.firstDownload);
    ASSERT_EQ(Requests().size(), 2u);
    EXPECT_EQ(Requests()[1]["after"], nullptr);
    EXPECT_EQ(Requests()[1]["langCode"], "de");
    EXPECT_EQ(db_->GetNewsFeedLanguage(), "de");
}

TEST_F(NewsFeedDownloadTest, NoListBeforeACursorAndThePackagedItemsAfterAFailedFirstDownload) {
    // Packaged news without a cursor, as a shipped database may hold.
    NewsChanges packaged = {{"p1", NewsNode("p1")}};
    // An empty cursor counts as none, so the stored item alone does not make a list.
    ASSERT_TRUE(db_->ApplyNewsChangesFeed(&packaged, std::string(""), ""));
    db_->Connection()->Execute("UPDATE feed_params SET param = 'en' WHERE name = 'language';");
    // No value here means "not known yet", which a caller can tell apart from an empty list.
    EXPECT_FALSE(provider_->GetNewsFeedItems());
    SetPages({{"", {{"error", "offline"}}}});
    const Report r = Update();
    EXPECT_FALSE(r.saved);
    // Once the first download has failed, the packaged item is offered instead of nothing.
    auto items = provider_->GetNewsFeedItems();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ((*items)[0]->ID, "p1");
}

TEST_F(NewsFeedDownloadTest, AStalledPageEndsAtTheWatchdogAndIsStillStoredWhenItComes) {
    SetPages({{"", Page(3, 0, Edges(0, 2))},
              {"c1", {{"totalCount", 3}, {"offset", 2}, {"delayMs", 300}, {"edges", Edges(2, 1)}}}});
    provider_->Update();
    // Waits until the second query is out. The first page alone must not raise a report, since the
    // download is still waiting for the rest.
    ASSERT_TRUE(FramesUntil([&] { return Requests().size() == 2; }));
    Frames(2);
    EXPECT_TRUE(reports_.empty());
    // Steps just past the watchdog's limit. The download then ends with what the first page
    // brought: two changes and the cursor "c1".
    realtime_ += NewsFeedDataDownloader::PortionWaitingTime + 0.1;
    ASSERT_TRUE(FramesUntil([&] { return !reports_.empty(); }));
    EXPECT_TRUE(reports_[0].saved && reports_[0].modified);
    EXPECT_EQ(reports_[0].changes.size(), 2u);
    EXPECT_FALSE(provider_->IsUpdating());
    EXPECT_EQ(db_->GetNewsFeedCursor(), "c1");
    ASSERT_EQ(provider_->GetNewsFeedItems()->size(), 2u);
    // The late page reaches the store and the list in a report of its own, and asks for nothing more.
    ASSERT_TRUE(FramesUntil([&] { return reports_.size() == 2; }));
    EXPECT_EQ(reports_[1].changes.size(), 1u);
    EXPECT_TRUE(reports_[1].changes.count("n2"));
    EXPECT_EQ(db_->GetNewsFeedCursor(), "c2");
    EXPECT_EQ(provider_->GetNewsFeedItems()->size(), 3u);
    Frames(3);
    // With the late edge 2 + 1 reaches the total of 3, and the count of queries stays at two.
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(NewsFeedDownloadTest, WithoutAServerTheFirstDownloadFailsAtOnce) {
    states_.url = "";
    TestSupport::LogCapture log;
    provider_->Update();
    // No frame is stepped before this check, so the report must come from within Update() itself.
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_FALSE(reports_[0].saved);
    EXPECT_FALSE(provider_->IsUpdating());
    EXPECT_TRUE(provider_->GetNewsFeedItems()); // the packaged (empty) list
}

// A count or an offset that is no whole number in range drops the page.
TEST(NewsFeedChangesPage, BadCountsAndOffsetsDropThePage) {
    // `count` holds the number a value should be read as, or nothing when the page has to be
    // dropped.
    for (const auto& c : TestSupport::BadNumbers()) {
        SCOPED_TRACE(c.label);
        // The rest of the page is well formed, so only the number under test can decide its fate.
        auto page = [&](const Json& total, const Json& offset) {
            return NewsFeedDataDownloader::ParseNewsChangesFeed(
                {{"data",
                  {{"newsChangesFeed",
                    {{"totalCount", total},
                     {"offset", offset},
                     {"edges", {{{"cursor", "c"}, {"node", {{"id", "n"}}}}}}}}}}});
        };
        TestSupport::LogCapture log;
        // Each value is tried once as total and once as offset, beside a good partner (0 or 5).
        const auto byTotal = page(c.value, 0), byOffset = page(5, c.value);
        EXPECT_EQ(byTotal ? std::optional(byTotal->TotalCount) : std::nullopt, c.count);
        EXPECT_EQ(byOffset ? std::optional(byOffset->Offset) : std::nullopt, c.count);
        // A bad value drops both pages, and each drop writes one line.
        EXPECT_EQ(log.CountStartingWith("error parrse count or offset"), c.count ? 0u : 2u);
    }
}

TEST(NewsFeedChangesPage, ParsingKeepsTheLastCursorOneEntryPerIdAndRemovals) {
    // The input mixes the odd cases: a total given as text, an id that comes twice, a removal, a
    // "removed" that is text and not a boolean, and an edge that is no object.
    const Json root = Json::parse(R"({"data":{"newsChangesFeed":{"totalCount":"5","offset":0,"edges":[
        {"cursor":"a","node":{"id":"n1","v":1}},
        {"cursor":"b","removed":true,"node":{"id":"n2"}},
        {"cursor":"c","removed":"true","node":{"id":"n1","v":2}},
        7,
        {"cursor":"e","node":{"id":"n3"}}]}}})");
    auto page = NewsFeedDataDownloader::ParseNewsChangesFeed(root);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->TotalCount, 5);
    EXPECT_EQ(page->FeedCursor, "e");
    // Five edges give three entries: the second n1 replaces the first in its old place, and the 7
    // is passed over.
    ASSERT_EQ(page->Changes.size(), 3u);
    EXPECT_EQ(page->Changes[0].first, "n1");
    EXPECT_EQ((*page->Changes[0].second)["v"], 2);
    // A removal keeps its id but has no node.
    EXPECT_FALSE(page->Changes[1].second);
    // A last edge that is no object leaves no cursor; a bad count no page.
    auto noCursor = NewsFeedDataDownloader::ParseNewsChangesFeed(
        Json::parse(R"({"data":{"newsChangesFeed":{"totalCount":1,"offset":0,"edges":[{"cursor":"a"},null]}}})"));
    ASSERT_TRUE(noCursor);
    EXPECT_FALSE(noCursor->FeedCursor);
    TestSupport::LogCapture log;
    EXPECT_FALSE(NewsFeedDataDownloader::ParseNewsChangesFeed(
        Json::parse(R"({"data":{"newsChangesFeed":{"totalCount":"x","offset":0,"edges":[]}}})")));
    EXPECT_EQ(log.CountStartingWith("error parrse count or offset"), 1u);
    // An unreadable upload date becomes the earliest date instead of an error.
    EXPECT_EQ(NewsFeedDataDownloader::ParseNewsFeedUploadDate(std::string("not a date")), NewsFeedDate::Earliest());
}

} // namespace
} // namespace Morvane::Service::NewsFeed
