// The label's wrapping, fitting and truncation.
#include <algorithm>
#include <cmath>

#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/RightToLeftText.h"
#include "platform/Text/Utf16.h"

namespace Morvane::Interface {

namespace {

// Besides the ASCII blanks this takes the no-break space, the ideographic space and 0x2000 to
// 0x200A; the zero-width space 0x200B stays out. What passes here may hang past the edge and be
// replaced by a line feed.
bool IsWhiteSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x00A0 ||
           c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The line feeds of the laid-out text that wrapping added: in place of a
// space of the text, or between two of its characters.
std::vector<int> SoftBreaks(const std::u16string& laidOut, const std::u16string& text) {
    std::vector<int> soft;
    size_t j = 0;
    for (size_t i = 0; i < laidOut.size() && j <= text.size(); ++i) {
        const bool hard = j < text.size() && text[j] == u'\n';
        // Walks both strings side by side. For "ab cd" laid out as "ab", line feed, "cd", i and j
        // meet at 2: the line feed is soft and j steps over the space it replaced. For "abcd" j
        // stays at 2, as the text has no character for the break.
        if (laidOut[i] == u'\n' && !hard) {
            soft.push_back(static_cast<int>(i));
            if (j < text.size() && IsWhiteSpace(text[j])) ++j;
            continue;
        }
        ++j;
    }
    return soft;
}

} // namespace

// Runs one pass per character size: measure, shrink and retry while the text overflows, then walk
// the characters to find wraps and the cut, then fit the ellipsis. Simple labels and other
// truncation modes go to ProcessStringSimple, and without a font nothing changes.
void SpriteText::ProcessString2(std::u16string str) {
    if (!TextStyle()->HasFont()) return;
    const bool lineLimit = multiline && HasVerticalLimit;
    HrefAnalyzer* links = GetHrefAnalyzer();
    if (IsSimple || TruncateMode != TruncateModeType::Truncate) {
        if (links) links->ClearHrefs();
        return ProcessStringSimple(str);
    }
    if (str.find(u'\t') != std::u16string::npos) {
        std::u16string replaced;
        for (char16_t c : str) {
            if (c == u'\t') replaced.append(tabSpaces);
            else replaced.push_back(c);
        }
        str = std::move(replaced);
    }
    const float scale = PixelScale();
    for (;;) {
        ITextMeasurer& style = *TextStyle();
        _realTextWidth = _realTextHeight = 0;
        _text = _oldText = Engine::Utf16::ToUtf8(str);
        if (str.empty()) return EndEmpty();
        style.settings.alignment = HorizontalAlignmentToTextAnchor(horizontalAlignment);
        Engine::Vector2 E = ExpectedPixelSize();
        // A nonzero expected size wins over the one from ExpectedPixelSize. A width of 0 passes
        // and turns the width checks off, whereas a negative width, or a limited height of 0 or
        // less, ends in EndEmpty.
        float W = _expectedWidth != 0 ? _expectedWidth * scale : E.x;
        if (W < 0) return EndEmpty();
        const float maxW = std::ceil(W);
        style.settings.fixedWidth = multiline ? maxW : 0;
        style.settings.fixedHeight = 0;
        float H = 0;
        if (HasVerticalLimit) {
            H = _expectedHeight != 0 ? _expectedHeight * scale : E.y;
            if (H <= 0) return EndEmpty();
        }
        displaySB.clear();

        // Copies: the measurement's cache moves on to other strings below.
        std::u16string L = str;
        std::vector<bool> tagMap;
        if (richText) {
            const TagProcessingResult* result = _measurement.PrepareCache(str, true);
            if (result) {
                if (links) links->Hrefs(result->Hrefs);
                L = result->StringWithoutNonEngineTags;
                tagMap = result->IsTagMapWithoutNonEngineTags;
            }
        }
        auto isTag = [&](int i) {
            return !tagMap.empty() && i < static_cast<int>(tagMap.size()) && tagMap[static_cast<size_t>(i)];
        };
        // Joining changes the text's length, which the tag positions cannot follow:
        // tagged right-to-left text keeps its letters apart and its logical order.
        const bool tagged = std::find(tagMap.begin(), tagMap.end(), true) != tagMap.end();
        const bool rtl = !tagged && RightToLeftText::Has(L);
        if (rtl) L = RightToLeftText::Join(L);
        const int length = static_cast<int>(L.size());

        float minWidth = 0, maxWidth = 0;
        _measurement.CalcMinMaxWidth(style, L, minWidth, maxWidth, false);
        float w = _measurement.CalcSize(style, L, false).x;
        if (w == 0 && maxWidth != 0) w = maxWidth;
        float h = _measurement.CalcHeight(style, L, w, false);

        bool overflows = (maxW != 0 && w > maxW) || (HasVerticalLimit && h > H);
        // With size 14 and minimum 12 the passes run at 14, 13 and 12; what still overflows at 12
        // goes on to be cut. str is not altered once the tabs are replaced, so each pass starts
        // from the full text.
        if (overflows && _minCharacterSize > 0 && _realCharacterSize > _minCharacterSize &&
            _realCharacterSize - 1 >= _minCharacterSize) {
            RealCharacterSize(_realCharacterSize - 1);
            continue;
        }

        positions.clear();
        addedNewLines.clear();
        removedSpaces.clear();
        const Engine::Rect rect(0, 0, w, h);
        auto cursor = [&](const std::u16string& s, int i) {
            return _measurement.GetCursorPixelPosition(style, rect, s, i, true);
        };

        // Index of the first character that is no tag, so that P0 is the place of the first
        // visible one; without tags it is 0.
        int f = 0;
        if (!tagMap.empty()) {
            f = static_cast<int>(tagMap.size());
            for (int k = 0; k < static_cast<int>(tagMap.size()); ++k)
                if (!tagMap[static_cast<size_t>(k)]) {
                    f = k;
                    break;
                }
        }
        Engine::Vector2 P0 = cursor(L, f);
        shift.y = P0.y;
        displaySB.push_back(L[0]);
        // positions gets an entry for each visible character and added line feed but none for
        // tags, so its indices follow displaySB without its tags.
        if (!isTag(0)) positions.push_back(P0);

        const double m = static_cast<double>(lineSpacing) * style.MeshLineRatio();
        const float lh = style.LineHeight();
        float minX = cursor(L, 0).x, maxX = P0.x;
        // last follows the latest visible character in L, and stop is the index where the text is
        // cut, -1 while all of it fits.
        int lines = 1, last = 0, stop = -1, tagCount = 0;
        float prevLineY = P0.y, prevCharY = P0.y;
        char16_t r = L[0];
        // Runs one past the last character: the cursor at length gives that character's right
        // edge, and the break at i == length comes before L would be read there.
        for (int i = 1; i <= length; ++i) {
            Engine::Vector2 p = cursor(L, i);
            float xEnd = p.x;
            if (p.y != prevLineY) {
                ++lines;
                prevLineY = p.y;
                // White space hanging at a soft wrap becomes the line feed and is not drawn:
                // the line ends before it, as the text mesh shows it.
                int end = i;
                while (end > 1 && IsWhiteSpace(L[static_cast<size_t>(end - 1)]) &&
                       L[static_cast<size_t>(end - 1)] != u'\n' && !isTag(end - 1))
                    --end;
                xEnd = _measurement.GetAdditionalCursorPixelPosition(style, rect, L, end, true).x;
            }
            maxX = std::max(maxX, xEnd);
            minX = std::min(minX, p.x);
            // White space may pass the right edge: the cursor counts as overflowing only when the
            // visible character before it, r, is not a blank.
            bool widthOverflow = maxW != 0 && p.x > maxW && !IsWhiteSpace(r);
            // The first row is kept however small H is. With lh 20, m 1 and H 50 the third row
            // gives 60 > 50, so lines goes back to 2, the count that the ellipsis fitting and the
            // final height use.
            bool lineOverflow = lines >= 2 && HasVerticalLimit && static_cast<double>(lh) * lines * m > H;
            if (lineOverflow) lines = std::max(1, lines - 1);
            if (widthOverflow || lineOverflow) {
                stop = i;
                break;
            }
            if (i == length) break;
            if (isTag(i)) {
                // Tags are copied without touching r, last or prevCharY, so a wrap that falls on a
                // tag is noticed at the next visible character.
                displaySB.push_back(L[static_cast<size_t>(i)]);
                ++tagCount;
                continue;
            }
            if (p.y != prevCharY && r != u'\n') {
                int k;
                if (IsWhiteSpace(r)) {
                    // Place of the white space in displaySB, with tags copied after it counted
                    // back. For "ab cd" wrapping before c, size 3 + last 2 - i 3 = 2, so the space
                    // at 2 becomes the line feed.
                    k = static_cast<int>(displaySB.size()) + last - i;
                    displaySB.erase(static_cast<size_t>(k), 1);
                    removedSpaces.push_back(k);
                    if (links) links->FixHrefsForSymbolRemove(k, k - tagCount);
                    positions.pop_back();
                    displaySB.insert(static_cast<size_t>(k), 1, u'\n');
                } else {
                    displaySB.push_back(u'\n');
                    k = static_cast<int>(displaySB.size()) - 1;
                }
                positions.push_back(p);
                addedNewLines.push_back(static_cast<int>(displaySB.size()) - 1);
                if (links) links->FixHrefsForSymbolInsert(k, k - tagCount);
            }
            displaySB.push_back(L[static_cast<size_t>(i)]);
            positions.push_back(p);
            last = i;
            r = L[static_cast<size_t>(i)];
            prevCharY = p.y;
        }

        if (links) {
            const float tw = _measurement.CalcSize(style, L, true).x;
            // With a text width of 80 in an area of 100 the shift is -20 for right, -10 for centre
            // and 0 for left.
            shift.x = horizontalAlignment == HorizontalAlignment::Right    ? tw - E.x
                      : horizontalAlignment == HorizontalAlignment::Center ? (tw - E.x) / 2
                                                                           : 0;
            std::u16string plain = displaySB;
            if (richText)
                if (const TagProcessingResult* built = _measurement.PrepareCache(displaySB, true))
                    plain = built->StringWithoutTags;
            links->PrepareHrefs(positions, plain, static_cast<float>(m), shift);
        }

        // A text of one or two characters is cut at stop without an ellipsis.
        if (stop >= 0 && length > 2) {
            bool fixedTags = false;
            if (richText) {
                std::u16string fixed = TagProcessing::Fix(displaySB);
                if (fixed != displaySB) {
                    displaySB = std::move(fixed);
                    fixedTags = true;
                }
            }
            // Measured from the left edge, so that a cursor's x can be compared with maxW; the
            // label's own alignment returns after the fitting.
            style.settings.alignment = Engine::TextAnchor::MiddleLeft;
            int k = stop;
            auto removeSymbol = [&] {
                if (fixedTags)
                    displaySB.erase(static_cast<size_t>(std::clamp(k - 1, 0, static_cast<int>(displaySB.size()) - 1)),
                                    1);
                else displaySB.pop_back();
                --k;
            };
            auto addSymbol = [&] {
                if (fixedTags)
                    displaySB.insert(std::min(static_cast<size_t>(k), displaySB.size()), 1, L[static_cast<size_t>(k)]);
                else displaySB.push_back(L[static_cast<size_t>(k)]);
                ++k;
            };
            // Counts rows by the changes of the cursor's y, and minds them only on a multiline
            // label with a height limit.
            auto tooBig = [&](const std::u16string& candidate) {
                int n = static_cast<int>(candidate.size());
                Engine::Vector2 end = cursor(candidate, n);
                int count = 1;
                float y = cursor(candidate, 0).y;
                for (int j = 1; j <= n; ++j) {
                    float yj = cursor(candidate, j).y;
                    if (yj != y) ++count;
                    y = yj;
                }
                return (maxW != 0 && end.x > maxW) || (lineLimit && count > lines);
            };
            // Shortens until text and ellipsis fit. On a single line with dots and letters 1 wide
            // and maxW 8, "Hello world" stops at 9 and sheds four characters to become "Hello...".
            while (displaySB.size() >= 2 && k >= 1) {
                if (richText)
                    while (k >= 2 && isTag(k - 1) && !displaySB.empty()) removeSymbol();
                if (Contains(addedNewLines, static_cast<int>(displaySB.size()) - 1)) {
                    removeSymbol();
                    // An added line feed that replaced no space has no character in L, so k takes
                    // back the step removeSymbol made.
                    if (!Contains(removedSpaces, static_cast<int>(displaySB.size()))) ++k;
                }
                if (displaySB.empty() || !tooBig(displaySB + u"...")) break;
                removeSymbol();
            }
            while (k < length - 1) {
                if (richText)
                    while (k < length - 1 && isTag(k)) addSymbol();
                std::u16string candidate = displaySB;
                candidate.push_back(L[static_cast<size_t>(k)]);
                if (tooBig(candidate + u"...")) break;
                addSymbol();
            }
            displaySB += u"...";
            style.settings.alignment = HorizontalAlignmentToTextAnchor(horizontalAlignment);
        }

        rightToLeft_ = false;
        if (rtl) {
            // Reordering comes last, since the wrapping and cutting above work on the logical
            // order of the text.
            auto display = RightToLeftText::ToDisplayOrder(displaySB, SoftBreaks(displaySB, L));
            displayString = std::move(display.text);
            rightToLeft_ = display.rightToLeft;
        } else {
            displayString = displaySB;
        }
        // The layout runs in pixels; dividing by scale returns to the units of DesignSize.
        _realTextHeight = static_cast<float>(static_cast<double>(lh) * lines * m) / scale;
        _realTextWidth = (maxW != 0 ? std::min(maxX - minX, maxW) : w) / scale;
        if (!HasVerticalLimit || ShouldResizeToFit) DesignSize.y = _realTextHeight;
        _lastMaxWidth = maxW;
        if (links) links->ColorizeAllHrefs();
        return;
    }
}

} // namespace Morvane::Interface
