/*
 * Answers size, height, width range and cursor questions for text in one style. They share Layout,
 * which keeps the last layout together with the inputs that made it, so repeated questions about
 * the same text cost one build. The reference it returns is to that single entry, whose content
 * changes at the next call with other inputs. Without a font no layout is built.
 */
#include "platform/Text/TextStyle.h"

#include "platform/Text/Font.h"
#include "platform/Text/Utf8.h"

#include <algorithm>

namespace Engine {

namespace {
// LowerCenter is 7: 7 % 3 = 1 is Center and 7 / 3 = 2 is the bottom row. Both enums have to keep
// their order for this.
TextAlignment Horizontal(TextAnchor a) { return static_cast<TextAlignment>(static_cast<int>(a) % 3); }
int Vertical(TextAnchor a) { return static_cast<int>(a) / 3; }
} // namespace

const TextLayout& TextStyle::Layout(const std::string& text, float wrapWidth) const {
    TextLayout::Settings s;
    s.font = font.get();
    s.fontSize = fontSize;
    s.style = fontStyle;
    s.richText = richText;
    // 0 turns wrapping off, so a negative width lays out unwrapped too.
    s.wrapWidth = wordWrap ? std::max(0.0f, wrapWidth) : 0.0f;
    Cached& c = cache_;
    // Compares the width after wordWrap is applied, so without wrapping a new width keeps the
    // cached layout. A further setting passed to Build has to join this test and the copies below.
    if (c.font != font || c.text != text || c.fontSize != fontSize || c.style != fontStyle || c.richText != richText ||
        c.wrapWidth != s.wrapWidth) {
        // Glyph metrics of a font never change, so the same inputs give the same layout.
        c.layout = TextLayout::Build(Utf8::Decode(text), s);
        c.font = font;
        c.text = text;
        c.fontSize = fontSize;
        c.style = fontStyle;
        c.richText = richText;
        c.wrapWidth = s.wrapWidth;
    }
    return c.layout;
}

float TextStyle::lineHeight() const {
    if (!font) return 0;
    return font->LineHeight(fontSize);
}

float TextStyle::Height(const TextLayout& layout) const {
    return fixedHeight > 0 ? fixedHeight : layout.lineHeight * static_cast<float>(layout.lines.size());
}

Vector2 TextStyle::CalcSize(const TextContent& content) const {
    if (!font) return {};
    const auto& layout = Layout(content.text, fixedWidth);
    return {fixedWidth > 0 ? fixedWidth : layout.width(), Height(layout)};
}

float TextStyle::CalcHeight(const TextContent& content, float width) const {
    if (!font) return 0;
    return Height(Layout(content.text, fixedWidth > 0 ? fixedWidth : width));
}

void TextStyle::CalcMinMaxWidth(const TextContent& content, float& minWidth, float& maxWidth) const {
    minWidth = maxWidth = 0;
    if (!font) return;
    const auto& layout = Layout(content.text, 0);
    maxWidth = layout.width();
    // When wrapping, the text can shrink to its widest word; otherwise it can't shrink at all.
    minWidth = wordWrap ? layout.minWidth : maxWidth;
    if (fixedWidth > 0) minWidth = maxWidth = fixedWidth;
}

Vector2 TextStyle::GetCursorPixelPosition(const Rect& position, const TextContent& content, int index) const {
    if (!font) return position.position();
    const auto& layout = Layout(content.text, fixedWidth > 0 ? fixedWidth : position.width);
    // cursorX has one entry more than there are characters, so n is the place after the last one.
    int n = static_cast<int>(layout.cursorX.size()) - 1;
    // UTF-16 units to code points; an index inside a surrogate pair means before the pair.
    std::u32string points = Utf8::Decode(content.text);
    // For a, U+1F600, b the units are 1, 2, 1: index 3 gives k = 2, before b, while index 2 stops
    // at k = 1. A negative index gives 0, one past the end gives n.
    int units = 0, k = 0;
    while (k < n && units + (points[static_cast<size_t>(k)] > 0xFFFF ? 2 : 1) <= index)
        units += points[static_cast<size_t>(k++)] > 0xFFFF ? 2 : 1;
    index = std::clamp(k, 0, n);
    int line = layout.cursorLine[index];
    float blockHeight = layout.lineHeight * static_cast<float>(layout.lines.size());
    float top = 0;
    // A block taller than the rect starts above it: with height 20 and a block of 30, top is -5
    // for the middle row and -10 for the bottom.
    if (Vertical(alignment) == 1) top = (position.height - blockHeight) / 2;
    else if (Vertical(alignment) == 2) top = position.height - blockHeight;
    float x = position.x + layout.AlignOffset(line, position.width, Horizontal(alignment)) + layout.cursorX[index];
    return {x, position.y + top + layout.lineHeight * static_cast<float>(line)};
}

} // namespace Engine
