#include "app/Interface/Vuvoved/VuvOvedInterfaceScript.h"

#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/Containers/ShortcutInitializer.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"

namespace Morvane::Noctilo {

void VuvOvedInterfaceScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedInterfaceScript>("Morvane.Noctilo.VuvOvedInterfaceScript")
        .Inherit<Interface::Control>()
        .Field("levelToLoad", &VuvOvedInterfaceScript::levelToLoad);
}

void VuvOvedInterfaceScript::Awake() {
    BaseInterfaceScript::Awake();
    // The scene's own interface camera, sized to the screen every frame.
    if (!interfaceCamera) interfaceCamera = sceneObject()->GetComponentInChildren<Engine::Camera>();
    // Read live, so a change of the stored settings is heard at once.
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) {
        audio->IsSoundsOn = [] { return States::isSounds; };
        audio->IsMusicOn = [] { return States::isMusic; };
    }
    navigationManager_ = ServiceInitializer::Instance<Navigation::NavigationManager>();
}

void VuvOvedInterfaceScript::Start() {
    Layout(nullptr);
    // The scene's own stack wakes after this root does.
    if (!navigationManager_) navigationManager_ = ServiceInitializer::Instance<Navigation::NavigationManager>();
    shortcutInitializer_ = ServiceInitializer::Instance<Morvane::Initializer::ShortcutInitializer>();
    if (shortcutInitializer_) {
        shortcutSubscription_ = shortcutInitializer_->ShortcutReceived().Subscribe(
            [this](const std::string& id) { OnShortcutReceived(id); });
        shortcutInitializer_->CheckShortcut();
    }
    // The panel fades in over this scene; going back from it leaves for the main scene.
    if (navigationManager_ && VuvOved::VuvOvedPanel::Open(true)) {
        backFinishedSubscription_ = navigationManager_->BackFinished.Subscribe(
            [this](Navigation::NavigationManager* stack, Navigation::INavigationPanel*, IPanelState*,
                   Navigation::INavigationPanel*, IPanelState*) {
                if (!stack->IsMainScreenOpened()) return;
                Dispatcher::Add([self = Engine::Ref<VuvOvedInterfaceScript>(this)] {
                    if (auto* script = self.get()) script->Leave();
                });
            });
        return;
    }
    Engine::Debug::Log("VuvOvedInterfaceScript.Start: no Vuv Oved panel to open here, leaving");
    Dispatcher::Add([self = Engine::Ref<VuvOvedInterfaceScript>(this)] {
        if (auto* script = self.get()) script->Leave();
    });
}

void VuvOvedInterfaceScript::OnShortcutReceived(const std::string& shortcutId) {
    const std::string own = "openvuvoved";
    if (shortcutId.size() >= own.size() && shortcutId.compare(shortcutId.size() - own.size(), own.size(), own) == 0)
        return;
    // The shortcut stays pending for the main scene, which handles it.
    if (navigationManager_) navigationManager_->Back();
    Dispatcher::Add([self = Engine::Ref<VuvOvedInterfaceScript>(this)] {
        if (auto* script = self.get()) script->Leave();
    });
}

void VuvOvedInterfaceScript::Leave() {
    if (leaving_ || levelToLoad.empty()) return;
    leaving_ = true;
    Engine::Debug::Log("VuvOvedInterfaceScript.LoadLevel");
    Unsubscribe();
    // The next scene's sky core registers its clock, place and bodies as it wakes, while this
    // scene waits for the end of the frame to go: this scene's core must be gone before.
    if (auto* core = ServiceInitializer::Instance<DezOdir>())
        if (core->sceneObject()->scene() == sceneObject()->scene())
            Engine::Object::DestroyImmediate(core->sceneObject());
    Engine::SceneManager::LoadScene(levelToLoad);
}

void VuvOvedInterfaceScript::Unsubscribe() {
    if (shortcutInitializer_) shortcutInitializer_->ShortcutReceived().Unsubscribe(shortcutSubscription_);
    shortcutInitializer_ = nullptr;
    if (navigationManager_ && backFinishedSubscription_)
        navigationManager_->BackFinished.Unsubscribe(backFinishedSubscription_);
    backFinishedSubscription_ = 0;
}

void VuvOvedInterfaceScript::OnDestroy() { Unsubscribe(); }

} // namespace Morvane::Noctilo
