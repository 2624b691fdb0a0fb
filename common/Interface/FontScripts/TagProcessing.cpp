/*
 * Finds rich-text tags and link anchors in a label string with a single scan and a stack of open
 * tags. The scan steps from one opening angle bracket to the next and records a tag as finished
 * only when its partner matches the top of the stack, so unmatched tags stay visible text. Process
 * turns the result into a string without anchors, a string without tags, an index table between
 * them and the list of links. Fix uses the same scan with anchors switched off and appends the
 * missing closing tags.
 */
#include "common/Interface/FontScripts/TagProcessing.h"

#include <array>

#include "platform/Text/Utf16.h"

namespace Morvane::Interface {

namespace {

const std::u16string kLinkColor = u"<color=#XXXXXX>";
const std::u16string kColorEnd = u"</color>";
const std::u16string kLinkEnd = u"</a>";

// p must not lie beyond the end of s, or compare throws. A tail shorter than the tag simply does
// not match.
bool At(const std::u16string& s, size_t p, std::u16string_view what) { return s.compare(p, what.size(), what) == 0; }

// The string is edited during the scan: colour tags are inserted around link text, while anchors
// stay in s and are only left out of withoutAnchors. removed counts the anchor units passed so
// far, tagLength the units of engine tags counted so far, and copy marks where the next piece for
// withoutAnchors begins.
struct Scanner {
    std::u16string s;
    bool anchors = false;
    std::vector<tagRange> stack, finished;
    int removed = 0, tagLength = 0;
    size_t copy = 0;
    std::u16string withoutAnchors;
    std::vector<HrefInfo> links;

    // Turns a position in s into one in the string without anchors; inserted colour tags still
    // count.
    int Pos(size_t p) const { return static_cast<int>(p) - removed; }

    bool OpenTag(size_t p) {
        size_t gt = s.find(u'>', p);
        static const std::array<std::pair<std::u16string_view, tagType>, 3> kTags{
            {{u"<size", tagType::SIZE}, {u"<color", tagType::COLOR}, {u"<material", tagType::MATERIAL}}};
        for (const auto& [name, type] : kTags) {
            if (!At(s, p, name) || gt == std::u16string::npos) continue;
            int len = static_cast<int>(gt + 1 - p);
            stack.push_back({type, Pos(p), len});
            tagLength += len;
            return true;
        }
        return false;
    }

    bool CloseTag(size_t p) {
        static const std::array<std::pair<std::u16string_view, tagType>, 5> kTags{
            {{u"</b>", tagType::B},
             {u"</i>", tagType::I},
             {u"</size>", tagType::SIZE},
             {u"</color>", tagType::COLOR},
             {u"</material>", tagType::MATERIAL}}};
        for (const auto& [name, type] : kTags) {
            if (!At(s, p, name)) continue;
            if (stack.empty()) return false;
            // Returning true ends the handling of this tag without touching the stack. With bold
            // then italic open, a closing bold tag is left as text and italic stays on top.
            if (stack.back().type != type) return true; // crossed: stays text
            finished.push_back(stack.back());
            stack.pop_back();
            int len = static_cast<int>(name.size());
            finished.push_back({type, Pos(p), len});
            tagLength += len;
            return true;
        }
        return false;
    }

    void Anchor(size_t p, size_t gt) {
        int c = static_cast<int>(gt + 1 - p);
        HrefInfo link;
        std::u16string_view tag(s.data() + p, static_cast<size_t>(c));
        size_t h = tag.find(u"href=");
        // A link without a quoted address keeps Href unset; its anchor is still removed and
        // coloured, but Process leaves it out of Hrefs.
        if (h != std::u16string_view::npos) {
            size_t q1 = tag.find(u'"', h + 5);
            size_t q2 = q1 == std::u16string_view::npos ? q1 : tag.find(u'"', q1 + 1);
            if (q2 != std::u16string_view::npos) link.Href = Engine::Utf16::ToUtf8(tag.substr(q1 + 1, q2 - q1 - 1));
        }
        link.StartInOriginalText = static_cast<int>(p);
        link.StartInTextWithEngineTags = Pos(p);
        link.StartInTextWithNoTags = link.StartInTextWithEngineTags - tagLength;
        stack.push_back({tagType::A, Pos(p), c});
        removed += c;
        links.push_back(std::move(link));
        withoutAnchors.append(s, copy, p - copy);
        copy = p + static_cast<size_t>(c);
        // Inserted right behind the anchor, ahead of the scan, so the scan meets it next as an
        // ordinary colour tag and stacks it above the anchor.
        s.insert(copy, kLinkColor);
    }

    // Returns the position the scan goes on from.
    size_t LinkEnd(size_t p) {
        // The colour has to be closed first, because it lies above the anchor on the stack. The
        // search then moves p from the inserted tag to the anchor's own closing tag.
        s.insert(p, kColorEnd);
        CloseTag(p);
        p = s.find(u'<', p + 1);
        if (stack.empty() || stack.back().type != tagType::A) return p;
        stack.pop_back();
        removed += 4;
        HrefInfo& link = links.back();
        // The final 4 cancels the 4 just added to removed, since the closing tag lies behind the
        // link text. For a 12-unit anchor at 0 around two letters, p is 12 + 15 + 2 + 8 = 37,
        // removed is 16 and tagLength 23, which gives 37 - 16 - 23 - 0 + 4 = 2.
        link.Length = static_cast<int>(p) - removed - tagLength - link.StartInTextWithNoTags + 4;
        withoutAnchors.append(s, copy, p - copy);
        copy = p + kLinkEnd.size();
        return p;
    }

    void Step(size_t& p) {
        if (At(s, p, u"<quad")) {
            size_t end = s.find(u"/>", p);
            if (end != std::u16string::npos) {
                int len = static_cast<int>(end + 2 - p);
                // A quad closes itself, so it is finished at once and never goes on the stack.
                finished.push_back({tagType::QUAD, Pos(p), len});
                tagLength += len;
                return;
            }
        }
        if (At(s, p, u"<b>") || At(s, p, u"<i>")) {
            stack.push_back({s[p + 1] == u'b' ? tagType::B : tagType::I, Pos(p), 3});
            tagLength += 3;
            return;
        }
        if (OpenTag(p)) return;
        if (anchors && At(s, p, u"<a ")) {
            size_t gt = s.find(u'>', p);
            if (gt != std::u16string::npos) {
                Anchor(p, gt);
                return;
            }
        }
        if (CloseTag(p)) return;
        if (anchors && At(s, p, kLinkEnd) && !stack.empty()) p = LinkEnd(p);
    }

    void Run() {
        size_t p = s.find(u'<');
        while (p != std::u16string::npos) {
            Step(p);
            // The size is read again after each step because a step can lengthen s.
            if (p + 1 >= s.size()) break;
            p = s.find(u'<', p + 1);
        }
    }
};

} // namespace

std::u16string tagRange::CloseString(int type) {
    // The order must follow the values of tagType, which serve as the index.
    static const std::array<std::u16string_view, 7> kClose{u"</b>",        u"</i>",    u"</size>", u"</color>",
                                                           u"</material>", u"</quad>", u"</a>"};
    if (type < 0 || type >= static_cast<int>(kClose.size())) return {};
    return std::u16string(kClose[static_cast<size_t>(type)]);
}

TagProcessingResult TagProcessing::Process(const std::u16string& str) {
    Scanner sc;
    sc.s = str;
    sc.anchors = true;
    sc.Run();
    TagProcessingResult r;
    r.StringWithoutNonEngineTags = std::move(sc.withoutAnchors);
    r.StringWithoutNonEngineTags.append(sc.s, sc.copy);
    const std::u16string& s1 = r.StringWithoutNonEngineTags;
    r.IsTagMapWithoutNonEngineTags.assign(s1.size(), false);
    for (const tagRange& t : sc.finished)
        for (int k = t.start; k < t.start + t.length && k < static_cast<int>(s1.size()); ++k)
            if (k >= 0) r.IsTagMapWithoutNonEngineTags[static_cast<size_t>(k)] = true;
    // Each entry holds the number of visible units before that position, so positions inside a tag
    // map to the character after it. The extra entry serves a cursor at the very end.
    r.SymbolsIndexes.assign(s1.size() + 1, 0);
    int visible = 0;
    for (size_t j = 0; j < s1.size(); ++j) {
        r.SymbolsIndexes[j] = visible;
        if (!r.IsTagMapWithoutNonEngineTags[j]) {
            r.StringWithoutTags.push_back(s1[j]);
            ++visible;
        }
    }
    r.SymbolsIndexes[s1.size()] = visible;
    for (HrefInfo& link : sc.links)
        if (link.Href) r.Hrefs.push_back(std::move(link));
    return r;
}

std::u16string TagProcessing::Fix(const std::u16string& str) {
    Scanner sc;
    sc.s = str;
    sc.Run();
    // Popping from the top closes the innermost tag first: open bold, then italic, gets the italic
    // closing tag before the bold one.
    while (!sc.stack.empty()) {
        sc.s += tagRange::CloseString(static_cast<int>(sc.stack.back().type));
        sc.stack.pop_back();
    }
    return sc.s;
}

} // namespace Morvane::Interface
