/*
 * Gives stack panels their default state handling and sends the back button to the manager, if one
 * is registered.
 */
#include "app/Interface/Navigation/NavigationPanel.h"

#include "app/Interface/Navigation/NavigationManager.h"
#include "common/Initializer/ServiceInitializer.h"

namespace Morvane::Noctilo::Navigation {

void NavigationPanel::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    // Stored before the callback, so ready can already read CurrentState().
    state_ = std::move(state);
    if (ready) ready();
}

void NavigationPanel::OnBackButtonPressed() {
    if (auto* manager = ServiceInitializer::Instance<NavigationManager>()) manager->Back();
}

} // namespace Morvane::Noctilo::Navigation
