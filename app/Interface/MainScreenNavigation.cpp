/*
 * Builds two sibling nodes under the interface root: one carries the navigation manager, the other
 * the host with its animation controller and content control. The order of the steps matters: the
 * manager is registered as a service before the host wakes, and the host receives its controller
 * and content while still inactive. The destructor withdraws the registration.
 */
#include "app/Interface/MainScreenNavigation.h"

#include "app/Interface/Navigation/AnimationController.h"
#include "app/Interface/Navigation/MainScreen.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo {

using Interface::Control;

MainScreenNavigation::MainScreenNavigation(Engine::SceneObject* interfaceRoot) {
    auto* node = Engine::SceneObject::Create("Navigation", interfaceRoot);
    node->SetLayer(interfaceRoot->layer());
    auto* manager = node->AddComponent<Navigation::NavigationManager>();
    manager_ = manager;
    ServiceInitializer::RegisterInstance<Navigation::NavigationManager>(manager);
    // The host reads the manager when it wakes, so it is built asleep and woken last.
    auto* hostNode = Engine::SceneObject::Create("MainScreen", interfaceRoot);
    hostNode->SetLayer(interfaceRoot->layer());
    hostNode->SetActive(false);
    // Makes a child that takes the interface root's layer, whichever parent it is put under.
    auto full = [&](Engine::SceneObject* parent, const char* name) {
        auto* child = Engine::SceneObject::Create(name, parent);
        child->SetLayer(interfaceRoot->layer());
        return child;
    };
    auto* controller = full(hostNode, "Controller")->AddComponent<Navigation::AnimationController>();
    controller->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Panels sit nearer the camera than the main screen's buttons.
    auto* contentNode = full(hostNode, "Content");
    contentNode->transform()->SetLocalPosition({0, 0, -5});
    auto* content = contentNode->AddComponent<Control>();
    content->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* host = hostNode->AddComponent<Navigation::MainScreen>();
    host->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Both pointers must be set before the host is activated below, or it would wake without its
    // controller and content.
    host->_animationController = controller;
    host->_rootContent = content;
    hostNode->SetActive(true);
}

MainScreenNavigation::~MainScreenNavigation() {
    // The scene owns the manager's node, so the manager may already be gone when this object is
    // destroyed; the reference is tested first.
    if (manager_) ServiceInitializer::UnregisterInstance(manager_.get());
}

} // namespace Morvane::Noctilo
