#pragma once
#include <string>
#include <vector>

namespace Morvane {

// Right-to-left text for a text mesh that draws strictly left to right:
// Arabic letters are joined in logical order before the text is measured and
// wrapped, and the wrapped lines are put into display order afterwards, with
// brackets mirrored in right-to-left runs. Layouts themselves are not mirrored.
class RightToLeftText {
public:
    // Whether the text holds a Hebrew or Arabic character.
    static bool Has(const std::u16string& text);
    // Contextual forms and lam-alef ligatures; other text comes back as it was.
    static std::u16string Join(const std::u16string& logical);

    struct Display {
        std::u16string text;
        // The first paragraph's direction: such a paragraph reads from the right.
        bool rightToLeft = false;
    };
    // `laidOut` holds lines separated by line feeds; the line feeds at the
    // indexes in `softBreaks` were added by wrapping and so do not end a
    // paragraph. Without the direction tables the text comes back unchanged.
    static Display ToDisplayOrder(const std::u16string& laidOut, const std::vector<int>& softBreaks);
};

} // namespace Morvane
