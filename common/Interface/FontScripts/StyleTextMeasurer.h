/*
 * Declares a text measurer that keeps one engine style and the last converted string between
 * calls, so measuring changes its state even though the results depend only on font, settings and
 * text.
 */
#pragma once
#include <memory>

#include "common/Interface/FontScripts/ITextMeasurer.h"
#include "platform/Text/TextStyle.h"

namespace Morvane::Interface {

// Measures through the engine's immediate-mode text style (FreeType glyphs).
class StyleTextMeasurer : public ITextMeasurer {
public:
    std::shared_ptr<Engine::Font> font;

    bool HasFont() const override { return font != nullptr; }
    float LineHeight() const override;
    Engine::Vector2 CalcSize(const std::u16string& text) override;
    float CalcHeight(const std::u16string& text, float width) override;
    void CalcMinMaxWidth(const std::u16string& text, float& minWidth, float& maxWidth) override;
    Engine::Vector2 GetCursorPixelPosition(const Engine::Rect& rect, const std::u16string& text, int index) override;

private:
    // The returned content is the member itself and is overwritten when another text is prepared.
    const Engine::TextContent& Prepare(const std::u16string& text);

    Engine::TextStyle style_;
    std::u16string lastText_;
    Engine::TextContent content_;
    // Makes the first text count as new even when it equals the empty lastText_.
    bool converted_ = false;
};

} // namespace Morvane::Interface
