#pragma once
#include <vector>

#include "app/Interface/Navigation/AnimationController.h"
#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Noctilo::Navigation {

class NavigationManager;

// The main screen's host: hands the navigation manager its animation
// controller, the parent of its panels and the transition scenarios, and
// re-places the visible panel whenever the screen's size changes.
class MainScreen : public Interface::Control {
public:
    Engine::Ref<AnimationController> _animationController;
    Engine::Ref<Interface::Control> _rootContent;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;

    // Installs this host's five scenario factories into a manager.
    static void InstallScenarios(NavigationManager& manager);

private:
    Engine::Ref<NavigationManager> _navigationManager;
    std::vector<int> subscriptions_;
    Engine::Vector2 _prevSize;
};

} // namespace Morvane::Noctilo::Navigation
