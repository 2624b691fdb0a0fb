#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Controls/Colored.h"
#include "common/Interface/FontScripts/FontSettings.h"
#include "common/Interface/FontScripts/ITextMeasurer.h"
#include "common/Interface/FontScripts/SpriteTextMeasurement.h"

namespace Morvane::Interface {

// The toolkit's text label. Its layout puts an explicit line feed wherever the
// measurer wraps, so that a mesh that never wraps shows the same lines; it
// shrinks the character size down to a minimum and otherwise cuts the text and
// ends it with "...". All text positions count UTF-16 units.
class SpriteText : public Colored {
public:
    enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2 };
    enum class TruncateModeType { Truncate = 0, Resize = 1, DoNothing = 2 };

    std::string _text = "Hello World";
    std::string _oldNotClearedText;
    std::string _oldText;
    float lineSpacing = 1;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    bool HasVerticalLimit = true;
    float _expectedWidth = 0;
    float _expectedHeight = 0;
    int tabSize = 4;
    std::u16string tabSpaces = u"\t";
    SpriteFontDefinition font;
    bool multiline = false;
    bool stringContentChanged = true;
    float _realTextHeight = 0, _realTextWidth = 0;
    float _lastMaxWidth = 0;
    std::u16string displayString;
    bool ShouldResizeToFit = false;
    bool IsSimple = false;
    TruncateModeType TruncateMode = TruncateModeType::Truncate;
    float _minCharacterSize = 0;
    float _realCharacterSize = 0;
    float characterSize = 1;
    bool richText = false;
    std::u16string displaySB;
    bool _textNeedsLayout = false;
    Engine::Vector2 prevSize;
    float prevPixelScale = 0;
    std::vector<Engine::Vector2> positions;
    std::vector<int> addedNewLines;
    std::vector<int> removedSpaces;
    Engine::Vector2 shift;

    void Awake() override;
    virtual void Init();

    const std::string& Text() const { return _text; }
    virtual void Text(const std::string& value);
    std::string DisplayString() const;
    float RealTextWidth();
    float RealCharacterSize() const { return _realCharacterSize; }
    void RealCharacterSize(float value);
    float BaseCharacterSize() const { return characterSize; }
    void BaseCharacterSize(float value);

    // The measurer used for every measure; a FreeType one over Font() unless set.
    void SetMeasurer(std::unique_ptr<ITextMeasurer> measurer) { measurer_ = std::move(measurer); }
    ITextMeasurer* TextStyle();
    SpriteTextMeasurement& Measurement() { return _measurement; }
    const SpriteFontDefinition& Font();
    FontSettings* GetFontSettings();

    void SetExpectedWidth(float w);
    void SetExpectedWidthAndHeight(float w, float h);
    float GetTextWidth(const std::string& str);

    void Layout(Control* parent) override;
    void OnLayout() override;
    void LayoutText();

    std::string LocalizeString(const std::string& str) const;
    std::string ClearText(const std::string& text);
    static Engine::TextAnchor HorizontalAlignmentToTextAnchor(HorizontalAlignment alignment);

    // Lays a string out into the display string (public for tools and tests).
    void ProcessString2(std::u16string str);
    void ProcessStringSimple(const std::u16string& str);

private:
    Engine::Vector2 ExpectedPixelSize();
    void RestoreBaseCharacterSize();
    void EndEmpty();
    int PixelFontSize();

    SpriteTextMeasurement _measurement;
    std::unique_ptr<ITextMeasurer> measurer_;
    FontSettings* _fontSettings = nullptr;
    bool _isFontSettingsInitialized = false;
};

} // namespace Morvane::Interface
