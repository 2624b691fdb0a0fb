#include "common/Interface/Controls/SpriteText.h"

#include <algorithm>
#include <cmath>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/FontScripts/StyleTextMeasurer.h"
#include "common/Localization/Localization.h"
#include "platform/Text/Utf16.h"

namespace Morvane::Interface {

void SpriteText::Awake() {
    Colored::Awake();
    Init();
}

void SpriteText::Init() {
    tabSpaces.assign(static_cast<size_t>(std::max(0, tabSize)), u' ');
    Text(LocalizeString(_text));
}

std::string SpriteText::DisplayString() const { return Engine::Utf16::ToUtf8(displayString); }

FontSettings* SpriteText::GetFontSettings() {
    if (!_isFontSettingsInitialized) {
        _fontSettings = ServiceInitializer::Instance<FontSettings>();
        _isFontSettingsInitialized = true;
    }
    return _fontSettings;
}

const SpriteFontDefinition& SpriteText::Font() {
    FontSettings* fs = GetFontSettings();
    return fs && fs->UseDefaultFont() ? fs->DefaultFont() : font;
}

int SpriteText::PixelFontSize() { return static_cast<int>(std::floor(_realCharacterSize * PixelScale())); }

ITextMeasurer* SpriteText::TextStyle() {
    if (!measurer_) measurer_ = std::make_unique<StyleTextMeasurer>();
    if (auto* style = dynamic_cast<StyleTextMeasurer*>(measurer_.get())) style->font = Font().font;
    auto& s = measurer_->settings;
    s.alignment = Engine::TextAnchor::MiddleLeft;
    s.fixedWidth = s.fixedHeight = 0;
    s.fontSize = PixelFontSize();
    s.richText = richText;
    s.wordWrap = multiline;
    return measurer_.get();
}

Engine::TextAnchor SpriteText::HorizontalAlignmentToTextAnchor(HorizontalAlignment alignment) {
    switch (alignment) {
    case HorizontalAlignment::Right: return Engine::TextAnchor::MiddleRight;
    case HorizontalAlignment::Center: return Engine::TextAnchor::MiddleCenter;
    default: return Engine::TextAnchor::MiddleLeft;
    }
}

void SpriteText::RealCharacterSize(float value) {
    if (value < _minCharacterSize || value == _realCharacterSize) return;
    _realCharacterSize = value;
    _textNeedsLayout = true;
}

void SpriteText::BaseCharacterSize(float value) {
    characterSize = value;
    RealCharacterSize(value);
}

void SpriteText::RestoreBaseCharacterSize() { RealCharacterSize(characterSize); }

std::string SpriteText::LocalizeString(const std::string& str) const {
    size_t a = str.find("%%");
    if (a == std::string::npos) return str;
    size_t b = str.find("%%", a + 2);
    if (b == std::string::npos) return str;
    std::string key = str.substr(a + 2, b - a - 2);
    size_t star = key.find('*');
    if (star == std::string::npos) return Localization::Localize(key, std::string());
    return Localization::Localize(key.substr(0, star), key.substr(star + 1));
}

std::string SpriteText::ClearText(const std::string& text) {
    FontSettings* fs = richText ? GetFontSettings() : nullptr;
    if (!fs || !fs->IgnoreBoldAndItalic()) return text;
    std::string s = text;
    for (const char* tag : {"<b>", "</b>", "<i>", "</i>"})
        for (size_t p = s.find(tag); p != std::string::npos; p = s.find(tag, p))
            s.erase(p, std::char_traits<char>::length(tag));
    return s;
}

void SpriteText::Text(const std::string& value) {
    if (value == _oldNotClearedText) return;
    _oldNotClearedText = value;
    std::string s = ClearText(value);
    if (_text == s && _oldText == s) return;
    _text = _oldText = s;
    RestoreBaseCharacterSize();
    if (IsSimple || TruncateMode != TruncateModeType::Truncate) {
        _textNeedsLayout = true;
        LayoutText();
        stringContentChanged = false;
    } else {
        _textNeedsLayout = true;
        stringContentChanged = true;
    }
}

float SpriteText::RealTextWidth() {
    LayoutText();
    return _realTextWidth;
}

Engine::Vector2 SpriteText::ExpectedPixelSize() { return get_expected_size(get_parent(), false); }

void SpriteText::SetExpectedWidth(float w) {
    if (w == _expectedWidth && !stringContentChanged) return;
    _expectedWidth = WholePixel(w);
    _textNeedsLayout = true;
    RestoreBaseCharacterSize();
    LayoutText();
}

void SpriteText::SetExpectedWidthAndHeight(float w, float h) {
    if (w == _expectedWidth && h == _expectedHeight && !stringContentChanged) return;
    _expectedWidth = WholePixel(w);
    _expectedHeight = h;
    _textNeedsLayout = true;
    RestoreBaseCharacterSize();
    LayoutText();
}

float SpriteText::GetTextWidth(const std::string& str) {
    if (str == _text && !_textNeedsLayout) return _realTextWidth;
    ITextMeasurer* style = TextStyle();
    return _measurement.CalcSize(*style, Engine::Utf16::FromUtf8(str), true).x / PixelScale();
}

void SpriteText::Layout(Control* parent) {
    LayoutText();
    Colored::Layout(parent);
}

void SpriteText::OnLayout() {
    if (_text != _oldText) Text(_text);
    Engine::Vector2 size = get_size(true);
    Engine::Vector2 d = size - prevSize;
    bool sameSize = d.x * d.x + d.y * d.y < 1e-10f || IsSimple;
    if (!(stringContentChanged == false && sameSize && PixelScale() == prevPixelScale)) {
        RestoreBaseCharacterSize();
        _textNeedsLayout = true;
    }
    LayoutText();
    stringContentChanged = false;
}

void SpriteText::LayoutText() {
    if (!_textNeedsLayout) return;
    ProcessString2(Engine::Utf16::FromUtf8(_text));
    _textNeedsLayout = false;
    prevSize = get_size(true);
    prevPixelScale = PixelScale();
}

void SpriteText::EndEmpty() { displayString.clear(); }

void SpriteText::ProcessStringSimple(const std::u16string& str) {
    ITextMeasurer* style = TextStyle();
    if (!style->HasFont()) return;
    _realTextWidth = _realTextHeight = 0;
    _text = _oldText = Engine::Utf16::ToUtf8(str);
    if (str.empty()) return EndEmpty();
    float w = _measurement.CalcSize(*style, str, true).x;
    float h = _measurement.CalcHeight(*style, str, w, true);
    displayString = str;
    float scale = PixelScale();
    _realTextHeight = static_cast<float>(style->MeshLineRatio()) * lineSpacing * h / scale;
    _realTextWidth = w / scale;
    if (IsSimple || TruncateMode == TruncateModeType::Resize) DesignSize = {_realTextWidth, _realTextHeight};
}

} // namespace Morvane::Interface
