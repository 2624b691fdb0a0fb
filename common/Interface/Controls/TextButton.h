#pragma once
#include <string>

#include "common/Interface/Controls/Button.h"
#include "platform/Core/Geometry/Color.h"

namespace Morvane::Interface {

class SpriteBase;
class SpriteText;

// A button with a caption ("Text"), a border sprite ("Border") and an optional
// icon ("Icon") whose width follows its caption: text width, the caption's own
// borders and BORDERS, rounded down to a multiple of 4, never below MinWidth.
class TextButton : public Button {
public:
    static constexpr float BORDERS = 16;

    float borderMax = 0, borderMin = 0;
    float _minWidth = 0;
    SpriteText* _text = nullptr;
    SpriteBase* _border = nullptr;
    SpriteBase* _iconSprite = nullptr;

    void Awake() override;
    void Start() override;
    void OnLayout() override;

    std::string Text() const;
    void Text(const std::string& value);
    float MinWidth() const { return _minWidth; }
    void MinWidth(float value) { _minWidth = value; }
    float Width() const { return DesignSize.x; }
    void Width(float value);
    float Height() const { return DesignSize.y; }
    void Height(float value) { DesignSize.y = value; }
    float CharacterSize() const;
    void CharacterSize(float value);
    Engine::Color Color() const;
    void Color(Engine::Color value);
    float TextAlpha() const;
    void TextAlpha(float value);
    float BorderAlpha() const;
    void BorderAlpha(float value);
    bool HasIcon() const { return _iconSprite != nullptr; }
    bool IsIconActive() const;
    void IsIconActive(bool value);
    float IconSize() const;
    float DesiredWidth() { return GetDesiredWidth(Text(), HasIcon()); }
    float GetTextWidth(const std::string& text);
    float GetDesiredWidth(const std::string& text, bool hasIcon);
    float GetBorders(bool hasIcon) const { return hasIcon ? IconSize() + BORDERS : BORDERS; }
    void UpdateSize();
};

} // namespace Morvane::Interface
