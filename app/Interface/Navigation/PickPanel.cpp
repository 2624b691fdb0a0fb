#include "app/Interface/Navigation/PickPanel.h"

#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/PanelExtensions.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/IAudio.h"

namespace Morvane::Noctilo::Navigation {

void PickPanel::FindParts() {
    auto* self = sceneObject();
    if (auto* node = self->Find("SafeZone")) _safeZoneControl = node->GetComponent<Interface::Control>();
    if (!navigationBar)
        if (auto* node = self->Find("SafeZone/NavigationBar"))
            navigationBar = node->GetComponent<Interface::NavigationBar>();
}

void PickPanel::SetUpBar(const std::string& title) {
    PanelExtensions::SetUpBar(navigationBar.get(), title, [this] { OnBackButtonPressed(); });
}

void PickPanel::OnBackButtonPressed() {
    if (IsClosing()) return;
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    Close();
}

void PickPanel::Close() {
    if (auto* manager = ServiceInitializer::Instance<NavigationManager>()) manager->Back();
    else NavigationPanel::Close();
}

} // namespace Morvane::Noctilo::Navigation
