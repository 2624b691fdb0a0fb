// The quiz list of the quiz screen: its rows, the unread dots, the random
// entry, the load-more row, the mark-all-read button and the empty list.
#include "app/Quizzes/QuizFeed/QuizFeedControl.h"

#include <gtest/gtest.h>

#include "app/Quizzes/QuizFeed/QuizFeedView.h"
#include "app/Quizzes/QuizFeed/QuizTemplates.h"
#include "common/Analytics/Analytics.h"
#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/Template.h"
#include "tests/app/Quizzes/QuizPagesSupport.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/common/Interface/InterfaceFixture.h"

namespace Morvane::Noctilo::Quizzes {
namespace {

using namespace QuizPagesSupport;

// Builds the i-th quiz, each one day older than the one before. The LL keeps the product of days
// and milliseconds in 64 bits, as a 32-bit int would overflow from i = 25. Without a cursor the
// entry stands for a quiz that arrived on its own, after which the list cannot ask for more.
QuizFeedItemPtr Entry(int i, bool cursor = true) {
    Quiz quiz;
    quiz.Id = "quiz-" + std::to_string(i);
    quiz.Content.Title = "Sky quiz " + std::to_string(i);
    quiz.AvgScore = 3.4f;
    quiz.QuestionsNumber = 5;
    quiz.UsersCount = 1200 + i;
    quiz.Date = DateTime::FromUnixMilliseconds(1798761600000LL - i * 86400000LL);
    return std::make_shared<const QuizFeedItem>(
        cursor ? std::optional<std::string>("c" + std::to_string(i)) : std::nullopt, quiz);
}

// Builds the list control from the registered templates over a recording feed. A test changes the
// feed's fields directly and then has the control read them again, so no request is ever answered
// here. Taps and selections are recorded to be compared afterwards.
class QuizFeedScreenListTest : public TestSupport::InterfaceTest {
protected:
    QuizFeedScreenListTest() {
        Engine::Screen::SetSize(360, 640);
        Dispatcher::ResetForTests();
        Dispatcher::Instance();
        AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
        Localization::ResetForTests();
        Metrics::Analytics::ResetForTests();
        Metrics::Analytics::Instance();
        Metrics::Analytics::AddAnalytics(analytics_);
        QuizTemplates::Register();
        root_ = Root();
    }
    ~QuizFeedScreenListTest() override {
        // Destroying the root takes along every control made under it, while the feed they point
        // to and the shared services still exist.
        if (root_) Engine::Object::DestroyImmediate(root_->sceneObject());
        Engine::Template::ClearCache();
        Metrics::Analytics::ResetForTests();
        Localization::ResetForTests();
        AssetLocations::Reset();
        Dispatcher::ResetForTests();
    }
    // Each call adds another control over the same feed and the same root, and all of them report
    // into selected_. A test may therefore destroy one and make a second to imitate a screen that
    // comes back.
    QuizFeedControl* Make() {
        auto* control = QuizTemplates::CreateFeedControl(root_->sceneObject(), &feed_);
        control->ForcedScaleRecursive(1);
        control->SelectItem.Subscribe([this](const QuizFeedItemPtr& item) { selected_.push_back(item->Id()); });
        return control;
    }
    // Raises the click event itself, with no touch position or layout involved, so a hidden or
    // unplaced button would respond too.
    static void Tap(Interface::Button* button) { button->OnButtonClick.Raise(button); }

    BaseInterfaceScript* root_ = nullptr;
    RecordingFeed feed_;
    std::shared_ptr<TestSupport::AnalyticsRecorder> analytics_ = std::make_shared<TestSupport::AnalyticsRecorder>();
    std::vector<std::string> selected_;
};

TEST_F(QuizFeedScreenListTest, AnEmptyFeedHasNoRowsAndShowsTheWheelWhileLoadingElseTheError) {
    auto* control = Make();
    // With no quizzes even the random entry is left out.
    EXPECT_EQ(control->_list->ItemCount(0), 0);
    feed_.updating = true;
    // The control looks at the feed's updating flag again on Reset; changing the flag alone is not
    // enough for this test to rely on.
    control->Reset();
    EXPECT_TRUE(control->_waitWheel->sceneObject()->activeSelf());
    EXPECT_FALSE(control->_errorMessage->sceneObject()->activeSelf());
    feed_.updating = false;
    control->Reset();
    EXPECT_FALSE(control->_waitWheel->sceneObject()->activeSelf());
    EXPECT_TRUE(control->_errorMessage->sceneObject()->activeSelf());
    EXPECT_EQ(control->_errorMessage->Text(), "The quiz could not be loaded. Check your connection and try again.");
    feed_.items = {Entry(0)};
    control->Reset();
    EXPECT_FALSE(control->_errorMessage->sceneObject()->activeSelf());
    // An entry is listed but the feed's count of new quizzes was not raised, so there is nothing
    // to offer marking.
    EXPECT_FALSE(control->_markReadButton->sceneObject()->activeSelf());
}

TEST_F(QuizFeedScreenListTest, ThreeQuizzesGiveFiveRowsWithDotsScoresAndALoadMoreRowLast) {
    feed_.more = std::make_shared<const QuizFeedItem>();
    // Four feed entries, the last being the load-more one, plus the random entry that the list
    // puts in front, make five rows.
    feed_.items = {Entry(0), Entry(1), Entry(2, false), feed_.more};
    feed_.marked = {"quiz-1"};
    feed_.newCount = 2;
    auto* control = Make();
    auto* list = control->_list;
    ASSERT_EQ(list->ItemCount(0), 5);
    ASSERT_NE(dynamic_cast<RandomQuizItem*>(list->CreateItem(0, 0)), nullptr);
    std::vector<QuizListItem*> rows;
    for (int i = 1; i <= 3; ++i) {
        auto* row = dynamic_cast<QuizListItem*>(list->CreateItem(0, i));
        ASSERT_NE(row, nullptr) << i;
        // Row 0 is the random entry, so rows[0] here is list row 1 and feed entry 0.
        rows.push_back(row);
    }
    auto* more = dynamic_cast<Interface::LoadMoreListItem*>(list->CreateItem(0, 4));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(rows[0]->Title(), "Sky quiz 0");
    // feed_.items has no random entry, so index 0 there belongs to the first quiz row.
    EXPECT_EQ(rows[0]->Score(), QuizFeedItem::FormatScore(feed_.items[0]->Quiz));
    EXPECT_EQ(rows[1]->UsersCount(), "1K");
    EXPECT_FALSE(rows[0]->Comment().empty());
    EXPECT_TRUE(rows[0]->Right()->sceneObject()->activeSelf());  // unread
    EXPECT_FALSE(rows[1]->Right()->sceneObject()->activeSelf()); // read
    EXPECT_TRUE(rows[0]->_separatorBottom->sceneObject()->activeSelf());
    // The last row has no line beneath it, unlike the quiz rows above.
    EXPECT_FALSE(more->_separatorBottom->sceneObject()->activeSelf());
    EXPECT_EQ(list->GetItemSpace(0, 1), list->_itemHeight);
    EXPECT_GT(list->GetItemSpace(0, 0), 0);

    // One tap does three things: marks the quiz as read in the feed, puts out its dot on the
    // existing row, and selects it.
    Tap(rows[0]);
    EXPECT_EQ(feed_.marked.back(), "quiz-0");
    EXPECT_FALSE(rows[0]->Right()->sceneObject()->activeSelf());
    EXPECT_EQ(selected_, (std::vector<std::string>{"quiz-0"}));

    // The load-more row asks after the last entry with a cursor and an id (quiz-2 came alone).
    Tap(more);
    // Going back from the end, the load-more entry has no id and quiz-2 has no cursor, so quiz-1
    // with "c1" is the first that fits.
    EXPECT_EQ(feed_.refreshed, (std::vector<std::string>{"c1"}));
    EXPECT_TRUE(more->_wheel->sceneObject()->activeSelf());

    EXPECT_TRUE(control->_markReadButton->sceneObject()->activeSelf());
    Tap(control->_markReadButton);
    EXPECT_EQ(feed_.markAll, 1);
    ASSERT_EQ(analytics_->Named("QuizFeed").size(), 1u);
    EXPECT_EQ(analytics_->Named("QuizFeed")[0].action, "MarkAllAsRead");
}

// The load-more entry sits among the feed items but is no quiz, so drawing it would select an
// entry without an id.
TEST_F(QuizFeedScreenListTest, TheRandomEntryDrawsOnlyQuizzesAndNeverMarksThemRead) {
    feed_.more = std::make_shared<const QuizFeedItem>();
    feed_.items = {Entry(0), Entry(1), Entry(2), feed_.more};
    auto* control = Make();
    auto* random = dynamic_cast<RandomQuizItem*>(control->_list->CreateItem(0, 0));
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(random->_normalText->Text(), "Random quiz");
    std::size_t draw = 0;
    control->_list->RandomIndex = [&draw](std::size_t count) { return draw++ % (count + 1); };
    for (int i = 0; i < 8; ++i) Tap(random->_button);
    EXPECT_EQ(selected_.size(), 8u);
    for (const auto& id : selected_) EXPECT_NE(id, "");
    // Unlike a tap on a row, opening a random quiz leaves its unread dot alone.
    EXPECT_TRUE(feed_.marked.empty());
    // Only the load-more entry remains, so there is no quiz to draw. The feed is swapped without a
    // Reset, so the tap itself has to notice.
    feed_.items = {feed_.more};
    selected_.clear();
    Tap(random->_button);
    EXPECT_TRUE(selected_.empty());
}

// The list writes its scroll position into the screen's state; a list made again over that state (the screen
// coming back on the navigation stack) or rebuilt by a fresh page returns there, a new state starts at the top.
TEST_F(QuizFeedScreenListTest, TheScrollPositionLivesInTheStateAndARebuiltListReturnsToIt) {
    // Enough rows to make the content taller than the 640-high screen, without which the list
    // could not scroll.
    for (int i = 0; i < 25; ++i) feed_.items.push_back(Entry(i));
    auto state = std::make_shared<QuizPanelState>();
    auto* first = Make();
    first->_list->State(state);
    Frame();
    Frame();
    // Stops the test early if the rows were not laid out, since the positions below would then
    // mean nothing.
    ASSERT_GT(first->_list->totalSpace, 1000.0f);
    first->_list->ScrollToPos(400, false, false);
    Frame();
    EXPECT_NEAR(state->ScrollPositionFeedList, 400, 1);
    // Announces a loaded page, which rebuilds the list; the position must survive that and not
    // jump to the top.
    feed_.ItemsLoaded.Raise(true);
    Frame();
    EXPECT_NEAR(first->_list->scrollPosition, 400, 1);
    // Once the first control is gone, the shared state is the only place the position can come
    // from.
    Engine::Object::DestroyImmediate(first->sceneObject());

    auto* again = Make();
    // The state is given before the first frame, so the layout that follows can already place the
    // list at 400.
    again->_list->State(state);
    Frame();
    Frame();
    EXPECT_NEAR(again->_list->scrollPosition, 400, 1);
    // Swapping in a fresh state on a living list must also move it, which shows the position
    // belongs to the state and not to the control.
    again->_list->State(std::make_shared<QuizPanelState>());
    Frame();
    EXPECT_NEAR(again->_list->scrollPosition, 0, 1);
}

} // namespace
} // namespace Morvane::Noctilo::Quizzes
