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
// shortcut. It opens the Vuv Oved panel as the shortcut does and leaves for
// `levelToLoad` once the user has gone back from it; without a navigation
// stack or the panel it leaves at once. Another shortcut leads there too,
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
    void Unsubscribe();

    Morvane::Initializer::ShortcutInitializer* shortcutInitializer_ = nullptr;
    Navigation::NavigationManager* navigationManager_ = nullptr;
    int shortcutSubscription_ = 0, backFinishedSubscription_ = 0;
    bool leaving_ = false;
};

} // namespace Morvane::Noctilo
