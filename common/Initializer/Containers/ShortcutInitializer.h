#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/Utils/Event.h"

namespace Morvane::Initializer {

// Keeps the home-screen shortcut the app was started with, and tells its
// listeners about it. Shortcut activations reach it through the
// external-activity bridge, which it subscribes to when made. Main thread.
class ShortcutInitializer {
public:
    ShortcutInitializer();
    ~ShortcutInitializer();
    ShortcutInitializer(const ShortcutInitializer&) = delete;
    ShortcutInitializer& operator=(const ShortcutInitializer&) = delete;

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
    int activitySubscription_ = 0;
};

} // namespace Morvane::Initializer
