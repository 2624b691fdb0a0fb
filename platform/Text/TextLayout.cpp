/*
 * Turns text with optional rich-text tags into positioned glyphs, lines and cursor positions.
 * Build first gives each character its attributes, then finds the East Asian break points,
 * requests the glyphs from the font, reads their advances, and finally walks the text once with a
 * pen, going back to the last break when a line overflows. Indices refer to the original text
 * throughout, tags included, so attributes, advances and cursors line up by character. Line widths
 * are measured last, from the finished cursor positions, and width and AlignOffset read them.
 */
#include "platform/Text/TextLayout.h"

#include "platform/Text/Font.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <memory>
#include <optional>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace Engine {

namespace {

// Tag characters are hidden and take no room. The exception is the last character of a quad tag,
// which has both tag and quad set and stands for the image, so code that skips tags has to test
// both.
struct Attr {
    bool tag = false;
    bool quad = false;
    float quadSize = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    bool hasColor = false;
    Color color;
    int material = 0;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000' || c == U'\u00A0'; }

std::string Ascii(std::u32string_view s) {
    std::string out;
    // One output byte per character keeps the length, and the '?' cannot complete any tag name.
    for (char32_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

std::string Unquote(std::string v) {
    // The length check keeps a lone quote from counting as its own partner.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

std::optional<int> ParseInt(const std::string& v) {
    int n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole string has to be a number: "12px" and an empty value give none, which makes the
    // size or material tag around it unknown.
    if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
    return n;
}

std::optional<Color> ParseColor(std::string v) {
    v = Unquote(v);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::map<std::string, Color> named{
        {"black", Color::black()},      {"white", Color::white()},
        {"red", Color::red()},          {"green", {0, 0.5f, 0, 1}},
        {"lime", Color::green()},       {"blue", Color::blue()},
        {"yellow", {1, 1, 0, 1}},       {"cyan", Color::cyan()},
        {"aqua", Color::cyan()},        {"magenta", Color::magenta()},
        {"grey", Color::gray()},        {"gray", Color::gray()},
        {"orange", {1, 0.647f, 0, 1}},  {"brown", {0.647f, 0.165f, 0.165f, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}}, {"silver", {0.75f, 0.75f, 0.75f, 1}},
        {"navy", {0, 0, 0.5f, 1}},      {"teal", {0, 0.5f, 0.5f, 1}},
        {"olive", {0.5f, 0.5f, 0, 1}},  {"maroon", {0.5f, 0, 0, 1}}};
    if (auto it = named.find(v); it != named.end()) return it->second;
    // Either #rrggbb or #rrggbbaa; without the last pair alpha stays 1. "#ff8000" gives 1, 128 /
    // 255 = 0.502 and 0.
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    float ch[4] = {0, 0, 0, 1};
    for (size_t k = 0; 1 + 2 * k < v.size(); ++k) {
        const char* from = v.data() + 1 + 2 * k;
        unsigned value = 0;
        auto [p, ec] = std::from_chars(from, from + 2, value, 16);
        // Stopping before the second digit means a character that is not hexadecimal, so "#1g0000"
        // is refused.
        if (ec != std::errc() || p != from + 2) return std::nullopt;
        ch[k] = static_cast<float>(value) / 255.0f;
    }
    return Color(ch[0], ch[1], ch[2], ch[3]);
}

// Marks the characters of known tags and gives every character its attributes.
std::vector<Attr> ParseTags(std::u32string_view text, int baseSize, FontStyle baseStyle, bool richText) {
    Attr base;
    base.size = baseSize;
    base.style = baseStyle;
    std::vector<Attr> attrs(text.size(), base);
    if (!richText) return attrs;
    // Each list is a stack of open tags and the innermost one counts. For bold and italic only the
    // depth matters, so nested <b> tags need as many closing ones.
    std::vector<int> bold, italic, sizes, materials;
    std::vector<Color> colors;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'<') {
            size_t end = text.find(U'>', i + 1);
            if (end != std::u32string_view::npos) {
                std::string body = Ascii(text.substr(i + 1, end - i - 1));
                // The name ends at the first '=' or blank: "size=20" gives "size" and "quad
                // size=20 /" gives "quad".
                std::string name = body.substr(0, body.find_first_of("= "));
                std::string value = body.find('=') == std::string::npos ? "" : body.substr(body.find('=') + 1);
                bool known = true, quad = false;
                if (body == "b") bold.push_back(1);
                else if (body == "/b") {
                    // A closing tag with nothing open changes no style but is still known, and
                    // therefore hidden.
                    if (!bold.empty()) bold.pop_back();
                } else if (body == "i") italic.push_back(1);
                else if (body == "/i") {
                    if (!italic.empty()) italic.pop_back();
                } else if (name == "size" && ParseInt(Unquote(value))) sizes.push_back(*ParseInt(Unquote(value)));
                else if (body == "/size") {
                    if (!sizes.empty()) sizes.pop_back();
                } else if (name == "color" && ParseColor(value)) colors.push_back(*ParseColor(value));
                else if (body == "/color") {
                    if (!colors.empty()) colors.pop_back();
                } else if (name == "material" && ParseInt(Unquote(value)))
                    materials.push_back(*ParseInt(Unquote(value)));
                else if (body == "/material") {
                    if (!materials.empty()) materials.pop_back();
                } else if (name == "quad" && body.ends_with("/")) quad = true;
                else known = false;
                // An unknown tag falls through instead: its '<' is laid out as ordinary text and
                // the scan goes on with the next character.
                if (known) {
                    for (size_t j = i; j <= end; ++j) attrs[j].tag = true;
                    if (quad) {
                        // The quad sits on the tag's last character and takes its size in pixels.
                        float size = static_cast<float>(sizes.empty() ? baseSize : sizes.back());
                        size_t at = body.find("size=");
                        if (at != std::string::npos) {
                            // The value runs to the next blank. In "quad size=20 width=1 /" size=
                            // is at 5 and the blank at 12, so 12 - 5 - 5 = 2 characters, "20", are
                            // read.
                            std::string v = Unquote(body.substr(at + 5, body.find(' ', at) - at - 5));
                            if (auto n = ParseInt(v)) size = static_cast<float>(*n);
                        }
                        attrs[end].quad = true;
                        attrs[end].quadSize = size;
                    }
                    // Skips the tag's own characters, which keep the base attributes apart from
                    // the marks set above.
                    i = end;
                    continue;
                }
            }
        }
        Attr& a = attrs[i];
        bool b = !bold.empty() || baseStyle == FontStyle::Bold || baseStyle == FontStyle::BoldAndItalic;
        bool it = !italic.empty() || baseStyle == FontStyle::Italic || baseStyle == FontStyle::BoldAndItalic;
        a.style = b && it ? FontStyle::BoldAndItalic : b ? FontStyle::Bold : it ? FontStyle::Italic : FontStyle::Normal;
        // A size of zero or less is kept on the stack, so its closing tag still pairs up, but the
        // text under it has the base size.
        if (!sizes.empty() && sizes.back() > 0) a.size = sizes.back();
        if (!colors.empty()) a.hasColor = true, a.color = colors.back();
        if (!materials.empty()) a.material = materials.back();
    }
    return attrs;
}

// Characters of the scripts written without spaces between words (Han, kana, Hangul) and
// the full-width marks that go with them.
bool IsEastAsian(char32_t c) {
    // A quick way out for Latin, Greek, Cyrillic and other low characters, before the Unicode
    // property lookups.
    if (c < 0x1100) return false;
    switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK)) {
    case U_LB_IDEOGRAPHIC:
    case U_LB_CONDITIONAL_JAPANESE_STARTER:
    case U_LB_H2:
    case U_LB_H3:
    case U_LB_JL:
    case U_LB_JV:
    case U_LB_JT: return true;
    default: break;
    }
    // Catches wide punctuation such as U+3002, whose line-break class is not among those above.
    const int width = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH;
}

// Per character: whether a line may begin there although no white space comes before it.
// Between East Asian characters a line may end almost anywhere; Unicode's line-breaking
// rules keep closing marks ("\u3002", "\u300D", small kana) off a line's start and opening
// ones off its end. Latin text keeps breaking at white space only.
std::vector<bool> EastAsianBreaks(std::u32string_view text, const std::vector<Attr>& attrs) {
    const int n = static_cast<int>(text.size());
    std::vector<bool> breaks(static_cast<size_t>(n), false);
    // Text without such characters never reaches the break iterator.
    if (std::none_of(text.begin(), text.end(), IsEastAsian)) return breaks;
    // The characters that are not tags, in UTF-16, each unit pointing back to its character.
    icu::UnicodeString shown;
    // A character beyond U+FFFF takes two UTF-16 units, and both entries then hold its index, so
    // break positions can be mapped back to characters.
    std::vector<int> from;
    for (int i = 0; i < n; ++i) {
        if (attrs[static_cast<size_t>(i)].tag) continue;
        shown.append(static_cast<UChar32>(text[static_cast<size_t>(i)]));
        while (static_cast<int>(from.size()) < shown.length()) from.push_back(i);
    }
    // Made once per thread: building the rules is far dearer than one pass over a label.
    thread_local std::unique_ptr<icu::BreakIterator> lines = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    // If the iterator could not be made, this thread goes on without these breaks, and lines end
    // at white space or inside words.
    if (!lines) return breaks;
    lines->setText(shown);
    // The end of the text is reported as a boundary too, but no character starts there, so it is
    // left out. The first call to next gives at least 1, which keeps p - 1 valid.
    for (int32_t p = lines->next(); p != icu::BreakIterator::DONE && p < shown.length(); p = lines->next()) {
        const int at = from[static_cast<size_t>(p)], before = from[static_cast<size_t>(p - 1)];
        // One East Asian neighbour is enough, so a line may also end between a Latin word and a
        // Han character.
        if (IsEastAsian(text[static_cast<size_t>(at)]) || IsEastAsian(text[static_cast<size_t>(before)]))
            breaks[static_cast<size_t>(at)] = true;
    }
    return breaks;
}

} // namespace

TextLayout TextLayout::Build(std::u32string_view text, const Settings& s) {
    TextLayout out;
    Font* font = s.font;
    int size = s.fontSize > 0 ? s.fontSize : (font ? font->fontSize() : 16);
    out.fontSize = size;
    out.lineHeight = font ? font->LineHeight(size) : 0;
    out.ascent = font ? font->Ascent(size) : 0;
    const int n = static_cast<int>(text.size());
    auto attrs = ParseTags(text, size, s.style, s.richText);
    // Also without wrapping: the widest word, which the label fits by, ends at these breaks too.
    const std::vector<bool> eastAsianBreaks = EastAsianBreaks(text, attrs);

    // Every glyph at its size and style, before any info is read.
    std::map<std::pair<int, int>, std::u32string> requests;
    for (int i = 0; i < n; ++i) {
        if (attrs[i].tag) continue;
        // Grouping by size and style means one request to the font for each pair. Tabs are
        // requested as blanks because their width comes from the blank.
        auto& r = requests[{attrs[i].size, static_cast<int>(attrs[i].style)}];
        r.push_back(text[i] == U'\t' ? U' ' : text[i]);
    }
    for (int i = 0; i < n && !out.tagged; ++i) out.tagged = attrs[i].tag;
    if (font)
        for (const auto& [key, chars] : requests)
            font->RequestCharactersInTexture(std::u32string_view(chars), key.first, static_cast<FontStyle>(key.second));

    std::vector<CharacterInfo> infos(n);
    std::vector<float> adv(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        // Quads get their width before the font check, so they take room even without a font.
        if (attrs[i].quad) adv[i] = attrs[i].quadSize;
        if (attrs[i].tag || text[i] == U'\n' || text[i] == U'\r' || !font) continue;
        if (text[i] == U'\t') {
            CharacterInfo space;
            font->GetCharacterInfo(U' ', space, attrs[i].size, attrs[i].style);
            // A blank of 5 pixels and a tab size of 4 give 20; the width is fixed and does not
            // align to tab stops.
            adv[i] = static_cast<float>(space.advance * std::max(0, s.tabSize));
            continue;
        }
        font->GetCharacterInfo(text[i], infos[i], attrs[i].size, attrs[i].style);
        adv[i] = static_cast<float>(infos[i].advance);
    }

    // One entry more than there are characters, for the cursor behind the last one.
    out.cursorX.assign(n + 1, 0.0f);
    out.cursorLine.assign(n + 1, 0);
    // There is a line from the start, so empty text still has one. The wrapped list grows together
    // with out.lines and tells whether a line was ended by wrapping.
    out.lines.push_back({0, 0});
    std::vector<bool> wrapped{false};
    // x is the pen, word the width since the last place to break, and breakAt the index the next
    // line could start at, or -1 when this line has none.
    float x = 0, word = 0;
    int line = 0, breakAt = -1;
    for (int i = 0; i < n;) {
        char32_t c = text[i];
        out.cursorX[i] = x;
        out.cursorLine[i] = line;
        if (attrs[i].tag && !attrs[i].quad) {
            ++i;
            continue;
        }
        if (c == U'\n') {
            // The line feed itself belongs to the line it ends, where its cursor was just stored;
            // the next line starts behind it.
            ++line;
            out.lines.push_back({i + 1, 0});
            wrapped.push_back(false);
            x = 0;
            word = 0;
            breakAt = -1;
            ++i;
            continue;
        }
        // A break at the first character of a line would leave an empty line, so it does not
        // count.
        if (eastAsianBreaks[static_cast<size_t>(i)] && i > out.lines.back().first) {
            breakAt = i;
            word = 0;
        }
        // Requiring x > 0 puts at least one advancing character on a line, so one wider than the
        // wrap width still gets placed and the loop goes forward. White space never wraps and
        // hangs over the edge.
        if (s.wrapWidth > 0 && !IsSpace(c) && x > 0 && x + adv[i] > s.wrapWidth) {
            // Without a break on this line the word itself is cut at i. With a wrap width of 50
            // and 10 per character, "aaa bbb" overflows at index 5, breakAt is 4, and the next
            // line starts at 4.
            int start = breakAt > out.lines.back().first && breakAt <= i ? breakAt : i;
            wrapped.back() = true;
            ++line;
            out.lines.push_back({start, 0});
            wrapped.push_back(false);
            while (!out.glyphs.empty() && out.glyphs.back().charIndex >= start) out.glyphs.pop_back();
            x = 0;
            word = 0;
            breakAt = -1;
            // Characters from the break on are laid out again, which overwrites their cursors;
            // their glyphs were removed above, or they would appear twice.
            i = start;
            continue;
        }
        if (c != U'\r' && c != U'\t' && !IsSpace(c)) {
            Glyph g;
            g.charIndex = i;
            g.line = line;
            g.x = x;
            g.material = attrs[i].material;
            g.hasColor = attrs[i].hasColor;
            g.color = attrs[i].color;
            g.quad = attrs[i].quad;
            // A quad has no glyph from the font, so only its size is passed on.
            if (!g.quad) g.info = infos[i];
            else g.info.size = static_cast<int>(attrs[i].quadSize);
            out.glyphs.push_back(g);
        }
        x += adv[i];
        if (IsSpace(c)) {
            // The blank stays at the end of this line and the next line would begin behind it.
            breakAt = i + 1;
            word = 0;
        } else {
            word += adv[i];
            // The longest unbreakable run so far; blanks are not part of it.
            out.minWidth = std::max(out.minWidth, word);
        }
        ++i;
    }
    out.cursorX[n] = x;
    out.cursorLine[n] = line;
    // Hidden tags take the position of the shown character after them, or of the end. Going
    // backwards carries it through a run of tags, so a cursor beside a tag is on the same line as
    // the text that follows.
    for (int i = n - 1; i >= 0; --i)
        if (attrs[i].tag && !attrs[i].quad) {
            out.cursorX[i] = out.cursorX[i + 1];
            out.cursorLine[i] = out.cursorLine[i + 1];
        }

    for (size_t l = 0; l < out.lines.size(); ++l) {
        int first = out.lines[l].first;
        int end = l + 1 < out.lines.size() ? out.lines[l + 1].first : n;
        float w = 0;
        for (int i = first; i < end; ++i) {
            if (text[i] == U'\n') break;
            float right = out.cursorX[i] + adv[i];
            // White space is left out on wrapped lines, so "aaa " from the example above measures
            // 30 and not 40 and centring ignores the hanging blank. On other lines trailing blanks
            // count. The test for an advance skips hidden tags, whose cursor may already be on the
            // next line.
            if (adv[i] > 0 && (!wrapped[l] || !IsSpace(text[i]))) w = std::max(w, right);
        }
        out.lines[l].width = w;
    }
    return out;
}

float TextLayout::width() const {
    float w = 0;
    for (const auto& l : lines) w = std::max(w, l.width);
    return w;
}

float TextLayout::AlignOffset(int line, float blockWidth, TextAlignment alignment) const {
    if (line < 0 || line >= static_cast<int>(lines.size())) return 0;
    // Negative when the line is wider than the block: a line of 120 in a block of 100 is shifted
    // by -10 when centred and by -20 when aligned right, so it sticks out on both sides or on the
    // left.
    float spare = blockWidth - lines[line].width;
    switch (alignment) {
    case TextAlignment::Center: return spare / 2;
    case TextAlignment::Right: return spare;
    default: return 0;
    }
}

} // namespace Engine
