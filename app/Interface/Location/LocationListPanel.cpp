/*
 * Opens the place panel and joins its bar, search field and list together. Awake finds the parts
 * in the template and subscribes to the list; typed text then goes from the field to the list, and
 * a picked place comes back as LocationSelected and closes the panel. The custom row instead hides
 * the field and asks through an alert, whose answer goes to the provider from here. WillOpen
 * clears the last search, so each opening starts with the full list. Closing normally goes through
 * the navigation manager.
 */
#include "app/Interface/Location/LocationListPanel.h"

#include "app/Interface/Alerts/ILocationAlertController.h"
#include "app/Interface/Location/LocationList.h"
#include "app/Interface/Navigation/DI2NavigationBar.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/PanelExtensions.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NavigationBar.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/ILocationProvider.h"

namespace Morvane::Noctilo::Menu {

namespace {

Navigation::NavigationManager* Manager() { return ServiceInitializer::Instance<Navigation::NavigationManager>(); }

// A null root, a missing node and a missing component all come out as null, so callers need a
// single test.
template <class T>
T* ComponentAt(Engine::SceneObject* root, const char* path) {
    Engine::SceneObject* node = root ? root->Find(path) : nullptr;
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace

void LocationListPanel::RegisterComponentType() {
    Engine::ComponentRegistry::Register<LocationListPanel>("Morvane.Noctilo.Menu.LocationListPanel")
        .Inherit<Interface::Panel>();
    // The list is registered along with the panel because the panel's template holds one.
    Engine::ComponentRegistry::Register<LocationList>("Morvane.Noctilo.LocationList").Inherit<Interface::ListControl>();
    // The panel's bar is the app bar.
    DI2NavigationBar::RegisterComponentTypes();
}

bool LocationListPanel::Open() {
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("LocationListPanel.Open: no navigation manager");
        return false;
    }
    auto original = Engine::Template::Load(kTemplatePath);
    if (!original) {
        Engine::Debug::LogError(std::string("LocationListPanel.Open: no template ") + kTemplatePath);
        return false;
    }
    // The manager gets the template before the state is opened, so that it has one for this panel
    // type. Every early return above leaves the manager untouched.
    manager->SetPanelTemplate<LocationListPanel>(original);
    manager->Open(std::make_shared<LocationListPanelState>());
    return true;
}

void LocationListPanel::Awake() {
    Navigation::NavigationPanel::Awake();
    auto* self = sceneObject();
    _safeZoneControl = ComponentAt<Interface::Control>(self, "SafeZone");
    _navigationBar = ComponentAt<Interface::NavigationBar>(self, "SafeZone/NavigationBar");
    _locationList = ComponentAt<LocationList>(self, "SafeZone/LocationList");
    // Runs after the list is looked up: the search handler takes a copy of _locationList, and the
    // list's top border is set there. Set up earlier, typing would reach no list.
    SetUpBar();
    if (!_locationList) {
        Engine::Debug::LogError("LocationListPanel.Awake: no location list in the template");
        return;
    }
    // A picked place is the list's answer: the panel goes back to where it was opened from.
    selectedSubscription_ = _locationList->LocationSelected.Subscribe([this] {
        if (_editText) _editText->TurnKeyboard(false);
        // A pick made during an animation still counts, but the panel does not close for it.
        if (!IsAnimating()) Close();
    });
    customSubscription_ = _locationList->CustomLocationClick.Subscribe([this] { OnCustomLocation(); });
}

void LocationListPanel::SetUpBar() {
    auto* bar = _navigationBar.get();
    if (!bar) {
        Engine::Debug::LogError("LocationListPanel.Awake: no navigation bar in the template");
        return;
    }
    PanelExtensions::SetUpBar(bar, Localization::Localize("Location"), [this] { OnBackButtonPressed(); });
    // The search field sits just below the bar's row of buttons.
    float editHeight = 0;
    if (auto* editBar = ComponentAt<Interface::Control>(bar->sceneObject(), "EditBar")) {
        editBar->Anchor = {BOTH_SIDE, MAX_SIDE};
        // Borders stack from the top: with a bar 44 high and an edit bar 36 high, the edit bar
        // starts at 44 and the list at 80. Without an edit bar the list starts at 44.
        editBar->BorderMax.y = bar->DesignSize.y;
        editHeight = editBar->DesignSize.y;
    }
    _editText = ComponentAt<Interface::EditText>(bar->sceneObject(), kSearchFieldPath);
    if (_editText) {
        _editText->ReturnKey(Interface::EditText::Search);
        _editText->OnTextChanged.Subscribe([list = _locationList](Interface::EditText*, const std::string& text) {
            if (list) list->OnTextChanged(text);
        });
    } else {
        Engine::Debug::LogError(std::string("LocationListPanel.Awake: no search field at ") + kSearchFieldPath);
    }
    if (_locationList) _locationList->BorderMax.y = bar->DesignSize.y + editHeight;
}

void LocationListPanel::Update() {
    Navigation::NavigationPanel::Update();
    // The list is moved once, on the first update, and not touched again.
    if (!firstFrame_) return;
    firstFrame_ = false;
    // In front of the panel's background, behind nothing else of the panel.
    if (_locationList) _locationList->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(-2, -2, -2));
}

void LocationListPanel::WillOpen() {
    Navigation::NavigationPanel::WillOpen();
    // The text is cleared before Set, so whatever the field reports on being emptied, Set has the
    // last word on rows and scroll position.
    if (_editText) _editText->SetText("");
    if (_locationList) _locationList->Set();
}

void LocationListPanel::DidOpen() {
    Navigation::NavigationPanel::DidOpen();
    ShowSearchField(true);
    // The field is shown with its keyboard down, leaving the whole list in view until the user
    // taps the field.
    if (_editText) _editText->TurnKeyboard(false);
}

void LocationListPanel::WillClose() {
    Navigation::NavigationPanel::WillClose();
    ShowSearchField(false);
}

void LocationListPanel::ShowSearchField(bool shown) {
    if (!_editText) return;
    // The keyboard is put away while the field is still active, before it is hidden and switched
    // off.
    if (!shown) _editText->TurnKeyboard(false);
    _editText->SetVisibility(shown);
    _editText->sceneObject()->SetActive(shown);
}

void LocationListPanel::OnCustomLocation() {
    // Hidden while the alert is up; each way out below, whatever the reply, shows it again.
    ShowSearchField(false);
    auto* alerts = ServiceInitializer::Instance<Alerts::ILocationAlertController>();
    // Nobody to ask: the search field comes back rather than staying hidden.
    if (!alerts) return ShowSearchField(true);
    // The reply can come after the panel is gone, so the callback holds a Ref and tests it instead
    // of using a bare this.
    alerts->LocationPick(
        [self = Engine::Ref<LocationListPanel>(this)](const std::string& reply, LocationService::LocationPtr place) {
            if (!self) return;
            // Any other reply, or an OK without a place, changes nothing but the search field.
            if (reply == Interface::Alerts::Alert::kButtonOk && place) {
                if (auto* provider = ServiceInitializer::Instance<Sky::ILocationProvider>())
                    provider->CurrentLocation(place);
                // The provider is set directly, not through the list's own routine, so
                // LocationSelected is not raised and the panel stays open. The rows are therefore
                // remade here to show the new place and mark.
                if (self->_locationList) self->_locationList->ResetContent();
                Engine::Debug::Log("New location " + place->ToString());
            }
            self->ShowSearchField(true);
        });
}

void LocationListPanel::OnBackButtonPressed() {
    // Taps during an animation are dropped without a click sound, so a double tap does not go back
    // twice.
    if (IsAnimating()) return;
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    Close();
}

void LocationListPanel::Close() {
    // Going back through the manager lets it handle the return to the earlier panel; the panel
    // closes itself only when there is no manager.
    if (auto* manager = Manager()) manager->Back(nullptr, Engine::Vector2(0, 0));
    else Navigation::NavigationPanel::Close();
}

void LocationListPanel::OnDestroy() {
    Navigation::NavigationPanel::OnDestroy();
    // Both handlers hold a bare this, so they are removed from the list if it still exists.
    // Without a list in Awake nothing was subscribed.
    if (_locationList) {
        _locationList->LocationSelected.Unsubscribe(selectedSubscription_);
        _locationList->CustomLocationClick.Unsubscribe(customSubscription_);
    }
}

} // namespace Morvane::Noctilo::Menu
