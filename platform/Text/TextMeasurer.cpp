/*
 * Turns plain text into units, one per code point with its advance, and splits those into lines;
 * sizes and cursor places are then read off the lines. Nothing is cached, so a call decodes the
 * text and requests its glyphs again. Without a font there are no units and the text counts as one
 * empty line.
 */
#include "platform/Text/TextMeasurer.h"

#include "platform/Utf16.h"

#include <algorithm>

namespace Engine {

float TextMeasurer::EffectiveLineHeight() const {
    if (lineHeight > 0.0f) return lineHeight;
    return font ? static_cast<float>(font->lineHeight(fontSize)) : 0.0f;
}

std::vector<TextMeasurer::Unit> TextMeasurer::Units(std::string_view text) const {
    std::vector<Unit> out;
    if (!font) return out;
    font->RequestCharactersInTexture(text, fontSize, fontStyle);
    std::u16string u = Utf16::FromUtf8(text);
    for (size_t i = 0; i < u.size(); ++i) {
        Unit unit{u[i], static_cast<int>(i), 1, 0.0f};
        // A surrogate pair becomes one unit of length 2, so a line can't break inside it: D83D
        // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An unpaired half stays a unit of
        // its own.
        if (unit.ch >= 0xD800 && unit.ch < 0xDC00 && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000) {
            unit.ch = 0x10000 + ((unit.ch - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            unit.length = 2;
            ++i;
        }
        CharacterInfo info;
        // A line feed, or a character the font has no info for, keeps an advance of 0 but still
        // holds its index.
        if (unit.ch != '\n' && font->GetCharacterInfo(unit.ch, info, fontSize, fontStyle))
            unit.advance = static_cast<float>(info.advance);
        out.push_back(unit);
    }
    return out;
}

std::vector<TextMeasurer::Line> TextMeasurer::Layout(std::string_view text, float maxWidth) const {
    std::vector<Unit> units = Units(text);
    std::vector<Line> lines;
    Line line;
    int total = units.empty() ? 0 : units.back().index + units.back().length;
    // The last space in the line so far: the line may end after it.
    int breakAt = -1;
    float widthAtBreak = 0.0f;
    size_t unitAfterBreak = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit& u = units[i];
        if (u.ch == '\n') {
            line.end = u.index;
            lines.push_back(line);
            line = Line{u.index + 1, u.index + 1, 0.0f};
            breakAt = -1;
            continue;
        }
        // A space doesn't trigger a wrap, it hangs past the width. The test against line.begin
        // leaves at least one character on the line, so a width narrower than a glyph still moves
        // on.
        if (maxWidth > 0.0f && line.width + u.advance > maxWidth && u.index > line.begin && u.ch != ' ') {
            // With advances of 10 and a maxWidth of 45, "ab cde" overflows at d: the line ends at
            // 3 with width 20, and i goes back to 2 so that the loop goes on at c.
            if (breakAt > line.begin) {
                line.end = breakAt;
                line.width = widthAtBreak;
                lines.push_back(line);
                line = Line{breakAt, breakAt, 0.0f};
                i = unitAfterBreak - 1; // lay out the rest of the word again on the new line
                breakAt = -1;
                continue;
            }
            // No space to break at, so the word is cut here; this character then falls through and
            // is added to the new line.
            line.end = u.index;
            lines.push_back(line);
            line = Line{u.index, u.index, 0.0f};
        }
        line.width += u.advance;
        line.end = u.index + u.length;
        if (u.ch == ' ') {
            breakAt = u.index + u.length;
            widthAtBreak = line.width - u.advance;
            unitAfterBreak = i + 1;
        }
    }
    line.end = std::max(line.end, std::min(total, line.begin));
    // Pushed even when empty: empty text has one line, and a trailing line feed adds one.
    lines.push_back(line);
    return lines;
}

Vector2 TextMeasurer::CalcSize(std::string_view text) const {
    float w = 0.0f;
    auto lines = Layout(text, 0.0f);
    for (const Line& l : lines) w = std::max(w, l.width);
    return {w, EffectiveLineHeight() * static_cast<float>(lines.size())};
}

float TextMeasurer::CalcHeight(std::string_view text, float width) const {
    return EffectiveLineHeight() * static_cast<float>(Layout(text, wordWrap ? width : 0.0f).size());
}

Vector2 TextMeasurer::GetCursorPixelPosition(const Rect& position, std::string_view text, int index) const {
    auto lines = Layout(text, wordWrap ? position.width : 0.0f);
    std::vector<Unit> units = Units(text);
    size_t n = 0;
    // The last line starting at or before the index: at a wrap that is the next line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].begin <= index) n = i;
    float x = 0.0f;
    // The test against the line's end keeps an index past the text at the end of the last line.
    for (const Unit& u : units)
        if (u.index >= lines[n].begin && u.index < index && u.index < lines[n].end) x += u.advance;
    return {position.x + x, position.y + EffectiveLineHeight() * static_cast<float>(n)};
}

} // namespace Engine
