#pragma once
#include <functional>
#include <optional>
#include <string>

#include "common/Utils/Event.h"

namespace Morvane::Initializer {

// Keeps the home-screen shortcut the app was started with, and tells its
// listeners about it.
class ShortcutInitializer {
public:
    // How shortcut activations reach it: the external-activity bridge
    // installs a function that subscribes a callback to them.
    using ActivitySource = std::function<void(std::function<void(const std::string&)> onShortcut)>;
    static void SetActivitySource(ActivitySource source);

    ShortcutInitializer();

    Event<const std::string&>& ShortcutReceived() { return shortcutReceived_; }
    const std::optional<std::string>& ActiveShortcut() const { return activeShortcut_; }
    void ActiveShortcut(std::optional<std::string> value);
    void ResetShortcut() { activeShortcut_.reset(); }
    // Raises the pending shortcut again for listeners that came late.
    void CheckShortcut();
    void OnShortcutActivated(const std::string& id);

private:
    std::optional<std::string> activeShortcut_;
    Event<const std::string&> shortcutReceived_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Initializer
