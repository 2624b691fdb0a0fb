/*
 * Sizes a button to its caption and passes text, colour and alpha on to the child sprites that
 * exist. Changes of the text or the character size end in UpdateSize, which sets the width, while
 * OnLayout shares the inside between caption and icon. Awake has to run first, since it finds the
 * children and records the caption's borders.
 */
#include "common/Interface/Controls/TextButton.h"

#include <algorithm>
#include <cmath>

#include "common/Interface/Controls/ControlExtensions.h"
#include "common/Interface/Controls/SpriteBase.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Core/Debug.h"

namespace Morvane::Interface {

void TextButton::Awake() {
    Button::Awake();
    _text = ControlExtensions::GetChild<SpriteText>(this, "Text");
    _border = ControlExtensions::GetChild<SpriteBase>(this, "Border");
    _iconSprite = ControlExtensions::GetChild<SpriteBase>(this, "Icon");
    if (_text) {
        // The caption's own borders are saved here because OnLayout overwrites BorderMax.x;
        // reading it later would count the icon's room twice.
        borderMin = _text->BorderMin.x;
        borderMax = _text->BorderMax.x;
    }
    if (_iconSprite) {
        // The icon stays hidden until IsIconActive(true) is called.
        _iconSprite->sceneObject()->SetActive(false);
        if (_text) _text->BorderMax.x = 0;
        UpdateSize();
    }
}

void TextButton::Start() { UpdateSize(); }

void TextButton::OnLayout() {
    // A hidden icon takes no room, so the caption's right border falls back to borderMax. An
    // active icon of 20 with a borderMax of 4 gives 24.
    float x = IsIconActive() ? IconSize() : 0;
    if (_text) _text->BorderMax.x = x + borderMax;
    if (_iconSprite) _iconSprite->DesignSize = {x, x};
}

std::string TextButton::Text() const { return _text ? _text->Text() : std::string(); }

void TextButton::Text(const std::string& value) {
    if (!_text) {
        Engine::Debug::LogError("Error: _text is null in TextButton");
        return;
    }
    _text->Text(value);
    UpdateSize();
}

// 103 becomes 100, as the remainder 3 is taken off. The minimum is applied last and is not rounded
// itself.
void TextButton::Width(float value) { DesignSize.x = std::max(_minWidth, value - std::fmod(value, 4.0f)); }

float TextButton::CharacterSize() const { return _text ? _text->BaseCharacterSize() : 0; }

void TextButton::CharacterSize(float value) {
    if (!_text) return;
    _text->BaseCharacterSize(value);
    UpdateSize();
}

Engine::Color TextButton::Color() const { return _text ? _text->color : Engine::Color::white(); }

void TextButton::Color(Engine::Color value) {
    if (_text) _text->color = value;
    if (_border) _border->color = value;
    if (_iconSprite) _iconSprite->color = value;
}

float TextButton::TextAlpha() const { return _text ? _text->alpha : 0; }

void TextButton::TextAlpha(float value) {
    if (_text) _text->alpha = value;
    if (_iconSprite) _iconSprite->alpha = value;
}

float TextButton::BorderAlpha() const { return _border ? _border->alpha : 0; }

void TextButton::BorderAlpha(float value) {
    if (_border) _border->alpha = value;
}

bool TextButton::IsIconActive() const { return _iconSprite && _iconSprite->sceneObject()->activeSelf(); }

void TextButton::IsIconActive(bool value) {
    if (_iconSprite) _iconSprite->sceneObject()->SetActive(value);
}

float TextButton::IconSize() const {
    if (!_iconSprite || !_text) return 0;
    return std::min(_text->BaseCharacterSize(), _iconSprite->DesignSize.y);
}

float TextButton::GetTextWidth(const std::string& text) { return _text ? EvenSize(_text->GetTextWidth(text)) : 0; }

float TextButton::GetDesiredWidth(const std::string& text, bool hasIcon) {
    // Without an icon, a text 50 wide with borders of 4 and 4 and BORDERS 16 asks for 74, which
    // UpdateSize turns into 72.
    return std::max(_minWidth, GetTextWidth(text) + borderMax + borderMin + GetBorders(hasIcon));
}

void TextButton::UpdateSize() {
    float desired = GetDesiredWidth(Text(), HasIcon());
    DesignSize.x = std::max(_minWidth, desired - std::fmod(desired, 4.0f));
}

} // namespace Morvane::Interface
