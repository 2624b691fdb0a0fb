#pragma once
#include "platform/Rect.h"
#include "platform/Text/Font.h"
#include "platform/Vector2.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// Sizes and cursor places of plain text in one font, unrounded pixels. Indices
// count UTF-16 code units, as text positions do everywhere else. Lines break at
// '\n' and, when wrapping, after the last space that fits (a word longer than the
// width is cut). A cursor at a wrap belongs to the next line.
class TextMeasurer {
public:
    std::shared_ptr<Font> font;
    int fontSize = 0; // 0 = the font's
    FontStyle fontStyle = FontStyle::Normal;
    bool wordWrap = false;
    float lineHeight = 0.0f; // 0 = the font's

    struct Line {
        int begin = 0, end = 0; // [begin, end) in code units, without the '\n'
        float width = 0.0f;
    };
    // maxWidth <= 0: no wrapping.
    std::vector<Line> Layout(std::string_view text, float maxWidth) const;

    // Widest line and height of all lines, without wrapping.
    Vector2 CalcSize(std::string_view text) const;
    // Height when wrapped at `width` (wrapping or not as wordWrap says).
    float CalcHeight(std::string_view text, float width) const;
    // Top-left of the cursor before code unit `index`, in the rect's coordinates
    // (y grows downwards, line by line), wrapping at the rect's width when wordWrap.
    Vector2 GetCursorPixelPosition(const Rect& position, std::string_view text, int index) const;

    float EffectiveLineHeight() const;

private:
    struct Unit {
        char32_t ch;
        int index; // first code unit
        int length;
        float advance;
    };
    std::vector<Unit> Units(std::string_view text) const;
};

} // namespace Engine
