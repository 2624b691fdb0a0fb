// The search panel as the app opens it: the main screen over the sky core on
// the real catalogue, the panel stack the sky scene makes, the panel from its
// JSON template and the provider the main screen makes. Typing goes through the
// panel's own text field; choosing a row goes through the list.
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/NavigationStack.h"
#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "app/Interface/SearchView/NoctiloSearchView.h"
#include "app/Interface/SearchView/SearchPanelState.h"
#include "app/Interface/SearchView/SearchViewTypes.h"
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
#include "tests/app/Interface/SearchView/SkySearchFixture.h"

#include <cstdlib>
#include <string>

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::NoctiloSearchView;
namespace Nav = Morvane::Noctilo::Navigation;

class SkySearchPanelApp : public SkySearchSupport::SkySearch {
protected:
    void SetUp() override {
        // The app's templates come from the source tree, the catalogue from the build.
        if (const char* old = std::getenv("NOCTILO_RESOURCES")) kept_ = old;
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Morvane::Interface::SearchIndex::Clear();
        SkySearch::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Engine::Template::ClearCache();
        auto* root = Engine::SceneObject::Create("Interface");
        root->SetLayer(Engine::LayerMask::NameToLayer("UI"));
        auto* zone = Engine::SceneObject::Create("SafeZone", root);
        zone->SetLayer(root->layer());
        auto* safe = zone->AddComponent<Control>();
        safe->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        screen = root->AddComponent<InterfaceScript>();
        screen->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        screen->_safeZoneControl = safe;
        auto* stackNode = Engine::SceneObject::Create("Navigation", root);
        stackNode->SetLayer(root->layer());
        stackNode->AddComponent<Nav::NavigationStack>();
        navigation = Morvane::ServiceInitializer::Instance<Nav::NavigationManager>();
        ASSERT_NE(navigation, nullptr);
        Frames(3);
    }
    void TearDown() override {
        // The panel goes before the provider it shows, which goes with the main screen.
        if (screen) Engine::Object::DestroyImmediate(screen->sceneObject());
        screen = nullptr;
        Frames(1);
        Morvane::Interface::SearchIndex::Clear();
        SkySearch::TearDown();
        if (!kept_.empty()) setenv("NOCTILO_RESOURCES", kept_.c_str(), 1);
        else unsetenv("NOCTILO_RESOURCES");
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
    }
    NoctiloSearchView* Panel() const { return dynamic_cast<NoctiloSearchView*>(navigation->TopPanel()); }
    // Frames until the stack is idle again, at most `limit`.
    void Settle(int limit = 120) {
        for (int n = 0; n < limit && navigation->IsTransitInProgress(); ++n) Frames(1);
    }
    static std::string RowTitle(Morvane::Interface::SearchList* list, int index) {
        auto* row = dynamic_cast<Morvane::Interface::ListItem*>(list->GetItem(0, index));
        return row && row->_title ? row->_title->Text() : std::string();
    }

    InterfaceScript* screen = nullptr;
    Nav::NavigationManager* navigation = nullptr;
    std::string kept_;
};

TEST_F(SkySearchPanelApp, TheSearchButtonOpensThePanelTypingSiriusShowsItFirstAndChoosingItSelectsIt) {
    if (IsSkipped()) return;
    ASSERT_NE(screen->searchButton, nullptr);
    EXPECT_TRUE(screen->searchButton->sceneObject()->activeSelf()) << "the search button waits for its panel";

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
    Frames(6);
    auto* list = panel->CurrentList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->Tab, nullptr);
    EXPECT_EQ(list->Tab, screen->SearchProvider()->SearchResults()) << "typing moves to the results";
    ASSERT_GT(list->Tab->NumSections(), 0u);
    ASSERT_FALSE(list->Tab->Item(0)->DirectItems().empty());
    const auto first = list->Tab->Item(0)->DirectItems().front();
    EXPECT_EQ(SkySearchSupport::U8(first->displayName()), "Sirius");
    EXPECT_EQ(RowTitle(list, 0), "Sirius") << "the first drawn row";
    const auto sirius = ObjectOf(first);
    ASSERT_NE(sirius, nullptr);

    list->OnItemClick(0, 0);
    Settle();
    Frames(2);
    EXPECT_EQ(selection_.SelectedObject(), sirius);
    EXPECT_TRUE(panel->IsMinimized()) << "the panel steps aside for the sky";
    EXPECT_TRUE(navigation->IsMainScreenOpened());
    EXPECT_TRUE(screen->searchButton->sceneObject()->activeSelf());

    // The button brings the minimised panel back on the tab the user left.
    const auto next = Morvane::Noctilo::SearchViewTypes::NextState();
    ASSERT_NE(panel->NavigationState(), nullptr);
    EXPECT_EQ(next->OpenedTab, panel->NavigationState()->OpenedTab);
    EXPECT_NE(next, panel->NavigationState()) << "a new state, not the minimised one";
    screen->OnButtonClick(screen->searchButton);
    Settle();
    Frames(2);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->IsMinimized()) << "the search button brings the panel back";
    EXPECT_FALSE(navigation->IsMainScreenOpened());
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

    auto* stars = panel->_tabBar->elements["Check Box 3"];
    ASSERT_NE(stars, nullptr);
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
        EXPECT_FLOAT_EQ(button->BorderMin.x, width * static_cast<float>(i) / 4) << "button " << i;
        EXPECT_FLOAT_EQ(button->DesignSize.x, width / 4);
        labels.push_back(
            button->sceneObject()->Find("on/Label")->GetComponent<Morvane::Interface::SpriteText>()->Text());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"A-Z", "Brightness", "Distance", "Size"}));
    auto* list = panel->CurrentList();
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->minInset, sort->DesignSize.y) << "the list starts below the sort bar";

    sort->ButtonClick(sort->buttons[2].get());
    Frames(2);
    EXPECT_EQ(list->Tab->currentSortingMode, 2);
    ASSERT_GT(list->Tab->NumSections(), 0u);
    EXPECT_NE(RowTitle(list, 0), "") << "the stars by distance are drawn";
}

} // namespace
