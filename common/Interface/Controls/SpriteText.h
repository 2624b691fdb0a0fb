#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Controls/Colored.h"
#include "common/Interface/Controls/HrefAnalyzer.h"
#include "common/Interface/FontScripts/FontSettings.h"
#include "common/Interface/FontScripts/ITextMeasurer.h"
#include "common/Interface/FontScripts/SpriteTextMeasurement.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils/Event.h"
#include "platform/Core/Event.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class TextMesh;
} // namespace Engine

namespace Morvane::Interface {

// The toolkit's text label. Its layout puts an explicit line feed wherever the
// measurer wraps, so that a mesh that never wraps shows the same lines; it
// shrinks the character size down to a minimum and otherwise cuts the text and
// ends it with "...". All text positions count UTF-16 units. It draws through
// an engine text mesh on its child node "LabelMeshObject", made on first use.
class SpriteText : public Colored, public IStyledFontSize {
public:
    enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2 };
    enum class TruncateModeType { Truncate = 0, Resize = 1, DoNothing = 2 };

    using HrefEvent = Morvane::Event<SpriteText*, const OpenHrefEventsArg&>;

    // Raised at the end of every mesh update.
    Engine::Event<> OnUpdateMesh;
    // Link events of the link layer (HrefAnalyzer) on the same node.
    HrefEvent OpenHref, PressHref, DownHref, UpHref;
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
    std::string _characterSizeTag;
    bool explicitAlpha = false;
    bool hasTextMaterial = false;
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
    void Start() override;
    virtual void Init();

    const std::string& Text() const { return _text; }
    virtual void Text(const std::string& value);
    std::string DisplayString() const;
    float RealTextWidth();
    float RealCharacterSize() const { return _realCharacterSize; }
    void RealCharacterSize(float value);
    float BaseCharacterSize() const { return characterSize; }
    void BaseCharacterSize(float value);
    void BaseCharacterSize(int value) override { BaseCharacterSize(static_cast<float>(value)); }
    const std::string& characterSizeTag() const override { return _characterSizeTag; }
    bool RichText() const { return richText; }
    void RichText(bool value);

    // The child node's text mesh, found or made on first use.
    Engine::TextMesh* TextMesh();
    std::shared_ptr<Engine::Material> TextMaterial();
    void TextMaterial(std::shared_ptr<Engine::Material> material);
    void SetFont(std::shared_ptr<Engine::Font> engineFont);
    void SetColor(Engine::Color value);
    void SetHorizontalAlignment(HorizontalAlignment alignment);
    // Stores the anchors and runs a pending layout; the new anchors reach the
    // display at the next layout.
    void SetAnchor(std::array<int, 2> anchors);
    // Hands the display string, size, alignment, font and colour to the text mesh.
    void UpdateMesh();
    void UpdateColor();
    void ColorizeByTag(const ColorByKey& colorByKey) override;
    void Copy(SpriteText& other);
    // Size in points of str measured in one piece at fixedWidth points (0: no limit).
    Engine::Vector2 GetTextSizeSimple(const std::string& str, float fixedWidth = 0);

    // The measurer used for every measure; a FreeType one over Font() unless set.
    void SetMeasurer(std::unique_ptr<ITextMeasurer> measurer) { measurer_ = std::move(measurer); }
    ITextMeasurer* TextStyle();
    // The measurer as the last layout left it (made on first use).
    ITextMeasurer* Measurer();
    // The link layer on the node, cached once found.
    HrefAnalyzer* GetHrefAnalyzer();
    // Writes the link's state colour over its colour placeholder in the
    // display string; a link cut off by truncation is logged and left out.
    void ColorizeHref(HrefInfo& link, bool updateMesh = true);
    void SetHrefState(int index, bool isSelected, bool isPressed) { (void)index, (void)isSelected, (void)isPressed; }
    // The line view of the link layer: a coloured button over every laid-out line.
    void ColorizeLines();
    virtual void HrefClicked(const OpenHrefEventsArg& args) { OpenHref.Raise(this, args); }
    virtual void HrefPressed(const OpenHrefEventsArg& args) { PressHref.Raise(this, args); }
    virtual void HrefDowned(const OpenHrefEventsArg& args) { DownHref.Raise(this, args); }
    virtual void HrefUpped(const OpenHrefEventsArg& args) { UpHref.Raise(this, args); }
    SpriteTextMeasurement& Measurement() { return _measurement; }
    const SpriteFontDefinition& Font();
    FontSettings* GetFontSettings();

    void SetExpectedWidth(float w);
    void SetExpectedWidthAndHeight(float w, float h);
    float GetTextWidth(const std::string& str);
    // Width in points of str at a character size, past the minimum for this one measure.
    float GetTextWidthForCharacterSize(const std::string& str, float size);

    void Layout(Control* parent) override;
    void OnLayout() override;
    void LayoutText();

    std::string LocalizeString(const std::string& str) const;
    std::string ClearText(const std::string& text);
    static Engine::TextAnchor HorizontalAlignmentToTextAnchor(HorizontalAlignment alignment);

    // Lays a string out into the display string (public for tools and tests).
    void ProcessString2(std::u16string str);
    void ProcessStringSimple(const std::u16string& str);
    // Whether the display string's first paragraph reads from the right; a
    // left-aligned label then aligns it right.
    bool IsRightToLeft() const { return rightToLeft_; }

private:
    Engine::Vector2 ExpectedPixelSize();
    void RestoreBaseCharacterSize();
    void EndEmpty();
    int PixelFontSize();

    SpriteTextMeasurement _measurement;
    std::unique_ptr<ITextMeasurer> measurer_;
    FontSettings* _fontSettings = nullptr;
    bool _isFontSettingsInitialized = false;
    Engine::Ref<Engine::TextMesh> textMesh_;
    Engine::Ref<HrefAnalyzer> _hrefAnalyzer;
    bool rightToLeft_ = false;
};

} // namespace Morvane::Interface
