// The search screen driven by scripted input over a two-tab fixture provider.
#include "tests/common/Interface/Search/SearchViewFixture.h"

#include "common/Analytics/CrashReportHelper.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Interface/Search/SearchIndex.h"
#include "common/Utils/Dispatcher.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/LogCapture.h"

namespace {

using namespace Morvane::Interface;
using namespace SearchViewSupport;

// Sets up the screen, templates, provider and view, and on both sides of a test resets what
// outlives it: the dispatcher, the crash report queue, the template registry and the row pool,
// which is static in SearchList. Without the second reset, a pooled row or queued report could
// reach the next test.
class SearchViewTest : public TestSupport::InterfaceTest {
protected:
    // The screen size and the templates are in place before MakeSearchView runs. The view gets the
    // address of provider and the service registry gets that of audio, so both are members that
    // live as long as the test object.
    SearchViewTest() {
        Engine::Screen::SetSize(240, 400);
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Morvane::Metrics::CrashReportHelper::ResetForTests();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::IAudio>(&audio);
        SearchList::ClearCacheForTests();
        templates.Register();
        root = Root();
        view = MakeSearchView(root->sceneObject(), &provider);
    }
    ~SearchViewTest() override {
        SearchList::ClearCacheForTests();
        Templates::Unregister();
        Morvane::Metrics::CrashReportHelper::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
    }
    // ASSERT_TRUE needs a void function and on failure leaves this helper alone, not the test that
    // called it.
    void Open() {
        view->Open();
        Frames(6);
        ASSERT_TRUE(view->IsOpened());
    }
    // The default step is one sixtieth of a second, so Frames(6) is 0.1 s and Frames(30) is 0.5 s.
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // Types into the shown page's field; the field reports it on the next frame.
    void Type(const std::string& text) {
        view->CurrentTab()->EditField()->SetText(text);
        Frames(1);
    }
    // Half a second outlasts the 0.3 s slide, so the pages have swapped when this returns.
    void FinishSlide() { Frames(30); }
    const std::shared_ptr<SearchTab>& Shown() const { return view->CurrentTab()->Tab(); }
    std::shared_ptr<SearchResultsTab> Results() const { return provider.SearchResults(); }
    // Needs an opened view. It selects the second check box and calls the tab handler directly, as
    // a tap would, then taps the first row of the groups tab. On return the child tab is shown and
    // the parent for a back press is provider.groups.
    void OpenChildTab() {
        view->_tabBar->SelectElement("Check Box 1", false);
        view->OnSearchTab(view->_tabBar, view->_tabBar->elements["Check Box 1"]);
        Frames(1);
        view->CurrentList()->OnItemClick(0, 0); // "Clusters" is a group: opens its tab
        FinishSlide();
        ASSERT_EQ(Shown(), provider.child);
    }

    FixtureProvider provider;
    ClickCounter audio;
    Templates templates;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    SearchView* view = nullptr;
};

// The query takes the browsing tab's place without losing its state: the results tab records the
// browsing tab as its Parent, and the chosen sort order is set aside until the query is empty
// again.
TEST_F(SearchViewTest, TypingShowsResultsAndHidesTheBarsClearingRestoresTabAndSortOrder) {
    Open();
    ASSERT_EQ(Shown(), provider.stars);
    EXPECT_TRUE(view->_sortView->sceneObject()->activeSelf());
    view->SortViewItemSelected(1);
    ASSERT_EQ(provider.stars->currentSortingMode, 1);

    Type("Al");
    EXPECT_EQ(Shown(), std::static_pointer_cast<SearchTab>(Results()));
    EXPECT_EQ(Results()->Parent, provider.stars.get());
    EXPECT_FALSE(view->_tabBar->sceneObject()->activeSelf());
    EXPECT_FALSE(view->_sortView->sceneObject()->activeSelf());
    EXPECT_EQ(provider.stars->currentSortingMode, 0) << "the browsing order is parked while results show";
    // lastSortTabIndex carries the parked order: 1 while results show, -1 when nothing is parked.
    // The second letter must not park again, because the tab now holds 0 and that would overwrite
    // the 1.
    EXPECT_EQ(view->lastSortTabIndex, 1);
    ASSERT_EQ(Results()->Results().size(), 1u);
    EXPECT_EQ(Results()->Results()[0]->displayName(), u"Altair");

    Type("Alt"); // a second letter keeps the parked order
    EXPECT_EQ(view->lastSortTabIndex, 1);

    Type("");
    EXPECT_EQ(Shown(), provider.stars);
    EXPECT_TRUE(view->_tabBar->sceneObject()->activeSelf());
    EXPECT_TRUE(view->_sortView->sceneObject()->activeSelf());
    EXPECT_EQ(provider.stars->currentSortingMode, 1);
    EXPECT_EQ(view->lastSortTabIndex, -1);
    // The button is compared as well as the tab's mode, because the bar keeps its own selection
    // and the two must agree after the restore.
    EXPECT_TRUE(view->_sortView->selected && view->_sortView->selected.get() == view->_sortView->buttons[1].get());
}

TEST_F(SearchViewTest, TheListEndsAboveTheTabBarOrItsSafeZoneHolderElseAboveTheSafeArea) {
    Engine::Screen::SetSafeArea(Engine::Rect(0, 20, 240, 380)); // 20 pixels kept free at the bottom
    // The expected inset is read from SafeZones instead of being written as a number, so the test
    // holds whatever the interface scale is. The check that it is positive keeps the later
    // comparisons from passing on a plain 0.
    const float safeBottom = Morvane::SafeZones::GetInterfaceSafeZoneInsets().bottom;
    ASSERT_GT(safeBottom, 0.0f);
    Open();
    SearchList* list = view->CurrentList();
    Type("Al");
    EXPECT_FLOAT_EQ(list->maxInset, safeBottom) << "the results hide the tab bar: the safe area stays free";
    Type("");
    EXPECT_FLOAT_EQ(list->maxInset, 30.0f) << "back on the browsing tab, above the tab bar";

    // With a holder of the boxes in the safe area, its height and bottom border count instead.
    auto* holder = Add<Control>(*view->sceneObject(), "TabBarSafeZone", {0, 26});
    holder->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
    // The holder counts with its height and its lower border: 26 + 6 = 32, which differs from the
    // tab bar's 30, so the check below shows which of the two was used.
    holder->BorderMin.y = 6;
    view->CurrentTab()->SafeZone(holder);
    view->CurrentTab()->UpdateListInset(true);
    EXPECT_FLOAT_EQ(list->maxInset, 32.0f);
    // Anchor[1] is the vertical side. With MAX_SIDE the same 26 high holder no longer sits at the
    // bottom, and its height must not push the list up.
    holder->Anchor[1] = Control::MAX_SIDE;
    view->CurrentTab()->UpdateListInset(true);
    EXPECT_FLOAT_EQ(list->maxInset, safeBottom) << "a holder not at the bottom leaves the safe area";
    // The safe area is static screen state, so the whole 240 x 400 screen is given back for later
    // tests.
    Engine::Screen::SetSafeArea(Engine::Rect(0, 0, 240, 400));
}

TEST_F(SearchViewTest, TheQueryBackButtonOnlyClearsANonEmptyQuery) {
    Open();
    Type("Be");
    ASSERT_EQ(Shown(), std::static_pointer_cast<SearchTab>(Results()));
    // Pressing back empties the field, but the tab changes when the field reports its text, hence
    // the frame before the checks.
    view->CurrentTab()->BackPressed(view->CurrentTab()->EditBackButton());
    Frames(1);
    EXPECT_TRUE(view->IsOpened());
    EXPECT_EQ(view->CurrentTab()->SearchText(), "");
    EXPECT_EQ(Shown(), provider.stars) << "the cleared query returns to the browsing tab";
}

// The page's navigation button acts by the shown tab. From the child it starts a slide with
// MoveLeft false and the view stays open; from the root tab groups it closes the view at once,
// with no frame needed in between.
TEST_F(SearchViewTest, BackOnAChildTabSlidesToItsParentAndOnARootTabCloses) {
    Open();
    OpenChildTab();
    view->CurrentTab()->BackPressed(view->CurrentTab()->NavigationBackButton());
    EXPECT_TRUE(view->IsSwitchingTabs());
    EXPECT_FALSE(view->MoveLeft());
    FinishSlide();
    EXPECT_EQ(Shown(), provider.groups);
    EXPECT_TRUE(view->IsOpened());
    view->CurrentTab()->BackPressed(view->CurrentTab()->NavigationBackButton());
    EXPECT_FALSE(view->IsOpened());
}

// The view's own back entry differs from the page's query button: with results showing it closes
// the view and leaves "Ca" in the field. The click count is taken after typing, so exactly one
// sound belongs to the press.
TEST_F(SearchViewTest, ABackPressFromThePanelManagerOnResultsClosesWithoutClearing) {
    Open();
    Type("Ca");
    const int clicks = audio.clicks;
    view->OnBackButtonPressed();
    EXPECT_FALSE(view->IsOpened());
    EXPECT_EQ(view->CurrentTab()->SearchText(), "Ca");
    EXPECT_EQ(audio.clicks, clicks + 1);
}

TEST_F(SearchViewTest, OpeningBelowARowSlidesInFromTheRightAndBackFromTheLeft) {
    Open();
    view->_tabBar->SelectElement("Check Box 1", false);
    view->OnSearchTab(view->_tabBar, view->_tabBar->elements["Check Box 1"]);
    Frames(1);
    // Kept as a pointer because CurrentTab() goes on returning the leaving page until the slide
    // ends, while _nextTab is the arriving one.
    SearchTabView* before = view->CurrentTab();
    view->CurrentList()->OnItemClick(0, 0);
    ASSERT_TRUE(view->IsSwitchingTabs());
    EXPECT_TRUE(view->MoveLeft());
    Frames(9); // half of the 0.3 s slide
    const float w = view->get_size(true).x;
    ASSERT_GT(w, 0);
    // Nine frames are 0.15 s, so the shift is near 0.5. The wide bounds leave room for easing and
    // for the frame on which the slide starts, and the positions are then checked against the
    // actual shift.
    EXPECT_GT(view->Shift(), 0.2f);
    EXPECT_LT(view->Shift(), 0.8f);
    // The two pages stay exactly one width apart. With a width of 240 and a shift of 0.5 the old
    // page is at -120 and the new one at 120.
    EXPECT_NEAR(before->BorderMin.x, -w * view->Shift(), 1e-3) << "the shown page leaves to the left";
    EXPECT_NEAR(view->_nextTab->BorderMin.x, w * (1 - view->Shift()), 1e-3) << "the new one comes from the right";
    FinishSlide();
    // Two page views take turns: after the slide the old page becomes _nextTab, inactive and ready
    // for the next slide. A pointer to a page therefore doesn't stand for a fixed tab.
    EXPECT_EQ(view->_nextTab, before);
    EXPECT_FALSE(before->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(view->CurrentTab()->BorderMin.x, 0);

    SearchTabView* child = view->CurrentTab();
    view->OnBackButtonPressed();
    Frames(9);
    EXPECT_NEAR(child->BorderMin.x, w * view->Shift(), 1e-3) << "going back, the child leaves to the right";
    EXPECT_NEAR(view->_nextTab->BorderMin.x, -w * (1 - view->Shift()), 1e-3) << "and the parent comes from the left";
}

// The first tap comes while the slide is running and must leave provider.selected empty. The
// second comes after it and reaches row 1 of the child tab, so the vector holds that one name.
TEST_F(SearchViewTest, ATapDuringASlideDoesNothing) {
    Open();
    view->OpenTab(provider.child, true, true);
    view->CurrentList()->OnItemClick(0, 0);
    EXPECT_TRUE(provider.selected.empty());
    FinishSlide();
    view->CurrentList()->OnItemClick(0, 1);
    EXPECT_EQ(provider.selected, std::vector<std::string>{"Hyades"});
}

TEST_F(SearchViewTest, AProgrammaticQueryFromAChildTabSlidesBackFirst) {
    Open();
    OpenChildTab();
    view->SearchByText("De");
    EXPECT_TRUE(view->IsSwitchingTabs());
    EXPECT_FALSE(view->MoveLeft());
    EXPECT_EQ(Shown(), provider.child) << "the query waits for the slide";
    FinishSlide();
    // The query is put into the field once the slide is over, and the field then needs a frame to
    // report it.
    Frames(2);
    EXPECT_EQ(Shown(), std::static_pointer_cast<SearchTab>(Results()));
    // The parent is the root tab, not the child the query started from, so clearing the query
    // leads back to groups.
    EXPECT_EQ(Results()->Parent, provider.groups.get());
    EXPECT_EQ(view->CurrentTab()->SearchText(), "De");
}

// With no child tab to leave there is no slide, and one frame for the field's report is enough.
TEST_F(SearchViewTest, AProgrammaticQueryOnARootTabIsTypedAtOnce) {
    Open();
    view->SearchByText("Cap");
    EXPECT_FALSE(view->IsSwitchingTabs());
    Frames(1);
    EXPECT_EQ(Shown(), std::static_pointer_cast<SearchTab>(Results()));
    ASSERT_EQ(Results()->Results().size(), 1u);
    EXPECT_EQ(Results()->Results()[0]->displayName(), u"Capella");
}

TEST_F(SearchViewTest, ChoosingTheSortOrderAgainReloadsTheTab) {
    Open();
    SortView* sort = view->_sortView;
    ASSERT_EQ(sort->buttons.size(), 2u);
    const int loads = provider.stars->loads;
    sort->ButtonClick(sort->buttons[1].get());
    EXPECT_EQ(provider.stars->loads, loads + 1);
    // Order 1 puts Deneb first, which is the last of the four rows in order 0, so the reload
    // really used the new order.
    EXPECT_EQ(provider.stars->Item(0)->Item(0)->displayName(), u"Deneb");
    // Counted after the first press, so that only the sound of the repeated press is measured.
    const int clicks = audio.clicks;
    sort->ButtonClick(sort->buttons[1].get());
    EXPECT_EQ(provider.stars->loads, loads + 2) << "the same order again still reloads";
    EXPECT_EQ(audio.clicks, clicks) << "no click sound when the selection stays";
    EXPECT_TRUE(sort->buttons[1]->GetOn());
    EXPECT_FALSE(sort->buttons[0]->GetOn());
}

// Covers one, two and three keys on a fresh bar each time. A lone button takes the left template,
// and the centre template appears only when a button has neighbours on both sides.
TEST_F(SearchViewTest, SortButtonsUseLeftCentreAndRightTemplatesAndOneKeyUsesTheLeft) {
    Open();
    struct Case {
        std::vector<std::string> keys;
        std::vector<std::string> templates;
    };
    const std::vector<Case> cases = {
        {{"One"}, {kSortLeft}},
        {{"A", "B"}, {kSortLeft, kSortRight}},
        {{"A", "B", "C"}, {kSortLeft, kSortCenter, kSortRight}},
    };
    for (const auto& c : cases) {
        auto* node = Engine::SceneObject::Create("FreshSort", root->sceneObject());
        auto* sort = node->AddComponent<SortView>();
        sort->forcedScale = 1;
        sort->DesignSize = {240, 24};
        sort->sortButtonLeftTemplate = kSortLeft;
        sort->sortButtonCenterTemplate = kSortCenter;
        sort->sortButtonRightTemplate = kSortRight;
        sort->Apply(c.keys, 0);
        ASSERT_EQ(sort->buttons.size(), c.keys.size());
        for (size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_NE(sort->buttons[i]->sceneObject()->Find(Marker(c.templates[i])), nullptr)
                << c.keys.size() << " keys, button " << i << " is made from " << c.templates[i];
            // The buttons share the 240 width evenly: two keys start at 0 and 120, three at 0, 80
            // and 160.
            EXPECT_FLOAT_EQ(sort->buttons[i]->BorderMin.x, 240.0f * i / c.keys.size());
            EXPECT_EQ(sort->buttons[i]->GetOn(), i == 0);
        }
        Engine::Object::DestroyImmediate(node);
    }
}

TEST_F(SearchViewTest, TheDefaultTopInsetKeepsRoomForAShownSortBar) {
    Open();
    ASSERT_TRUE(view->_sortView->sceneObject()->activeSelf());
    // The inset is recomputed by this call, so it is made again after the bar is hidden: first it
    // equals the bar's design height, then 0.
    view->ResetDefaultMinInset();
    EXPECT_FLOAT_EQ(view->CurrentList()->minInset, view->_sortView->DesignSize.y);
    Type("Al"); // the results hide the bar
    view->ResetDefaultMinInset();
    EXPECT_FLOAT_EQ(view->CurrentList()->minInset, 0.0f);
}

// The stars tab has one section of four items, so section 5 and index 9 are both outside. The list
// must still hand out a usable row for its layout, with no item's name in it, and report the
// position.
TEST_F(SearchViewTest, AnOutOfRangeRowIsReportedAndComesBackEmpty) {
    Open();
    TestSupport::LogCapture log;
    SearchList* list = view->CurrentList();
    struct Case {
        int section, index;
        // The text is matched letter for letter as a prefix, including "True" with a capital and
        // the missing space after "numSections:".
        std::string message;
    };
    const std::vector<Case> cases = {
        {5, 0, "section out of range: tab: Stars, loaded: True, section: 5, index: 0, numSections:1"},
        {0, 9, "index out of range: tab: Stars, loaded: True, section: 0, index: 9, numSections:1, numItems: 4"},
    };
    for (const auto& c : cases) {
        const auto before = Morvane::Metrics::CrashReportHelper::QueuedExceptions();
        Control* row = list->CreateItem(c.section, c.index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(dynamic_cast<ListItem*>(row)->Title(), "unfilled");
        Frames(1); // the report reaches the queue on the main thread's next turn
        EXPECT_EQ(Morvane::Metrics::CrashReportHelper::QueuedExceptions(), before + 1);
        EXPECT_EQ(log.CountStartingWith("SearchList.CreateItem: " + c.message), 1u) << c.message;
        // The row was requested by the test and not by the list's layout, so the test destroys it.
        Engine::Object::DestroyImmediate(row->sceneObject());
    }
}

// Follows one row through the static pool that the lists share: a row the list gives up is kept,
// handed out again with new contents, and dropped if its object has died in the meantime.
TEST_F(SearchViewTest, RowsLeavingAListArePooledAndADestroyedPooledRowClearsThePool) {
    Open();
    SearchList* list = view->CurrentList();
    ASSERT_GE(list->visibleItems.size(), 4u);
    Control* row = list->CreateItem(0, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(dynamic_cast<ListItem*>(row)->Title(), "Betelgeuse");
    // A false result tells the caller not to destroy the row, because it now belongs to the pool.
    EXPECT_FALSE(list->WillItemDestroy(row, 0, 1)) << "the list keeps the row";
    ASSERT_EQ(SearchList::cacheItems.size(), 1u);
    Control* again = list->CreateItem(0, 2);
    EXPECT_EQ(again, row) << "the pooled row comes back";
    EXPECT_EQ(dynamic_cast<ListItem*>(again)->Title(), "Capella");
    // A reused row must leave the pool, or a second request could hand out the same row twice.
    EXPECT_TRUE(SearchList::cacheItems.empty());

    list->WillItemDestroy(again, 0, 2);
    Engine::Object::DestroyImmediate(again->sceneObject()); // destroyed behind the pool's back
    TestSupport::LogCapture log;
    // Adding another list is enough to find the dead entry. The whole pool is emptied then, so no
    // later CreateItem gets a destroyed row.
    auto* node = Engine::SceneObject::Create("OtherList", root->sceneObject());
    node->AddComponent<SearchList>();
    EXPECT_EQ(log.CountStartingWith("Cache cleared!"), 1u);
    EXPECT_TRUE(SearchList::cacheItems.empty());
}

// Row 3 is a plain star: its name goes to the provider and no slide starts. The row of a group is
// tapped in OpenChildTab.
TEST_F(SearchViewTest, ARowTapSelectsAndAGroupRowOpensItsTab) {
    Open();
    view->CurrentList()->OnItemClick(0, 3);
    EXPECT_EQ(provider.selected, std::vector<std::string>{"Deneb"});
    EXPECT_FALSE(view->IsSwitchingTabs());
}

} // namespace

namespace {

using namespace Morvane::Interface;
using namespace SearchViewSupport;

// The index is shared beyond one test, so the 250 items are cleared here. This destructor runs
// before that of SearchViewTest.
class SearchViewDrainTest : public SearchViewTest {
protected:
    ~SearchViewDrainTest() override { SearchIndex::Clear(); }
};

TEST_F(SearchViewDrainTest, EachFrameDrainsAtMostAHundredQueuedItems) {
    // Starts from an empty index and queues the items before the view opens, so that the frames
    // below do the indexing.
    SearchIndex::Clear();
    auto index = SearchIndex::Instance();
    for (int i = 0; i < 250; ++i) index->AddItem(NamesTab::Make("Star " + std::to_string(i)));
    view->Open();
    Frames(1);
    const size_t first = index->IndexedCount();
    // The first frame may take fewer than a hundred, so the next is checked against what is left.
    // If the first took 100, the count runs 100, 200, 250.
    EXPECT_GT(first, 0u);
    EXPECT_LE(first, 100u);
    Frames(1);
    // The explicit size_t is needed because 100 is an int and 250 - first is a size_t, from which
    // std::min can't deduce one type.
    EXPECT_EQ(index->IndexedCount() - first, std::min<size_t>(100, 250 - first));
    // Enough for any first frame: had it taken a single item, the count would go 1, 101, 201, 250,
    // with a frame to spare.
    Frames(3);
    EXPECT_EQ(index->IndexedCount(), 250u);
    EXPECT_EQ(index->QueuedCount(), 0u);
}

} // namespace
