/*
 * Shared steps for panels opened from a template: load it, find the safe zone and bar, fill in the
 * captions, and leave through the stack. The bar's button and the back key both end in
 * OnBackButtonPressed, which plays the click and calls Close.
 */
#include "app/Interface/Navigation/PickPanel.h"

#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/PanelExtensions.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"

namespace Morvane::Noctilo::Navigation {

// Null means no manager or no template, each logged with the path, so callers must test the
// result.
std::shared_ptr<const Engine::Template> PickPanel::LoadForOpen(const char* path) {
    if (!ServiceInitializer::Instance<NavigationManager>()) {
        Engine::Debug::LogError(std::string("PickPanel.Open: no navigation manager for ") + path);
        return nullptr;
    }
    auto original = Engine::Template::Load(path);
    if (!original) Engine::Debug::LogError(std::string("PickPanel.Open: no template ") + path);
    return original;
}

void PickPanel::FindParts() {
    auto* self = sceneObject();
    if (auto* node = self->Find("SafeZone")) _safeZoneControl = node->GetComponent<Interface::Control>();
    // A bar that is already set is kept; the lookup is just the fallback.
    if (!navigationBar)
        if (auto* node = self->Find("SafeZone/NavigationBar"))
            navigationBar = node->GetComponent<Interface::NavigationBar>();
}

void PickPanel::SetUpBar(const std::string& title) {
    // The callback holds a bare this, so it must not run after the panel is gone.
    PanelExtensions::SetUpBar(navigationBar.get(), title, [this] { OnBackButtonPressed(); });
}

void PickPanel::SetConfirmCaption(Interface::Button* button) {
    Engine::SceneObject* caption = button ? button->sceneObject()->Find("Caption") : nullptr;
    if (auto* text = caption ? caption->GetComponent<Interface::SpriteText>() : nullptr)
        text->Text(Localization::Localize("COMMON_OK", "common"));
}

void PickPanel::OnBackButtonPressed() {
    // A second press while the panel closes would click again and ask for another step back.
    if (IsClosing()) return;
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    Close();
}

void PickPanel::Close() {
    if (auto* manager = ServiceInitializer::Instance<NavigationManager>()) manager->Back();
    else NavigationPanel::Close();
}

} // namespace Morvane::Noctilo::Navigation
