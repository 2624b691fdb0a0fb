#pragma once
#include <string>

#include "platform/Core/Geometry/Rect.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Text/FontFace.h"
#include "platform/Text/TextLayout.h"

namespace Morvane::Interface {

// What a label needs of a text measurer, in pixels. Positions count UTF-16
// units; at a word wrap the cursor before the first character of the new line
// is at the start of that line (the label finds its wraps by that).
class ITextMeasurer {
public:
    struct Settings {
        int fontSize = 0;
        Engine::FontStyle fontStyle = Engine::FontStyle::Normal;
        Engine::TextAnchor alignment = Engine::TextAnchor::MiddleLeft;
        bool wordWrap = false;
        bool richText = false;
        float fixedWidth = 0;  // 0 = as wide as the text
        float fixedHeight = 0; // 0 = as high as the text
    };
    Settings settings;

    virtual ~ITextMeasurer() = default;
    virtual bool HasFont() const = 0;
    virtual float LineHeight() const = 0;
    // (font line height / font size) / (style line height / style font size):
    // turns the measurer's line height into the text mesh's.
    virtual double MeshLineRatio() const { return 1.0; }
    virtual Engine::Vector2 CalcSize(const std::u16string& text) = 0;
    virtual float CalcHeight(const std::u16string& text, float width) = 0;
    virtual void CalcMinMaxWidth(const std::u16string& text, float& minWidth, float& maxWidth) = 0;
    virtual Engine::Vector2 GetCursorPixelPosition(const Engine::Rect& rect, const std::u16string& text, int index) = 0;
};

} // namespace Morvane::Interface
