#include "app/Interface/Menu/MenuPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Interface/Menu/IMenuPanelHooks.h"
#include "common/AssetLocations.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/Menu/MenuTypes.h"
#include "common/Interface/Menu/NewMenuList.h"
#include "common/Interface/Menu/NewMenuTab.h"
#include "common/NotificationScript.h"
#include "tests/app/Interface/Menu/ShippedStyles.h"
#include "tests/app/Interface/Navigation/NavigationFixture.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/common/Interface/Menu/MenuFixture.h"

namespace {

using Morvane::Noctilo::Menu::MenuPanel;

// A controller that takes the panel's hooks.
class HookedController : public MenuSupport::RecordingController, public Morvane::Noctilo::Menu::IMenuPanelHooks {
public:
    void BindPanel(MenuPanel* p) override { panel = p; }
    MenuPanel* panel = nullptr;
};

class MenuPanelTest : public TestSupport::NavigationTest {
protected:
    MenuPanelTest() {
        Morvane::Interface::InterfaceTypes::Register();
        Morvane::Interface::Menu::MenuTypes::Register();
        MenuSupport::RegisterTemplates();
        Morvane::Interface::Menu::MenuBuilder::ResetForTests();
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ + "/menu.json") << R"({
            "MENU": [{"name": "", "items": [{"type": "item", "text": "A"}]}],
            "PAGE": [{"name": "", "items": [{"type": "item", "text": "B"}]}]})";
        streamingAssets_ = Morvane::AssetLocations::StreamingAssetsPath();
        Morvane::AssetLocations::SetStreamingAssetsPath(folder_);
        Morvane::Metrics::Analytics::AddAnalytics(events);
    }
    ~MenuPanelTest() override {
        player.reset();
        Morvane::AssetLocations::SetStreamingAssetsPath(streamingAssets_);
        TestSupport::RestoreShippedStyles();
        std::filesystem::remove_all(folder_);
        Morvane::Interface::Menu::MenuBuilder::ResetForTests();
    }
    MenuPanel* Open() {
        MenuPanel::OpenMenu(&controller);
        Settle();
        for (int i = 0; i < 4; ++i) Frame(kFrame);
        return dynamic_cast<MenuPanel*>(manager->TopPanel());
    }
    std::string folder_ = testing::TempDir() + "/menu_panel_assets";
    std::string streamingAssets_;
    std::shared_ptr<TestSupport::AnalyticsRecorder> events = std::make_shared<TestSupport::AnalyticsRecorder>();
    HookedController controller;
};

TEST_F(MenuPanelTest, TheMenuButtonOpensThePanelAtItsRootAndReopeningShowsTheRoot) {
    MenuPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(controller.panel, panel);
    EXPECT_EQ(panel->AnimationType(), TestSupport::Nav::AnimationType::Right);
    ASSERT_NE(panel->CurrentTab(), nullptr);
    EXPECT_EQ(panel->CurrentTab(), panel->Tab("MENU"));

    panel->OpenMenuItem("PAGE");
    panel->OpenMenuItem("MENU"); // while the page slides: ignored, not reported
    ASSERT_EQ(events->Named("MenuItem").size(), 1u);
    EXPECT_EQ(events->Named("MenuItem")[0].Get("Id"), "PAGE");
    for (int i = 0; i < 4; ++i) Frame(kFrame);
    EXPECT_EQ(panel->CurrentTab(), panel->Tab("PAGE"));

    panel->OnCloseButton(); // back to the main screen
    Settle();
    EXPECT_TRUE(manager->IsMainScreenOpened());
    MenuPanel* again = Open();
    ASSERT_EQ(again, panel); // pooled
    EXPECT_EQ(again->CurrentTab(), again->Tab("MENU"));
    EXPECT_EQ(again->StackSize(), 1);
}

TEST_F(MenuPanelTest, ARowTextThatIsNoNumberIsLoggedAndIgnored) {
    MenuPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    TestSupport::LogCapture logs;
    panel->ScrollToRow(std::string("3"));
    panel->ScrollToRow(std::string("three"));
    panel->ScrollToRow(std::nullopt);
    EXPECT_EQ(logs.CountStartingWith("MenuPanel.ScrollToRow: not a row: three"), 1u);
}

TEST_F(MenuPanelTest, APermissionChangeRebuildsTheOpenPage) {
    auto* notifications = Morvane::NotificationScript::Instance();
    ASSERT_NE(notifications, nullptr);
    MenuPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    auto* list = dynamic_cast<Morvane::Interface::Menu::NewMenuList*>(panel->CurrentTab()->Content());
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->visibleItems.empty());
    notifications->OnRegisterNotificationStateChanged.Raise();
    EXPECT_TRUE(list->visibleItems.empty()) << "the rows are built again from the controller's answers";
    Frame(kFrame);
    EXPECT_FALSE(list->visibleItems.empty());
}

TEST_F(MenuPanelTest, BackAtTheRootGoesOneStepBack) {
    MenuPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->OnBackButtonPressed();
    Settle();
    EXPECT_TRUE(manager->IsMainScreenOpened());
}

} // namespace
