/*
 * Shows the settings menu as a panel of the navigation stack and adds a reminder page and a place
 * page built in code. OpenMenu registers the panel's template and gives the manager a state
 * holding the menu model; SetState then binds the model to the panel, builds the menu from its
 * file and shows the root page. Picking a place of the user's own leaves the panel through the
 * state's request and comes back through a callback. Handlers that may run after the panel or list
 * is gone hold a checked reference, and the other subscriptions are dropped when the panel is
 * disabled or destroyed.
 */
#include "app/Interface/Menu/MenuPanel.h"

#include "app/Interface/Menu/IMenuPanelHooks.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "common/Analytics/Analytics.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Menu/Core/MenuBuilder.h"
#include "common/Interface/Menu/MenuItems/LanguageMenuItem.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Interface/NavigationBar.h"
#include "common/LocationService/Location.h"
#include "common/NotificationScript.h"
#include "common/Utils.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/ILocationProvider.h"

namespace Morvane::Noctilo::Menu {

Navigation::NavigationManager* MenuPanel::Manager() {
    return ServiceInitializer::Instance<Navigation::NavigationManager>();
}

std::string MenuPanel::MenuPath() { return AssetLocations::StreamingAssetsPath() + "/menu.json"; }

// Without a navigation manager nothing opens, and the location request is dropped without being
// called.
void MenuPanel::OpenMenu(Interface::Menu::IMenuController* controller,
                         MenuPanelState::LocationPickRequestDelegate locationPickRequest) {
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("MenuPanel.OpenMenu: no navigation manager");
        return;
    }
    // A side panel from the right edge, the height of the screen.
    Engine::Template::RegisterBuilder(kTemplatePath, [](Engine::SceneObject& root) {
        auto* panel = root.AddComponent<MenuPanel>();
        panel->Anchor = {MAX_SIDE, BOTH_SIDE};
        // Its closing offers the house ads' "menu" place.
        panel->panelTag = "menu";
        panel->DesignSize = {kWidth, 0};
        // Behind every page, so a page shorter than the screen does not show the sky through it.
        if (auto* back = Utils::CreateComponent<Interface::Control>("Templates/Interface/Menu/PanelBackground")) {
            // Update finds the background by this name to restyle it, so the two names must stay
            // the same.
            back->sceneObject()->SetName("Background");
            back->sceneObject()->transform()->SetParent(root.transform(), false);
        }
    });
    manager->SetPanelTemplate<MenuPanel>(Engine::Template::Load(kTemplatePath));
    manager->Open(std::make_shared<MenuPanelState>(controller, std::move(locationPickRequest)));
}

// A state of another type is logged and leaves the earlier state and model in place. The root page
// is still shown and ready is still called, so a caller waiting for it is not left hanging.
void MenuPanel::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    if (auto menuState = std::dynamic_pointer_cast<MenuPanelState>(state)) {
        state_ = menuState;
        // The hooks are filled before Init, so the model already has its panel while the menu is
        // being built. A model that does not implement the interface is skipped.
        if (auto* hooks = dynamic_cast<IMenuPanelHooks*>(menuState->Controller.get())) hooks->BindPanel(this);
        Init(menuState->Controller.get(), Interface::Menu::MenuBuilder::Instance(), MenuPath());
    } else {
        Engine::Debug::LogError("MenuPanel.SetState: not a menu state");
    }
    OpenRoot();
    if (ready) ready();
}

void MenuPanel::BeforeFirstFrame() {
    NewMenuView::BeforeFirstFrame();
    CreateReminderPage();
    CreateLocationPage();
}

// The name "Reminder" given to AddChild is the one OpenReminder asks for, so both must change
// together.
void MenuPanel::CreateReminderPage() {
    auto* node = Engine::SceneObject::Create("ReminderList");
    node->SetLayer(sceneObject()->layer());
    auto* list = node->AddComponent<ReminderList>();
    _reminderList = list;
    AddChild("Reminder", list, nullptr, true);
}

// Builds the place list with its navigation bar and, above the rows, the search field. If the edit
// bar or its field cannot be found, the page still works without a search, which is why other
// methods test _locationEditText before using it.
void MenuPanel::CreateLocationPage() {
    auto* node = Engine::SceneObject::Create("LocationList");
    node->SetLayer(sceneObject()->layer());
    auto* list = node->AddComponent<LocationList>();
    _locationList = list;
    auto* bar = Utils::CreateComponent<Interface::NavigationBar>("Templates/Interface/NavigationBar/NavigationBar");
    if (auto* editBar = Utils::CreateComponent<Interface::Control>("Templates/Interface/Menu/EditBar")) {
        editBar->sceneObject()->transform()->SetParent(node->transform(), false);
        if (auto* field = Utils::FindChildRecursively(editBar->sceneObject(), "EditField")) {
            _locationEditText = field->GetComponent<Interface::EditText>();
            if (_locationEditText)
                _locationEditText->OnTextChanged.Subscribe(
                    [list = Engine::Ref<LocationList>(list)](Interface::EditText*, const std::string& text) {
                        if (list) list->OnTextChanged(text);
                    });
        }
        // The first row starts below the search field.
        list->minInset = editBar->DesignSize.y;
    } else {
        Engine::Debug::LogError("MenuPanel.CreateLocationPage: no edit bar");
    }
    // These two handlers capture the bare panel pointer, so their ids are kept for OnDestroy to
    // unsubscribe them.
    locationSelectedSubscription_ = list->LocationSelected.Subscribe([this] {
        if (_locationEditText) _locationEditText->TurnKeyboard(false);
    });
    customLocationSubscription_ = list->CustomLocationClick.Subscribe([this] { OnCustomLocationClick(); });
    AddChild("Location", list, bar, true);
}

// When hiding, the keyboard is put away first, while the field is still active.
void MenuPanel::ShowLocationField(bool shown) {
    if (!_locationEditText) return;
    if (!shown) _locationEditText->TurnKeyboard(false);
    _locationEditText->SetVisibility(shown);
    _locationEditText->sceneObject()->SetActive(shown);
}

// Hides the search field while the user picks a place, then waits for the owner's answer. If the
// owner never answers, the field stays hidden.
void MenuPanel::OnCustomLocationClick() {
    ShowLocationField(false);
    if (!state_) return;
    // Nobody to ask: the search field comes back rather than staying hidden for good.
    if (!state_->LocationPickRequest) return ShowLocationField(true);
    state_->LocationPickRequest(
        [self = Engine::Ref<MenuPanel>(this)](bool accepted, LocationService::LocationPtr location) {
            if (!self) return;
            // OK with a place sets it and rebuilds the list; OK without a place leaves the
            // provider alone but still rebuilds the list; a cancel does neither. The search field
            // returns in all three cases.
            if (accepted && location)
                if (auto* provider = ServiceInitializer::Instance<Sky::ILocationProvider>()) {
                    // Use of the device's location is turned off before the picked place is handed
                    // over, so the provider is no longer told to follow the device when it
                    // receives the choice.
                    provider->UseDeviceLocation(false);
                    provider->CurrentLocation(location);
                }
            if (accepted && self->_locationList) self->_locationList->ResetContent();
            self->ShowLocationField(true);
        });
}

void MenuPanel::OpenLocation() {
    if (IsListAnimating()) return;
    // The list is filled only once the page has really opened; a refused page leaves its rows as
    // they were.
    if (!OpenItem("Location", std::nullopt, false, true)) return;
    if (_locationList) _locationList->Set();
}

void MenuPanel::OpenLanguages() {
    if (IsListAnimating()) return;
    Metrics::Analytics::LogEvent("MenuItem", "Click", {{"Id", std::string(kLanguagesPage)}});
    OpenItem(kLanguagesPage, Interface::Menu::LanguageMenuItem::ActiveLanguageName(), false, true);
}

std::string MenuPanel::GetReminderAlert() const { return ReminderList::CurrentAlertText(); }

// While the list is animating the request is dropped, not queued, and no click is logged.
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
        // Rejects text after the number: "12" uses 2 of 2 characters and scrolls to row 12, while
        // "12a" uses 2 of 3 and is logged. Empty text, plain words and numbers too large for an
        // int make stoi throw, and end in the same log line.
        if (used != row->size()) throw std::invalid_argument("trailing text");
        NewMenuView::ScrollToRow(index);
    } catch (const std::exception&) {
        Engine::Debug::LogError("MenuPanel.ScrollToRow: not a row: " + *row);
    }
}

void MenuPanel::Close() {
    // With no manager there is no stack to step back on, so the base view closes itself.
    if (auto* manager = Manager()) manager->BackImpl(nullptr, std::nullopt, {}, nullptr);
    else NewMenuView::Close();
}

void MenuPanel::OnCloseButton() {
    // Tested before the click sound, so a press during an animation is silent as well as ignored.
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

void MenuPanel::Update() {
    NewMenuView::Update();
    // Follows the style mode as the rows do (night mode may change while the menu is open).
    if (auto* back = sceneObject()->Find("Background")) Interface::Menu::MenuItem::Restyle(back);
}

void MenuPanel::OnApplicationPause(bool paused) {
    // Rebuilds the rows on the return to the app; going into the background changes nothing.
    if (!paused) ResetContent();
}

void MenuPanel::OnDestroy() {
    // The model can outlive the panel, so its hooks are released before the base view is torn down
    // and cannot reach a destroyed panel.
    if (state_)
        if (auto* hooks = dynamic_cast<IMenuPanelHooks*>(state_->Controller.get())) hooks->BindPanel(nullptr);
    NewMenuView::OnDestroy();
    if (_locationList) {
        _locationList->LocationSelected.Unsubscribe(locationSelectedSubscription_);
        _locationList->CustomLocationClick.Unsubscribe(customLocationSubscription_);
    }
}

} // namespace Morvane::Noctilo::Menu
