/*
 * Builds interface nodes in code and leaves colours and font sizes as style keys on the controls.
 * Those keys become real values when ApplyStyles walks a finished tree with the lookups of the
 * current Styles table. A tree must therefore be built first and styled afterwards, and styled
 * again when the mode changes.
 */
#include "common/Interface/TemplateParts.h"

#include <cmath>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils/IAudio.h"
#include "platform/Rendering/Material.h"
#include "platform/Resources/Resources.h"
#include "platform/Text/Font.h"

namespace Morvane::Interface::TemplateParts {

// Only the key is stored here; the sprite gets its colour when a style pass looks the key up. The
// 4 by 4 window at 54, 6 is measured against a 64 by 64 atlas.
void Flatten(Sprite* sprite, const std::string& colorTag) {
    sprite->uv_size = {64, 64};
    sprite->uv_left = 54, sprite->uv_top = 6, sprite->uv_width = 4, sprite->uv_height = 4;
    sprite->SetMaterial(Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1"), true);
    sprite->colorTag = colorTag;
}

Sprite* Fill(Engine::SceneObject* parent, const char* name, const std::string& colorTag) {
    return Patch<Sprite>(parent, name, colorTag, {Control::BOTH_SIDE, Control::BOTH_SIDE});
}

SpriteText* Label(Engine::SceneObject* parent, const char* name, float size, const std::string& sizeTag,
                  std::array<int, 2> anchor) {
    auto* t = Child<SpriteText>(parent, name, anchor);
    t->font.font = Engine::Font::Default();
    t->BaseCharacterSize(size);
    t->_characterSizeTag = sizeTag;
    t->colorTag = "Text";
    t->_text = "";
    // The height is rounded to a whole number: size 20 gives 25, size 18 gives 22.5 and so 23.
    t->DesignSize = {0, std::round(size * 1.25f)};
    return t;
}

// The button comes back inactive, so the caller can add more children before activating it; until
// then it does not show.
Button* FlatButton(Engine::SceneObject* parent, const char* name, const std::string& normal, const std::string& pressed,
                   std::array<int, 2> anchor) {
    auto* node = Engine::SceneObject::Create(name, parent);
    node->SetActive(false); // the button finds its looks when it wakes
    auto* button = node->AddComponent<Button>();
    button->Anchor = anchor;
    button->mouseControl = true;
    button->normal = Fill(node, "normal", normal)->sceneObject();
    button->pressed = Fill(node, "pressed", pressed)->sceneObject();
    // Only the normal look is visible at the start.
    button->pressed->SetActive(false);
    return button;
}

Button* GlyphButton(Engine::SceneObject* parent, const char* name, const char* glyph, int side, float width,
                    float glyphSize, const std::string& sizeTag, const std::string& pressed) {
    auto* button = FlatButton(parent, name, "Background", pressed, {side, Control::BOTH_SIDE});
    button->DesignSize.x = width;
    auto* caption = Label(button->sceneObject(), "Caption", glyphSize, sizeTag, {Control::BOTH_SIDE, Control::CENTER});
    caption->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    caption->_text = glyph;
    // Activation comes last, when both looks and the caption are in place.
    button->sceneObject()->SetActive(true);
    return button;
}

// A key missing from the table still gives a value, the fallback colour or size, so a misspelt key
// shows up as yellow.
void ApplyStyles(Engine::SceneObject* node) {
    if (!node) return;
    const auto& styles = Styles::Instance();
    UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& key) { return styles.ColorByKey(key); },
        [&styles](const std::string& key) { return styles.FontSizeByKey(key); });
}

// Without an audio service the click is silent.
void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

} // namespace Morvane::Interface::TemplateParts
