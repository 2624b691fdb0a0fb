/*
 * Checks category pages from JSON up to the provider that requests them. The page tests build
 * nodes with Lesson and Page, feed them straight to MediaCategory and compare items, total, cursor
 * and the logged error. The provider tests run against a local GraphQL server process: Control
 * sets its answers, Answered returns the requests it has handled, and Seen collects the events the
 * provider raises. Answers arrive over later frames, so these tests pump frames until an event, a
 * log line or a server count shows up. Viewer state, version and clock belong to the whole
 * process, hence the resets.
 */
#include "common/Services/Media/MediaCategory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/Services/AdCore/StatesProvider.h"
#include "common/Services/Core/BaseServiceStates.h"
#include "common/Services/Core/ViewerState.h"
#include "common/Services/Media/Authorization.h"
#include "common/Services/Media/MediaCategoryProvider.h"
#include "common/Services/Media/MediaCategoryQueryDetails.h"
#include "common/Versions.h"
#include "platform/Time/Clock.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/support/BadNumbers.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace Morvane::Service::Media {
namespace {

// A complete item that parses without errors. Tests that need a broken one erase a single member
// from it, so the logged message can be tied to that member.
Json Lesson(const std::string& id) {
    return {{"id", id},
            {"shareUrl", "https://share/" + id},
            {"content",
             {{"langCode", "en"},
              {"name", "Lesson " + id},
              {"durationSec", 61},
              {"httpStreamPlaylist", id + ".m3u8"},
              {"sourceUrl", "http://127.0.0.1/f/"},
              {"thumbnails",
               {{{"fileName", "t.jpg"},
                 {"etag", "\"e\""},
                 {"width", 320},
                 {"height", 180},
                 {"length", 10},
                 {"contentType", "image/jpeg"}}}}}}};
}

// Cursors count up from firstCursor: two nodes with firstCursor 7 get c7 and c8. The total is
// written as given and need not match the number of nodes, so a page can claim 45 items and carry
// two.
Json Page(int total, const std::vector<Json>& nodes, int firstCursor = 0) {
    Json edges = Json::array();
    for (std::size_t i = 0; i < nodes.size(); ++i)
        edges.push_back({{"cursor", "c" + std::to_string(firstCursor + static_cast<int>(i))}, {"node", nodes[i]}});
    return {{"totalCount", total}, {"edges", edges}};
}

TEST(MediaCategoryPage, ReadsItemsTotalAndTheLastCursor) {
    Json category = {{"id", "nxk"}, {"mediaItems", Page(45, {Lesson("a"), Lesson("b")}, 7)}};
    MediaCategory read(&category);
    EXPECT_EQ(read.Id(), "nxk");
    EXPECT_EQ(read.TotalCount(), 45);
    ASSERT_TRUE(read.Cursor());
    EXPECT_EQ(*read.Cursor(), "c8");
    ASSERT_TRUE(read.MediaItemsList());
    ASSERT_EQ(read.MediaItemsList()->size(), 2u);
    EXPECT_EQ(read.MediaItemsList()->at(1)->Id(), "b");
    EXPECT_EQ(*read.MediaItemsList()->at(1)->Content()->Name(), "Lesson b");

    // A following page needs no category id. Combine appends its items and returns how many it
    // added, while total and cursor are replaced by those of the new page.
    Json next = {{"mediaItems", Page(46, {Lesson("c")}, 9)}};
    EXPECT_EQ(read.Combine(&next), 1u);
    EXPECT_EQ(read.MediaItemsList()->size(), 3u);
    EXPECT_EQ(read.TotalCount(), 46);
    EXPECT_EQ(*read.Cursor(), "c9");
    // A page without edges has no last cursor, so the old one is cleared and not kept; the items
    // read so far stay.
    Json empty = {{"mediaItems", Page(46, {})}};
    EXPECT_EQ(read.Combine(&empty), 0u);
    EXPECT_FALSE(read.Cursor());
    EXPECT_EQ(read.MediaItemsList()->size(), 3u);
}

TEST(MediaCategoryPage, ABadItemAbandonsThePageAndABadContentKeepsItsPlace) {
    struct Case {
        const char* name;
        Json page;          // the "mediaItems" value; discarded: the member is left out
        int items;          // -1: no list
        const char* logged; // the one error line, or ""
    };
    // Losing sourceUrl spoils the content alone, so the item still takes its place in the list.
    // Losing the id spoils the item, and with it the whole page, including the good item before
    // it.
    Json noContent = Lesson("x");
    noContent["content"].erase("sourceUrl");
    Json noId = Lesson("y");
    noId.erase("id");
    Json textTotal = Page(2, {Lesson("a")});
    textTotal["totalCount"] = "2";
    const std::vector<Case> cases = {
        {"missing", Json(Json::value_t::discarded), -1, ""},
        {"content fails", Page(2, {Lesson("a"), noContent}), 2, "Can't parse Content: SourceUrl is null"},
        {"item without id", Page(2, {Lesson("a"), noId}), -1, "Can't parse RequestMediaCategory: Id is null"},
        {"edge without node", Json{{"totalCount", 1}, {"edges", {{{"cursor", "c0"}}}}}, -1,
         "Can't parse RequestMediaCategory: Node in null"},
        {"total as text", textTotal, -1, "Can't parse RequestMediaCategory: TotalCount is not an integer"},
        {"no edges", Json{{"totalCount", 3}}, -1, "Can't parse RequestMediaCategory: Edges is null"},
        {"no total", Json{{"edges", Json::array()}}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        Json category = {{"id", "nxk"}};
        // The discarded value is just a marker for the case with no mediaItems member at all,
        // which leaves no list and logs nothing.
        if (!c.page.is_discarded()) category["mediaItems"] = c.page;
        MediaCategory read(&category);
        if (c.items < 0) {
            EXPECT_FALSE(read.MediaItemsList());
        } else {
            ASSERT_TRUE(read.MediaItemsList());
            EXPECT_EQ(static_cast<int>(read.MediaItemsList()->size()), c.items);
        }
        // Comparing the whole message list also catches a second error line, or any line in the
        // cases that should be silent.
        std::vector<std::string> expected;
        if (*c.logged) expected.push_back(c.logged);
        EXPECT_EQ(log.Messages(), expected);
    }
    // A bad page is logged and the category survives, but a bad category id throws. Empty id,
    // missing id and a null node end in the same message.
    for (Json node : {Json{{"id", ""}}, Json{{"mediaItems", Page(1, {Lesson("a")})}}, Json(nullptr)}) {
        try {
            MediaCategory read(&node);
            // The constructor has to throw, so reaching the next line is the failure.
            ADD_FAILURE() << "read " << node.dump();
        } catch (const MediaFormatException& e) {
            EXPECT_STREQ(e.what(), "Id is null");
        }
    }
}

// The total is taken only as a JSON integer in range; anything else abandons the page.
TEST(MediaCategoryPage, BadTotalCountsAbandonThePage) {
    for (const auto& c : TestSupport::BadNumbers()) {
        SCOPED_TRACE(c.label);
        Json category = {{"id", "nxk"}, {"mediaItems", Page(0, {Lesson("a")})}};
        category["mediaItems"]["totalCount"] = c.value;
        TestSupport::LogCapture log;
        const MediaCategory read(&category);
        // For an entry marked as an integer the list is kept and the total equals its count. For
        // the others there is no list, the total is 0 and exactly one error line is logged, even
        // though the item on the page is good.
        EXPECT_EQ(read.MediaItemsList().has_value(), c.integer);
        EXPECT_EQ(read.TotalCount(), c.integer ? *c.count : 0);
        EXPECT_EQ(log.CountStartingWith("Can't parse RequestMediaCategory: TotalCount is "), c.integer ? 0u : 1u);
    }
}

TEST(MediaCategoryQuery, TheFragmentTakesThePlaceOfItsWord) {
    const std::string& text = MediaCategoryQueryDetails::RequestScheme();
    // The word stands in the query text as a placeholder. If it were left in, the server would
    // receive it in place of the fragment definition checked next.
    EXPECT_EQ(text.find("MediaFileFragment"), std::string::npos);
    EXPECT_NE(text.find("fragment mediaFile on MediaFile { fileName etag width height length contentType }"),
              std::string::npos);
    EXPECT_NE(text.find("mediaItems(first: $first, after: $after)"), std::string::npos);
}

TEST(Authorization, SignsWithWholeSecondsAndTheKey) {
    // The clock stands 999 ms past a full second. The timestamp stays in milliseconds but is cut
    // down to the second, so 1700000000999 is signed as 1700000000000.
    Engine::Clock::SetUtcNowMs(1700000000999);
    EXPECT_EQ(Authorization::AuthorizationURL("http://m/v.mp4", std::string("secret")),
              "http://m/v.mp4?timestamp=1700000000000&token=b21c9cdebed1b892a063e392dd4185b6");
    // Without a key there is no URL at all, not an unsigned one; an empty key counts as no key.
    EXPECT_FALSE(Authorization::AuthorizationURL("http://m/v.mp4", std::nullopt));
    EXPECT_FALSE(Authorization::AuthorizationURL("http://m/v.mp4", std::string()));
    // The clock is global, so a fixed time would otherwise carry over into later tests.
    Engine::Clock::Reset();
}

// Gives the same address for every request type. The address is filled in after construction, once
// the server process is up.
class TestStates : public Core::BaseServiceStates {
public:
    std::string url;
    std::string ServerUrl(Core::RequestType) override { return url; }
};

// Runs a provider against a server process of its own for each test. The server has to start
// first, because both the address in base_ and the control requests need it. Tests create their
// provider as a local variable, so it is gone before states_, to which it is given a bare pointer.
class MediaCategoryProviderTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        Core::ViewerState::ResetForTests();
        Versions::Version(*VersionNumber::TryParse("3.2.1"));
        server_ = TestSupport::ServerProcess::GraphQL();
        base_ = std::make_shared<TestStates>();
        base_->url = server_->Url("");
        states_ = std::make_unique<AdCore::StatesProvider>(base_);
        Control({{"reset", true}});
    }
    void TearDown() override { Core::ViewerState::ResetForTests(); }

    void Control(const Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    Json Answered() { return Json::parse(TestSupport::HttpFetch(server_->Url("/__answered"))); }

    // The event handlers keep a reference to this object, so a test must declare it before the
    // provider and let it live longer.
    struct Seen {
        std::vector<std::shared_ptr<MediaCategory>> updated;
        std::vector<MediaCategoryProvider::Status> failed;
    };
    std::unique_ptr<MediaCategoryProvider> Provider(Seen& seen, const std::string& id = "nxk-videos") {
        auto provider = std::make_unique<MediaCategoryProvider>(states_.get(), id);
        provider->MediaCategoryUpdated.Subscribe(
            [&seen](std::shared_ptr<MediaCategory> c) { seen.updated.push_back(c); });
        provider->RequestFailed.Subscribe([&seen](MediaCategoryProvider::Status s) { seen.failed.push_back(s); });
        return provider;
    }

    std::unique_ptr<TestSupport::ServerProcess> server_;
    std::shared_ptr<TestStates> base_;
    std::unique_ptr<AdCore::StatesProvider> states_;
};

TEST_F(MediaCategoryProviderTest, AFullRequestReadsFortyFiveItemsInThreePagesAndAnnouncesOnce) {
    // The provider asks for 20 items at a time, so 45 items take three requests of 20, 20 and 5.
    Control({{"set", {{"media", {{"categories", {{"nxk-videos", {{"count", 45}}}}}}}}}});
    Seen seen;
    auto provider = Provider(seen);
    provider->FillAllMediaCategory();
    ASSERT_TRUE(FramesUntil([&] { return !seen.updated.empty() || !seen.failed.empty(); }));
    // A few more frames give a wrong second announcement, such as one per page, the chance to
    // appear.
    Frames(3);
    ASSERT_EQ(seen.updated.size(), 1u);
    EXPECT_TRUE(seen.failed.empty());
    const auto& items = seen.updated[0]->MediaItemsList();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 45u);
    EXPECT_EQ(items->front()->Id(), "lesson-01");
    EXPECT_EQ(items->back()->Id(), "lesson-45");
    Json answered = Answered();
    ASSERT_EQ(answered.size(), 3u);
    // The server's cursors start at zero, so the first 20 items end at c19 and the next 20 at c39.
    // The first request sends null.
    const Json afters[] = {nullptr, "c19", "c39"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(answered[i]["operationName"], "mediaCategory");
        EXPECT_EQ(answered[i]["variables"]["first"], 20);
        EXPECT_EQ(answered[i]["variables"]["id"], "nxk-videos");
        EXPECT_EQ(answered[i]["variables"]["after"], afters[i]);
    }
}

TEST_F(MediaCategoryProviderTest, AFullRequestStopsAtAPageThatAddsNothingOrDoesNotMove) {
    // The same answer to every request: a cursor that never moves.
    Json stuck = {{"data", {{"mediaCategory", {{"id", "nxk-videos"}, {"mediaItems", Page(45, {Lesson("a")})}}}}}};
    Json empty = {{"data", {{"mediaCategory", {{"id", "nxk-videos"}, {"mediaItems", Page(45, {})}}}}}};
    struct Case {
        Json answer;
        std::size_t requests, items;
    };
    // Both answers claim a total of 45, so the total alone would keep the provider asking. The
    // empty page adds nothing and ends it after one request. The stuck answer is read once, then
    // again with the same cursor c0, which ends it after two; the repeated item is kept, hence two
    // items.
    for (const Case& c : {Case{empty, 1, 0}, Case{stuck, 2, 2}}) {
        // Clears the requests counted for the case before, so that Answered covers this case
        // alone.
        Control({{"reset", true}});
        Control({{"set", {{"raw", c.answer.dump()}}}});
        Seen seen;
        auto provider = Provider(seen);
        provider->FillAllMediaCategory();
        ASSERT_TRUE(FramesUntil([&] { return !seen.updated.empty(); }));
        // Lets a request too many reach the server before the count is taken.
        Frames(5);
        EXPECT_EQ(seen.updated.size(), 1u);
        EXPECT_EQ(Answered().size(), c.requests);
        ASSERT_TRUE(seen.updated[0]->MediaItemsList());
        EXPECT_EQ(seen.updated[0]->MediaItemsList()->size(), c.items);
    }
}

TEST_F(MediaCategoryProviderTest, AFirstPageIsANewCategoryEachTimeAndAFailureIsReported) {
    Control({{"set", {{"media", {{"categories", {{"nxk-videos", {{"count", 45}}}}}}}}}});
    Seen seen;
    auto provider = Provider(seen);
    provider->FillMediaCategory(5);
    states_->StatesUpdated().Raise(); // asks for the first 20 again
    ASSERT_TRUE(FramesUntil([&] { return seen.updated.size() == 2; }));
    std::vector<std::size_t> sizes;
    for (auto& c : seen.updated) sizes.push_back(c->MediaItemsList()->size());
    // The two requests are under way together and may be answered in either order, so the sizes
    // are sorted before comparing.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{5, 20}));
    // Each first page is delivered as its own object; a category handed out earlier is not
    // refilled behind its holder's back.
    EXPECT_NE(seen.updated[0], seen.updated[1]);

    TestSupport::LogCapture log;
    Control({{"set", {{"status", 500}}}});
    provider->FillMediaCategory(7); // not a request the client cache holds
    ASSERT_TRUE(FramesUntil([&] { return !seen.failed.empty(); }));
    // The failure is reported through RequestFailed alone, with no further update.
    EXPECT_EQ(seen.updated.size(), 2u);
    EXPECT_TRUE(log.CountStartingWith("MediaCategoryProvider.RequestMediaCategory: ConnectionError") > 0);
}

TEST_F(MediaCategoryProviderTest, ACategoryWithoutIdRaisesNeitherEventAndAGoneProviderHearsNothing) {
    TestSupport::LogCapture log;
    Control({{"set", {{"raw", Json{{"data", {{"mediaCategory", {{"id", ""}}}}}}.dump()}}}});
    Seen seen;
    auto provider = Provider(seen);
    provider->FillMediaCategory(20);
    // No event is raised for an empty id, so the log line is the one sign that the answer has been
    // handled.
    ASSERT_TRUE(FramesUntil(
        [&] { return log.CountStartingWith("MediaCategoryProvider.RequestMediaCategory: Id is null") > 0; }));
    EXPECT_TRUE(seen.updated.empty());
    EXPECT_TRUE(seen.failed.empty());

    Control({{"reset", true}});
    Control({{"set", {{"media", {{"categories", {{"nxk-videos", {{"count", 3}}}}}}}}}});
    provider->FillMediaCategory(20);
    // The provider goes away right after asking. The server still answers, and the extra frames
    // below let that answer come in; it must not reach the handlers, although Seen is still there
    // to record it.
    provider.reset();
    ASSERT_TRUE(FramesUntil([&] { return Answered().size() == 1; }));
    Frames(5);
    EXPECT_TRUE(seen.updated.empty());
}

} // namespace
} // namespace Morvane::Service::Media
