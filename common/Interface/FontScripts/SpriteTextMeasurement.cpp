/*
 * Measures strings through an ITextMeasurer with the rich-text tags taken out first, optionally
 * rounding the results. Each measuring call gets its string from Measured, which picks the
 * caller's own string or the tag-free copy kept by PrepareCache; the cursor calls also translate
 * their index through MapIndex. The copy, its key and the index table describe one string at a
 * time and must change together.
 */
#include "common/Interface/FontScripts/SpriteTextMeasurement.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Interface {

const TagProcessingResult* SpriteTextMeasurement::PrepareCache(const std::u16string& text, bool richText) {
    if (!richText || _forceNoTags) return nullptr;
    // ProcessingResult has to be checked too: _text starts out empty and would match an empty
    // string before anything was processed.
    if (ProcessingResult && text == _text) return &*ProcessingResult;
    ProcessingResult = TagProcessing::Process(text);
    ++processCount_;
    _contentWithoutTags = ProcessingResult->StringWithoutTags;
    _text = text;
    return &*ProcessingResult;
}

// The reference is either the argument or the cached member, so it holds only until PrepareCache
// takes a different string.
const std::u16string& SpriteTextMeasurement::Measured(ITextMeasurer& style, const std::u16string& content) {
    if (!style.settings.richText || _forceNoTags) return content;
    PrepareCache(content, true);
    return _contentWithoutTags;
}

float SpriteTextMeasurement::Round(float v, bool rounded) {
    return rounded ? std::nearbyint(v) : v; // default rounding mode: halves to even
}

Engine::Vector2 SpriteTextMeasurement::CalcSize(ITextMeasurer& style, const std::u16string& content, bool rounded) {
    Engine::Vector2 v = style.CalcSize(Measured(style, content));
    return {Round(v.x, rounded), Round(v.y, rounded)};
}

float SpriteTextMeasurement::CalcHeight(ITextMeasurer& style, const std::u16string& content, float width,
                                        bool rounded) {
    return Round(style.CalcHeight(Measured(style, content), width), rounded);
}

void SpriteTextMeasurement::CalcMinMaxWidth(ITextMeasurer& style, const std::u16string& content, float& minWidth,
                                            float& maxWidth, bool rounded) {
    style.CalcMinMaxWidth(Measured(style, content), minWidth, maxWidth);
    minWidth = Round(minWidth, rounded);
    maxWidth = Round(maxWidth, rounded);
}

int SpriteTextMeasurement::MapIndex(ITextMeasurer& style, const std::u16string& content, int index) {
    if (!style.settings.richText || _forceNoTags || index == -1) return index;
    PrepareCache(content, true);
    // The table has one entry past the last unit, so it is never empty and the clamp has a valid
    // range. With one letter, a three-unit bold tag, a second letter and the four-unit closing
    // tag, index 4 maps to 1 and the end, 9, to 2.
    const auto& map = ProcessingResult->SymbolsIndexes;
    return map[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(map.size()) - 1))];
}

Engine::Vector2 SpriteTextMeasurement::GetCursorPixelPosition(ITextMeasurer& style, const Engine::Rect& rect,
                                                              const std::u16string& content, int index, bool rounded) {
    int mapped = MapIndex(style, content, index);
    Engine::Vector2 v = style.GetCursorPixelPosition(rect, Measured(style, content), mapped);
    return {Round(v.x, rounded), Round(v.y, rounded)};
}

Engine::Vector2 SpriteTextMeasurement::GetAdditionalCursorPixelPosition(ITextMeasurer& style, const Engine::Rect& rect,
                                                                        const std::u16string& content, int index,
                                                                        bool rounded) {
    // MapIndex lets -1 through, which would turn into a huge length in the cut below.
    int mapped = std::max(0, MapIndex(style, content, index));
    const std::u16string& text = Measured(style, content);
    // Without rich text the index arrives unclamped, hence the limit to the text's size.
    _additionalContent.assign(text, 0, std::min(static_cast<size_t>(mapped), text.size()));
    Engine::Vector2 v =
        style.GetCursorPixelPosition(rect, _additionalContent, static_cast<int>(_additionalContent.size()));
    return {Round(v.x, rounded), Round(v.y, rounded)};
}

} // namespace Morvane::Interface
