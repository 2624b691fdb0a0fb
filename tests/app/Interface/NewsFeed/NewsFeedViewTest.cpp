// The news screen over a recorded feed: the list with its unread dots and
// mark-all-read, the wheel and the error of an empty feed, the search field,
// articles sliding in and out, an item opened at once or awaited from
// outside, linked articles, quiz links and the share button.
#include "app/Interface/NewsFeed/NewsFeedView.h"

#include <gtest/gtest.h>

#include <set>

#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/NewsFeedView/NewsFeedTemplates.h"
#include "common/Localization/Localization.h"
#include "common/Services/Apps/InternalLaunchManager.h"
#include "common/Services/NewsFeed/NewsFeedDate.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/Template.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/LogCapture.h"

namespace Morvane::Noctilo::NewsFeed {
namespace {

using Service::NewsFeed::NewsFeedItemPtr;
using Launch = Morvane::Apps::InternalLaunchManager;

// A feed kept in memory, registered in place of the real provider. Tests edit its public fields
// directly and then raise the matching event, because the setters a download would go through do
// not exist here. Changing a field alone tells the screen nothing.
class RecordingNews : public Service::NewsFeed::INewsFeedProvider {
public:
    // The handler is dropped without being called, so a request for sky objects never completes in
    // these tests.
    void
    RequestNewsServerSkyObjects(Service::NewsFeed::INewsFeedDataProvider::RequestNewsServerSkyObjectsHandler) override {
    }
    // No value means that no list has come yet, which differs from a list with no items. The
    // vector is returned by value, but its pointers lead to the same items the tests hold.
    std::optional<std::vector<NewsFeedItemPtr>> NewsFeedItems() override { return items; }
    // Gives null both for an unknown id and while there is no list.
    NewsFeedItemPtr NewsFeedItem(const std::string& id) override {
        if (items)
            for (const auto& i : *items)
                if (i->ID == id) return i;
        return nullptr;
    }
    bool IsUpdating() const override { return updating; }
    int NewItemCount() const override { return static_cast<int>(unread.size()); }
    bool IsAnyUnread() const override { return !unread.empty(); }
    // An id that is not in the unread set counts as read, even one the feed has never held.
    bool IsItemRead(const std::string& id) const override { return !unread.count(id); }
    void MarkAsRead(const std::string& id) override {
        // The id goes before the event is raised, so a listener that asks for the count or the
        // read state again gets the new answer. The event is raised even if the item was read
        // already.
        unread.erase(id);
        NewItemCountChanged.Raise();
    }
    void MarkAllAsRead() override {
        // Counts the calls, so a test can tell one request to mark all from several single marks
        // or a repeated call.
        ++markAll;
        unread.clear();
        NewItemCountChanged.Raise();
    }
    std::optional<std::vector<Service::NewsFeed::NewsFeedAction>>
    GetNewsFeedActions(Service::NewsFeed::NewsFeedItem&) override {
        return std::nullopt;
    }
    // As a download that changed the list reports it.
    void Changed() { NewsFeedItemsUpdated.Raise(true, true, false, Service::NewsFeed::ChangedNews{}); }

    // Starts without a value, as before the first download. Reset it to return to that state.
    std::optional<std::vector<NewsFeedItemPtr>> items;
    std::set<std::string> unread;
    bool updating = false;
    int markAll = 0;
};

// Builds a complete item. All items carry the same date, so the date cannot tell them apart. With
// shared set to false the share address stays unset, which is how "c" gets an article without a
// share button.
NewsFeedItemPtr News(const std::string& id, const std::string& title, bool shared = true) {
    auto item = std::make_shared<Service::NewsFeed::NewsFeedItem>(id);
    item->Title = title;
    item->Date = *Service::NewsFeed::NewsFeedDate::Parse("2026-12-01T00:00:00.000Z");
    item->SetDescription("Some words about " + title + ".");
    if (shared) item->ShareURL = "https://example.org/news/" + id;
    item->Tags = std::vector<std::string>{"sky", "planets"};
    return item;
}

// Builds the real panel from its template over a RecordingNews and drives it by hand with Open,
// Step and Frame. The static services it touches are reset both before and after a test, so
// nothing carries over to the next one.
class NewsFeedViewTest : public TestSupport::InterfaceTest {
protected:
    // The order matters: the resource path, the component type and the news provider must be in
    // place before MakeView loads the panel, which reads the feed through the registered
    // interface.
    NewsFeedViewTest() {
        Engine::Screen::SetSize(360, 640);
        Dispatcher::ResetForTests();
        Dispatcher::Instance();
        AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
        Localization::ResetForTests();
        NewsFeedView::RegisterComponentType();
        news_ = std::make_shared<RecordingNews>();
        news_->items = std::vector<NewsFeedItemPtr>{News("a", "Mars at opposition"), News("b", "The Moon and Venus"),
                                                    News("c", "Mars rover", false)};
        // "c" is left out, so the list starts with two unread items and one read.
        news_->unread = {"a", "b"};
        ServiceInitializer::RegisterInstance<Service::NewsFeed::INewsFeedProvider>(news_);
        root_ = Root();
        MakeView();
    }
    // A fresh screen over the feed as it is now.
    void MakeView() {
        // The earlier screen goes first, so two screens never listen to the same feed. The first
        // call, from the constructor, has none to destroy.
        if (view_) Engine::Object::DestroyImmediate(view_->sceneObject());
        closed_ = 0;
        auto* node = Engine::Instantiate(Engine::Template::Load(NewsFeedView::PanelPath), root_->transform());
        view_ = node->GetComponent<NewsFeedView>();
        // Stands in for the owner of the panel: closing is merely counted and the panel stays
        // alive, so a test can go on using it after a close.
        view_->ClosePanel = [this] { ++closed_; };
        view_->OpenQuiz = [this](const QuizToOpenInfo& quiz) {
            // Records the quiz id together with the stage, for example "q1@questions" or
            // "q2@start", so one comparison checks the order, the ids and the stages.
            quizzes_.push_back(quiz.id +
                               (quiz.stage == QuizToOpenInfo::QuizStage::Questions ? "@questions" : "@start"));
        };
        view_->ForcedScaleRecursive(1);
        Frame();
    }
    ~NewsFeedViewTest() override {
        // The screen is destroyed while its provider is still registered and alive; the services
        // are taken down after it.
        if (root_) Engine::Object::DestroyImmediate(root_->sceneObject());
        ServiceInitializer::UnregisterInstance<Service::NewsFeed::INewsFeedProvider>(news_.get());
        Engine::Template::ClearCache();
        Localization::ResetForTests();
        AssetLocations::Reset();
        Dispatcher::ResetForTests();
    }
    // Sets the fields one by one instead of using the constructor with an id, which derives
    // IsCustomOpening from that id. This allows mixes such as State("d", false, true): an id from
    // outside that is no custom opening. An empty id leaves IdToOpen unset.
    std::shared_ptr<NewsFeedPanelState> State(const std::string& id = "", bool custom = false, bool external = false) {
        auto state = std::make_shared<NewsFeedPanelState>();
        if (!id.empty()) state->IdToOpen = id;
        state->IsCustomOpening = custom;
        state->IsExternalLaunch = external;
        return state;
    }
    void Open(std::shared_ptr<NewsFeedPanelState> state) {
        // The state is set before WillOpen, so the panel already knows which item to open when it
        // is told to open.
        view_->SetState(std::move(state), {});
        view_->WillOpen();
        Frame();
        Frame();
    }
    // The slide ends on the step after the one that reaches its target.
    void Finish() {
        // Ten seconds is far more than a slide takes, so this step reaches the target and the
        // short one after it ends the slide.
        view_->Step(10);
        view_->Step(0.01f);
    }
    // The rows on screen by item id, with whether each shows its dot.
    std::map<std::string, bool> Rows() const {
        std::map<std::string, bool> rows;
        for (auto* row :
             view_->_newsFeedControl->_list->sceneObject()->GetComponentsInChildren<Interface::ListItem>()) {
            // The scene object's name is the item id. A row without a right-hand control counts as
            // having no dot.
            rows[row->sceneObject()->name()] = row->Right() && row->Right()->sceneObject()->activeSelf();
        }
        return rows;
    }
    // Looks at the whole chain of parents, so a control inside a hidden parent is not shown; a
    // missing control is not shown either.
    static bool Shown(Interface::Control* c) { return c && c->sceneObject()->activeInHierarchy(); }

    // Shared with the registered service, so what a test changes here is what the screen sees.
    std::shared_ptr<RecordingNews> news_;
    BaseInterfaceScript* root_ = nullptr;
    NewsFeedView* view_ = nullptr;
    int closed_ = 0;
    std::vector<std::string> quizzes_;
};

TEST(NewsFeedPanelStateTest, AnIdMakesACustomOpeningAnEmptyOneDoesNot) {
    const struct {
        std::optional<std::string> id;
        // The second case has an empty id with an external launch: the empty id must be dropped
        // while the external flag is kept, as the two are independent.
        bool external, custom;
    } cases[] = {{std::nullopt, false, false}, {"", true, false}, {"n1", false, true}, {"n1", true, true}};
    for (const auto& c : cases) {
        const NewsFeedPanelState state(c.id, c.external);
        EXPECT_EQ(state.IsCustomOpening, c.custom) << c.id.value_or("none");
        EXPECT_EQ(state.IdToOpen.has_value(), c.custom);
        EXPECT_EQ(state.IsExternalLaunch, c.external);
        EXPECT_FALSE(state.OpenedDetails);
    }
    EXPECT_EQ(NewsFeedPanelState().PanelType(), std::type_index(typeid(NewsFeedView)));
}

TEST_F(NewsFeedViewTest, TheListShowsUnreadDotsAndMarkAllReadHidesThemWithItsButton) {
    Open(State());
    auto* control = view_->_newsFeedControl;
    EXPECT_EQ(Rows(), (std::map<std::string, bool>{{"a", true}, {"b", true}, {"c", false}}));
    EXPECT_TRUE(Shown(control->_markReadButton));
    EXPECT_FALSE(Shown(control->_errorMessage));
    EXPECT_FALSE(Shown(control->_waitWheel));
    EXPECT_FALSE(Shown(view_->_detailNavigationBar));
    control->_markReadButton->OnButtonClick.Raise(control->_markReadButton);
    EXPECT_EQ(news_->markAll, 1);
    // No frame runs between the click and this check, so the dots must go within the click itself,
    // by way of the feed's count event.
    EXPECT_EQ(Rows(), (std::map<std::string, bool>{{"a", false}, {"b", false}, {"c", false}}));
    EXPECT_FALSE(Shown(control->_markReadButton));
}

TEST_F(NewsFeedViewTest, AnEmptyFeedShowsTheWheelWhileUpdatingThenTheRequestError) {
    news_->items.reset();
    news_->updating = true;
    // The fixture's constructor already built a screen over three items, so a new one is needed
    // that has never seen a list.
    MakeView();
    Open(State());
    auto* control = view_->_newsFeedControl;
    EXPECT_TRUE(Shown(control->_waitWheel));
    EXPECT_FALSE(Shown(control->_errorMessage));
    news_->updating = false;
    news_->NewsFeedLoadStateChanged.Raise();
    EXPECT_FALSE(Shown(control->_waitWheel));
    EXPECT_TRUE(Shown(control->_errorMessage));
    EXPECT_EQ(control->_errorMessage->Text(), Localization::Localize("NEWS_REQUEST_ERROR"));
    // Guards the line above, which would also pass if the text were missing and the key came back
    // in its place.
    EXPECT_NE(control->_errorMessage->Text(), "NEWS_REQUEST_ERROR");
    EXPECT_TRUE(Rows().empty());
}

TEST_F(NewsFeedViewTest, ASearchTextShowsTheResultsAndClearingItTheWholeListInOrder) {
    Open(State());
    auto* control = view_->_newsFeedControl;
    control->OnTextChanged("mars");
    Frame();
    // A set, because the order of search results is not part of this check. "mars" in small
    // letters must find "Mars at opposition" and "Mars rover" but not the Moon and Venus.
    std::set<std::string> found;
    for (const auto& item : control->_list->Items()) found.insert(item->ID);
    EXPECT_EQ(found, (std::set<std::string>{"a", "c"}));
    control->OnTextChanged("");
    Frame();
    // A vector this time, since clearing the search must also bring back the feed's own order.
    std::vector<std::string> all;
    for (const auto& item : control->_list->Items()) all.push_back(item->ID);
    EXPECT_EQ(all, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(NewsFeedViewTest, ARowOpensItsArticleWithASlideAndBackSlidesItOutThenClosesThePanel) {
    Open(State());
    for (auto* row : view_->_newsFeedControl->_list->sceneObject()->GetComponentsInChildren<Interface::ListItem>())
        if (row->sceneObject()->name() == "b") row->OnButtonClick.Raise(row);
    EXPECT_TRUE(view_->IsSliding());
    // The article is read as soon as its row is clicked, before the slide ends.
    EXPECT_TRUE(news_->IsItemRead("b"));
    EXPECT_TRUE(Shown(view_->_detailNavigationBar));
    // Nothing is taken while the slide runs.
    view_->OnBackButtonPressed();
    view_->OnSelectItem(news_->NewsFeedItem("a"), false);
    // The list itself is the bottom of the stack, so 2 means the list and "b". An accepted back
    // would have given 1, an accepted "a" would have given 3.
    EXPECT_EQ(view_->StackSize(), 2u);
    Finish();
    ASSERT_NE(view_->TopDetail(), nullptr);
    EXPECT_EQ(view_->TopDetail()->Item()->ID, "b");
    EXPECT_FALSE(view_->_newsFeedControl->sceneObject()->activeSelf());
    EXPECT_TRUE(Shown(view_->_detailShareButton));
    EXPECT_TRUE(view_->State()->OpenedDetails);

    // A link to another article stacks it; an unknown one opens nothing.
    EXPECT_TRUE(view_->OpenPanelByUrl(static_cast<int>(Launch::UrlType::News), "TextHref", "c"));
    Finish();
    EXPECT_FALSE(view_->OpenPanelByUrl(static_cast<int>(Launch::UrlType::News), "TextHref", "zz"));
    // The list, "b" and "c"; the unknown "zz" added nothing.
    ASSERT_EQ(view_->StackSize(), 3u);
    EXPECT_FALSE(Shown(view_->_detailShareButton)); // "c" has no share address
    // Quiz links open the quiz screen, at its questions from a banner.
    EXPECT_TRUE(view_->OpenPanelByUrl(static_cast<int>(Launch::UrlType::Quiz), "Banner", "q1"));
    EXPECT_TRUE(view_->OpenPanelByUrl(static_cast<int>(Launch::UrlType::Quiz), "TextHref", "q2"));
    EXPECT_EQ(quizzes_, (std::vector<std::string>{"q1@questions", "q2@start"}));
    EXPECT_FALSE(view_->OpenPanelByUrl(static_cast<int>(Launch::UrlType::None), "TextHref", "x"));

    view_->OnBackButtonPressed();
    Finish();
    EXPECT_EQ(view_->StackSize(), 2u);
    // "b" is still open under the closed "c", so the state keeps saying that details are open
    // until the last article goes.
    EXPECT_TRUE(view_->State()->OpenedDetails);
    view_->OnBackButtonPressed();
    Finish();
    EXPECT_EQ(view_->StackSize(), 1u);
    EXPECT_FALSE(view_->State()->OpenedDetails);
    EXPECT_FALSE(Shown(view_->_detailNavigationBar));
    EXPECT_TRUE(view_->_newsFeedControl->sceneObject()->activeSelf());
    // Both presses so far were used up by articles. With the list alone left, the next one closes
    // the panel.
    EXPECT_EQ(closed_, 0);
    view_->OnBackButtonPressed();
    EXPECT_EQ(closed_, 1);
}

TEST_F(NewsFeedViewTest, AnIdPresentOpensAtOnceAndBackLeavesTheScreen) {
    Open(State("b", true));
    EXPECT_FALSE(view_->IsSliding());
    ASSERT_EQ(view_->StackSize(), 2u);
    EXPECT_EQ(view_->TopDetail()->Item()->ID, "b");
    // The id is used up by the opening, so it cannot open the article a second time.
    EXPECT_FALSE(view_->State()->IdToOpen);
    view_->OnBackButtonPressed();
    // An article opened this way has no list to go back to for the user, so a single press closes
    // the panel instead of sliding the article out.
    EXPECT_EQ(closed_, 1);

    // Three articles open, a fresh state closes them all at once.
    view_->SetState(State(), {});
    // Passing true opens without a slide, which lets three calls follow each other with no Finish
    // between them; a call during a slide would be ignored.
    view_->OnSelectItem(news_->NewsFeedItem("a"), true);
    view_->OnSelectItem(news_->NewsFeedItem("b"), true);
    view_->OnSelectItem(news_->NewsFeedItem("c"), true);
    // The list and three articles. The "b" from the start of the test is gone, closed by the fresh
    // state above.
    EXPECT_EQ(view_->StackSize(), 4u);
    view_->SetState(view_->State(), {}); // the same state keeps them
    EXPECT_EQ(view_->StackSize(), 4u);
    view_->SetState(State(), {});
    EXPECT_EQ(view_->StackSize(), 1u);
    EXPECT_TRUE(view_->_newsFeedControl->sceneObject()->activeSelf());
    EXPECT_FALSE(Shown(view_->_detailNavigationBar));
}

TEST_F(NewsFeedViewTest, AnItemNamedFromOutsideIsAwaitedFiveSecondsOnceThenReportedMissing) {
    // "d" is not in the feed yet and the launch comes from outside, so the screen waits instead of
    // giving up at once.
    Open(State("d", false, true));
    EXPECT_TRUE(view_->IsWaitingForItem());
    EXPECT_EQ(view_->StackSize(), 1u);
    view_->Step(4);
    news_->items->push_back(News("d", "Comet news"));
    news_->Changed();
    EXPECT_EQ(view_->StackSize(), 1u); // it opens when the wait ends
    // 4 + 1.5 = 5.5 seconds passes the five-second wait, and the short step after it lets the
    // screen act on that.
    view_->Step(1.5f);
    view_->Step(0.01f);
    ASSERT_EQ(view_->StackSize(), 2u);
    EXPECT_EQ(view_->TopDetail()->Item()->ID, "d");
    EXPECT_FALSE(view_->State()->IsExternalLaunch);

    // Starts capturing here, so the count below covers the search for "e" alone.
    TestSupport::LogCapture log;
    Open(State("e", false, true));
    EXPECT_EQ(view_->StackSize(), 1u);
    view_->Step(5.5f);
    view_->Step(0.01f);
    // Longer than a whole wait: if the search began again after failing, this step would end it
    // and log a second line.
    view_->Step(6);
    EXPECT_EQ(view_->StackSize(), 1u);
    EXPECT_EQ(log.CountStartingWith("NewsFeedView: Item not found [e]"), 1u);
    EXPECT_FALSE(view_->State()->IdToOpen);
    EXPECT_TRUE(view_->_newsFeedControl->sceneObject()->activeSelf());
}

TEST_F(NewsFeedViewTest, AnItemAskedForBeforeTheListCameOpensWhenItArrives) {
    // Keeps the list aside, since the next line takes it away from the feed.
    const auto items = news_->items;
    news_->items.reset();
    Open(State("b", true, true));
    EXPECT_FALSE(view_->IsWaitingForItem()); // no list to look in yet
    EXPECT_TRUE(view_->State()->IdToOpen);
    news_->items = items;
    news_->Changed();
    // Neither a step nor a frame runs after the event, so the article opens while the event is
    // handled.
    ASSERT_EQ(view_->StackSize(), 2u);
    EXPECT_EQ(view_->TopDetail()->Item()->ID, "b");
}

} // namespace
} // namespace Morvane::Noctilo::NewsFeed
