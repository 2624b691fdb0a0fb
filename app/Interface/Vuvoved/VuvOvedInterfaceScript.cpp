#include "app/Interface/Vuvoved/VuvOvedInterfaceScript.h"

#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/Containers/ShortcutInitializer.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneManager.h"

namespace Morvane::Noctilo {

void VuvOvedInterfaceScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedInterfaceScript>("Morvane.Noctilo.VuvOvedInterfaceScript")
        .Field("levelToLoad", &VuvOvedInterfaceScript::levelToLoad);
}

void VuvOvedInterfaceScript::Awake() {
    BaseInterfaceScript::Awake();
    // Read live, so a change of the stored settings is heard at once.
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) {
        audio->IsSoundsOn = [] { return States::isSounds; };
        audio->IsMusicOn = [] { return States::isMusic; };
    }
    navigationManager_ = ServiceInitializer::Instance<Navigation::NavigationManager>();
}

void VuvOvedInterfaceScript::Start() {
    Layout(nullptr);
    shortcutInitializer_ = ServiceInitializer::Instance<Morvane::Initializer::ShortcutInitializer>();
    if (shortcutInitializer_) {
        shortcutSubscription_ = shortcutInitializer_->ShortcutReceived().Subscribe(
            [this](const std::string& id) { OnShortcutReceived(id); });
        shortcutInitializer_->CheckShortcut();
    }
    // The Vuv Oved panel is not built yet: nothing to show here.
    Engine::Debug::Log("VuvOvedInterfaceScript.Start: no Vuv Oved panel on this system, leaving");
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
    if (shortcutInitializer_) shortcutInitializer_->ShortcutReceived().Unsubscribe(shortcutSubscription_);
    shortcutInitializer_ = nullptr;
    Engine::SceneManager::LoadScene(levelToLoad);
}

void VuvOvedInterfaceScript::OnDestroy() {
    if (shortcutInitializer_) shortcutInitializer_->ShortcutReceived().Unsubscribe(shortcutSubscription_);
    shortcutInitializer_ = nullptr;
}

} // namespace Morvane::Noctilo
