#pragma once
#include <optional>
#include <string>

#include "common/Interface/FontScripts/ITextMeasurer.h"
#include "common/Interface/FontScripts/TagProcessing.h"

namespace Morvane::Interface {

// Measures label strings; with rich text, the string without its tags, with
// indexes mapped from the tagged string. The tag processing of the last
// string is kept, since a layout measures one string once per character.
class SpriteTextMeasurement {
public:
    explicit SpriteTextMeasurement(bool forceNoTags = false) : _forceNoTags(forceNoTags) {}

    std::optional<TagProcessingResult> ProcessingResult;

    const TagProcessingResult* PrepareCache(const std::u16string& text, bool richText);

    Engine::Vector2 CalcSize(ITextMeasurer& style, const std::u16string& content, bool rounded);
    float CalcHeight(ITextMeasurer& style, const std::u16string& content, float width, bool rounded);
    void CalcMinMaxWidth(ITextMeasurer& style, const std::u16string& content, float& minWidth, float& maxWidth,
                         bool rounded);
    Engine::Vector2 GetCursorPixelPosition(ITextMeasurer& style, const Engine::Rect& rect,
                                           const std::u16string& content, int index, bool rounded);
    // The cursor after the first index characters measured on their own: at a
    // wrap, the end of the line before it.
    Engine::Vector2 GetAdditionalCursorPixelPosition(ITextMeasurer& style, const Engine::Rect& rect,
                                                     const std::u16string& content, int index, bool rounded);

    // Halves to the even neighbour.
    static float Round(float v, bool rounded);
    // How many strings had their tags processed (for checking the cache).
    int ProcessCount() const { return processCount_; }

private:
    const std::u16string& Measured(ITextMeasurer& style, const std::u16string& content);
    int MapIndex(ITextMeasurer& style, const std::u16string& content, int index);

    std::u16string _contentWithoutTags;
    std::u16string _additionalContent;
    std::u16string _text;
    bool _forceNoTags = false;
    int processCount_ = 0;
};

} // namespace Morvane::Interface
