#pragma once
#include <string>

#include "common/Interface/Controls/BaseInterfaceScript.h"

namespace Morvane::Initializer {
class ShortcutInitializer;
}

namespace Morvane::Noctilo::Navigation {
class NavigationManager;
}

namespace Morvane::Noctilo {

// The root of the separate Vuv Oved scene, started from its home-screen
// shortcut. Until the Vuv Oved panel exists there is nothing to show, so the
// scene leaves for `levelToLoad` at once; another shortcut leads there too,
// which then handles that shortcut. Leaves once. Main thread.
class VuvOvedInterfaceScript : public BaseInterfaceScript {
public:
    // The scene to load when Vuv Oved is left; empty means stay.
    std::string levelToLoad;

    static void RegisterComponentType();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnShortcutReceived(const std::string& shortcutId);
    bool IsLeaving() const { return leaving_; }

private:
    void Leave();

    Morvane::Initializer::ShortcutInitializer* shortcutInitializer_ = nullptr;
    Navigation::NavigationManager* navigationManager_ = nullptr;
    int shortcutSubscription_ = 0;
    bool leaving_ = false;
};

} // namespace Morvane::Noctilo
