#pragma once
#include "app/Interface/Navigation/INavigationPanel.h"
#include "common/Interface/Panel.h"

namespace Morvane::Noctilo::Navigation {

// A panel of the navigation stack that is its own root control. The stack's
// scenarios drive its progress, so it runs no animation of its own. The back
// key goes one step back through the stack's manager.
class NavigationPanel : public Interface::Panel, public INavigationPanel {
public:
    Navigation::AnimationType animationType = Navigation::AnimationType::Alpha;
    bool canBeMinimized = false;

    NavigationPanel() { SupportPanelAnimation(false); }

    // Keeps the state and is ready at once; panels that load something override it.
    void SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) override;
    void OnBackButtonPressed() override;
    Interface::Control* RootControl() override { return this; }
    bool CanBeMinimized() const override { return canBeMinimized; }
    bool IsMinimized() const override { return isMinimized_; }
    void IsMinimized(bool value) override { isMinimized_ = value; }
    Navigation::AnimationType AnimationType() const override { return animationType; }

    const std::shared_ptr<IPanelState>& CurrentState() const { return state_; }

private:
    std::shared_ptr<IPanelState> state_;
    bool isMinimized_ = false;
};

} // namespace Morvane::Noctilo::Navigation
