/*
 * Measures text with one advance for all characters, so results depend only on the settings and
 * the string. Build does the line breaking and records the line of each index, the line starts and
 * the line widths; the size, height and cursor methods each choose a wrap width, call Build and
 * read from that layout. Nothing is cached between calls.
 */
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"

#include <algorithm>

namespace Morvane::Interface {

namespace {
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0x3000; }
} // namespace

float FixedAdvanceMeasurer::Layout::Width() const {
    float w = 0;
    for (float x : lineWidth) w = std::max(w, x);
    return w;
}

// A wrapWidth of 0 or less turns wrapping off. With advance 5 and width 20, "ab cde" overflows at
// "d" (5 characters, 25 pixels), so the line starts become {0, 3} and the widths 10 and 15.
FixedAdvanceMeasurer::Layout FixedAdvanceMeasurer::Build(const std::u16string& text, float wrapWidth) const {
    const float adv = Advance();
    const int n = static_cast<int>(text.size());
    Layout l;
    // One entry more than the text has units, for the cursor after the last one.
    l.line.assign(static_cast<size_t>(n) + 1, 0);
    l.lineStart.push_back(0);
    int breakAfterSpace = -1; // index after the last white space of the line
    auto lineOf = [&](int i) -> int& { return l.line[static_cast<size_t>(i)]; };
    for (int i = 0; i < n; ++i) {
        char16_t c = text[static_cast<size_t>(i)];
        int current = static_cast<int>(l.lineStart.size()) - 1;
        lineOf(i) = current;
        // A line feed belongs to the line it ends. One at the end of the text therefore opens an
        // empty last line.
        if (c == u'\n') {
            l.lineStart.push_back(i + 1);
            breakAfterSpace = -1;
            continue;
        }
        int start = l.lineStart.back();
        // Requiring i > start keeps at least one character on each line, even when the width is
        // smaller than one advance.
        bool overflows =
            wrapWidth > 0 && !IsSpace(c) && i > start && static_cast<float>(i - start + 1) * adv > wrapWidth;
        if (overflows) {
            // Break after the last white space of this line, or right before the current character
            // when the line has none.
            int newStart = breakAfterSpace > start ? breakAfterSpace : i;
            l.lineStart.push_back(newStart);
            // The start of the word was already assigned to the old line and has to move along
            // with the break.
            for (int j = newStart; j <= i; ++j) lineOf(j) = current + 1;
            breakAfterSpace = -1;
        }
        if (IsSpace(c)) breakAfterSpace = i + 1;
    }
    lineOf(n) = static_cast<int>(l.lineStart.size()) - 1;
    for (size_t k = 0; k < l.lineStart.size(); ++k) {
        int from = l.lineStart[k];
        int to = k + 1 < l.lineStart.size() ? l.lineStart[k + 1] : n;
        // Line starts strictly increase, so to - 1 is a valid index; a line feed there means a
        // forced break, anything else a wrap.
        bool wrapped = k + 1 < l.lineStart.size() && text[static_cast<size_t>(to - 1)] != u'\n';
        int end = to;
        if (k + 1 < l.lineStart.size() && !wrapped) --end; // the line feed
        // Only a wrap drops trailing white space from the width. Before a line feed or at the end
        // of the text it counts.
        if (wrapped)
            while (end > from && IsSpace(text[static_cast<size_t>(end - 1)])) --end;
        l.lineWidth.push_back(static_cast<float>(std::max(0, end - from)) * adv);
    }
    return l;
}

float FixedAdvanceMeasurer::Height(const Layout& layout) const {
    return settings.fixedHeight > 0 ? settings.fixedHeight : LineHeight() * static_cast<float>(layout.lineStart.size());
}

Engine::Vector2 FixedAdvanceMeasurer::CalcSize(const std::u16string& text) {
    float wrap = settings.wordWrap ? settings.fixedWidth : 0;
    Layout l = Build(text, wrap);
    return {settings.fixedWidth > 0 ? settings.fixedWidth : l.Width(), Height(l)};
}

float FixedAdvanceMeasurer::CalcHeight(const std::u16string& text, float width) {
    // fixedWidth takes precedence over the width passed in.
    float wrap = settings.wordWrap ? (settings.fixedWidth > 0 ? settings.fixedWidth : width) : 0;
    return Height(Build(text, wrap));
}

void FixedAdvanceMeasurer::CalcMinMaxWidth(const std::u16string& text, float& minWidth, float& maxWidth) {
    Layout l = Build(text, 0);
    maxWidth = l.Width();
    minWidth = maxWidth;
    if (settings.wordWrap) {
        // With wrapping, the narrowest useful width is the longest run without white space: at
        // advance 5, "ab cde" gives a minimum of 15 and a maximum of 30.
        int longest = 0, run = 0;
        for (char16_t c : text) {
            run = IsSpace(c) ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        minWidth = static_cast<float>(longest) * Advance();
    }
    if (settings.fixedWidth > 0) minWidth = maxWidth = settings.fixedWidth;
}

Engine::Vector2 FixedAdvanceMeasurer::GetCursorPixelPosition(const Engine::Rect& rect, const std::u16string& text,
                                                             int index) {
    float wrap = settings.wordWrap ? (settings.fixedWidth > 0 ? settings.fixedWidth : rect.width) : 0;
    Layout l = Build(text, wrap);
    index = std::clamp(index, 0, static_cast<int>(text.size()));
    int line = l.line[static_cast<size_t>(index)];
    float x = static_cast<float>(index - l.lineStart[static_cast<size_t>(line)]) * Advance();
    // The anchor is read as row times three plus column, so 4 gives 1 and 1, centred both ways.
    // This depends on the numeric order of the enum.
    int horizontal = static_cast<int>(settings.alignment) % 3, vertical = static_cast<int>(settings.alignment) / 3;
    // Hanging white space is not part of this width, so a cursor inside it can stand past the
    // right edge.
    float lineW = l.lineWidth[static_cast<size_t>(line)];
    if (horizontal == 1) x += (rect.width - lineW) / 2;
    else if (horizontal == 2) x += rect.width - lineW;
    float block = LineHeight() * static_cast<float>(l.lineStart.size());
    float top = vertical == 1 ? (rect.height - block) / 2 : vertical == 2 ? rect.height - block : 0;
    return {rect.x + x, rect.y + top + LineHeight() * static_cast<float>(line)};
}

} // namespace Morvane::Interface
