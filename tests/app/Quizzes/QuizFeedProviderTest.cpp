/*
 * Tests the quiz feed in layers: count and score texts, quizzes read from JSON, the list that
 * merges pages, and the provider that loads them from a loopback server. The list tests hand items
 * straight to Merge, whose second argument says whether the delivered quizzes count as read. The
 * provider tests run frames until an event reports the outcome. Cached pages and read ids are
 * files in cache_, and through them one provider passes its state to the next. Lower QuizNode
 * numbers are newer, so quiz-0 heads the expected lists.
 */
#include "app/Quizzes/Provider/QuizFeedProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/Services/Apps/AppIds.h"
#include "tests/app/Quizzes/QuizFeedSupport.h"
#include "tests/sky/Objects/Base/ObjectSetSupport.h"
#include "tests/support/BadNumbers.h"

namespace Morvane::Noctilo::Quizzes {
namespace {

using namespace QuizFeedSupport;
using List = ContentFeeds::ContentFeedList<QuizFeedTraits>;

// Counts are cut down, not rounded, so 1999 gives 1K and 1500000 gives 1M. T is the last unit;
// past it the number itself grows, and the largest 64-bit value still comes out as 9223372T.
TEST(QuizFeedItemFormat, UsersCountsKeepThreeDigitsAndStopAtT) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {{0, "0"},
                                                                     {999, "999"},
                                                                     {1000, "1K"},
                                                                     {1999, "1K"},
                                                                     {1500000, "1M"},
                                                                     {1234567, "1M"},
                                                                     {999999999, "999M"},
                                                                     {3000000000LL, "3B"},
                                                                     {1000000000000000LL, "1000T"},
                                                                     {9223372036854775807LL, "9223372T"}};
    for (const auto& [count, text] : cases) EXPECT_EQ(QuizFeedItem::FormatUsersCount(count), text) << count;
}

TEST(QuizFeedItemFormat, TheScoreHasOneDecimalInTheCulturesNotation) {
    Quiz quiz;
    quiz.AvgScore = 3.44f;
    quiz.QuestionsNumber = 5;
    EXPECT_EQ(QuizFeedItem::FormatScore(quiz, "en-US"), "3.4 / 5");
    EXPECT_EQ(QuizFeedItem::FormatScore(quiz, "de-DE"), "3,4 / 5");
    quiz.AvgScore = 0;
    quiz.QuestionsNumber = 10;
    EXPECT_EQ(QuizFeedItem::FormatScore(quiz, "en"), "0.0 / 10");
}

// Id, scheme and bundle id all derive from name. Records with the same base are editions of one
// app, as noctilofree and noctilo are below.
Json AppRecord(const std::string& name, const std::string& base) {
    return {{"name", name},   {"id", name},         {"bundleId", "com.morvane." + name}, {"platform", "android"},
            {"scheme", name}, {"baseScheme", base}, {"marketId", "com.morvane." + name}};
}

TEST(QuizModel, ThePromotedAppIsTheFirstKnownAppThatIsNotThisOne) {
    Apps::AppIds catalogue;
    ASSERT_TRUE(
        catalogue.LoadAppsInfo(Json::array({AppRecord("noctilofree", "noctilo"), AppRecord("noctilo", "noctilo"),
                                            AppRecord("helioro", "helioro"), AppRecord("moon", "moon")}),
                               false));
    catalogue.SelfBundleIdentifier = "com.morvane.noctilofree";
    const auto promo = [&](const Json& apps, const Apps::AppIds* c) {
        auto app = Quiz::ChoosePromoApp(&apps, c);
        return app ? app->Name : std::string("none");
    };
    const Json ids = Json::array({{{"id", "noctilofree"}}, {{"id", "helioro"}}, {{"id", "moon"}}});
    EXPECT_EQ(promo(ids, &catalogue), "helioro");
    // Another edition of this app and unknown ids are passed over.
    EXPECT_EQ(promo(Json::array({{{"id", "noctilo"}}, {{"id", "nobody"}}, {{"id", "moon"}}}), &catalogue), "moon");
    EXPECT_EQ(promo(Json::array({{{"id", "noctilo"}}}), &catalogue), "none");
    EXPECT_EQ(promo(Json::object(), &catalogue), "none");
    EXPECT_EQ(promo(ids, nullptr), "none");
    // When the catalogue does not know the running app, nothing is promoted, although the same ids
    // gave helioro above.
    catalogue.SelfBundleIdentifier = "com.morvane.unknown";
    EXPECT_EQ(promo(ids, &catalogue), "none");
}

TEST(QuizModel, CountsAreReadWideAndNeverNegativeAndTheWalkStopsAtTheSentQuestions) {
    Json node = QuizNode(0);
    node["usersCount"] = 5000000000LL;
    // Five questions are announced but two are sent. The playable count is the smaller number, so
    // a walk cannot run past the array; further down, 1 announced with 2 sent gives 1.
    node["questionsNumber"] = 5;
    node["content"]["questions"] = Json::array({{{"id", "a"}}, {{"id", "b"}}});
    // The thresholds are not sorted, so SummaryFor has to find the highest minCorrect that the
    // score reaches: 3 picks the entry with 2, and 5 the one with 4.
    node["content"]["summaries"] = Json::array({{{"minCorrect", 0}, {"title", "Try again"}},
                                                {{"minCorrect", 4}, {"title", "Astronomer"}},
                                                {{"minCorrect", 2}, {"title", "Stargazer"}}});
    Quiz quiz = Quiz::FromJson(&node, nullptr);
    EXPECT_EQ(quiz.UsersCount, 5000000000LL);
    EXPECT_EQ(quiz.PlayableQuestions(), 2u);
    EXPECT_EQ(*quiz.SummaryFor(3)->Title, "Stargazer");
    EXPECT_EQ(*quiz.SummaryFor(5)->Title, "Astronomer");
    EXPECT_EQ(*quiz.SummaryFor(0)->Title, "Try again");
    struct Case {
        std::vector<int> mins;
        int score;
        int chosen; // index, -1 for none
    };
    // Of two equal thresholds the later wins, so 4 against 0, 3, 3 picks index 2. A score that
    // reaches no threshold gets null, and a negative threshold does not count: 0 against -2 and 1
    // gives null too.
    for (const Case& c : {Case{{0, 3, 3}, 4, 2}, Case{{0, 3, 3}, 2, 0}, Case{{1, 5}, 0, -1}, Case{{-2, 1}, 0, -1}}) {
        quiz.Content.Summaries.clear();
        for (int m : c.mins)
            quiz.Content.Summaries.push_back({m, std::to_string(quiz.Content.Summaries.size()), {}, {}});
        const QuizSummary* s = quiz.SummaryFor(c.score);
        EXPECT_EQ(s ? std::stoi(*s->Title) : -1, c.chosen) << c.score;
    }
    node["usersCount"] = -4;
    node["questionsNumber"] = 1;
    quiz = Quiz::FromJson(&node, nullptr);
    EXPECT_EQ(quiz.UsersCount, 0);
    EXPECT_EQ(quiz.PlayableQuestions(), 1u);
    EXPECT_FALSE(quiz.PromoApp);
}

// A count that is no whole number in range reads as 0, and so does a score that
// is not a finite float (a double past a float's range included).
TEST(QuizModel, BadNumbersReadAsZero) {
    for (const auto& c : TestSupport::BadNumbers()) {
        SCOPED_TRACE(c.label);
        Json node = QuizNode(0);
        node["questionsNumber"] = c.value;
        node["avgScore"] = c.value;
        const Quiz quiz = Quiz::FromJson(&node, nullptr);
        EXPECT_EQ(quiz.QuestionsNumber, c.count.value_or(0));
        // The range is checked on the double before the cast, because converting a value beyond
        // float's range is undefined. NaN fails the comparison and infinity exceeds the limit, so
        // both are expected as 0.
        const bool fits = c.real && std::fabs(*c.real) <= std::numeric_limits<float>::max();
        EXPECT_EQ(quiz.AvgScore, fits ? static_cast<float>(*c.real) : 0.0f);
    }
}

TEST(QuizModel, MarkdownTextsBecomeTheirBlocksTextsAndEmptyResultsKeepTheText) {
    EXPECT_EQ(QuizFeedProvider::ParseMarkdownText("# Saturn\n\nHas **rings**."), "Saturn\nHas <b>rings</b>.");
    EXPECT_EQ(QuizFeedProvider::ParseMarkdownText(""), "");
}

// A list over a service that is never asked: merges are fed by hand.
class QuizFeedListTest : public TestSupport::NetFixture {
protected:
    // Members are built in the order they are declared, and service_ needs states_ just as list_
    // needs service_, so that order must be kept.
    QuizFeedListTest() : service_(&states_), list_(service_, [this] { ++counts_; }) {
        list_.FollowEndOfList();
        list_.ItemsLoaded.Subscribe([this](bool ok) { loaded_.push_back(ok); });
    }
    // An item without a cursor stands for a quiz fetched alone, one with a cursor for an entry of
    // a list page. Each call makes a new object, so items with equal ids can be told apart by
    // pointer.
    static QuizFeedItemPtr Item(int i, bool cursor = true) {
        Json node = QuizNode(i);
        return std::make_shared<const QuizFeedItem>(cursor ? std::optional<std::string>(node["id"]) : std::nullopt,
                                                    Quiz::FromJson(&node, nullptr));
    }
    static QuizFeedItems Items(std::initializer_list<int> ids) {
        QuizFeedItems out;
        for (int i : ids) out.push_back(Item(i));
        return out;
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> out;
        for (const auto& item : list_.GetItems()) out.push_back(list_.IsPlaceholder(item) ? "more" : item->Id());
        return out;
    }

    TestStates states_;
    ContentFeeds::ContentFeedService<QuizFeedTraits> service_;
    List list_;
    int counts_ = 0;
    std::vector<bool> loaded_;
};

TEST_F(QuizFeedListTest, TheFirstPageIsReadAndARefreshLeavesOnlyItsNewQuizzesUnread) {
    // Passing true marks the delivered quizzes as read, so the first page adds nothing to the
    // unread count. The refresh passes false: four quizzes less three already read leaves 1.
    EXPECT_TRUE(list_.Merge(Items({1, 2, 3}), true));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"quiz-1", "quiz-2", "quiz-3", "more"}));
    EXPECT_EQ(list_.NewItemCount(), 0);
    EXPECT_EQ(loaded_, (std::vector<bool>{true}));
    EXPECT_GE(counts_, 1);
    EXPECT_TRUE(list_.Merge(Items({0, 1, 2, 3}), false));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"quiz-0", "quiz-1", "quiz-2", "quiz-3", "more"}));
    EXPECT_EQ(list_.NewItemCount(), 1);
    EXPECT_FALSE(list_.IsItemRead(list_.GetItems()[0]));
    EXPECT_TRUE(list_.IsItemRead(list_.GetItems()[1]));
    EXPECT_EQ(service_.LoadReadItemIDs(), (std::set<std::string>{"quiz-1", "quiz-2", "quiz-3"}));
    list_.MarkAllAsRead();
    EXPECT_EQ(list_.NewItemCount(), 0);
    EXPECT_EQ(Utils::ReadAllText((cache_ / "QuizFeedReadItems").string()), "quiz-0\nquiz-1\nquiz-2\nquiz-3\n");
}

TEST_F(QuizFeedListTest, AQuizFetchedAloneGivesWayToItsListCopyButAListEntryIsNeverReplaced) {
    ASSERT_TRUE(list_.Merge(QuizFeedItems{Item(2, false)}, true));
    const auto alone = list_.Find("quiz-2");
    ASSERT_TRUE(alone);
    EXPECT_FALSE(alone->Cursor);
    const auto page = Items({1, 2});
    // The copy with a cursor takes the place of the one without. Read state goes by id, so page[1]
    // is read although this merge passes false.
    ASSERT_TRUE(list_.Merge(page, false));
    EXPECT_EQ(list_.Find("quiz-2"), page[1]);
    EXPECT_TRUE(list_.IsItemRead(page[1]));
    // From here Find must keep returning the very object from page, whether the newcomer has a
    // cursor or not. Pointers are compared because the contents are alike.
    ASSERT_TRUE(list_.Merge(Items({2}), false));
    EXPECT_EQ(list_.Find("quiz-2"), page[1]);
    ASSERT_TRUE(list_.Merge(QuizFeedItems{Item(2, false)}, true));
    EXPECT_EQ(list_.Find("quiz-2"), page[1]);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"quiz-1", "quiz-2", "more"}));
    // Duplicates among the delivered items are all kept.
    ASSERT_TRUE(list_.Merge(QuizFeedItems{Item(5), Item(5)}, false));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"quiz-1", "quiz-2", "quiz-5", "quiz-5", "more"}));
}

TEST_F(QuizFeedListTest, NothingDeliveredLeavesTheListAndTheReadIdsAlone) {
    ASSERT_TRUE(list_.Merge(Items({1}), true));
    const auto before = Ids();
    counts_ = 0;
    // An absent result stands for a load that brought nothing. ItemsLoaded still fires, with
    // false, but the count callback does not run.
    EXPECT_FALSE(list_.Merge(std::nullopt, true));
    EXPECT_EQ(loaded_, (std::vector<bool>{true, false}));
    EXPECT_EQ(Ids(), before);
    EXPECT_EQ(list_.ReadIds(), (std::set<std::string>{"quiz-1"}));
    EXPECT_EQ(counts_, 0);
}

TEST_F(QuizFeedListTest, TheEndOfTheListDropsThePlaceholderForTheRestOfTheRun) {
    ASSERT_TRUE(list_.Merge(Items({1}), true));
    // One quiz at offset 1 out of a total of 2 reaches the end, since 1 + 1 = 2. After this merge
    // the load-more entry is gone, and the later merge of quiz-0 does not bring it back.
    const Json last = Page({QuizNode(2)}, 2, 1);
    ASSERT_TRUE(list_.Merge(service_.ParseData(&last), false));
    EXPECT_FALSE(list_.Placeholder());
    EXPECT_EQ(Ids(), (std::vector<std::string>{"quiz-1", "quiz-2"}));
    ASSERT_TRUE(list_.Merge(Items({0}), false));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"quiz-0", "quiz-1", "quiz-2"}));
    EXPECT_EQ(list_.NewItemCount(), 2);
}

TEST_F(QuizFeedListTest, EqualDatesKeepTheMergeOrderAndTheCountIsNeverNegative) {
    // Both quizzes share a date and their ids sort opposite to their delivery, so ordering by id
    // would fail here. quiz-1 is two days newer and moves to the front though delivered last.
    Json a = QuizNode(3), b = QuizNode(3);
    a["id"] = "b-first";
    b["id"] = "a-second";
    ASSERT_TRUE(
        list_.Merge(QuizFeedItems{std::make_shared<const QuizFeedItem>("x", Quiz::FromJson(&a, nullptr)),
                                  std::make_shared<const QuizFeedItem>("y", Quiz::FromJson(&b, nullptr)), Item(1)},
                    false));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"quiz-1", "b-first", "a-second", "more"}));
    // Ids read elsewhere than in this list cannot drive the count below zero.
    list_.MarkAsRead(Item(7));
    // Four ids outside the list are marked against three quizzes in it. Subtracting them would
    // give 3 - 4 = -1, which is held at 0.
    list_.MarkAsRead(Item(8));
    list_.MarkAsRead(Item(9));
    list_.MarkAsRead(Item(10));
    EXPECT_EQ(list_.NewItemCount(), 0);
    list_.MarkAsRead(list_.Placeholder());
    EXPECT_FALSE(list_.ReadIds().count(""));
}

// The registered feed over the loopback server, with a life-cycle timer ticked by hand.
class QuizFeedProviderTest : public ServerFixture {
protected:
    // The base set-up comes first because it starts the server and gives states_ its address. The
    // manager is registered before a test body builds its feed, so that DayPassed on updates_ can
    // reach that feed.
    void SetUp() override {
        ServerFixture::SetUp();
        ServiceInitializer::RegisterInstance<Service::IUpdateManager>(&updates_);
    }
    ObjectSetSupport::ScriptedUpdateManager updates_;
};

TEST_F(QuizFeedProviderTest, TheCachedPageShowsAtStartAndTheDailyRefreshWaitsForAFirstLoad) {
    ServeQuizzes({{"nodes", QuizNodes(3)}, {"totalCount", 40}});
    {
        // The inner scope destroys this provider before the second is built, which then starts
        // from the files left in the cache folder.
        QuizFeedProvider first(&states_);
        EXPECT_TRUE(first.Items().empty());
        first.DayPassed();
        Frames(3);
        EXPECT_TRUE(Answered("getQuizList").empty());
        bool loaded = false;
        first.ItemsLoaded.Subscribe([&](bool ok) { loaded = ok; });
        first.Load();
        ASSERT_TRUE(FramesUntil([&] { return loaded; }));
        EXPECT_EQ(first.NewItemCount(), 0);
        first.MarkAsRead(nullptr);
    }
    // Rewriting the read ids to quiz-0 alone makes the next provider start with 3 - 1 = 2 unread
    // quizzes.
    Utils::WriteAllText((cache_ / "QuizFeedReadItems").string(), "quiz-0\n");
    QuizFeedProvider feed(&states_);
    ASSERT_EQ(feed.Items().size(), 3u);
    EXPECT_FALSE(feed.Items().back() == feed.FindMoreQuizzes());
    EXPECT_EQ(feed.NewItemCount(), 2);
    EXPECT_EQ(feed.QuizFeedItem("quiz-1")->Quiz.Content.Title, "Sky quiz 1");
    EXPECT_FALSE(feed.QuizFeedItem("quiz-9"));

    // With the cache present the refreshed page is not marked: its unread quizzes stay unread.
    ServeQuizzes({{"nodes", QuizNodes(4)}, {"totalCount", 40}});
    // quiz-3 joins the list through its own request before the refresh, so the refreshed page adds
    // no unread quiz and the count stays at quiz-1 and quiz-2.
    feed.Load(std::string("quiz-3"));
    ASSERT_TRUE(FramesUntil([&] { return feed.QuizFeedItem("quiz-3") != nullptr; }));
    int loads = 0;
    feed.ItemsLoaded.Subscribe([&](bool) { ++loads; });
    updates_.DayPassed();
    ASSERT_TRUE(FramesUntil([&] { return loads == 1; }));
    EXPECT_EQ(feed.Items().size(), 5u); // four quizzes and the placeholder
    EXPECT_EQ(feed.Items().back(), feed.FindMoreQuizzes());
    EXPECT_EQ(feed.NewItemCount(), 2); // quiz-3 was fetched alone and counts as read
    // One request came from the first provider's load and one from the daily refresh. Starting
    // from the cache and fetching quiz-3 alone add none under this name.
    EXPECT_EQ(Answered("getQuizList").size(), 2u);
}

TEST_F(QuizFeedProviderTest, AQuizThatCannotBeBuiltIsNoSuccessForItsWaiter) {
    Json broken = QuizNode(1);
    // The server does answer for quiz-1, but its date cannot be read, so no quiz results and the
    // waiter is told false.
    broken["date"] = "no date";
    ServeQuizzes({{"nodes", Json::array({QuizNode(0), broken})}});
    QuizFeedProvider feed(&states_);
    std::vector<bool> singles;
    feed.SingleItemLoaded.Subscribe([&](bool ok) { singles.push_back(ok); });
    feed.Load(std::string("quiz-1"));
    ASSERT_TRUE(FramesUntil([&] { return singles.size() == 1; }));
    feed.Load(std::string("quiz-0"));
    ASSERT_TRUE(FramesUntil([&] { return singles.size() == 2; }));
    // With the server gone the third load reports false although quiz-0 is already in the list:
    // the event tells how the request went, not whether the quiz is there. The earlier copy stays.
    StopServer();
    feed.Load(std::string("quiz-0"));
    ASSERT_TRUE(FramesUntil([&] { return singles.size() == 3; }));
    EXPECT_EQ(singles, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(feed.QuizFeedItem("quiz-0"));
}

// The registry makes the feed by its class name and serves it under its interface,
// over the app's shared service states.
TEST_F(QuizFeedProviderTest, TheRegistryMakesTheFeedOverTheAppsStates) {
    // The page must be on disk before the feed is made, since the feed reads it at start. No read
    // ids are stored, so both quizzes count as unread.
    Utils::WriteAllText((cache_ / "QuizFeed_en.json").string(), Page(QuizNodes(2), 9).dump());
    QuizFeedProvider::RegisterServiceClass();
    ServiceInitializer::Initialize({QuizFeedProvider::ServiceClassName}, nullptr);
    auto* feed = ServiceInitializer::Instance<IQuizFeedProvider>();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->Items().size(), 2u);
    EXPECT_EQ(feed->NewItemCount(), 2);
    ServiceInitializer::ClearAll();
}

} // namespace
} // namespace Morvane::Noctilo::Quizzes
