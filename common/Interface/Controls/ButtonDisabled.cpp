/*
 * Extends the button with a look for the switched-off state, which also serves as the record of
 * that state. Switching it changes the looks and mouse handling together, and SetTexture gives the
 * looks a common icon.
 */
#include "common/Interface/Controls/ButtonDisabled.h"

#include "common/Interface/Controls/SpriteBase.h"
#include "platform/Rendering/Material.h"

namespace Morvane::Interface {

void ButtonDisabled::Awake() {
    Button::Awake();
    if (!disabled) disabled = GetComponent(ChildOrGiven(nullptr, "disabled"));
    if (disabled) disabled->SetActive(false);
}

// The state is read from the disabled node's own active flag; without that look the button always
// counts as enabled.
bool ButtonDisabled::Enabled() const { return !disabled || !disabled->sceneObject()->activeSelf(); }

void ButtonDisabled::Enabled(bool value) {
    if (!disabled || value == Enabled()) return;
    disabled->SetActive(!value);
    MouseControl(value);
    if (normalControl) normalControl->SetActive(value);
}

void ButtonDisabled::SetTexture(const SpriteBase* icon, bool updateMaterial, bool updateSize) {
    if (!icon) return;
    for (Control* look : {normalControl, pressedControl, disabled}) {
        auto* sprite = dynamic_cast<SpriteBase*>(look);
        if (!sprite) continue;
        sprite->CopyUV(icon);
        if (updateSize) sprite->DesignSize = icon->DesignSize;
        // Materials are compared by name, so a look that already uses a material of that name
        // keeps its own instance.
        bool differs = !sprite->material || !icon->material || sprite->material->name != icon->material->name;
        if (updateMaterial && icon->material && differs) sprite->SetMaterial(icon->material, false);
    }
}

} // namespace Morvane::Interface
