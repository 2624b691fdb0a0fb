/*
 * Prepares right-to-left text for drawing from left to right. Join shapes Arabic in logical text.
 * ToDisplayOrder takes text already broken into lines, gathers the lines of each paragraph and
 * passes them to AppendParagraph, which computes levels over the whole paragraph but reorders each
 * line by itself. The tables come from the shared BidiConvert.
 */
#include "common/Interface/FontScripts/RightToLeftText.h"

#include <algorithm>

#include "common/Interface/FontScripts/Arabic.h"
#include "common/Interface/FontScripts/Bidirectional/Bidi.h"
#include "common/Interface/FontScripts/Bidirectional/BidiConvert.h"

namespace Morvane {

namespace {

// The last two ranges hold presentation forms, so text that already uses them still counts as
// Arabic.
bool IsArabic(char16_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool IsRightToLeft(char16_t c) { return (c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F) || IsArabic(c); }

// One paragraph's lines, reordered line by line over the paragraph's levels.
void AppendParagraph(const BidiConvert& tables, const std::vector<std::u16string>& lines, std::u16string& out,
                     bool& rightToLeft) {
    std::u16string text;
    std::vector<int> breaks;
    for (const auto& line : lines) {
        text += line;
        breaks.push_back(static_cast<int>(text.size()));
    }
    // Only empty lines: n of them leave n - 1 line feeds, and there is nothing to reorder.
    if (text.empty()) {
        out.append(lines.size() - 1, u'\n');
        return;
    }
    // Empty lines have no place in the algorithm's line list; they stay empty.
    std::vector<int> limits(breaks);
    // Lines "ab", "" and "cd" have breaks {2, 2, 4} and limits {2, 4}. A leading empty line gives
    // a break at 0, which is removed next.
    limits.erase(std::unique(limits.begin(), limits.end()), limits.end());
    if (limits.front() == 0) limits.erase(limits.begin());
    const Bidi bidi(tables.Charmap().getCodes(text), tables.Bracketmap().getBracketTypes(text),
                    tables.Bracketmap().getBracketValues(text), Bidi::implicitEmbeddingLevel);
    rightToLeft = (bidi.getBaseLevel() & 1) != 0;
    const std::vector<int8_t> levels = bidi.getLevels(limits);
    const std::vector<int> order = Bidi::computeMultilineReordering(levels, limits);
    int start = 0;
    // Walks breaks, not limits, so that empty lines get their line feed back; for them the inner
    // loop does not run.
    for (size_t l = 0; l < breaks.size(); ++l) {
        if (l > 0) out.push_back(u'\n');
        for (int i = start; i < breaks[l]; ++i) {
            const int from = order[static_cast<size_t>(i)];
            char16_t c = text[static_cast<size_t>(from)];
            // The level belongs to the logical position, so it is looked up by from, not i. At an
            // odd level "(" is written as ")" to face the right way once reversed.
            if (levels[static_cast<size_t>(from)] & 1) c = tables.Bracketmap().getPairedBracket(c);
            out.push_back(c);
        }
        start = breaks[l];
    }
}

} // namespace

bool RightToLeftText::Has(const std::u16string& text) { return std::any_of(text.begin(), text.end(), IsRightToLeft); }

std::u16string RightToLeftText::Join(const std::u16string& logical) {
    return std::any_of(logical.begin(), logical.end(), IsArabic) ? Arabic::process(logical) : logical;
}

RightToLeftText::Display RightToLeftText::ToDisplayOrder(const std::u16string& laidOut,
                                                         const std::vector<int>& softBreaks) {
    Display display{laidOut, false};
    const BidiConvert* tables = BidiConvert::Instance();
    // Without tables, or with nothing right-to-left in it, the text is returned as it came.
    if (!tables || !Has(laidOut)) return display;
    display.text.clear();
    bool first = true;
    std::vector<std::u16string> lines(1);
    auto endParagraph = [&] {
        bool rightToLeft = false;
        AppendParagraph(*tables, lines, display.text, rightToLeft);
        // The first paragraph alone sets the reported direction; if it is empty, that is left to
        // right.
        if (first) display.rightToLeft = rightToLeft;
        first = false;
        lines.assign(1, std::u16string());
    };
    for (size_t i = 0; i < laidOut.size(); ++i) {
        const char16_t c = laidOut[i];
        if (c != u'\n') {
            lines.back().push_back(c);
        } else if (std::find(softBreaks.begin(), softBreaks.end(), static_cast<int>(i)) != softBreaks.end()) {
            lines.emplace_back();
        } else {
            endParagraph();
            display.text.push_back(u'\n');
        }
    }
    // The last paragraph has no line feed to end it. After a closing line feed this adds nothing,
    // as the one line left is empty.
    endParagraph();
    return display;
}

} // namespace Morvane
