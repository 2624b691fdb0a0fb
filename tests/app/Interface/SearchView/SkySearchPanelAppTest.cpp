// The search panel as the app opens it: the main screen over the sky core on
// the real catalogue, the panel stack the sky scene makes, the panel from its
// JSON template and the provider the main screen makes. Typing goes through the
// panel's own text field; choosing a row goes through the list.
#include "app/Interface/ExternalLaunchManager.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/NavigationStack.h"
#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "app/Interface/SearchView/NoctiloSearchView.h"
#include "app/Interface/SearchView/SearchPanelState.h"
#include "app/Interface/SearchView/SearchViewTypes.h"
#include "app/Objects/Sky/States.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Interface/Search/SearchIndex.h"
#include "common/Interface/Search/SearchList.h"
#include "common/Interface/Search/SearchTabView.h"
#include "common/Interface/Search/SortView.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Template.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "tests/app/Interface/SearchView/SkySearchFixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::NoctiloSearchView;
namespace Nav = Morvane::Noctilo::Navigation;

// Builds a main screen and a navigation stack on top of the sky search fixture. These tests use
// the provider the screen makes for itself, not the fixture's own, so its hooks are set through
// the screen.
class SkySearchPanelApp : public SkySearchSupport::SkySearch {
protected:
    void SetUp() override {
        // The app's templates come from the source tree, the catalogue from the build.
        if (const char* old = std::getenv("NOCTILO_RESOURCES")) kept_ = old;
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        // The index state is shared by the whole process, so entries from an earlier test must go
        // before the base fixture starts filling it.
        Morvane::Interface::SearchIndex::Clear();
        SkySearch::SetUp();
        // A failed assertion in the base SetUp only returns from that function, so it has to be
        // noticed here before anything is built on objects that may be missing.
        if (IsSkipped() || HasFatalFailure()) return;
        // Templates cached by an earlier test may have come from another resource folder.
        Engine::Template::ClearCache();
        auto* root = Engine::SceneObject::Create("Interface");
        root->SetLayer(Engine::LayerMask::NameToLayer("UI"));
        auto* zone = Engine::SceneObject::Create("SafeZone", root);
        zone->SetLayer(root->layer());
        auto* safe = zone->AddComponent<Control>();
        safe->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        screen = root->AddComponent<InterfaceScript>();
        screen->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        // The screen gets its safe zone by hand because it is added to a bare node, before the
        // first frame runs.
        screen->_safeZoneControl = safe;
        auto* stackNode = Engine::SceneObject::Create("Navigation", root);
        stackNode->SetLayer(root->layer());
        stackNode->AddComponent<Nav::NavigationStack>();
        // The stack component is added first, and the manager is then looked up as a service.
        navigation = Morvane::ServiceInitializer::Instance<Nav::NavigationManager>();
        ASSERT_NE(navigation, nullptr);
        // A user past the first run: links open their panels at once rather than after the tutorial.
        Morvane::Noctilo::States::shouldShowTutorial = false;
        Frames(3);
    }
    void TearDown() override {
        // The panel goes before the provider it shows, which goes with the main screen.
        if (screen) Engine::Object::DestroyImmediate(screen->sceneObject());
        screen = nullptr;
        Morvane::Noctilo::States::shouldShowTutorial = true;
        // A frame runs while the base fixture's services still exist, so work left over from
        // destroying the screen can finish before they are reset.
        Frames(1);
        Morvane::Interface::SearchIndex::Clear();
        SkySearch::TearDown();
        // An empty kept value means that the variable was not set before, so it is removed and not
        // left as an empty string.
        if (!kept_.empty()) setenv("NOCTILO_RESOURCES", kept_.c_str(), 1);
        else unsetenv("NOCTILO_RESOURCES");
        // Resources and templates are dropped after the variable is restored, so the next test
        // loads from the restored folder.
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
    }
    // Null when the stack is empty or another kind of panel is on top, so callers check it before
    // use.
    NoctiloSearchView* Panel() const { return dynamic_cast<NoctiloSearchView*>(navigation->TopPanel()); }
    // Frames until the stack is idle again, at most `limit`.
    void Settle(int limit = 120) {
        // Running out of frames is not reported here; the caller's next check has to notice that
        // the panel has not arrived.
        for (int n = 0; n < limit && navigation->IsTransitInProgress(); ++n) Frames(1);
    }
    // Reads the title from the drawn row and not from the tab's data, so it also shows that the
    // list was filled. A missing row or title gives an empty string.
    static std::string RowTitle(Morvane::Interface::SearchList* list, int index) {
        auto* row = dynamic_cast<Morvane::Interface::ListItem*>(list->GetItem(0, index));
        return row && row->_title ? row->_title->Text() : std::string();
    }

    // The first mission below a body's row of the solar tab, with its place in the child tab.
    struct MissionRow {
        std::shared_ptr<Morvane::Interface::SearchTab> tab;
        // These are the two numbers that the list's OnItemClick takes. They stay at -1 when no
        // mission was found.
        int section = -1, index = -1;
        Morvane::Interface::SearchItemPtr item;
    };
    // Walks the sections of the body's child tab in order and stops at the first mission. With no
    // body or no children the item stays empty, which callers test.
    static MissionRow FirstMissionOf(const Morvane::Interface::SearchItemPtr& body) {
        MissionRow row;
        if (!body || !body->HasChildren()) return row;
        row.tab = body->Children();
        for (size_t s = 0; s < row.tab->NumSections(); ++s) {
            const auto& items = row.tab->Item(s)->DirectItems();
            for (size_t k = 0; k < items.size(); ++k) {
                auto object = ObjectOf(items[k]);
                // Rows without a sky object give null here and are passed over.
                if (object && object->type() == Morvane::Sky::SkyObjectType::Mission) {
                    row.section = int(s), row.index = int(k), row.item = items[k];
                    return row;
                }
            }
        }
        return row;
    }

    InterfaceScript* screen = nullptr;
    Nav::NavigationManager* navigation = nullptr;
    std::string kept_;
};

TEST_F(SkySearchPanelApp, TheSearchButtonOpensThePanelTypingSiriusShowsItFirstAndChoosingItSelectsIt) {
    if (IsSkipped()) return;
    ASSERT_NE(screen->searchButton, nullptr);
    EXPECT_TRUE(screen->searchButton->sceneObject()->activeSelf()) << "the search button waits for its panel";

    // The click goes through the screen's own handler, the same way a tap would reach it. Opening
    // is animated, so the stack is left to settle before the panel is read.
    screen->OnButtonClick(screen->searchButton);
    Settle();
    NoctiloSearchView* panel = Panel();
    ASSERT_NE(panel, nullptr) << "no search panel on top of the stack";
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_EQ(panel->SearchProvider(), screen->SearchProvider()) << "the panel shows the main screen's provider";
    EXPECT_FALSE(screen->SearchProvider()->Tabs.empty());
    ASSERT_NE(panel->CurrentTab(), nullptr);
    auto* field = panel->CurrentTab()->EditField();
    ASSERT_NE(field, nullptr) << "the page's text field was not found in the template";

    field->SetText("sirius");
    // The results and the rows drawn from them follow the typed text over the next frames, so
    // neither is read at once.
    Frames(6);
    auto* list = panel->CurrentList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->Tab, nullptr);
    EXPECT_EQ(list->Tab, screen->SearchProvider()->SearchResults()) << "typing moves to the results";
    ASSERT_GT(list->Tab->NumSections(), 0u);
    ASSERT_FALSE(list->Tab->Item(0)->DirectItems().empty());
    const auto first = list->Tab->Item(0)->DirectItems().front();
    EXPECT_EQ(SkySearchSupport::U8(first->displayName()), "Sirius");
    // The first check covers the search result, this one what the list has drawn from it.
    EXPECT_EQ(RowTitle(list, 0), "Sirius") << "the first drawn row";
    const auto sirius = ObjectOf(first);
    ASSERT_NE(sirius, nullptr);

    list->OnItemClick(0, 0);
    Settle();
    Frames(2);
    // The selection is read only after the panel has finished moving and two more frames have run.
    EXPECT_EQ(selection_.SelectedObject(), sirius);
    EXPECT_TRUE(panel->IsMinimized()) << "the panel steps aside for the sky";
    EXPECT_TRUE(navigation->IsMainScreenOpened());
    EXPECT_TRUE(screen->searchButton->sceneObject()->activeSelf());

    // The button brings the minimised panel back on the tab the user left.
    const auto next = Morvane::Noctilo::SearchViewTypes::NextState();
    // The panel keeps the state it was minimised with. NextState copies the opened tab into a
    // fresh object, so changes to one do not reach the other.
    ASSERT_NE(panel->NavigationState(), nullptr);
    EXPECT_EQ(next->OpenedTab, panel->NavigationState()->OpenedTab);
    EXPECT_NE(next, panel->NavigationState()) << "a new state, not the minimised one";
    screen->OnButtonClick(screen->searchButton);
    Settle();
    Frames(2);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->IsMinimized()) << "the search button brings the panel back";
    EXPECT_FALSE(navigation->IsMainScreenOpened());
    // Reopening must not run the earlier choice again or clear it.
    EXPECT_EQ(selection_.SelectedObject(), sirius) << "coming back keeps the sky's choice";
}

TEST_F(SkySearchPanelApp, TheStarsTabShowsItsFourSortsAcrossThePanelAndATapReordersTheStars) {
    if (IsSkipped()) return;
    screen->OnButtonClick(screen->searchButton);
    Settle();
    NoctiloSearchView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Morvane::Interface::SortView* sort = panel->_sortView;
    ASSERT_NE(sort, nullptr) << "the panel's template has a sort bar";
    EXPECT_FALSE(sort->sceneObject()->activeSelf()) << "the constellations have no sort orders";

    // The tab's check box is looked up by its name in the template, so renaming it there breaks
    // this test.
    auto* stars = panel->_tabBar->elements["Check Box 3"];
    ASSERT_NE(stars, nullptr);
    // Selecting the box only updates the bar here; the panel's handler is then called directly to
    // change the page.
    panel->_tabBar->SelectElement(stars, false);
    panel->OnSearchTab(panel->_tabBar, stars, false);
    Frames(3);
    ASSERT_TRUE(sort->sceneObject()->activeSelf());
    ASSERT_EQ(sort->buttons.size(), 4u);
    const float width = sort->get_size(true).x;
    ASSERT_GT(width, 0.0f);
    std::vector<std::string> labels;
    for (size_t i = 0; i < 4; ++i) {
        auto* button = sort->buttons[i].get();
        // The buttons divide the bar into equal quarters. On a bar 400 wide they start at 0, 100,
        // 200 and 300, and each is 100 wide.
        EXPECT_FLOAT_EQ(button->BorderMin.x, width * static_cast<float>(i) / 4) << "button " << i;
        EXPECT_FLOAT_EQ(button->DesignSize.x, width / 4);
        labels.push_back(
            button->sceneObject()->Find("on/Label")->GetComponent<Morvane::Interface::SpriteText>()->Text());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"A-Z", "Brightness", "Distance", "Size"}));
    auto* list = panel->CurrentList();
    ASSERT_NE(list, nullptr);
    // The bar lies over the list, so without an inset of the bar's height the first rows would be
    // hidden behind it.
    EXPECT_FLOAT_EQ(list->minInset, sort->DesignSize.y) << "the list starts below the sort bar";

    sort->ButtonClick(sort->buttons[2].get());
    Frames(2);
    // The button's place is also the sorting mode: index 2 is the third label, "Distance".
    EXPECT_EQ(list->Tab->currentSortingMode, 2);
    ASSERT_GT(list->Tab->NumSections(), 0u);
    EXPECT_NE(RowTitle(list, 0), "") << "the stars by distance are drawn";
}

TEST_F(SkySearchPanelApp, AMissionGoesToItsCardAndBackFromItTheSearchShowsTheSameTabAndText) {
    if (IsSkipped()) return;
    auto* provider = screen->SearchProvider();
    std::vector<std::string> asked;
    std::function<void()> back;
    // Takes the place of opening the mission's card. It records what was asked for and keeps the
    // callback that the card would run when it is left.
    provider->SelectMission = [&](const std::string& id, const std::string& source, std::function<void()> done) {
        asked.push_back(id + " from " + source);
        back = std::move(done);
    };
    screen->OnButtonClick(screen->searchButton);
    Settle();
    NoctiloSearchView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Jupiter's moons and missions: a child tab of the solar tab.
    const auto& jupiter = provider->GetTab(1)->Item(0)->Item(5);
    const MissionRow mission = FirstMissionOf(jupiter);
    ASSERT_TRUE(mission.item) << "no mission below Jupiter";
    const auto object = ObjectOf(mission.item);
    panel->OpenTab(mission.tab, true, false);
    Frames(3);
    ASSERT_EQ(panel->CurrentList()->Tab, mission.tab);

    panel->CurrentList()->OnItemClick(mission.section, mission.index);
    Settle();
    Frames(2);
    // The mission is passed on by its id, along with the place it was chosen from.
    ASSERT_EQ(asked, (std::vector<std::string>{std::to_string(object->id()) + " from Search"}));
    EXPECT_TRUE(navigation->IsMainScreenOpened()) << "the card opens over the sky, not over the search";
    ASSERT_TRUE(back);
    // Calling the kept callback plays the part of leaving the card.
    back();
    Settle();
    Frames(3);
    ASSERT_NE(Panel(), nullptr) << "leaving the card reopens the search";
    EXPECT_FALSE(Panel()->IsMinimized());
    ASSERT_NE(Panel()->CurrentList(), nullptr);
    EXPECT_EQ(Panel()->CurrentList()->Tab, mission.tab) << "on Jupiter's tab again";

    // Chosen from typed results, it comes back to the same text.
    const std::string name = SkySearchSupport::U8(mission.item->displayName());
    // Goes back from Jupiter's tab first, so that the second half starts from the panel's ordinary
    // page.
    Panel()->ResetTab();
    Frames(3);
    Panel()->SearchByText(name);
    Frames(6);
    auto* list = Panel()->CurrentList();
    ASSERT_EQ(list->Tab, provider->SearchResults());
    const auto& found = list->Tab->Item(0)->DirectItems();
    // Other items may match the name as well, so the mission's own place in the results is looked
    // up and that row is clicked.
    const auto at = std::find(found.begin(), found.end(), mission.item);
    ASSERT_NE(at, found.end()) << name << " is not found by its name";
    list->OnItemClick(0, int(at - found.begin()));
    Settle();
    Frames(2);
    // Two requests in total: the second choice asked for the card once more, and returning from
    // the first did not ask again.
    ASSERT_EQ(asked.size(), 2u);
    ASSERT_TRUE(back);
    back();
    Settle();
    Frames(6);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->CurrentList()->Tab, provider->SearchResults());
    EXPECT_EQ(SkySearchSupport::U8(provider->SearchResults()->SearchText()), name);
    ASSERT_NE(Panel()->NavigationState(), nullptr);
    // The results tab still holds the text while the state has given it up. If the state kept it,
    // the next opening from that state would search again.
    EXPECT_FALSE(Panel()->NavigationState()->SearchText) << "the text runs once";
}

// A stand-in element set of that constellation, of 2026-01-15.
constexpr const char* kStarlinkLine1 = "1 44713U 19074A   26015.50000000  .00002078  00000-0  38550-4 0  9991";
// The tests pass these lines with no end date, so the elements are not treated as expired by a
// limit of their own.
constexpr const char* kStarlinkLine2 = "2 44713  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95613";

TEST_F(SkySearchPanelApp, AStarlinkLinkSearchesOnceAndTheButtonThenOpensTheConstellations) {
    if (IsSkipped()) return;
    auto* provider = screen->SearchProvider();
    // A satellite of that constellation for the text to find.
    auto record = std::make_shared<Morvane::Sky::Data::Satellite>();
    record->Id = 44713, record->Name = "STARLINK-1007", record->NoradId = "44713", record->CosparId = "19074A";
    // Both optional values are left empty, so the record sets no time limit on the elements.
    record->Tle = Morvane::Sky::Data::Tle{kStarlinkLine1, kStarlinkLine2, std::nullopt, std::nullopt};
    // As the satellite loader does, the record joins the catalogue's, where the titles come from.
    auto* catalogue = Morvane::ServiceInitializer::Instance<Morvane::Sky::SkyObjectsDataProvider>();
    ASSERT_NE(catalogue, nullptr);
    // The record has to be in the catalogue before the item is made, since the item's title is
    // read from there.
    catalogue->Merge(record);
    auto starlink = Morvane::Sky::Satellite::Create(record, objects->Earth());
    ASSERT_TRUE(starlink);
    // The returned item is not needed. The call is made because creating an item also hands it to
    // the provider for indexing.
    provider->GetOrCreateItem(starlink);
    // As a few seconds into a run: the screen has drained everything queued into the index.
    provider->FinishIndexing();
    ASSERT_NE(screen->LaunchManager(), nullptr);
    // The link takes the same route as one that started the app, through the launch manager, and
    // names both the panel and the text to search.
    screen->LaunchManager()->ShowPanelByURL("starlink");
    Settle();
    Frames(6);
    NoctiloSearchView* panel = Panel();
    ASSERT_NE(panel, nullptr) << "the link opens the search";
    ASSERT_NE(panel->NavigationState(), nullptr);
    // The state must have handed its text over by now, while the results tab below still shows
    // what was searched.
    EXPECT_FALSE(panel->NavigationState()->SearchText) << "the text runs once";
    EXPECT_EQ(provider->SearchResults()->SearchText(), u"starlink");
    auto* list = panel->CurrentList();
    ASSERT_EQ(list->Tab, provider->SearchResults());
    ASSERT_FALSE(list->Tab->Item(0)->DirectItems().empty());
    // Compares the object itself and not its title, so a different satellite with a similar name
    // would fail.
    EXPECT_EQ(ObjectOf(list->Tab->Item(0)->DirectItems().front()), starlink);

    list->OnItemClick(0, 0);
    Settle();
    Frames(2);
    EXPECT_EQ(selection_.SelectedObject(), starlink);
    EXPECT_TRUE(panel->IsMinimized());
    // The panel was minimised by the choice, so this click takes the way back, in contrast to the
    // link that opened it.
    screen->OnButtonClick(screen->searchButton);
    Settle();
    Frames(3);
    panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsMinimized());
    // The results were reached through the link and not by choosing a tab, so there is no tab to
    // return to and the first one is shown, with an empty field.
    EXPECT_EQ(panel->CurrentList()->Tab, provider->GetTab(0)) << "no tab was opened by hand";
    EXPECT_EQ(panel->CurrentTab()->EditField()->GetText(), "") << "no second search";
}

} // namespace
