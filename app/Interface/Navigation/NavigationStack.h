#pragma once
#include "platform/Scene/Component.h"

namespace Engine {
class SceneObject;
}

namespace Morvane::Noctilo::Navigation {

class NavigationManager;

// The app's panel stack over the sky: the navigation manager as a service and
// the main screen's host with its animation controller and the parent of the
// panels, built on waking beside this component's object (under the interface
// root, on its layer) unless a manager is registered already.
class NavigationStack : public Engine::Component {
public:
    static void RegisterComponentType();
    void Awake() override;

    // The registered manager, or a new stack under `parent` (its layer), ready to open panels.
    static NavigationManager* Ensure(Engine::SceneObject& parent);
};

} // namespace Morvane::Noctilo::Navigation
