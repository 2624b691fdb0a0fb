#pragma once
#include <functional>
#include <memory>

#include "app/Interface/Navigation/NavigationPanel.h"
#include "app/Interface/Navigation/ViewPanelState.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class EditText;
class NavigationBar;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {
class LocationList;
}

namespace Morvane::Noctilo::Menu {

// The place list as a panel of the navigation stack: a bar with the back
// button, the title and a search field, and the location list below it. Each
// opening clears the search and shows the list from the top; the custom row
// asks the alert controller for a place on drums. Made once by the stack and
// reused. Main thread only.
class LocationListPanel : public Navigation::NavigationPanel {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/Location/LocationListPanel";
    static constexpr const char* kSearchFieldPath = "EditBar/SearchBar/EditField";

    LocationListPanel() {
        animationType = Navigation::AnimationType::Right;
        canBeMinimized = false;
    }
    static void RegisterComponentType();
    // Pushes a new state of this panel onto the stack; false without a stack or template.
    static bool Open();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void WillOpen() override;
    void DidOpen() override;
    void WillClose() override;
    void OnBackButtonPressed() override;
    void Close() override;

    LocationList* List() const { return _locationList.get(); }
    Interface::EditText* SearchField() const { return _editText.get(); }
    Interface::NavigationBar* Bar() const { return _navigationBar.get(); }

private:
    void SetUpBar();
    void OnCustomLocation();
    void ShowSearchField(bool shown);

    Engine::Ref<Interface::Control> _safeZoneControl;
    Engine::Ref<Interface::NavigationBar> _navigationBar;
    Engine::Ref<LocationList> _locationList;
    Engine::Ref<Interface::EditText> _editText;
    int selectedSubscription_ = 0, customSubscription_ = 0;
    bool firstFrame_ = true;
};

// The state that opens the place list; it carries nothing of its own.
class LocationListPanelState : public Navigation::ViewPanelState<LocationListPanel> {};

} // namespace Morvane::Noctilo::Menu
