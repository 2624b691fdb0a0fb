/*
 * Replaces Arabic letters with the presentation forms that suit their neighbours, and maps such
 * forms back to letters. Both process overloads lead to linkText, which walks the text once,
 * carries the previous letter's form along and takes each glyph from LINK_MAP by way of linkChar
 * or linkLamAlef. The unlink functions work on single characters; their table is built from
 * LINK_MAP, so the two directions agree. Characters outside the tables pass through unchanged.
 */
#include "common/Interface/FontScripts/Arabic.h"

#include <array>

#include "platform/Text/Utf16.h"

namespace Morvane {

namespace {

constexpr char16_t kLinkFirst = 0x0621;
constexpr char16_t kLinkLast = 0x064A;
constexpr char16_t kUnlinkFirst = 0xFE80;
constexpr char16_t kUnlinkLast = 0xFEF4;

using A = Arabic;

// Base (isolated) form and joining type of U+0621..U+064A.
struct Letter {
    char16_t base;
    Arabic::Position type;
};

// Indexed by ch - 0x0621, so the rows must follow the code points without gaps. A dropped row
// would still compile: it would shift the later ones and leave a zero entry at the end.
constexpr std::array<Letter, kLinkLast - kLinkFirst + 1> LINK_MAP = {{
    {0xFE80, A::NONE},   // 0621 hamza
    {0xFE81, A::BEFORE}, // 0622
    {0xFE83, A::BEFORE}, // 0623
    {0xFE85, A::BEFORE}, // 0624
    {0xFE87, A::BEFORE}, // 0625
    {0xFE89, A::DUAL},   // 0626
    {0xFE8D, A::BEFORE}, // 0627 alef
    {0xFE8F, A::DUAL},   // 0628 beh
    {0xFE93, A::BEFORE}, // 0629
    {0xFE95, A::DUAL},   // 062A
    {0xFE99, A::DUAL},   // 062B
    {0xFE9D, A::DUAL},   // 062C
    {0xFEA1, A::DUAL},   // 062D
    {0xFEA5, A::DUAL},   // 062E
    {0xFEA9, A::BEFORE}, // 062F
    {0xFEAB, A::BEFORE}, // 0630
    {0xFEAD, A::BEFORE}, // 0631
    {0xFEAF, A::BEFORE}, // 0632
    {0xFEB1, A::DUAL},   // 0633
    {0xFEB5, A::DUAL},   // 0634
    {0xFEB9, A::DUAL},   // 0635
    {0xFEBD, A::DUAL},   // 0636
    {0xFEC1, A::DUAL},   // 0637
    {0xFEC5, A::DUAL},   // 0638
    {0xFEC9, A::DUAL},   // 0639
    {0xFECD, A::DUAL},   // 063A
    {0x063B, A::NONE},   // 063B..063F have no presentation forms here
    {0x063C, A::NONE},   {0x063D, A::NONE}, {0x063E, A::NONE}, {0x063F, A::NONE}, {0x0640, A::CAUSING}, // tatweel
    {0xFED1, A::DUAL},                                                                                  // 0641
    {0xFED5, A::DUAL},                                                                                  // 0642
    {0xFED9, A::DUAL},                                                                                  // 0643
    {0xFEDD, A::DUAL},                                                                                  // 0644 lam
    {0xFEE1, A::DUAL},                                                                                  // 0645
    {0xFEE5, A::DUAL},                                                                                  // 0646
    {0xFEE9, A::DUAL},                                                                                  // 0647
    {0xFEED, A::BEFORE},                                                                                // 0648
    {0xFEEF, A::DUAL},                                                                                  // 0649
    {0xFEF1, A::DUAL},                                                                                  // 064A
}};

// The letter of every presentation form U+FE80..U+FEF4.
std::array<char16_t, kUnlinkLast - kUnlinkFirst + 1> BuildUnlinkMap() {
    std::array<char16_t, kUnlinkLast - kUnlinkFirst + 1> map{};
    for (char16_t ch = kLinkFirst; ch <= kLinkLast; ++ch) {
        const Letter& letter = LINK_MAP[ch - kLinkFirst];
        int forms = 0;
        switch (letter.type) {
        // Letters without presentation forms have themselves as base, below U+FE80; counting forms
        // for them would index before the start of the map.
        case A::NONE: forms = letter.base >= kUnlinkFirst ? 1 : 0; break;
        case A::BEFORE: forms = 2; break;
        case A::DUAL: forms = 4; break;
        case A::CAUSING: forms = 0; break;
        }
        // U+0649 shares its would-be initial and medial slots with U+064A.
        if (ch == 0x0649) forms = 2;
        // A letter's forms are consecutive: beh fills U+FE8F to U+FE92, and all four map back to
        // U+0628.
        for (int f = 0; f < forms; ++f) map[letter.base + f - kUnlinkFirst] = ch;
    }
    return map;
}

const std::array<char16_t, kUnlinkLast - kUnlinkFirst + 1> UNLINK_MAP = BuildUnlinkMap();

} // namespace

std::u16string Arabic::process(const std::u16string& text) {
    if (text.empty()) return text;
    return linkText(text);
}

std::string Arabic::process(const std::string& utf8) {
    return Engine::Utf16::ToUtf8(process(Engine::Utf16::FromUtf8(utf8)));
}

Arabic::Position Arabic::getCharLinkType(char16_t ch) {
    if (ch < kLinkFirst || ch > kLinkLast) return NONE;
    return LINK_MAP[ch - kLinkFirst].type;
}

bool Arabic::isAlefChar(char16_t ch) { return ch == 0x0622 || ch == 0x0623 || ch == 0x0625 || ch == 0x0627; }

// True when the letter can join the one before it in the text; the letter before must also pass
// isLinkableAfter for a join to form.
bool Arabic::isLinkableBefore(char16_t ch) {
    const Position p = getCharLinkType(ch);
    return p == BEFORE || p == DUAL || p == CAUSING;
}

// True when the letter can join the one that follows. Alef and the other BEFORE letters cannot, so
// the letter after them starts afresh.
bool Arabic::isLinkableAfter(char16_t ch) {
    const Position p = getCharLinkType(ch);
    return p == DUAL || p == CAUSING;
}

// The form is an offset from the isolated glyph: 0 isolated, 1 final, 2 initial, 3 medial. Beh
// with form 3 gives U+FE8F + 3 = U+FE92.
char16_t Arabic::linkChar(char16_t ch, int form) {
    if (ch < kLinkFirst || ch > kLinkLast) return ch;
    const Letter& letter = LINK_MAP[ch - kLinkFirst];
    switch (letter.type) {
    case NONE: return letter.base;
    // These letters have two glyphs only; the remainder keeps the join to the letter before and
    // drops any to the letter after.
    case BEFORE: return static_cast<char16_t>(letter.base + form % 2);
    case DUAL: return static_cast<char16_t>(letter.base + form);
    case CAUSING:
    default: return ch;
    }
}

// Gives the single glyph that stands for lam and this alef. The cases must match isAlefChar: an
// alef accepted there but absent here would come back bare, and the lam would be lost.
char16_t Arabic::linkLamAlef(char16_t alef, int form) {
    switch (alef) {
    case 0x0622: return static_cast<char16_t>(0xFEF5 + form % 2);
    case 0x0623: return static_cast<char16_t>(0xFEF7 + form % 2);
    case 0x0625: return static_cast<char16_t>(0xFEF9 + form % 2);
    case 0x0627: return static_cast<char16_t>(0xFEFB + form % 2);
    default: return alef;
    }
}

char16_t Arabic::unlinkChar(char16_t ch) {
    if (ch < kUnlinkFirst || ch > kUnlinkLast) return ch;
    const char16_t letter = UNLINK_MAP[ch - kUnlinkFirst];
    return letter != 0 ? letter : ch;
}

// Returns the alef alone; the lam of the ligature is not part of the result.
char16_t Arabic::unlinkLamAlef(char16_t ch) {
    switch (ch) {
    case 0xFEF5:
    case 0xFEF6: return 0x0622;
    case 0xFEF7:
    case 0xFEF8: return 0x0623;
    case 0xFEF9:
    case 0xFEFA: return 0x0625;
    case 0xFEFB:
    case 0xFEFC: return 0x0627;
    default: return ch;
    }
}

// Reads from text and writes to out at i - removed, which is never ahead of i. For beh, lam, alef:
// beh becomes initial U+FE91, lam and alef merge into the final ligature U+FEFC, and the result
// has two characters.
std::u16string Arabic::linkText(const std::u16string& text) {
    std::u16string out = text;
    const size_t n = text.size();
    int state = 0; // form of the previous letter, 3 after a tatweel
    size_t removed = 0;
    for (size_t i = 0; i < n; ++i) {
        const char16_t ch = text[i];
        if (ch == TATWEEL) {
            out[i - removed] = ch;
            state = 3;
            continue;
        }
        if (isTransparentChar(ch)) {
            out[i - removed] = ch; // marks do not break a join
            continue;
        }
        // States 2 and 3 are the forms that reach out to the following letter, so this one has to
        // join.
        const bool joinedBefore = state == 2 || state == 3;
        // Looks past marks for the next real letter; next equals n when only marks remain.
        size_t next = i + 1;
        while (next < n && isTransparentChar(text[next])) ++next;
        int form;
        if (i + 1 == n) {
            form = joinedBefore ? FINAL : ISOLATED;
            out[i - removed] = linkChar(ch, form);
        } else if (isLamChar(ch) && next < n && isAlefChar(text[next])) {
            form = joinedBefore ? FINAL : ISOLATED;
            out[i - removed] = linkLamAlef(text[next], form);
            // The alef is consumed with the lam, so i jumps to it. With one mark between them next
            // - i is 2, and that mark is dropped too.
            removed += next - i; // the alef and the marks before it
            i = next;
        } else if (isLinkableAfter(ch)) {
            // INITIAL plus 1 is the medial form and ISOLATED plus 1 the final one, so the two
            // joins are added up independently.
            form = (next < n && isLinkableBefore(text[next]) ? INITIAL : ISOLATED) + (joinedBefore ? 1 : 0);
            out[i - removed] = linkChar(ch, form);
        } else {
            form = joinedBefore ? FINAL : ISOLATED;
            out[i - removed] = linkChar(ch, form);
        }
        // Ligatures and letters that cannot join onward leave 0 or 1 here, which breaks the join
        // for the next letter.
        state = form;
    }
    // Cuts off the tail of the original copy that merged ligatures left behind.
    out.resize(n - removed);
    return out;
}

} // namespace Morvane
