#pragma once
#include "platform/Scene/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Morvane::Noctilo {

namespace Navigation {
class NavigationManager;
}

// The panel stack over the main screen, for a sky scene that brings none: the
// navigation manager as the app's service and, under the main screen's node,
// the host whose content node holds the panels. The destructor takes the
// service away again; the nodes go with the scene. Main thread only.
class MainScreenNavigation {
public:
    explicit MainScreenNavigation(Engine::SceneObject* interfaceRoot);
    ~MainScreenNavigation();
    MainScreenNavigation(const MainScreenNavigation&) = delete;
    MainScreenNavigation& operator=(const MainScreenNavigation&) = delete;

private:
    Engine::Ref<Navigation::NavigationManager> manager_;
};

} // namespace Morvane::Noctilo
