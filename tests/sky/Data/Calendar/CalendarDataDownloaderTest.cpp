/*
 * Runs the calendar downloader against a GraphQL server process and a database file, then checks
 * its parsing rules alone. The fixture joins the two ends: tests give the server a list of edges,
 * start a run, and compare the callback flags, the "after" cursors the server answered and the
 * rows left in the database. The stored cursor links one run to the next, so a run cut short
 * resumes behind the last page written. Parsing tests feed JSON straight to the static functions
 * and need neither server nor frames. The last test drives the shared instance through the service
 * registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Core/IServiceStates.h"
#include "platform/Time/Clock.h"
#include "sky/DB/Calendar/SQLiteCalendarEventsDB.h"
#include "sky/Data/Calendar/CalendarDataDownloader.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/sky/DB/Calendar/CalendarDbFixture.h"
#include "tests/sky/Data/SkySyncSupport.h"
#include "tests/support/BadNumbers.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using namespace Morvane::Sky;
using Morvane::Json;
using SkyCalculator::CalendarEventObject;
using SkyCalculator::CalendarEventType;
using D = CalendarDataDownloader;

// The two arguments of the download callback, in callback order. The defaulted comparison lets a
// whole vector of answers be compared in one expectation, so a wrong number of answers fails as
// well as a wrong flag.
struct Flags {
    bool saved, notModified;
    bool operator==(const Flags&) const = default;
};

// A node that parses as it stands; tests break one member at a time from here. The null endDate is
// a valid value and differs from a missing one, which is refused.
Json Node(const std::string& id, const std::string& type = "FullMoon") {
    return {{"id", id},
            {"eventType", type},
            {"startDate", "2026-03-03T11:38:00Z"},
            {"endDate", nullptr},
            {"skyObjects", Json::array({{{"__typename", "Planet"}, {"id", 31}}})},
            {"magnitude", -12.5},
            {"contentL10nTags", {{"name", "eventName_" + type}}}};
}

class CalendarDataDownloaderTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        // Pins the clock before the downloader exists. The hour between downloads then passes only
        // when a test calls AdvanceMs, however long the real requests take.
        Engine::Clock::SetUtcNowMs(1'780'000'000'000);
        server_ = TestSupport::ServerProcess::GraphQL();
        states_.url = server_->Url("");
        // The reset goes first, so that it comes before every setting the test makes rather than
        // after one.
        Control({{"reset", true}});
        Control({{"set", {{"cacheControl", "no-store"}}}});
        // The extra SQL is used here, so a derived fixture has to fill extraSql_ before it calls
        // this SetUp.
        file_ = CalendarTestSupport::MakeCalendar(home_.Path(), extraSql_);
        db_ = std::make_unique<SQLiteCalendarEventsDB>(file_.string());
        downloader_ = std::make_unique<D>(states_, *db_);
    }
    // The clock is set through static calls and outlives the fixture; without the reset, the
    // pinned time would carry over into later tests of the same process.
    void TearDown() override { Engine::Clock::Reset(); }

    void Control(const Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    // Edges with cursors "c0", "c1", ...
    void SetNodes(const std::vector<Json>& nodes, const Json& extra = Json::object()) {
        // The cursor number is the index in the list. A full first page of 500 therefore ends at
        // "c499", and the expected cursors in the tests can be worked out from the node count.
        Json edges = Json::array();
        for (std::size_t i = 0; i < nodes.size(); ++i)
            edges.push_back({{"cursor", "c" + std::to_string(i)}, {"node", nodes[i]}});
        SetEdges(edges, extra);
    }
    void SetEdges(const Json& edges, Json extra = Json::object()) {
        // The argument is a copy, so adding the edges leaves the caller's object as it was.
        extra["edges"] = edges;
        Control({{"set", {{"calendar", extra}}}});
    }
    // Lists the "after" variable of each feed request the server has answered, in the server's
    // order. A first page shows as null. Since the page size is checked in the same loop, every
    // test that calls this also verifies that 500 changes were asked for.
    std::vector<Json> Afters() {
        std::vector<Json> out;
        for (auto& op : Json::parse(TestSupport::HttpFetch(server_->Url("/__answered"))))
            if (op["operationName"] == "GetEventsChangesFeed") {
                EXPECT_EQ(op["variables"]["first"], 500);
                out.push_back(op["variables"]["after"]);
            }
        return out;
    }
    // Starts a run and waits for its one answer.
    Flags Run() {
        // The callback writes into this local vector, so the run must answer before the function
        // returns; the wait below sees to that in the normal case.
        std::vector<Flags> got;
        downloader_->DownloadAndSaveEventsChangesFeed([&](bool s, bool n) { got.push_back({s, n}); });
        EXPECT_TRUE(FramesUntil([&] { return !got.empty(); }));
        // A few more frames give a wrong second answer the time to arrive before the count is
        // checked.
        Frames(3);
        EXPECT_EQ(got.size(), 1u);
        // The expectations above do not stop the function, so an empty vector can get this far,
        // and front() on it would be undefined.
        return got.empty() ? Flags{false, false} : got.front();
    }

    std::string extraSql_;
    std::unique_ptr<TestSupport::ServerProcess> server_;
    SkySyncSupport::TestStates states_;
    std::filesystem::path file_;
    std::unique_ptr<SQLiteCalendarEventsDB> db_;
    std::unique_ptr<D> downloader_;
};

TEST_F(CalendarDataDownloaderTest, TheDocumentIsTheTwentyNineLinesWithTheRootFieldFilledIn) {
    const std::string expected = "query GetEventsChangesFeed($first: Int!, $after: EventsChangesFeedCursor) {\n"
                                 "  eventsChangesFeed(first: $first, after: $after) {\n    totalCount\n    offset\n"
                                 "    edges {\n      cursor\n      removed\n      node {\n        id\n"
                                 "        eventType\n        startDate\n        endDate\n        skyObjects {\n"
                                 "          __typename\n          id\n        }\n        magnitude\n"
                                 "        contentL10nTags {\n          eventType\n          name\n"
                                 "          description\n          wikiUrl\n          hint\n          fullname\n"
                                 "        }\n      }\n    }\n  }\n}";
    EXPECT_EQ(downloader_->Query(), expected);
    // 28 line breaks make 29 lines, because the last line has no break after it.
    EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 28);
    // The template keeps its placeholder; only the text from Query() carries the root field name.
    EXPECT_NE(D::QueryTemplate().find("  %QUERY_NAME%(first: $first, after: $after) {\n"), std::string::npos);
}

// 1200 changes at 500 a page make pages of 500, 500 and 200. The requests go out after nothing,
// after "c499" and after "c999", and the cursor stored at the end is that of the last edge,
// "c1199".
TEST_F(CalendarDataDownloaderTest, TwelveHundredChangesComeInThreeRequestsWithOneAnswerPerCaller) {
    std::vector<Json> nodes;
    for (int i = 0; i < 1200; ++i) nodes.push_back(Node("e" + std::to_string(i)));
    SetNodes(nodes);
    std::vector<Flags> first, second;
    downloader_->DownloadAndSaveEventsChangesFeed([&](bool s, bool n) { first.push_back({s, n}); });
    // The second call comes while the first run is still under way. It joins that run: the server
    // sees three requests, not six, and both callers get the same single answer.
    downloader_->DownloadAndSaveEventsChangesFeed([&](bool s, bool n) { second.push_back({s, n}); });
    ASSERT_TRUE(FramesUntil([&] { return !first.empty(); }));
    Frames(3);
    EXPECT_EQ(Afters(), (std::vector<Json>{nullptr, "c499", "c999"}));
    EXPECT_EQ(first, (std::vector<Flags>{{true, false}}));
    EXPECT_EQ(second, first);
    EXPECT_EQ(db_->GetEvents().size(), 1200u);
    EXPECT_EQ(db_->GetEventsFeedCursor(), "c1199");
    auto e = db_->GetEvent("e7");
    ASSERT_TRUE(e && e->Objects);
    // A null endDate is read as an event that ends when it starts.
    EXPECT_EQ(e->EndDate, e->StartDate);
    // The node names a Planet with id 31, which is read as the Moon.
    EXPECT_EQ(*e->Objects, std::vector<CalendarEventObject>{CalendarEventObject::Moon});
    EXPECT_EQ(e->NameTag, "eventName_FullMoon");
    EXPECT_EQ(e->Magnitude, -12.5);
}

TEST_F(CalendarDataDownloaderTest, WithinTheHourBothFlagsAreTrueAndNothingIsSent) {
    SetNodes({Node("a")});
    EXPECT_EQ(Run(), (Flags{true, false}));
    // 59 minutes keep the next call inside the hour. The later step of two minutes brings the
    // total to 61, just past it.
    Engine::Clock::AdvanceMs(59 * 60 * 1000);
    std::vector<Flags> got;
    downloader_->DownloadAndSaveEventsChangesFeed([&](bool s, bool n) { got.push_back({s, n}); });
    EXPECT_EQ(got, (std::vector<Flags>{{true, true}})); // at once, before any frame
    // Gives a request sent by mistake the time to reach the server before the answers are counted.
    Frames(5);
    EXPECT_EQ(Afters().size(), 1u);
    Engine::Clock::AdvanceMs(2 * 60 * 1000);
    EXPECT_EQ(Run(), (Flags{true, true})); // past the hour: asked again, nothing new after "c0"
    EXPECT_EQ(Afters(), (std::vector<Json>{nullptr, "c0"}));
}

TEST_F(CalendarDataDownloaderTest, AFailedRequestEndsTheRunAndTheNextCallTriesAtOnce) {
    // The first page is written, the second fails.
    Control({{"set",
              {{"calendar",
                {{"edges", Json::array({{{"cursor", "c0"}, {"node", Node("a")}}})},
                 {"extraTotal", 5},
                 {"failAfter", "c0"}}}}}});
    TestSupport::LogCapture log;
    EXPECT_EQ(Run(), (Flags{false, false}));
    EXPECT_EQ(log.CountStartingWith("CalendarDataDownloader.DownloadEventsChangesFeed: completion: "), 1u);
    // The page before the failure stays written together with its cursor, so nothing from it has
    // to be fetched twice.
    EXPECT_EQ(db_->GetEventsFeedCursor(), "c0");
    EXPECT_EQ(Run(), (Flags{false, false}));
    // The last "c0" belongs to the second run. The clock has not moved in between, so a failed run
    // does not start the hour's pause.
    EXPECT_EQ(Afters(), (std::vector<Json>{nullptr, "c0", "c0"}));
}

// Three edges carry two distinct ids, so the page yields two changes and does not reach the end of
// the feed by count. One more request goes out after "c2", finds nothing, and the run ends with
// both flags true although rows were written.
TEST_F(CalendarDataDownloaderTest, DuplicateEdgesLeaveTheReachShortAndTheEmptyNextPageEndsNotModified) {
    SetEdges(Json::array({{{"cursor", "c0"}, {"node", Node("a")}},
                          {{"cursor", "c1"}, {"node", Node("a", "NewMoon")}},
                          {{"cursor", "c2"}, {"node", Node("b")}}}));
    EXPECT_EQ(Run(), (Flags{true, true}));
    EXPECT_EQ(Afters(), (std::vector<Json>{nullptr, "c2"}));
    ASSERT_TRUE(db_->GetEvent("a"));
    // Of two edges with the same id the later one wins, so NewMoon replaces FullMoon.
    EXPECT_EQ(db_->GetEvent("a")->Type, CalendarEventType::NewMoon);
    EXPECT_EQ(db_->GetEvents().size(), 2u);
}

TEST_F(CalendarDataDownloaderTest, RemovalDeletesOnlyWithAReadableNode) {
    // Both events must be in the database beforehand; otherwise the missing "a" at the end would
    // prove nothing.
    const CalendarEventsChanges seed{
        {"a", SkyCalculator::CalendarEvent("a", CalendarEventType::FullMoon, 1, 1, std::nullopt)},
        {"b", SkyCalculator::CalendarEvent("b", CalendarEventType::FullMoon, 1, 1, std::nullopt)}};
    ASSERT_TRUE(db_->ApplyEventsChangesFeed(&seed, std::nullopt));
    Json bad = Node("b");
    // Without a start date the node cannot be read, so its edge is dropped together with the
    // removal it carries, and "b" survives.
    bad.erase("startDate");
    SetEdges(Json::array({{{"cursor", "c0"}, {"removed", true}, {"node", Node("a")}},
                          {{"cursor", "c1"}, {"removed", true}, {"node", bad}}}));
    // The dropped edge leaves the reach short, so an empty page ends the run.
    EXPECT_EQ(Run(), (Flags{true, true}));
    EXPECT_EQ(Afters(), (std::vector<Json>{nullptr, "c1"}));
    EXPECT_FALSE(db_->GetEvent("a"));
    EXPECT_TRUE(db_->GetEvent("b"));
    // The cursor still moves past the dropped edge, so a later run does not ask for it again.
    EXPECT_EQ(db_->GetEventsFeedCursor(), "c1");
}

// A calendar database that refuses one particular row, so that a write fails in the middle of a
// download while the server works normally.
class CalendarDataDownloaderWriteFailureTest : public CalendarDataDownloaderTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which builds the database from this text. The trigger
        // aborts the insert of any event whose id is "bad".
        extraSql_ = "CREATE TRIGGER no_bad BEFORE INSERT ON events WHEN NEW.eventId = 'bad' "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END;";
        CalendarDataDownloaderTest::SetUp();
    }
    SkyTestSupport::RecordingReporter reports_;
};

TEST_F(CalendarDataDownloaderWriteFailureTest, APageThatIsNotWrittenEndsTheRunAndIsFetchedAgain) {
    std::vector<Json> nodes;
    // Index 600 lies on the second page, which covers 500 to 699. The first page can thus be
    // written and the second cannot.
    for (int i = 0; i < 700; ++i) nodes.push_back(Node(i == 600 ? "bad" : "e" + std::to_string(i)));
    SetNodes(nodes);
    EXPECT_EQ(Run(), (Flags{false, false}));
    EXPECT_EQ(db_->GetEventsFeedCursor(), "c499");
    // Exactly the first page is there. The hundred good nodes ahead of "bad" are gone too: a page
    // is written whole or not at all, and the cursor stays with the rows it belongs to.
    EXPECT_EQ(db_->GetEvents().size(), 500u);
    EXPECT_EQ(reports_.Errors().size(), 1u);
    EXPECT_EQ(Run(), (Flags{false, false})); // no pause after a failure
    // The second run repeats "c499", because the stored cursor did not move when the write failed.
    EXPECT_EQ(Afters(), (std::vector<Json>{nullptr, "c499", "c499"}));
}

// ---- node rules, read without a server

TEST(CalendarDataDownloaderParse, NodeRules) {
    struct Case {
        const char* name;
        Json change; // merged into a good node; null members are erased
        bool accepted;
    };
    // Marks a member to be erased. Null could not serve in the expected results for endDate, where
    // it is a value of its own and is accepted.
    const Json removeMember = "__erase__";
    // Each case changes one member, so a refusal can be traced to it. Type names must match in
    // case, dates need a zone, and 13:38 at +02:00 is the same instant as 11:38 UTC, which is why
    // both accepted cases share one expected date.
    const std::vector<Case> cases{
        {"good", Json::object(), true},
        {"type in another case", {{"eventType", "fullMoon"}}, false},
        {"unknown type", {{"eventType", "Lunch"}}, false},
        {"type as a number", {{"eventType", 27}}, false},
        {"offset date", {{"startDate", "2026-03-03T13:38:00+02:00"}}, true},
        {"date without a zone", {{"startDate", "2026-03-03T11:38:00"}}, false},
        {"no start", {{"startDate", removeMember}}, false},
        {"missing end", {{"endDate", removeMember}}, false},
        {"end as a number", {{"endDate", 2461102.98}}, false},
        {"empty id", {{"id", ""}}, false},
        {"id as a number", {{"id", 7}}, false},
    };
    for (const auto& c : cases) {
        Json node = Node("x");
        for (auto& [k, v] : c.change.items()) {
            if (v == removeMember) node.erase(k);
            else node[k] = v;
        }
        auto e = D::ParseEvent(&node, true);
        EXPECT_EQ(e.has_value(), c.accepted) << c.name;
        if (e) {
            // Dates are held as Julian days, which begin at noon UTC. 11:38 is 22 minutes before
            // noon, and 22 / 1440 is 0.015278, so 2461103 less that gives 2461102.984722.
            EXPECT_NEAR(e->StartDate, 2461102.984722, 1e-6) << c.name;
        }
    }
    Json withEnd = Node("x");
    withEnd["endDate"] = "2026-03-04T11:38:00Z";
    // The end is one calendar day after the start, so the day number is larger by exactly one.
    EXPECT_NEAR(D::ParseEvent(&withEnd, true)->EndDate, 2461103.984722, 1e-6);
    Json noId = Node("x");
    noId.erase("id");
    // The second argument says whether an id is required. With false, a node without one is still
    // read.
    EXPECT_TRUE(D::ParseEvent(&noId, false));
}

TEST(CalendarDataDownloaderParse, ObjectsAndMagnitudes) {
    Json node = Node("x");
    // Only two of the five entries are kept, in their order. An id written as text is accepted, so
    // "5" gives Jupiter; the lower-case type name, the missing id and the bare number are skipped
    // without costing the event.
    node["skyObjects"] = Json::array({{{"__typename", "Planet"}, {"id", "5"}},
                                      {{"__typename", "planet"}, {"id", 4}},
                                      {{"__typename", "Star"}, {"id", 32349}},
                                      {{"__typename", "Planet"}},
                                      7});
    node["magnitude"] = "-2.5";
    auto e = D::ParseEvent(&node, true);
    ASSERT_TRUE(e && e->Objects);
    EXPECT_EQ(*e->Objects, (std::vector<CalendarEventObject>{CalendarEventObject::Jupiter,
                                                             CalendarEventObject(SkyObjectType::Star, 32349)}));
    EXPECT_EQ(e->Magnitude, -2.5);
    // Something other than an array gives no object list at all, not an empty one, and the event
    // itself is still accepted.
    node["skyObjects"] = "none";
    node.erase("magnitude");
    e = D::ParseEvent(&node, true);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->Objects);
    EXPECT_FALSE(e->Magnitude);
}

// A count or an offset that is no whole number in range drops the page; a
// magnitude that is not finite reads as none.
TEST(CalendarDataDownloaderParse, BadNumbersDropThePageOrReadAsNone) {
    for (const auto& c : TestSupport::BadNumbers()) {
        SCOPED_TRACE(c.label);
        Json node = Node("a");
        node["magnitude"] = c.value;
        // The node with the odd magnitude is in every page built here. It never drops a page, so a
        // dropped page can only be due to the total or the offset.
        auto page = [&](const Json& total, const Json& offset) {
            return D::ParseEventsChangesFeed(
                {{"data",
                  {{"eventsChangesFeed",
                    {{"totalCount", total}, {"offset", offset}, {"edges", {{{"cursor", "c"}, {"node", node}}}}}}}}});
        };
        // Puts the value under test in one count at a time, with a good number in the other. The
        // third page has two good counts and so shows the magnitude alone.
        const auto byTotal = page(c.value, 0), byOffset = page(5, c.value), feed = page(5, 0);
        // A dropped page is turned into an empty optional, so that one comparison covers both
        // outcomes.
        EXPECT_EQ(byTotal ? std::optional(byTotal->TotalCount) : std::nullopt, c.count);
        EXPECT_EQ(byOffset ? std::optional(byOffset->Offset) : std::nullopt, c.count);
        ASSERT_TRUE(feed);
        ASSERT_EQ(feed->EventsChanges.size(), 1u);
        ASSERT_TRUE(feed->EventsChanges[0].second);
        EXPECT_EQ(feed->EventsChanges[0].second->Magnitude, c.real);
    }
}

TEST(CalendarDataDownloaderParse, PageRules) {
    const Json page = {{"data",
                        {{"eventsChangesFeed",
                          {{"totalCount", "3"},
                           {"offset", 0},
                           {"edges", Json::array({{{"cursor", "c0"}, {"node", Node("a")}},
                                                  "not an edge",
                                                  {{"cursor", "c1"}, {"removed", "true"}, {"node", Node("b")}},
                                                  {{"cursor", "c2"}, {"removed", true}, {"node", Node("a")}}})}}}}}};
    auto parsed = D::ParseEventsChangesFeed(page);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->TotalCount, 3);
    EXPECT_EQ(parsed->FeedCursor, "c2");
    // Four entries give two changes: the text is skipped, and the two edges for "a" are merged
    // into one.
    ASSERT_EQ(parsed->EventsChanges.size(), 2u);
    EXPECT_EQ(parsed->EventsChanges[0].first, "a");
    EXPECT_FALSE(parsed->EventsChanges[0].second); // removed by the later edge, first place kept
    EXPECT_TRUE(parsed->EventsChanges[1].second);  // "true" as text is no removal
    Json noCursor = page;
    // The feed cursor comes from the last edge and does not fall back to an earlier one. Without
    // it the page is still valid, it just has no cursor.
    noCursor["data"]["eventsChangesFeed"]["edges"].back().erase("cursor");
    EXPECT_FALSE(D::ParseEventsChangesFeed(noCursor)->FeedCursor);
    // All three members are required; a page that lacks one is refused as a whole.
    for (const char* member : {"totalCount", "offset", "edges"}) {
        Json broken = page;
        broken["data"]["eventsChangesFeed"].erase(member);
        EXPECT_FALSE(D::ParseEventsChangesFeed(broken)) << member;
    }
}

} // namespace

namespace {

// Only the server's address; the rest as a fresh install has it.
class AddressStates : public Morvane::Service::Core::IServiceStates {
public:
    // Empty unless a test sets it, which stands for states without a server.
    std::string url;
    std::string ServerUrl(Morvane::Service::Core::RequestType) override { return url; }
    std::string ViewerId() override { return ""; }
    std::string ChannelId() override { return ""; }
    Morvane::VersionNumber AppVersion() override { return *Morvane::VersionNumber::TryParse("1.0.0"); }
    std::string Language() override { return "en"; }
    std::string TimeZoneOffset() override { return "0"; }
    std::string TimeZoneName() override { return "UTC"; }
    std::vector<std::string> InstalledApps() override { return {}; }
    Morvane::Event<>& StatesUpdated() override { return updated_; }
    void Update() override {}

private:
    Morvane::Event<> updated_;
};

// The app started twice in one process: the shared downloader asks the states
// of the registry it runs in, never those of a run that has ended.
TEST(CalendarDataDownloaderInstance, FollowsTheStatesOfTheCurrentRegistry) {
    using Morvane::ServiceInitializer;
    using Morvane::Service::Core::IServiceStates;
    // The registry is handed the addresses of these locals, so each must be unregistered before
    // the test returns.
    AddressStates first, second;
    first.url = "http://127.0.0.1:9/";
    ServiceInitializer::RegisterInstance<IServiceStates>(&first);
    ASSERT_NE(Morvane::Sky::CalendarDataDownloader::Instance(), nullptr);
    ServiceInitializer::UnregisterInstance<IServiceStates>(&first);
    // With no states registered there is no downloader to hand out, even though one was given out
    // a moment ago.
    EXPECT_EQ(Morvane::Sky::CalendarDataDownloader::Instance(), nullptr);
    ServiceInitializer::RegisterInstance<IServiceStates>(&second);
    auto* downloader = Morvane::Sky::CalendarDataDownloader::Instance();
    ASSERT_NE(downloader, nullptr);
    // Within one registration, repeated calls return the same object. Callers can only share a
    // running download because of this.
    EXPECT_EQ(Morvane::Sky::CalendarDataDownloader::Instance(), downloader);
    // The second states have no server: the run ends at once, without a request.
    std::vector<std::pair<bool, bool>> got;
    downloader->DownloadAndSaveEventsChangesFeed([&](bool saved, bool notModified) {
        got.push_back({saved, notModified});
    });
    // Checked without running a frame: the callback was called inside the download call itself.
    EXPECT_EQ(got, (std::vector<std::pair<bool, bool>>{{false, false}}));
    ServiceInitializer::UnregisterInstance<IServiceStates>(&second);
}

} // namespace
