#include "common/Initializer/Containers/ShortcutInitializer.h"

#include "common/Utils/NativeLog.h"
#include "platform/Core/Application.h"

namespace Morvane::Initializer {
namespace {
ShortcutInitializer::ActivitySource& Source() {
    static ShortcutInitializer::ActivitySource source;
    return source;
}
} // namespace

void ShortcutInitializer::SetActivitySource(ActivitySource source) { Source() = std::move(source); }

ShortcutInitializer::ShortcutInitializer() {
    if (!Source()) return;
    std::weak_ptr<bool> alive = alive_;
    Source()([this, alive](const std::string& id) {
        if (alive.lock()) OnShortcutActivated(id);
    });
}

void ShortcutInitializer::OnShortcutActivated(const std::string& id) {
    NativeLog::Log("OnShortcutActivated: " + id);
    const std::string package = Engine::Application::identifier();
    // Only this app's own shortcuts count.
    if (package.empty() || id.rfind(package, 0) != 0) return;
    activeShortcut_ = id;
    if (shortcutReceived_.HasListeners()) shortcutReceived_.Raise(id);
}

void ShortcutInitializer::ActiveShortcut(std::optional<std::string> value) {
    activeShortcut_ = std::move(value);
    if (activeShortcut_ && shortcutReceived_.HasListeners()) shortcutReceived_.Raise(*activeShortcut_);
}

void ShortcutInitializer::CheckShortcut() {
    if (activeShortcut_ && !activeShortcut_->empty() && shortcutReceived_.HasListeners())
        shortcutReceived_.Raise(*activeShortcut_);
}

} // namespace Morvane::Initializer
