#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Core/Geometry/Rect.h"

namespace Morvane::Interface {

enum class tagType { B = 0, I = 1, SIZE = 2, COLOR = 3, MATERIAL = 4, QUAD = 5, A = 6 };

// One tag found in a label string; positions and lengths in UTF-16 units.
struct tagRange {
    tagType type = tagType::B;
    int start = 0;
    int length = 0;
    static std::u16string CloseString(int type);
};

// A link written as an anchor, and the state the link layer keeps for it.
class HrefInfo {
public:
    int StartInTextWithNoTags = 0;
    int StartInTextWithEngineTags = 0;
    int Length = 0;
    std::optional<std::string> Href;
    int StartInOriginalText = 0;
    std::vector<Engine::Rect> _frames;
    bool isPressed = false, isSelected = false, isSpecial = false;
    float time = 0;
    bool ignoreClick = false;

    std::vector<Engine::Rect>& Frames() { return _frames; }
};

class TagProcessingResult {
public:
    std::vector<bool> IsTagMapWithoutNonEngineTags;
    std::vector<HrefInfo> Hrefs;
    std::u16string StringWithoutNonEngineTags;
    std::u16string StringWithoutTags;
    std::vector<int> SymbolsIndexes;
};

// Finds the engine's rich-text tags and the link anchors the engine does not
// know. Malformed, crossed or unclosed tags are text, never errors.
class TagProcessing {
public:
    static TagProcessingResult Process(const std::u16string& str);
    // Closes the tags left open, innermost first.
    static std::u16string Fix(const std::u16string& str);
};

} // namespace Morvane::Interface
