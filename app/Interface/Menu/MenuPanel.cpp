#include "app/Interface/Menu/MenuPanel.h"

#include "app/Interface/Menu/IMenuPanelHooks.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "common/Analytics/Analytics.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Menu/Core/MenuBuilder.h"
#include "common/NotificationScript.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo::Menu {

Navigation::NavigationManager* MenuPanel::Manager() {
    return ServiceInitializer::Instance<Navigation::NavigationManager>();
}

std::string MenuPanel::MenuPath() { return AssetLocations::StreamingAssetsPath() + "/menu.json"; }

void MenuPanel::OpenMenu(Interface::Menu::IMenuController* controller) {
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("MenuPanel.OpenMenu: no navigation manager");
        return;
    }
    // A side panel from the right edge, the height of the screen.
    Engine::Template::RegisterBuilder(kTemplatePath, [](Engine::SceneObject& root) {
        auto* panel = root.AddComponent<MenuPanel>();
        panel->Anchor = {MAX_SIDE, BOTH_SIDE};
        panel->DesignSize = {kWidth, 0};
    });
    manager->SetPanelTemplate<MenuPanel>(Engine::Template::Load(kTemplatePath));
    manager->Open(std::make_shared<MenuPanelState>(controller));
}

void MenuPanel::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    if (auto menuState = std::dynamic_pointer_cast<MenuPanelState>(state)) {
        state_ = menuState;
        if (auto* hooks = dynamic_cast<IMenuPanelHooks*>(menuState->Controller.get())) hooks->BindPanel(this);
        Init(menuState->Controller.get(), Interface::Menu::MenuBuilder::Instance(), MenuPath());
    } else {
        Engine::Debug::LogError("MenuPanel.SetState: not a menu state");
    }
    OpenRoot();
    if (ready) ready();
}

void MenuPanel::OpenMenuItem(const std::string& itemName) {
    if (IsListAnimating()) return;
    Metrics::Analytics::LogEvent("MenuItem", "Click", {{"Id", itemName}});
    OpenItem(itemName, std::nullopt, false, true);
}

void MenuPanel::ScrollToRow(const std::optional<std::string>& row) {
    if (!row) return NewMenuView::ScrollToRow(0);
    try {
        std::size_t used = 0;
        int index = std::stoi(*row, &used);
        if (used != row->size()) throw std::invalid_argument("trailing text");
        NewMenuView::ScrollToRow(index);
    } catch (const std::exception&) {
        Engine::Debug::LogError("MenuPanel.ScrollToRow: not a row: " + *row);
    }
}

void MenuPanel::Close() {
    if (auto* manager = Manager()) manager->BackImpl(nullptr, std::nullopt, {}, nullptr);
    else NewMenuView::Close();
}

void MenuPanel::OnCloseButton() {
    if (IsListAnimating()) return;
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    if (auto* manager = Manager()) manager->BackToMainScreen();
}

void MenuPanel::OnEnableImplMorvane() {
    NewMenuView::OnEnableImplMorvane();
    // A permission granted while the menu is open enables the notification rows at once.
    if (auto* notifications = NotificationScript::HasInstance() ? NotificationScript::Instance() : nullptr)
        notificationSubscription_ =
            notifications->OnRegisterNotificationStateChanged.Subscribe([this] { ResetContent(); });
}

void MenuPanel::OnDisableImplMorvane() {
    if (notificationSubscription_ && NotificationScript::HasInstance())
        NotificationScript::Instance()->OnRegisterNotificationStateChanged.Unsubscribe(notificationSubscription_);
    notificationSubscription_ = 0;
    NewMenuView::OnDisableImplMorvane();
}

void MenuPanel::OnApplicationPause(bool paused) {
    if (!paused) ResetContent();
}

void MenuPanel::OnDestroy() {
    if (state_)
        if (auto* hooks = dynamic_cast<IMenuPanelHooks*>(state_->Controller.get())) hooks->BindPanel(nullptr);
    NewMenuView::OnDestroy();
}

} // namespace Morvane::Noctilo::Menu
