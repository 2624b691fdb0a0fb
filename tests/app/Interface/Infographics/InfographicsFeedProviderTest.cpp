/*
 * Checks how infographics are parsed, listed, cached and marked as read, with a local server
 * answering the queries. Small JSON builders make the nodes, the server hands them out, and a feed
 * loads them while the test pumps frames until its callback or event fires. The main test depends
 * on order: an online feed first writes the cache file, the read marks are then deleted and the
 * server stopped, and a second feed has to build its list from that cache. Other tests cover a
 * full page, a null answer and a single infographic fetched by id.
 */
#include "app/Interface/Infographics/Provider/InfographicsFeedProvider.h"

#include <gtest/gtest.h>

#include "app/Interface/Infographics/Provider/InfographicsQueryDetails.h"
#include "app/Quizzes/Provider/QuizInfoProvider.h"
#include "tests/app/Quizzes/QuizFeedSupport.h"
#include "tests/sky/Objects/Base/ObjectSetSupport.h"

namespace Morvane::Noctilo::Infographics {
namespace {

using namespace QuizFeedSupport;
namespace fs = std::filesystem;

// A picture with one English content block and one thumbnail, whose file name comes from the id:
// "s1" gives "s1.jpg".
Json Picture(const std::string& id) {
    return {{"id", id},
            {"content",
             {{"langCode", "en"},
              {"name", id},
              {"thumbnails", Json::array({{{"fileName", id + ".jpg"},
                                           {"etag", "e"},
                                           {"width", 64},
                                           {"height", 32},
                                           {"length", 10},
                                           {"contentType", "image/jpeg"}}})}}}};
}

// Dates fall as i grows, so nodes built in index order are newest first: 0 is dated the 28th and
// 19 the 9th. Keep i below 28, or the day drops to 00. There is no slides key, which the parsing
// test relies on.
Json Node(int i) {
    char date[32];
    std::snprintf(date, sizeof date, "2026-11-%02dT08:00:00Z", 28 - i);
    return {{"id", "info-" + std::to_string(i)},
            {"content", {{"title", "Moon phases " + std::to_string(i)}}},
            {"date", date},
            {"shareUrl", "https://example.invalid/i/" + std::to_string(i)},
            {"previewImage", Picture("preview-" + std::to_string(i))}};
}

std::vector<Json> Nodes(int count) {
    std::vector<Json> out;
    for (int i = 0; i < count; ++i) out.push_back(Node(i));
    return out;
}

// No request flag and no mutations: the interface offers neither.
template <class T>
concept HasRequestFlag = requires(T& p) {
    // Only has to compile: a requires expression is never run, so nothing is called here or in the
    // concept below.
    p.IsUpdating();
};
template <class T>
concept HasMutations = requires(T& p) {
    p.SaveResult("", 0);
};
static_assert(!HasRequestFlag<InfographicsInfoProvider> && !HasMutations<InfographicsInfoProvider>);
// Shows that both concepts can be met. Without it, a misspelled method name would make the
// assertion above pass for the wrong reason.
static_assert(HasRequestFlag<Quizzes::QuizInfoProvider> && HasMutations<Quizzes::QuizInfoProvider>);

// One node is changed step by step and parsed again after each change, so every check builds on
// the edits before it.
TEST(InfographicsModel, SlidesAreAllOrNothingAndMissingOnesAreAnEmptyList) {
    Json node = Node(0);
    EXPECT_TRUE(Infographics::FromJson(&node).Slides.empty());
    ASSERT_TRUE(Infographics::FromJson(&node).PreviewImage);
    node["slides"] = Json::array({Picture("s1"), Picture("s2")});
    const auto two = Infographics::FromJson(&node);
    ASSERT_EQ(two.Slides.size(), 2u);
    EXPECT_EQ(two.Slides[1]->Id(), "s2");
    EXPECT_EQ(*two.Title, "Moon phases 0");
    EXPECT_EQ(*two.ShareUrl, "https://example.invalid/i/0");
    // The third picture has content but no id. The whole parse throws instead of returning the two
    // good slides.
    node["slides"].push_back({{"content", Picture("s3")["content"]}});
    EXPECT_THROW(Infographics::FromJson(&node), std::exception);
    // A value of the wrong type counts as no slides and doesn't throw, unlike a broken entry
    // inside a real list.
    node["slides"] = "not a list";
    EXPECT_TRUE(Infographics::FromJson(&node).Slides.empty());
    node.erase("content");
    EXPECT_FALSE(Infographics::FromJson(&node).Title);
}

class InfographicsFeedProviderTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        ServiceInitializer::RegisterInstance<Service::IUpdateManager>(&updates_);
    }
    std::vector<std::string> Ids(const InfographicsFeedProvider& feed) const {
        std::vector<std::string> out;
        // The placeholder is recognised by pointer and written as "more", so one comparison checks
        // both the order and where it stands.
        for (const auto& item : feed.Items()) out.push_back(item == feed.FindMoreInfographics() ? "more" : item->Id());
        return out;
    }
    ObjectSetSupport::ScriptedUpdateManager updates_;
};

TEST_F(InfographicsFeedProviderTest, TheListStartsEmptyAndAFailedFirstRequestMergesTheCacheAsUnread) {
    // Three nodes out of a stated 30 leave more to fetch, which is why the placeholder ends the
    // list.
    ServeInfographics({{"nodes", Nodes(3)}, {"totalCount", 30}});
    {
        // Lives only in this block, so it is gone before the offline feed is built and leaves just
        // its files behind.
        InfographicsFeedProvider feed(&states_);
        bool loaded = false;
        feed.ItemsLoaded.Subscribe([&](bool ok) { loaded = ok; });
        feed.Load();
        ASSERT_TRUE(FramesUntil([&] { return loaded; }));
        EXPECT_EQ(Ids(feed), (std::vector<std::string>{"info-0", "info-1", "info-2", "more"}));
        EXPECT_EQ(feed.NewItemCount(), 0);
    }
    ASSERT_TRUE(fs::exists(CacheFile("InfographicsFeed_en.json")));
    // The online load left nothing unread. With its read marks deleted, the same three items come
    // back from the cache as new.
    fs::remove(CacheFile("InfographicsFeedReadItems"));
    const auto list = Answered("getInfographicsList");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["variables"], (Json{{"first", 20}, {"after", ""}, {"before", ""}, {"langCode", "en"}}));
    EXPECT_NE(InfographicsQueryDetails::InfographicsFeedDetails().find("$first: Int!"), std::string::npos);

    StopServer();
    InfographicsFeedProvider offline(&states_);
    EXPECT_TRUE(offline.Items().empty());
    std::vector<int> counts;
    offline.NewItemsCountChanged.Subscribe([&](int n) { counts.push_back(n); });
    bool loaded = false;
    offline.ItemsLoaded.Subscribe([&](bool ok) { loaded = ok; });
    // The day's refresh runs although the panel never loaded this feed.
    updates_.DayPassed();
    ASSERT_TRUE(FramesUntil([&] { return loaded; }));
    EXPECT_EQ(Ids(offline), (std::vector<std::string>{"info-0", "info-1", "info-2", "more"}));
    EXPECT_EQ(offline.NewItemCount(), 3);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), 3);
    // Counts are announced on each change: 3 after the merge, 2 after this one, 0 after marking
    // all.
    offline.MarkAsRead(offline.Items()[1]);
    EXPECT_EQ(counts.back(), 2);
    offline.MarkAllAsRead();
    EXPECT_EQ(counts.back(), 0);
    // One id per line in list order, although info-1 was marked first.
    EXPECT_EQ(Utils::ReadAllText(CacheFile("InfographicsFeedReadItems").string()), "info-0\ninfo-1\ninfo-2\n");
}

TEST_F(InfographicsFeedProviderTest, AFullFirstPageNeverShowsThePlaceholderAndAMissingPageIsAnError) {
    // Twenty nodes fill the page of 20 that the first request asks for, and no total is given.
    ServeInfographics({{"nodes", Nodes(20)}});
    InfographicsFeedProvider feed(&states_);
    bool loaded = false;
    feed.ItemsLoaded.Subscribe([&](bool ok) { loaded = ok; });
    feed.Load();
    ASSERT_TRUE(FramesUntil([&] { return loaded; }));
    EXPECT_EQ(feed.Items().size(), 20u);
    EXPECT_FALSE(feed.FindMoreInfographics());

    // Capturing starts after the feed has loaded, so the single line expected below can only come
    // from parsing null.
    TestSupport::LogCapture log;
    InfographicsInfoProvider info(&states_);
    EXPECT_FALSE(info.Core().ParseData(nullptr));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "InfographicsInfoProvider.ParseData: json: null");
    EXPECT_EQ(lines[0].type, Engine::LogType::Error);
    EXPECT_FALSE(info.InfographicsFeedItems());
}

TEST_F(InfographicsFeedProviderTest, AnOpenedInfographicComesWithItsSlidesAndIsHandedOnlyToItsCaller) {
    Json full = Node(4);
    full["slides"] = Json::array({Picture("s1"), Picture("s2"), Picture("s3")});
    ServeInfographics({{"nodes", Json::array({full})}});
    InfographicsFeedProvider feed(&states_);
    // Filled only when the callback brings items; an answer without them would leave the wait
    // below to run out.
    std::optional<InfographicsFeedItems> got;
    feed.Load("info-4", [&](const std::optional<InfographicsFeedItems>& items, bool) { got = items; });
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    ASSERT_EQ(got->size(), 1u);
    EXPECT_EQ((*got)[0]->Infographics.Slides.size(), 3u);
    // Fetching by id leaves the feed's own list alone; the result reaches the callback and nothing
    // else.
    EXPECT_TRUE(feed.Items().empty());
    EXPECT_EQ(Answered("getInfographics")[0]["variables"], (Json{{"id", "info-4"}, {"langCode", "en"}}));
}

} // namespace
} // namespace Morvane::Noctilo::Infographics
