#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Text/CharacterInfo.h"
#include "platform/Text/FontFace.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Font;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// Lays a string out in lines, in pixels: the text mesh draws from it and the
// measuring style measures with it, so both agree. With rich text the tags
// <b> <i> <size=n> <color=#rrggbb[aa] or name> <material=n> and <quad .../>
// take no room (a quad takes its size); unknown or broken tags stay as text.
// Word wrap breaks after white space, between East Asian characters where Unicode's line
// rules allow, or inside a longer word; white space at a line's end may hang past the width.
class TextLayout {
public:
    struct Settings {
        Font* font = nullptr;
        int fontSize = 0; // 0 = the font's size
        FontStyle style = FontStyle::Normal;
        bool richText = false;
        float wrapWidth = 0; // 0 = no wrapping
        int tabSize = 4;
    };
    struct Glyph {
        int charIndex = 0;
        int line = 0;
        float x = 0; // pen position on the line, before alignment
        int material = 0;
        bool hasColor = false;
        Color color;
        CharacterInfo info; // empty for quads
        bool quad = false;
    };
    struct Line {
        int first = 0;   // index of its first character
        float width = 0; // without white space hanging at a wrap
    };

    // Requests every glyph from the font at its size and style first, so the
    // glyph UVs read afterwards are those of the final atlas.
    static TextLayout Build(std::u32string_view text, const Settings& settings);

    int fontSize = 0;
    float lineHeight = 0; // of the font at the base size (before line spacing)
    float ascent = 0;
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    // Per character index 0..length: pen x before it and its line; tag
    // characters share the position of what follows them.
    std::vector<float> cursorX;
    std::vector<int> cursorLine;
    bool tagged = false; // some character is part of a tag

    float width() const; // the widest line
    // Widest single word (white space, line feeds and East Asian breaks separate words).
    float minWidth = 0;
    // Offset of a line inside a block `blockWidth` wide.
    float AlignOffset(int line, float blockWidth, TextAlignment alignment) const;
};

} // namespace Engine
