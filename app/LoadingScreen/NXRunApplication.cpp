/*
 * Adds two things to the base runner: a wait for ObbInitializer, and a shortcut listener that can
 * swap the scenes to load for the Vuv Oved scene. The listener lives from Init until LoadScene or
 * OnDestroy, whichever comes first, so a shortcut can change the choice of scene only before
 * loading begins.
 */
#include "app/LoadingScreen/NXRunApplication.h"

#include "app/Objects/Sky/SkyStartOptions.h"
#include "common/Initializer/Containers/ObbInitializer.h"
#include "common/Initializer/Containers/ShortcutInitializer.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/NativeLog.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneManager.h"

namespace Morvane::Noctilo {

void NXRunApplication::Init() {
    RunApplication::Init();
    _shortcut = ServiceInitializer::Instance<Initializer::ShortcutInitializer>();
    if (_shortcut)
        subscription_ =
            _shortcut->ShortcutReceived().Subscribe([this](const std::string& type) { OnShortcutReceived(type); });
}

float NXRunApplication::MinLoadingTime() const { return SkyStartOptions::Current().offScreen ? 0.0f : minLoadingTime; }

bool NXRunApplication::IsReady() const {
    auto* obb = ServiceInitializer::Instance<Initializer::ObbInitializer>();
    // Without the service there is nothing to wait for, so the runner counts as ready.
    return !obb || obb->IsReady();
}

void NXRunApplication::Unsubscribe() {
    // The stored pointer is used only while the registry still returns the same object, so a
    // service that has been removed is not touched. Zeroing the id makes a second call do nothing,
    // as when OnDestroy follows LoadScene.
    if (_shortcut && subscription_ != 0 &&
        ServiceInitializer::Instance<Initializer::ShortcutInitializer>() == _shortcut)
        _shortcut->ShortcutReceived().Unsubscribe(subscription_);
    subscription_ = 0;
}

Engine::Routine NXRunApplication::LoadScene(std::string name) {
    Unsubscribe();
    co_await RunApplication::LoadScene(std::move(name));
}

void NXRunApplication::OnShortcutReceived(const std::string& type) {
    NativeLog::Log("RunApplication.OnShortcutReceived: " + type);
    // With no stored flag the default is true, so a fresh installation counts as a first run.
    const bool firstRun = PlayerPrefsEx::GetBool(kFirstRunKey, true);
    const std::string suffix = kShortcutSuffix;
    bool matches =
        type.size() >= suffix.size() && type.compare(type.size() - suffix.size(), suffix.size(), suffix) == 0;
    // A type ending in ".openvuvoved" matches, whatever the application identifier before it. The
    // length test comes first because the unsigned subtraction would wrap for a shorter string.
    if (firstRun || !matches) return;
    // Without its own scene the start would wait for it for good; the main scene then
    // takes the shortcut, which stays pending for it.
    bool shipped = false;
    for (int i = 0; i < Engine::SceneManager::sceneCountInBuildSettings(); ++i)
        shipped = shipped || Engine::SceneManager::GetSceneNameByBuildIndex(i) == kShortcutScene;
    if (!shipped) return;
    ScenesToLoad({kShortcutScene});
    // Reset only once the scene has been chosen; the returns above leave the shortcut pending.
    if (_shortcut) _shortcut->ResetShortcut();
}

void NXRunApplication::OnDestroy() { Unsubscribe(); }

void NXRunApplication::RegisterComponentType() {
    Engine::ComponentRegistry::Register<NXRunApplication>("Morvane.Noctilo.NXRunApplication").Inherit<RunApplication>();
}

} // namespace Morvane::Noctilo
