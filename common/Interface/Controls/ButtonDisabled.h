#pragma once
#include "common/Interface/Controls/Button.h"

namespace Morvane::Interface {

class SpriteBase;

// A button with a third, "disabled" look and an Enabled switch.
class ButtonDisabled : public Button {
public:
    Control* disabled = nullptr;

    void Awake() override;
    bool Enabled() const;
    void Enabled(bool value);
    // Copies the icon's atlas rectangle into each look that is a sprite.
    void SetTexture(const SpriteBase* icon, bool updateMaterial, bool updateSize);
};

} // namespace Morvane::Interface
