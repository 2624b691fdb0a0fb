/*
 * Lays out a label's string and hands the result to a text mesh on a child node. Most setters that
 * affect the layout only store a value and set _textNeedsLayout; LayoutText then processes _text
 * into displayString and its measured size, and UpdateMesh pushes that to the mesh. Measuring runs
 * in device pixels through one shared measurer, which TextStyle must set up first, and results are
 * divided by PixelScale before they are stored or returned. Link colours are written into
 * displayString afterwards, in place.
 */
#include "common/Interface/Controls/SpriteText.h"

#include <algorithm>
#include <cmath>

#include "common/Analytics/CrashReportHelper.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/FontScripts/RightToLeftText.h"
#include "common/Interface/FontScripts/StyleTextMeasurer.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/DotNetFormat.h"
#include "platform/Text/Font.h"
#include "platform/Text/TextMesh.h"
#include "platform/Text/Utf16.h"

namespace Morvane::Interface {

void SpriteText::Awake() {
    Colored::Awake();
    Init();
}

void SpriteText::Start() { UpdateMesh(); }

void SpriteText::Init() {
    // The clamp matters because a negative tabSize cast to size_t would ask for an enormous
    // string.
    tabSpaces.assign(static_cast<size_t>(std::max(0, tabSize)), u' ');
    Text(LocalizeString(_text));
}

std::string SpriteText::DisplayString() const { return Engine::Utf16::ToUtf8(displayString); }

FontSettings* SpriteText::GetFontSettings() {
    // The flag, not the pointer, records that the lookup was done, so a null result is cached too
    // and the service is asked only once.
    if (!_isFontSettingsInitialized) {
        _fontSettings = ServiceInitializer::Instance<FontSettings>();
        _isFontSettingsInitialized = true;
    }
    return _fontSettings;
}

const SpriteFontDefinition& SpriteText::Font() {
    FontSettings* fs = GetFontSettings();
    if (!fs || !fs->UseDefaultFont()) return font;
    // A label with a face of its own (the symbol font's marks) keeps it: the swap is for text.
    const bool textFace = !font.font || font.font == Engine::Font::Default();
    return textFace ? fs->DefaultFont() : font;
}

// Rounds down to whole pixels: a character size of 12.5 at pixel scale 1.5 is 18.75 and gives 18.
int SpriteText::PixelFontSize() { return static_cast<int>(std::floor(_realCharacterSize * PixelScale())); }

// Resets the shared settings on every call, so a fixed width or alignment left by ColorizeLines
// does not leak into the next measure. Call it again after the character size or pixel scale
// changes, because the font size is computed here.
ITextMeasurer* SpriteText::TextStyle() {
    if (!measurer_) measurer_ = std::make_unique<StyleTextMeasurer>();
    // Only a StyleTextMeasurer takes the label's font; another kind given to SetMeasurer keeps its
    // own.
    if (auto* style = dynamic_cast<StyleTextMeasurer*>(measurer_.get())) style->font = Font().font;
    auto& s = measurer_->settings;
    s.alignment = Engine::TextAnchor::MiddleLeft;
    s.fixedWidth = s.fixedHeight = 0;
    s.fontSize = PixelFontSize();
    s.richText = richText;
    s.wordWrap = multiline;
    return measurer_.get();
}

ITextMeasurer* SpriteText::Measurer() {
    if (!measurer_) TextStyle();
    return measurer_.get();
}

HrefAnalyzer* SpriteText::GetHrefAnalyzer() {
    if (!_hrefAnalyzer) _hrefAnalyzer = sceneObject()->GetComponent<HrefAnalyzer>();
    return _hrefAnalyzer.get();
}

void SpriteText::ColorizeHref(HrefInfo& link, bool updateMesh) {
    HrefAnalyzer* analyzer = GetHrefAnalyzer();
    if (!analyzer) return;
    const std::u16string color = analyzer->GetColorString(link);
    const int at = HrefAnalyzer::GetColorPosition(link);
    // Truncation may have cut off the placeholder, so the whole colour string must fit: position
    // 18 with 9 units needs 27, and a display string of 20 is refused. The rest of the branch only
    // builds the log line.
    if (at < 0 || static_cast<size_t>(at) + color.size() > displayString.size()) {
        using Engine::DotNetFormat;
        const int64_t colorLength = static_cast<int64_t>(color.size());
        std::string line = DotNetFormat::Format("SpriteText.ColorizeHref: remove {0} - {1}", at, colorLength);
        line += DotNetFormat::Format("length: {0}, ", static_cast<int64_t>(displayString.size()));
        line += "content: " + Engine::Utf16::ToUtf8(displayString.substr(0, 20)) + ", ";
        line += DotNetFormat::Format("realTextWidth: {0}, realTextHeight: {1}, ",
                                     DotNetFormat::ToString(_realTextWidth), DotNetFormat::ToString(_realTextHeight));
        line += DotNetFormat::Format("maxWidth: {0}, ", DotNetFormat::ToString(_lastMaxWidth));
        line += DotNetFormat::Format("HasVerticalLimit: {0}, ", std::string(HasVerticalLimit ? "True" : "False"));
        line +=
            DotNetFormat::Format("Size: ({0}, {1}), ", DotNetFormat::ToString(size.x), DotNetFormat::ToString(size.y));
        // The display line in which the position falls, each line counted with its line feed.
        std::vector<std::u16string> displayLines(1);
        // The list starts with one empty line, so back() is valid before the first line feed is
        // met.
        for (char16_t c : displayString) {
            if (c == u'\n') displayLines.emplace_back();
            else displayLines.back().push_back(c);
        }
        int lineNum = -1, total = 0;
        for (size_t i = 0; i < displayLines.size(); ++i) {
            total += static_cast<int>(displayLines[i].size()) + 1;
            if (total >= at) {
                lineNum = static_cast<int>(i);
                break;
            }
        }
        line += DotNetFormat::Format("lineNum: {0}, lineText: {1}, ", lineNum,
                                     lineNum >= 0 ? Engine::Utf16::ToUtf8(displayLines[static_cast<size_t>(lineNum)])
                                                  : std::string());
        line += "DisplaySB: ";
        for (auto& l : displayLines) line += Engine::Utf16::ToUtf8(l.substr(0, 3)) + ";";
        Engine::Debug::LogError(line);
        Metrics::CrashReportHelper::LogException("IndexOutOfRangeException", line);
        return;
    }
    // Replaces exactly as many units as it writes, so the string keeps its length and the
    // positions of other links stay valid.
    displayString.replace(static_cast<size_t>(at), color.size(), color);
    if (updateMesh && textMesh_) textMesh_->SetText(Engine::Utf16::ToUtf8(displayString));
}

Engine::TextAnchor SpriteText::HorizontalAlignmentToTextAnchor(HorizontalAlignment alignment) {
    switch (alignment) {
    case HorizontalAlignment::Right: return Engine::TextAnchor::MiddleRight;
    case HorizontalAlignment::Center: return Engine::TextAnchor::MiddleCenter;
    default: return Engine::TextAnchor::MiddleLeft;
    }
}

void SpriteText::RealCharacterSize(float value) {
    // A size below the minimum is ignored, not clamped. An unchanged size returns early so that it
    // does not cause a new layout.
    if (value < _minCharacterSize || value == _realCharacterSize) return;
    _realCharacterSize = value;
    _textNeedsLayout = true;
}

void SpriteText::BaseCharacterSize(float value) {
    characterSize = value;
    RealCharacterSize(value);
}

void SpriteText::RestoreBaseCharacterSize() { RealCharacterSize(characterSize); }

// Looks up the first "%%...%%" pair and returns only the result, so text around the markers is
// dropped. "%%menu.play*Play%%" passes "menu.play" and "Play" to Localize; without a star the
// second argument is empty. A string with no closing marker comes back unchanged.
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
    // Compares with the raw value of the last call, since _text holds the version after ClearText
    // and may differ from it.
    if (value == _oldNotClearedText) return;
    _oldNotClearedText = value;
    std::string s = ClearText(value);
    if (_text == s && _oldText == s) return;
    _text = _oldText = s;
    // Layout can shrink the real character size, so new text starts again from the base size;
    // otherwise a short text would stay as small as the long one before it.
    RestoreBaseCharacterSize();
    // Simple labels and those that do not truncate are laid out at once. A truncating label waits
    // for the next layout, and stringContentChanged makes OnLayout redo it even if the size is the
    // same.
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
    // Runs a pending layout first, so the width belongs to the current text.
    LayoutText();
    return _realTextWidth;
}

Engine::Vector2 SpriteText::ExpectedPixelSize() { return get_expected_size(get_parent(), false); }

void SpriteText::SetExpectedWidth(float w) {
    // A pending string change gets past this check, as new text needs a layout even at the same
    // width.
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
    // The stored width is reused only when no layout is pending; otherwise it could belong to an
    // earlier text or size.
    if (str == _text && !_textNeedsLayout) return _realTextWidth;
    ITextMeasurer* style = TextStyle();
    return _measurement.CalcSize(*style, Engine::Utf16::FromUtf8(str), true).x / PixelScale();
}

// Borrows the label's own size for one measure. The minimum drops to 0 so that RealCharacterSize
// accepts small values, and both fields are put back afterwards. Going through the setter with a
// different size marks the layout as pending, so the next LayoutText runs in full.
float SpriteText::GetTextWidthForCharacterSize(const std::string& str, float size) {
    const float oldMin = _minCharacterSize, oldSize = _realCharacterSize;
    _minCharacterSize = 0;
    RealCharacterSize(size);
    ITextMeasurer* style = TextStyle();
    float w = _measurement.CalcSize(*style, Engine::Utf16::FromUtf8(str), true).x / PixelScale();
    _minCharacterSize = oldMin;
    RealCharacterSize(oldSize);
    return w;
}

void SpriteText::Layout(Control* parent) {
    // Comes before the base layout because processing the text can write DesignSize.
    LayoutText();
    Colored::Layout(parent);
}

void SpriteText::OnLayout() {
    // _text is a public field, so a direct write shows up here as a difference from _oldText and
    // is sent through the setter.
    if (_text != _oldText) Text(_text);
    Engine::Vector2 size = get_size(true);
    Engine::Vector2 d = size - prevSize;
    // A simple label ignores size changes, as it sets DesignSize from its own text. For others, a
    // shift shorter than 0.00001 counts as no change.
    bool sameSize = d.x * d.x + d.y * d.y < 1e-10f || IsSimple;
    // A new pixel scale also forces a layout, because the font size and every measure are in
    // device pixels.
    if (!(stringContentChanged == false && sameSize && PixelScale() == prevPixelScale)) {
        RestoreBaseCharacterSize();
        _textNeedsLayout = true;
    }
    LayoutText();
    // Runs even when the text was not laid out again, since the final alpha can change on its own.
    UpdateColor();
    stringContentChanged = false;
}

void SpriteText::LayoutText() {
    if (!_textNeedsLayout) return;
    ProcessString2(Engine::Utf16::FromUtf8(_text));
    UpdateMesh();
    _textNeedsLayout = false;
    // Recorded after the text is processed, which may have changed DesignSize; the next OnLayout
    // compares against these values.
    prevSize = get_size(true);
    prevPixelScale = PixelScale();
}

void SpriteText::EndEmpty() {
    displayString.clear();
    rightToLeft_ = false;
    if (HrefAnalyzer* analyzer = GetHrefAnalyzer()) analyzer->ClearHrefs();
}

void SpriteText::ProcessStringSimple(const std::u16string& str) {
    ITextMeasurer* style = TextStyle();
    // Without a font nothing is touched, so the previous display string and sizes remain.
    if (!style->HasFont()) return;
    _realTextWidth = _realTextHeight = 0;
    // Both copies are set together, so OnLayout does not take this text for an outside change.
    _text = _oldText = Engine::Utf16::ToUtf8(str);
    rightToLeft_ = false;
    if (str.empty()) return EndEmpty();
    const bool rtl = RightToLeftText::Has(str);
    const std::u16string shown = rtl ? RightToLeftText::Join(str) : str;
    // Right-to-left text is measured after joining but before it is put in display order, so the
    // measurer sees it in reading order.
    float w = _measurement.CalcSize(*style, shown, true).x;
    float h = _measurement.CalcHeight(*style, shown, w, true);
    if (rtl) {
        auto display = RightToLeftText::ToDisplayOrder(shown, {});
        displayString = std::move(display.text);
        rightToLeft_ = display.rightToLeft;
    } else {
        displayString = shown;
    }
    float scale = PixelScale();
    // The ratio converts the measurer's line height to the mesh's. A height of 40 pixels with
    // ratio 1.2, spacing 1 and scale 2 gives 24.
    _realTextHeight = static_cast<float>(style->MeshLineRatio()) * lineSpacing * h / scale;
    _realTextWidth = w / scale;
    if (IsSimple || TruncateMode == TruncateModeType::Resize) DesignSize = {_realTextWidth, _realTextHeight};
}

namespace {

bool ColorsDiffer(const Engine::Color& a, const Engine::Color& b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Compares squared distance, so the threshold is 0.00001 in colour space. One step of 1/255 in
    // a single channel squares to about 0.000015 and counts as different.
    return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}

Engine::TextAlignment ToTextAlignment(SpriteText::HorizontalAlignment alignment) {
    switch (alignment) {
    case SpriteText::HorizontalAlignment::Right: return Engine::TextAlignment::Right;
    case SpriteText::HorizontalAlignment::Center: return Engine::TextAlignment::Center;
    default: return Engine::TextAlignment::Left;
    }
}

} // namespace

Engine::TextMesh* SpriteText::TextMesh() {
    if (textMesh_) return textMesh_.get();
    // An existing child of this name is reused before one is made, so a label does not gain a
    // second mesh node.
    Engine::SceneObject* node = sceneObject()->Find("LabelMeshObject");
    if (!node) {
        node = Engine::SceneObject::Create("LabelMeshObject", sceneObject());
        node->transform()->SetLocalPosition({0, 0, 0});
        node->SetLayer(sceneObject()->layer());
    }
    auto* mesh = node->GetOrAddComponent<Engine::TextMesh>();
    mesh->SetAnchor(Engine::TextAnchor::MiddleCenter);
    mesh->SetRichText(richText);
    mesh->SetLineSpacing(lineSpacing);
    textMesh_ = mesh;
    return mesh;
}

// Updates the mesh and measurer only if they exist; those made later read richText when they are
// set up.
void SpriteText::RichText(bool value) {
    richText = value;
    if (textMesh_) textMesh_->SetRichText(value);
    if (measurer_) measurer_->settings.richText = value;
}

std::shared_ptr<Engine::Material> SpriteText::TextMaterial() {
    auto* r = TextMesh()->GetComponent<Engine::MeshRenderer>();
    return r ? r->sharedMaterial() : nullptr;
}

void SpriteText::TextMaterial(std::shared_ptr<Engine::Material> material) {
    auto* r = TextMesh()->GetOrAddComponent<Engine::MeshRenderer>();
    // The property is checked and written before the pointer is moved into the renderer, because
    // material is empty after that.
    explicitAlpha = material && material->HasProperty("_Alpha");
    if (explicitAlpha) material->SetFloat("_Alpha", finalColor.a);
    r->SetSharedMaterial(std::move(material));
    // Tells UpdateMesh to keep this material when the font changes and swap only its texture.
    hasTextMaterial = true;
}

void SpriteText::SetFont(std::shared_ptr<Engine::Font> engineFont) {
    // The font goes straight to the mesh and is not stored in the label's definition. UpdateMesh
    // puts the font from Font() back if that names a different one.
    TextMesh()->SetFont(std::move(engineFont));
    LayoutText();
    Engine::Resources::UnloadUnusedAssets();
}

// Only stores the colour; it reaches the mesh at the next UpdateColor.
void SpriteText::SetColor(Engine::Color value) {
    if (ColorsDiffer(value, color)) color = value;
}

void SpriteText::SetHorizontalAlignment(HorizontalAlignment alignment) {
    horizontalAlignment = alignment;
    LayoutText();
}

void SpriteText::SetAnchor(std::array<int, 2> anchors) {
    Anchor = anchors;
    LayoutText();
}

void SpriteText::ColorizeLines() {
    HrefAnalyzer* analyzer = GetHrefAnalyzer();
    if (!analyzer) return;
    ITextMeasurer* style = TextStyle();
    style->settings.alignment = HorizontalAlignmentToTextAnchor(horizontalAlignment);
    const float scale = PixelScale();
    const Engine::Vector2 E = ExpectedPixelSize();
    const float W = _expectedWidth != 0 ? _expectedWidth * scale : E.x;
    // Rounded up to a whole pixel, so the wrap width is never below the real one: 100.5 at scale
    // 1.5 is 150.75 and becomes 151. A single-line label uses 0, which means no limit.
    style->settings.fixedWidth = multiline ? std::ceil(std::max(0.0f, W)) : 0;
    const float m = static_cast<float>(static_cast<double>(lineSpacing) * style->MeshLineRatio());
    std::u16string plain = displayString;
    if (richText)
        if (const TagProcessingResult* result = _measurement.PrepareCache(displayString, true))
            plain = result->StringWithoutTags;
    // Passes a copy, so the call does not depend on the member staying unchanged while it runs.
    const std::vector<Engine::Vector2> copy = positions;
    analyzer->ColorizeLines(copy, plain, m);
}

void SpriteText::UpdateMesh() {
    Engine::TextMesh* mesh = TextMesh();
    Engine::Vector2 E = ExpectedPixelSize();
    // Left is the default alignment, so right-to-left text flips it to the right; an explicit
    // centre or right is kept.
    const HorizontalAlignment alignment = rightToLeft_ && horizontalAlignment == HorizontalAlignment::Left
                                              ? HorizontalAlignment::Right
                                              : horizontalAlignment;
    // Puts the node on the edge that the text's anchor uses below, so text grows inwards from it.
    // At width 200, left gives -100, right 100 and centre 0.
    float x = alignment == HorizontalAlignment::Left    ? E.x * -0.5f
              : alignment == HorizontalAlignment::Right ? E.x * 0.5f
                                                        : 0.0f;
    mesh->transform()->SetLocalPosition({x, 0, 0});
    mesh->SetText(Engine::Utf16::ToUtf8(displayString));
    mesh->SetCharacterSize(10);
    mesh->SetFontSize(PixelFontSize());
    mesh->SetLineSpacing(lineSpacing);
    mesh->SetAlignment(ToTextAlignment(alignment));
    mesh->SetAnchor(HorizontalAlignmentToTextAnchor(alignment));
    const SpriteFontDefinition& def = Font();
    // Font and material are touched only when the font really changes, which keeps ordinary
    // updates from making a new material each time.
    if (def.font && mesh->font() != def.font) {
        mesh->SetFont(def.font);
        if (hasTextMaterial) {
            if (auto current = TextMaterial()) {
                // The material may be shared with other labels, so the new font's texture goes
                // into a copy. The texture has to follow the font, or glyphs would be read from
                // the wrong atlas.
                auto copy = std::make_shared<Engine::Material>(*current);
                if (def.material) copy->SetTexture("_MainTex", def.material->mainTexture());
                else copy->SetTexture("_MainTex", std::shared_ptr<Engine::Texture>(def.font->texture()));
                mesh->GetOrAddComponent<Engine::MeshRenderer>()->SetSharedMaterial(copy);
            }
        } else if (def.material) {
            mesh->GetOrAddComponent<Engine::MeshRenderer>()->SetSharedMaterial(def.material);
        }
    }
    UpdateColor();
    OnUpdateMesh.Invoke();
}

void SpriteText::UpdateColor() {
    if (!textMesh_) return;
    finalColor = color;
    finalColor.a = color.a * FinalAlpha();
    // finalColor is up to date by now, but an unchanged colour leaves the mesh and material alone.
    if (!ColorsDiffer(textMesh_->color(), finalColor)) return;
    textMesh_->SetColor(finalColor);
    if (explicitAlpha)
        if (auto m = TextMaterial()) m->SetFloat("_Alpha", FinalAlpha());
}

void SpriteText::ColorizeByTag(const ColorByKey& colorByKey) {
    Colored::ColorizeByTag(colorByKey);
    if (HrefAnalyzer* analyzer = GetHrefAnalyzer()) analyzer->ColorizeAllHrefs();
    // Comes after the link layer has recoloured its links, so the mesh receives the updated
    // display string.
    UpdateMesh();
}

// Takes over text, sizing, alignment and colour, while font, multiline and richText stay this
// label's own.
void SpriteText::Copy(SpriteText& other) {
    BaseCharacterSize(other.characterSize);
    Anchor = other.Anchor;
    horizontalAlignment = other.horizontalAlignment;
    lineSpacing = other.lineSpacing;
    tabSize = other.tabSize;
    color = other.color;
    alpha = other.alpha;
    finalAlpha = other.finalAlpha;
    Text(other.Text());
    // Text returns early when both labels hold the same string, so the layout is forced here;
    // otherwise the copied spacing would not take effect.
    _textNeedsLayout = true;
    LayoutText();
}

Engine::Vector2 SpriteText::GetTextSizeSimple(const std::string& str, float fixedWidth) {
    ITextMeasurer* style = TextStyle();
    if (!style->HasFont()) return {};
    const float scale = PixelScale();
    style->settings.fixedWidth = fixedWidth * scale;
    std::u16string s = Engine::Utf16::FromUtf8(str);
    float w = _measurement.CalcSize(*style, s, true).x;
    // The height is measured at the given limit, or at the text's own width when the limit is 0.
    float h = _measurement.CalcHeight(*style, s, fixedWidth != 0 ? fixedWidth * scale : w, true);
    // Clears the limit on the shared measurer, so code that reads it through Measurer does not
    // inherit this width.
    style->settings.fixedWidth = 0;
    return {w / scale, static_cast<float>(h / scale * lineSpacing * style->MeshLineRatio())};
}

} // namespace Morvane::Interface
