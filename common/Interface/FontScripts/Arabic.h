#pragma once
#include <string>

namespace Morvane {

// Contextual Arabic letter forms (Presentation Forms-B) and lam-alef
// ligatures for a renderer without a shaping engine. Works on text in
// logical order, before any bidirectional reordering.
class Arabic {
public:
    enum Position { NONE = 0, BEFORE = 1, DUAL = 2, CAUSING = 3 };
    enum ArType { ISOLATED = 0, FINAL = 1, INITIAL = 2, MEDIAL = 3 };

    static constexpr char16_t LAM_CHAR = 0x0644;
    static constexpr char16_t TATWEEL = 0x0640;

    static std::u16string process(const std::u16string& text);
    static std::string process(const std::string& utf8);
    static std::u16string linkText(const std::u16string& text);

    static char16_t linkChar(char16_t ch, int form);
    static char16_t linkLamAlef(char16_t alef, int form);
    static char16_t unlinkChar(char16_t ch);
    static char16_t unlinkLamAlef(char16_t ch);
    static Position getCharLinkType(char16_t ch);

    static bool isAlefChar(char16_t ch);
    static bool isLamChar(char16_t ch) { return ch == LAM_CHAR; }
    static bool isLamAlefChar(char16_t ch) { return ch >= 0xFEF5 && ch <= 0xFEFC; }
    static bool isTransparentChar(char16_t ch) { return ch >= 0x064B && ch <= 0x065E; }
    static bool isLinkableBefore(char16_t ch);
    static bool isLinkableAfter(char16_t ch);
};

} // namespace Morvane
