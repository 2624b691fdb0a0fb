/*
 * Turns shortcut activations from the external-activity bridge into one pending id and an event.
 * An activation is stored first and raised second; with no listener yet it stays pending, and
 * CheckShortcut can raise it later. The bridge's handler holds a raw this, so the destructor has
 * to unsubscribe it.
 */
#include "common/Initializer/Containers/ShortcutInitializer.h"

#include "common/Utils/ExternalActivity.h"
#include "common/Utils/NativeLog.h"
#include "platform/Core/Application.h"

namespace Morvane::Initializer {

ShortcutInitializer::ShortcutInitializer() {
    // None while the application quits; then no shortcut can arrive anyway.
    if (auto* activity = ExternalActivity::Instance())
        activitySubscription_ = activity->Subscribe(ExternalActivity::Type::Shortcut,
                                                    [this](const std::string& id) { OnShortcutActivated(id); });
}

ShortcutInitializer::~ShortcutInitializer() {
    if (activitySubscription_ == 0 || !ExternalActivity::HasInstance()) return;
    if (auto* activity = ExternalActivity::Instance())
        activity->Unsubscribe(ExternalActivity::Type::Shortcut, activitySubscription_);
}

void ShortcutInitializer::OnShortcutActivated(const std::string& id) {
    NativeLog::Log("OnShortcutActivated: " + id);
    // An id counts when it starts with the identifier: "com.example.app.play" passes for
    // "com.example.app".
    const std::string package = Engine::Application::identifier();
    // Only this app's own shortcuts count.
    if (package.empty() || id.rfind(package, 0) != 0) return;
    activeShortcut_ = id;
    if (shortcutReceived_.HasListeners()) shortcutReceived_.Raise(id);
}

// None clears the pending id without raising the event.
void ShortcutInitializer::ActiveShortcut(std::optional<std::string> value) {
    activeShortcut_ = std::move(value);
    if (activeShortcut_ && shortcutReceived_.HasListeners()) shortcutReceived_.Raise(*activeShortcut_);
}

// The id stays pending after the raise, so a second call raises it again.
void ShortcutInitializer::CheckShortcut() {
    if (activeShortcut_ && !activeShortcut_->empty() && shortcutReceived_.HasListeners())
        shortcutReceived_.Raise(*activeShortcut_);
}

} // namespace Morvane::Initializer
