#pragma once
#include "platform/Core/Geometry/Rect.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Text/TextLayout.h"

#include <memory>
#include <string>

namespace Engine {

class Font;

// The text a style measures, in UTF-8.
struct TextContent {
    std::string text;
    TextContent() = default;
    explicit TextContent(std::string t) : text(std::move(t)) {}
};

// An immediate-mode text style: measures strings as the text mesh lays them
// out, unrounded, in pixels. Positions are inside a rectangle whose y grows
// downwards line by line; at a word wrap the cursor before the first character
// of the new line is at the start of that line.
class TextStyle {
public:
    std::shared_ptr<Font> font;
    int fontSize = 0; // 0 = the font's size
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = false;
    bool clipping = false;     // stored only: measuring never clips
    bool stretchWidth = false; // stored only
    float fixedWidth = 0;      // 0 = as wide as the text
    float fixedHeight = 0;     // 0 = as high as the text

    // The font's line height at this style's size.
    float lineHeight() const;
    // Width and height of the content: wrapped at fixedWidth when word wrap is on.
    Vector2 CalcSize(const TextContent& content) const;
    // Height when laid out at a width (wrapped when word wrap is on).
    float CalcHeight(const TextContent& content, float width) const;
    // Narrowest width it can wrap to (widest word; the whole text without word
    // wrap) and its unwrapped width.
    void CalcMinMaxWidth(const TextContent& content, float& minWidth, float& maxWidth) const;
    // Pixel position of the cursor before the character at `index`, counted in
    // UTF-16 code units as text positions are everywhere else (clamped to the text).
    Vector2 GetCursorPixelPosition(const Rect& position, const TextContent& content, int index) const;

private:
    // The last layout is kept: a label asks for one cursor position per character.
    const TextLayout& Layout(const std::string& text, float wrapWidth) const;
    float Height(const TextLayout& layout) const;

    struct Cached {
        std::shared_ptr<Font> font;
        std::string text;
        int fontSize = 0;
        FontStyle style = FontStyle::Normal;
        bool richText = false;
        float wrapWidth = -1;
        TextLayout layout;
    };
    mutable Cached cache_;
};

} // namespace Engine
