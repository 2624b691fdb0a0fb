#pragma once
#include <vector>

#include "common/Interface/FontScripts/ITextMeasurer.h"

namespace Morvane::Interface {

// A deterministic measurer: every character but a line feed advances by
// advancePerSize x font size; lines are lineHeightPerSize x font size high.
// It wraps like the engine: after white space, inside a word only when the
// word alone is wider than the width, white space may hang past the width,
// and the cursor at a wrap stands at the start of the new line. Tags are text.
class FixedAdvanceMeasurer : public ITextMeasurer {
public:
    float advancePerSize = 0.5f;
    float lineHeightPerSize = 1.25f;

    bool HasFont() const override { return true; }
    float LineHeight() const override { return lineHeightPerSize * static_cast<float>(settings.fontSize); }
    Engine::Vector2 CalcSize(const std::u16string& text) override;
    float CalcHeight(const std::u16string& text, float width) override;
    void CalcMinMaxWidth(const std::u16string& text, float& minWidth, float& maxWidth) override;
    Engine::Vector2 GetCursorPixelPosition(const Engine::Rect& rect, const std::u16string& text, int index) override;

private:
    struct Layout {
        std::vector<int> line;        // per index 0..length
        std::vector<int> lineStart;   // first index of each line
        std::vector<float> lineWidth; // without white space hanging at a wrap
        float Width() const;
    };
    float Advance() const { return advancePerSize * static_cast<float>(settings.fontSize); }
    Layout Build(const std::u16string& text, float wrapWidth) const;
    float Height(const Layout& layout) const;
};

} // namespace Morvane::Interface
