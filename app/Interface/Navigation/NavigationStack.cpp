#include "app/Interface/Navigation/NavigationStack.h"

#include "app/Interface/Navigation/AnimationController.h"
#include "app/Interface/Navigation/MainScreen.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo::Navigation {

void NavigationStack::RegisterComponentType() {
    Engine::ComponentRegistry::Register<NavigationStack>("Morvane.Noctilo.Navigation.NavigationStack");
}

void NavigationStack::Awake() {
    // Beside the main screen's controls, so the panels lay out against the interface root.
    Engine::SceneObject* parent = sceneObject()->parent();
    Ensure(parent ? *parent : *sceneObject());
}

NavigationManager* NavigationStack::Ensure(Engine::SceneObject& interfaceRoot) {
    if (auto* existing = ServiceInitializer::Instance<NavigationManager>()) return existing;
    const int layer = interfaceRoot.layer();
    auto* managerNode = Engine::SceneObject::Create("Navigation", &interfaceRoot);
    auto* manager = managerNode->AddComponent<NavigationManager>();
    // Gone with the scene: a dead manager reads as none.
    ServiceInitializer::RegisterInstance<NavigationManager>(
        manager, [ref = Engine::Ref<NavigationManager>(manager)] { return ref != nullptr; });

    // The host wakes once its parts are in place, and hands them to the manager.
    auto* hostNode = Engine::SceneObject::Create("MainScreen", &interfaceRoot);
    hostNode->SetActive(false);
    hostNode->SetLayer(layer);
    auto stretched = [layer](Engine::SceneObject* node) {
        node->SetLayer(layer);
        auto* control = node->GetComponent<Interface::Control>();
        control->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
        return control;
    };
    auto* controllerNode = Engine::SceneObject::Create("AnimationController", hostNode);
    controllerNode->AddComponent<AnimationController>();
    auto* controller = static_cast<AnimationController*>(stretched(controllerNode));
    auto* panelsNode = Engine::SceneObject::Create("Panels", hostNode);
    panelsNode->AddComponent<Interface::Control>();
    auto* panels = stretched(panelsNode);
    auto* host = hostNode->AddComponent<MainScreen>();
    host->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
    host->_animationController = controller;
    host->_rootContent = panels;
    hostNode->SetActive(true);
    // The bottom entry now, so a panel can open in the very first frame.
    manager->Start();
    return manager;
}

} // namespace Morvane::Noctilo::Navigation
