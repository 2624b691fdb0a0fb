#pragma once
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Text/FontFace.h"

namespace Engine {

// One glyph in a font's atlas at one size and style. Offsets are pixels from
// the pen position on the baseline, y up; the four UVs are the glyph's corners
// in the atlas (valid until the atlas is rebuilt).
struct CharacterInfo {
    char32_t index = 0; // the code point
    int size = 0;
    FontStyle style = FontStyle::Normal;
    int advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    Vector2 uvBottomLeft, uvBottomRight, uvTopLeft, uvTopRight;

    int glyphWidth() const { return maxX - minX; }
    int glyphHeight() const { return maxY - minY; }
    int bearing() const { return minX; }
};

} // namespace Engine
