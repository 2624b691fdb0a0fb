/*
 * Drives a PanelManager with empty panel classes whose templates are built in code. The fixture
 * registers a builder for each template path and then maps each class to its path, so a panel
 * comes into being when a test first opens, closes or requests it. Load and close events go into a
 * log that tests compare, next to the manager's own answers about what is open.
 */
#include "InterfaceFixture.h"

#include "common/Interface/Orientation.h"
#include "common/Interface/PanelManager.h"
#include "platform/Scene/Template.h"

namespace {

using namespace Morvane::Interface;
using Strings = std::vector<std::string>;

struct MenuPanel : Panel {};
struct SearchPanel : Panel {};
// Derives from MenuPanel so that tests can tell a lookup by exact class from one that accepts
// subclasses.
struct WideMenuPanel : MenuPanel {};

// Panel templates built in code: a full-screen panel of class T, closing at once.
template <class T>
void RegisterBuilder(const std::string& path) {
    // The key is the template folder plus the path, so the same short path must later be given to
    // RegisterPanel.
    Engine::Template::RegisterBuilder(std::string(PanelManager::kTemplateFolder) + path, [](Engine::SceneObject& root) {
        auto* p = root.AddComponent<T>();
        p->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        p->forcedScale = 1;
        p->_openingTime = 0;
    });
}

class PanelManagerTest : public TestSupport::InterfaceTest {
protected:
    PanelManagerTest() {
        // Orientation is static state that would otherwise carry over from an earlier test.
        Orientation::ResetForTests();
        RegisterBuilder<MenuPanel>("Test/Menu");
        RegisterBuilder<SearchPanel>("Test/Search");
        RegisterBuilder<WideMenuPanel>("Test/WideMenu");
        root = Root();
        manager = Engine::SceneObject::Create("Panels")->AddComponent<PanelManager>();
        // Must be set before a panel is loaded, since loaded panels are placed under this object.
        manager->_parentTransform = root->sceneObject();
        manager->RegisterPanel<MenuPanel>("Test/Menu");
        manager->RegisterPanel<SearchPanel>("Test/Search");
        manager->RegisterPanel<WideMenuPanel>("Test/WideMenu");
        manager->OnPanelLoaded.Subscribe([this](Panel* p) { log.push_back("Loaded " + p->sceneObject()->name()); });
        manager->OnPanelWillClose.Subscribe(
            [this](Panel* p) { log.push_back("WillClose " + p->sceneObject()->name()); });
        manager->OnPanelDidClose.Subscribe([this](Panel* p) { log.push_back("DidClose " + p->sceneObject()->name()); });
    }
    // The template cache is static and outlives the fixture.
    ~PanelManagerTest() override { Engine::Template::ClearCache(); }

    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    PanelManager* manager = nullptr;
};

TEST_F(PanelManagerTest, ClosingANeverOpenedTypeLoadsItClosedUnderTheParent) {
    EXPECT_EQ(manager->GetPanel<MenuPanel>(false), nullptr);
    EXPECT_FALSE(manager->IsOpen<MenuPanel>());
    manager->Close<MenuPanel>();
    // Loading is the sole event: a panel that was never open raises neither WillClose nor
    // DidClose.
    EXPECT_EQ(log, Strings{"Loaded Menu"});
    auto* menu = manager->GetPanel<MenuPanel>(false);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsClosed());
    EXPECT_FALSE(menu->sceneObject()->activeSelf());
    EXPECT_EQ(menu->sceneObject()->parent(), root->sceneObject());
    manager->Close<MenuPanel>();
    EXPECT_EQ(manager->Panels().size(), 1u) << "one panel per class";
}

TEST_F(PanelManagerTest, AnOpenPanelOfAnotherClassCountsAndASubclassIsAnotherClass) {
    manager->Open<MenuPanel>();
    EXPECT_TRUE(manager->IsOpen<MenuPanel>());
    EXPECT_FALSE(manager->IsAnyOpenExceptOne<MenuPanel>());
    EXPECT_TRUE(manager->IsAnyOpenExceptOne<WideMenuPanel>());
    manager->Close<MenuPanel>();
    manager->Open<WideMenuPanel>();
    EXPECT_TRUE(manager->IsAnyOpenExceptOne<MenuPanel>()) << "a subclass of MenuPanel is another class";
    // The menu was loaded earlier in this test, so the pointer is not null. The open subclass must
    // not be returned in its place.
    EXPECT_EQ(manager->GetPanel<MenuPanel>(false)->IsOpened(), false);
}

TEST_F(PanelManagerTest, BackWithTwoPanelsOpenClosesBothAndWithNoneAnswersFalse) {
    EXPECT_FALSE(manager->OnBackButtonPressed());
    manager->Open<MenuPanel>();
    manager->Open<SearchPanel>();
    EXPECT_TRUE(manager->IsAnyOpened());
    EXPECT_TRUE(manager->ShouldSkipTouch());
    log.clear();
    EXPECT_TRUE(manager->OnBackButtonPressed());
    // Panels close one after the other: both events of the menu come before the first of the
    // search panel. The log was cleared after opening, so no "Loaded" entries appear.
    EXPECT_EQ(log, (Strings{"WillClose Menu", "DidClose Menu", "WillClose Search", "DidClose Search"}));
    EXPECT_FALSE(manager->IsAnyOpened());
    EXPECT_FALSE(manager->OnBackButtonPressed());
}

TEST_F(PanelManagerTest, ATurnOfTheScreenResizesOnlyPanelsThatAreNotClosed) {
    const float kMarker = 7;
    // Closing a panel that was never opened loads it, which gives the test one closed and one open
    // panel.
    manager->Close<MenuPanel>();
    manager->Open<SearchPanel>();
    for (Panel* p : manager->Panels()) {
        p->Anchor[0] = Control::MIN_SIDE;
        // A layout overwrites the marker, so a width still at 7 shows that the panel was left
        // alone.
        p->DesignSize.x = kMarker;
    }
    // One frame at the old size comes first, so that the next one sees a change.
    Frame();
    Engine::Screen::SetSize(200, 100);
    Frame();
    EXPECT_FLOAT_EQ(manager->GetPanel<MenuPanel>(false)->DesignSize.x, kMarker);
    EXPECT_FLOAT_EQ(manager->GetPanel<SearchPanel>(false)->DesignSize.x, 200) << "the whole width of a small screen";
}

TEST_F(PanelManagerTest, ASecondPathForAClassIsRefusedAndAnUnknownClassLoadsNothing) {
    // Had this second path won, opening the menu would have used the template that builds a
    // SearchPanel.
    manager->RegisterPanel<MenuPanel>("Test/Search");
    manager->Open<MenuPanel>();
    EXPECT_NE(manager->GetPanel<MenuPanel>(false), nullptr);
    EXPECT_EQ(manager->GetPanel<SearchPanel>(false), nullptr) << "the first path stays";
    struct Unregistered : Panel {};
    EXPECT_EQ(manager->GetPanel<Unregistered>(true), nullptr);
    EXPECT_EQ(manager->Panels().size(), 1u);
}

} // namespace
