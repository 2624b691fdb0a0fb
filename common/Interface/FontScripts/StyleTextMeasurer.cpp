/*
 * Answers measuring questions by handing an engine text style the current font, settings and text.
 * Each question passes through Prepare, which refreshes the style and returns the text as UTF-8,
 * converting it only when it differs from the last one.
 */
#include "common/Interface/FontScripts/StyleTextMeasurer.h"

#include "platform/Text/Font.h"
#include "platform/Text/Utf16.h"

namespace Morvane::Interface {

// Callers use this as an argument of the style call, so the style is up to date before that call's
// body runs. The settings are copied each time because they can change while the text stays the
// same.
const Engine::TextContent& StyleTextMeasurer::Prepare(const std::u16string& text) {
    style_.font = font;
    style_.fontSize = settings.fontSize;
    style_.fontStyle = settings.fontStyle;
    style_.alignment = settings.alignment;
    style_.wordWrap = settings.wordWrap;
    style_.richText = settings.richText;
    style_.fixedWidth = settings.fixedWidth;
    style_.fixedHeight = settings.fixedHeight;
    // A layout asks about the same string once per character: convert it once.
    if (!converted_ || text != lastText_) {
        lastText_ = text;
        content_.text = Engine::Utf16::ToUtf8(text);
        converted_ = true;
    }
    return content_;
}

float StyleTextMeasurer::LineHeight() const {
    // Asks the font directly, so no text has to be prepared; without a font the height is 0.
    if (!font) return 0;
    return font->LineHeight(settings.fontSize);
}

Engine::Vector2 StyleTextMeasurer::CalcSize(const std::u16string& text) { return style_.CalcSize(Prepare(text)); }

float StyleTextMeasurer::CalcHeight(const std::u16string& text, float width) {
    return style_.CalcHeight(Prepare(text), width);
}

void StyleTextMeasurer::CalcMinMaxWidth(const std::u16string& text, float& minWidth, float& maxWidth) {
    style_.CalcMinMaxWidth(Prepare(text), minWidth, maxWidth);
}

Engine::Vector2 StyleTextMeasurer::GetCursorPixelPosition(const Engine::Rect& rect, const std::u16string& text,
                                                          int index) {
    return style_.GetCursorPixelPosition(rect, Prepare(text), index);
}

} // namespace Morvane::Interface
