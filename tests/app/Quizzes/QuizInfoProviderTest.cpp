/*
 * Runs a quiz provider against a local server and checks what its completions deliver, what it
 * writes to the cache folder and what it logs. List requests go through LoadPage, which pumps
 * frames until a Delivery has been filled. Parsing tests bypass the server and hand JSON straight
 * to the provider's core. Absent items mean that no page could be had, while an empty list means
 * that an answer came without a usable quiz. The server's record of answered requests shows which
 * variables were sent.
 */
#include "app/Quizzes/Provider/QuizInfoProvider.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/app/Quizzes/QuizFeedSupport.h"

namespace Morvane::Noctilo::Quizzes {
namespace {

using namespace QuizFeedSupport;
namespace fs = std::filesystem;

// What one completion delivered.
struct Delivery {
    // Tells a completion that has not run yet from one that ran without items, since ids is empty
    // in both cases.
    bool called = false;
    std::optional<std::vector<std::string>> ids;
    bool markAsRead = false;
    // The handler keeps a pointer to this Delivery, so the object must stay alive and in place
    // until the completion has run. ids is set before the loop, so an empty list gives an empty
    // vector and not nullopt.
    IQuizInfoProvider::LoadCompletionHandler Handler() {
        return [this](const std::optional<QuizFeedItems>& items, bool mark) {
            called = true;
            markAsRead = mark;
            if (!items) return;
            ids.emplace();
            for (const auto& item : *items) ids->push_back(item->Id());
        };
    }
};

class QuizInfoProviderTest : public ServerFixture {
protected:
    // One list request through the server, run to its completion.
    Delivery LoadPage(QuizInfoProvider& provider, bool save, const std::string& after = "") {
        // Load must not complete inside the call. The provider has to report updating before the
        // first frame runs, and must have stopped by the time the wait is over.
        Delivery d;
        provider.Load(20, after, "", save, d.Handler());
        EXPECT_TRUE(provider.IsUpdating());
        EXPECT_TRUE(FramesUntil([&] { return d.called; }));
        EXPECT_FALSE(provider.IsUpdating());
        return d;
    }
};

// The mark goes with a first page that had no cached page before it. Once a cache exists, the same
// or a changed first page comes unmarked, so its new quizzes can still count as unread.
TEST_F(QuizInfoProviderTest, AFirstPageIsSavedAndMarkedReadAndTheSamePageAgainIsNeitherRewrittenNorMarked) {
    ServeQuizzes({{"nodes", QuizNodes(3)}});
    QuizInfoProvider provider(&states_);
    EXPECT_FALSE(provider.QuizFeedItems().has_value());
    const Delivery first = LoadPage(provider, true);
    ASSERT_TRUE(first.ids);
    EXPECT_EQ(*first.ids, (std::vector<std::string>{"quiz-0", "quiz-1", "quiz-2"}));
    EXPECT_TRUE(first.markAsRead);
    const auto file = CacheFile("QuizFeed_en.json");
    ASSERT_TRUE(fs::exists(file));
    const Json saved = Json::parse(Utils::ReadAllText(file.string()));
    EXPECT_EQ(saved["totalCount"], 3);
    EXPECT_EQ(saved["edges"].size(), 3u);
    EXPECT_EQ(saved["edges"][1]["node"]["content"]["title"], "Sky quiz 1");

    // Backdating the file by a day makes any rewrite visible, however coarse the file system's
    // clock is. An unchanged page must leave this time as it is.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(file, old);
    const Delivery again = LoadPage(provider, true);
    ASSERT_TRUE(again.ids);
    EXPECT_EQ(again.ids->size(), 3u);
    EXPECT_FALSE(again.markAsRead);
    EXPECT_EQ(fs::last_write_time(file), old);

    // A changed first page replaces the file and is still not marked.
    ServeQuizzes({{"nodes", QuizNodes(4)}});
    const Delivery changed = LoadPage(provider, true);
    EXPECT_FALSE(changed.markAsRead);
    EXPECT_NE(fs::last_write_time(file), old);
    EXPECT_EQ(Json::parse(Utils::ReadAllText(file.string()))["totalCount"], 4);

    // A page after a cursor is never saved and always counts as read.
    const Delivery later = LoadPage(provider, false, "quiz-1");
    // Of the four quizzes, those after the cursor quiz-1 are quiz-2 and quiz-3.
    ASSERT_TRUE(later.ids);
    EXPECT_EQ(*later.ids, (std::vector<std::string>{"quiz-2", "quiz-3"}));
    EXPECT_TRUE(later.markAsRead);
    // Four edges are still in the file. Had the later page been saved, there would be two.
    EXPECT_EQ(Json::parse(Utils::ReadAllText(file.string()))["edges"].size(), 4u);

    // The variables go out with their declared JSON types.
    const auto lists = Answered("getQuizList");
    // Four loads ran: first, again, changed and later. Index 3 is therefore the request with the
    // cursor.
    ASSERT_EQ(lists.size(), 4u);
    EXPECT_EQ(lists[3]["variables"], (Json{{"first", 20}, {"after", "quiz-1"}, {"before", ""}, {"langCode", "en"}}));
}

// Parsing raises the event when a page has edges and offset plus edges reaches the total. A page
// with edges but no total counts as the last one.
TEST_F(QuizInfoProviderTest, TheEndOfTheListIsTheEdgesAndOffsetReachingTheTotal) {
    QuizInfoProvider provider(&states_);
    int raised = 0;
    provider.NoMoreQuizzes().Subscribe([&] { ++raised; });
    struct Case {
        int edges;
        std::optional<int> total;
        int offset;
        bool end;
    };
    // In order: 0 + 20 reaches 20; 0 + 20 falls short of 21; no total ends the list; 20 + 1
    // reaches 21; an empty page short of its total of 5 does not end it.
    for (const Case& c : {Case{20, 20, 0, true}, Case{20, 21, 0, false}, Case{3, std::nullopt, 0, true},
                          Case{1, 21, 20, true}, Case{0, 5, 0, false}}) {
        // The one subscription serves all the cases, so the count starts again for each.
        raised = 0;
        const Json page = Page(QuizNodes(c.edges), c.total, c.offset);
        const auto items = provider.Core().ParseData(&page);
        ASSERT_TRUE(items);
        EXPECT_EQ(items->size(), static_cast<std::size_t>(c.edges));
        EXPECT_EQ(raised, c.end ? 1 : 0) << c.edges << " edges, total " << c.total.value_or(-1);
    }
    // Twice without a total: raised on every parse.
    raised = 0;
    const Json open = Page(QuizNodes(2), std::nullopt);
    provider.Core().ParseData(&open);
    provider.Core().ParseData(&open);
    EXPECT_EQ(raised, 2);
}

// One bad edge costs only itself: the rest of the page is still delivered. Only a page without a
// list of edges yields nothing at all.
TEST_F(QuizInfoProviderTest, UnreadableEdgesAreLoggedAndSkippedAndAMissingListIsNone) {
    QuizInfoProvider provider(&states_);
    TestSupport::LogCapture log;
    std::vector<Json> nodes = QuizNodes(6);
    // A missing id and an empty one take the same path, which is why two lines say that the id is
    // empty.
    nodes[1].erase("id");
    nodes[2]["id"] = "";
    nodes[3].erase("date");
    nodes[4]["date"] = "yesterday";
    nodes[5]["content"]["mediaItem"] = {{"content", nullptr}}; // a picture without id fails its quiz
    Json page = Page(nodes, 6);
    // A string in place of an object must be skipped like a bad node and must not end the parse.
    page["edges"].push_back("not an edge");
    const auto items = provider.Core().ParseData(&page);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ((*items)[0]->Id(), "quiz-0");
    // Seven edges went in and quiz-0 came out. The five damaged nodes and the string give six
    // lines, one for each.
    EXPECT_EQ(log.CountStartingWith("QuizInfoProvider.ParseItemData: "), 6u);
    EXPECT_EQ(log.CountStartingWith("QuizInfoProvider.ParseItemData: Id is empty"), 2u);

    // Both the object without edges and the null pointer give nullopt, each with its own log line,
    // so the caller can tell them from a page with no quizzes.
    const Json noEdges = {{"totalCount", 3}};
    EXPECT_FALSE(provider.Core().ParseData(&noEdges));
    EXPECT_FALSE(provider.Core().ParseData(nullptr));
    EXPECT_EQ(log.CountStartingWith("QuizInfoProvider.ParseData: edges: null"), 1u);
    EXPECT_EQ(log.CountStartingWith("QuizInfoProvider.ParseData: json: null"), 1u);
}

TEST_F(QuizInfoProviderTest, AConnectionErrorDeliversTheCachedPageOrNothingAndNeverMarks) {
    ServeQuizzes({{"nodes", QuizNodes(2)}});
    {
        // The scope ends this provider before the server stops, so the next one can get the page
        // only from the file.
        QuizInfoProvider provider(&states_);
        ASSERT_TRUE(LoadPage(provider, true).ids);
    }
    const std::string url = states_.url;
    StopServer();
    TestSupport::LogCapture log;
    // The constructor reads the cache, so the items are there before any load.
    QuizInfoProvider cached(&states_);
    ASSERT_TRUE(cached.QuizFeedItems());
    EXPECT_EQ(cached.QuizFeedItems()->size(), 2u);
    // Subscribed after the constructor has read the cache, so the one event counted below comes
    // from the failed load falling back to the cached page.
    int ends = 0;
    cached.NoMoreQuizzes().Subscribe([&] { ++ends; });
    const Delivery offline = LoadPage(cached, true);
    ASSERT_TRUE(offline.ids);
    EXPECT_EQ(*offline.ids, (std::vector<std::string>{"quiz-0", "quiz-1"}));
    EXPECT_FALSE(offline.markAsRead);
    EXPECT_EQ(ends, 1); // the cached page reaches its total
    EXPECT_EQ(log.CountStartingWith("QuizInfoProvider.Request: request status: "), 1u);

    // Without the file, a fresh provider has nothing to fall back on, and the failed load delivers
    // nullopt.
    fs::remove(CacheFile("QuizFeed_en.json"));
    QuizInfoProvider empty(&states_);
    EXPECT_FALSE(empty.QuizFeedItems());
    const Delivery none = LoadPage(empty, true);
    EXPECT_FALSE(none.ids);
    EXPECT_FALSE(none.markAsRead);

    // Text that is no JSON counts as no cache.
    Utils::WriteAllText(CacheFile("QuizFeed_en.json").string(), "{\"edges\": [");
    QuizInfoProvider broken(&states_);
    EXPECT_FALSE(broken.QuizFeedItems());
}

TEST_F(QuizInfoProviderTest, AStalledServerTimesOutIntoTheCacheOrNothing) {
    namespace GraphQL = Service::Core::GraphQL;
    // The timeout is static and so shared by later tests. It is put back before the assertions,
    // and nothing in between leaves the test early.
    const double timeout = GraphQL::Query::RequestTimeout();
    GraphQL::Query::SetRequestTimeout(0.3);
    ServeQuizzes({{"nodes", QuizNodes(2)}, {"delayMs", 3000}});
    QuizInfoProvider provider(&states_);
    const auto start = std::chrono::steady_clock::now();
    const Delivery stalled = LoadPage(provider, true);
    const auto waited = std::chrono::steady_clock::now() - start;
    GraphQL::Query::SetRequestTimeout(timeout);
    EXPECT_FALSE(stalled.ids); // no cache: nothing to show, so the screen shows the request error
    EXPECT_FALSE(stalled.markAsRead);
    // The timeout is 300 ms and the server's delay 3000 ms. The lower bound leaves 50 ms for timer
    // slack, and the upper one shows that the wait ended before the server could answer.
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_LT(waited, std::chrono::milliseconds(2500));
}

// LoadSingle has three outcomes: one quiz, an empty list when the answer can't be parsed, and
// nullopt when the request fails. The first two are marked as read, the last is not.
TEST_F(QuizInfoProviderTest, ASingleQuizComesWholeAndOneThatFailsComesAsAnEmptyList) {
    Json full = QuizNode(0);
    full["content"]["questions"] = Json::array(
        {{{"id", "q1"},
          {"text", "Which planet has the Great Red Spot?"},
          {"variants", Json::array({{{"id", "v1"}, {"text", "Jupiter"}, {"isCorrect", true}, {"pickedCount", 7}},
                                    {{"id", "v2"}, {"text", "Mars"}, {"pickedCount", 3}}})}}});
    // Above 2147483647, so the count survives only if it is read and kept in more than 32 bits.
    full["usersCount"] = 3000000000LL;
    full["showVoteQuestionButtons"] = true;
    Json broken = QuizNode(1);
    broken.erase("date");
    ServeQuizzes({{"nodes", Json::array({full, broken})}});
    QuizInfoProvider provider(&states_);

    std::optional<QuizFeedItems> got;
    bool mark = false, called = false;
    provider.LoadSingle("quiz-0", [&](const std::optional<QuizFeedItems>& items, bool m) {
        got = items;
        mark = m;
        called = true;
    });
    ASSERT_TRUE(FramesUntil([&] { return called; }));
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), 1u);
    // This refers into the item held by got, so it must not be read once the next answer has
    // replaced got.
    const Quiz& quiz = (*got)[0]->Quiz;
    // A quiz fetched by its id has no place in a list, so it carries no cursor.
    EXPECT_FALSE((*got)[0]->Cursor);
    EXPECT_TRUE(mark);
    EXPECT_EQ(quiz.UsersCount, 3000000000LL);
    EXPECT_TRUE(quiz.ShowVoteQuestionButtons);
    ASSERT_EQ(quiz.Content.Questions.size(), 1u);
    ASSERT_EQ(quiz.Content.Questions[0].Variants.size(), 2u);
    EXPECT_TRUE(quiz.Content.Questions[0].Variants[0].IsCorrect);
    EXPECT_EQ(quiz.Content.Questions[0].Variants[1].PickedCount, 3);

    // Cleared before the next request, or the wait would end at once on the previous answer.
    called = false;
    provider.LoadSingle("quiz-1", [&](const std::optional<QuizFeedItems>& items, bool m) {
        got = items;
        mark = m;
        called = true;
    });
    ASSERT_TRUE(FramesUntil([&] { return called; }));
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->empty());
    EXPECT_TRUE(mark);
    // Neither single load may write the list's cache file.
    EXPECT_FALSE(fs::exists(CacheFile("QuizFeed_en.json")));
    EXPECT_EQ(Answered("getQuiz").back()["variables"], (Json{{"id", "quiz-1"}, {"langCode", "en"}}));

    StopServer();
    called = false;
    provider.LoadSingle("quiz-0", [&](const std::optional<QuizFeedItems>& items, bool m) {
        got = items;
        mark = m;
        called = true;
    });
    ASSERT_TRUE(FramesUntil([&] { return called; }));
    // got still held the empty list from the previous request, so nullopt here shows that the
    // failure was delivered too.
    EXPECT_FALSE(got);
    EXPECT_FALSE(mark);
}

// The mutations have no completion handler, so their outcome can be seen only in the log and in
// the server's record.
TEST_F(QuizInfoProviderTest, MutationsSendTheirInputsAndLogAnswersThatAreNotTrue) {
    struct Case {
        Json answers;
        std::vector<std::string> lines;
    };
    // The first case overrides no answer and expects a silent log. In the second, the string
    // "true" is not a JSON boolean and is logged like null, while a real false gets its own
    // wording.
    const std::vector<Case> cases = {
        {Json::object(), {}},
        {{{"voted", "true"}, {"picked", false}, {"saved", nullptr}},
         {"QuizInfoProvider.VoteQuestion: voted is null", "QuizInfoProvider.PickQuestionVariant: picked == false",
          "QuizInfoProvider.SaveResult: saved is null"}},
    };
    for (const auto& c : cases) {
        // The reset clears the server's record, so the wait for three answers counts this case
        // alone.
        Control({{"reset", true}, {"set", {{"cacheControl", nullptr}, {"quizzes", {{"answers", c.answers}}}}}});
        QuizInfoProvider provider(&states_);
        TestSupport::LogCapture log;
        provider.VoteQuestion("quiz-3", "q2", VoteValue::DISLIKE);
        provider.PickQuestionVariant("quiz-3", "v7");
        provider.SaveResult("quiz-3", 2);
        ASSERT_TRUE(FramesUntil([&] { return Answered().size() == 3; }));
        // The server has answered; the answers reach the provider some frames later.
        std::vector<std::string> lines;
        // Collects the provider's lines afresh on each call. Waiting for at least the expected
        // number lets a surplus line reach the comparison and fail there.
        auto provided = [&] {
            lines.clear();
            for (const auto& m : log.Messages())
                if (m.rfind("QuizInfoProvider.", 0) == 0) lines.push_back(m);
            return lines.size() >= c.lines.size();
        };
        EXPECT_TRUE(FramesUntil(provided));
        // With no lines expected the wait ends at once, so these frames give an unwanted line time
        // to appear before the last collection.
        Frames(5);
        provided();
        // The three answers may arrive in any order, so both sides are sorted.
        std::sort(lines.begin(), lines.end());
        auto expected = c.lines;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(Answered("voteQuizQuestion")[0]["variables"],
                  (Json{{"input", {{"quizId", "quiz-3"}, {"questionId", "q2"}, {"voteValue", "DISLIKE"}}}}));
        EXPECT_EQ(Answered("pickQuizQuestionVariant")[0]["variables"],
                  (Json{{"input", {{"quizId", "quiz-3"}, {"variantId", "v7"}}}}));
        EXPECT_EQ(Answered("saveQuizResult")[0]["variables"], (Json{{"input", {{"quizId", "quiz-3"}, {"result", 2}}}}));
    }
}

TEST_F(QuizInfoProviderTest, TheReadIdsSurviveALanguageSwitchWhileTheCacheFollowsTheLanguage) {
    ServeQuizzes({{"nodes", QuizNodes(2)}});
    QuizInfoProvider provider(&states_);
    TestSupport::LogCapture log;
    EXPECT_TRUE(provider.LoadReadItemIDs().empty());
    // A missing file of read ids is not fatal: the set is empty and one line is logged.
    EXPECT_EQ(log.CountStartingWith("QuizInfoProvider.LoadReadItemIDs: can't load ReadItemIDs: "), 1u);
    provider.SaveReadItemIDs({"quiz-0", "quiz-9"});
    ASSERT_TRUE(LoadPage(provider, true).ids);
    states_.language = "pt_BR";
    // The English page does not count as a cache for the new language, so this load is a first
    // page again and is marked.
    ASSERT_TRUE(LoadPage(provider, true).markAsRead);
    EXPECT_TRUE(fs::exists(CacheFile("QuizFeed_en.json")));
    // The underscore of pt_BR becomes a hyphen in both the file name and the langCode that is
    // sent.
    EXPECT_TRUE(fs::exists(CacheFile("QuizFeed_pt-BR.json")));
    EXPECT_EQ(Answered("getQuizList").back()["variables"]["langCode"], "pt-BR");
    EXPECT_EQ(provider.LoadReadItemIDs(), (std::set<std::string>{"quiz-0", "quiz-9"}));
    // The file name carries no language, so the ids outlast the switch. They are written one to a
    // line, and quiz-9 is kept although the server never listed it.
    EXPECT_EQ(Utils::ReadAllText(CacheFile("QuizFeedReadItems").string()), "quiz-0\nquiz-9\n");

    // A language that would name a file outside the cache folder writes nothing.
    states_.language = "../x";
    // Failing to save does not fail the load: the items are still delivered and the error is only
    // logged.
    EXPECT_TRUE(LoadPage(provider, true).ids);
    EXPECT_FALSE(fs::exists(cache_.parent_path() / "QuizFeed_..json"));
    EXPECT_EQ(log.CountStartingWith("QuizInfoProvider.SaveNewsFeedFile: can't save news feed: "), 1u);
}

} // namespace
} // namespace Morvane::Noctilo::Quizzes
