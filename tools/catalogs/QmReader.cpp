/*
 * Decodes a compiled Qt translation file into a map from source text to translation. The outer
 * loop walks the sections and hands each messages section to ReadMessages, which gathers the
 * tagged fields of one message until its end tag. Competing translations of a source are settled
 * by rank, across all messages sections, before the ranks are dropped.
 */
#include "tools/catalogs/QmReader.h"

#include "tools/catalogs/ByteReader.h"

#include <cstdint>
#include <cstring>

namespace Noctilo::Catalogs {

namespace {

constexpr unsigned char kMagic[16] = {0x3C, 0xB8, 0x64, 0x18, 0xCA, 0xEF, 0x9C, 0x95,
                                      0xCD, 0x21, 0x1C, 0xBF, 0x60, 0xA1, 0xBD, 0xDD};
constexpr std::uint8_t kMessagesSection = 0x69;

// Record tags inside the messages section.
enum : std::uint8_t {
    End = 1,
    SourceText16 = 2,
    Translation = 3,
    Context16 = 4,
    Obsolete1 = 5,
    SourceText = 6,
    Context = 7,
    Comment = 8,
    Obsolete2 = 9,
};

// A translator's comment that names what kind of sky object a text is; a text
// with another comment ("short day name", "scale") means something else.
bool NamesASkyObject(const std::string& comment) {
    static const char* const kKinds[] = {"star",   "moon",   "planet",  "asteroid",      "comet",
                                         "nebula", "galaxy", "cluster", "constellation", "asterism"};
    // A kind may stand anywhere in the comment, so "dwarf planet" passes through "planet".
    for (const char* kind : kKinds)
        if (comment.find(kind) != std::string::npos) return true;
    return false;
}

// Sky-culture names sometimes carry the source after the native name
// ("天狼 (Sirius)"); the name alone reads as the language does.
std::string WithoutEchoedSource(std::string translation, const std::string& source) {
    // Only one tail is removed, and never the whole text: "Vega Vega" becomes "Vega", while a
    // translation equal to its source stays as it is.
    for (const std::string& tail : {" (" + source + ")", " " + source})
        if (translation.size() > tail.size() &&
            translation.compare(translation.size() - tail.size(), tail.size(), tail) == 0) {
            translation.resize(translation.size() - tail.size());
            break;
        }
    return translation;
}

// The best translation found so far for a source; the lower rank wins.
struct Candidate {
    int rank = 0; // 0: named as a sky object, 1: no comment
    std::string translation;
};

std::string Bytes(ByteReader& in) {
    const std::uint32_t length = in.U32BE();
    // This length marks a null text, which has no bytes after it.
    if (length == 0xFFFFFFFFu) return {};
    // Checked before the loop, so a corrupt length fails at once instead of building up a huge
    // text.
    if (length > in.Remaining()) in.Fail("a text runs past the end");
    std::string out;
    for (std::uint32_t k = 0; k < length; ++k) out += static_cast<char>(in.U8());
    return out;
}

void ReadMessages(ByteReader& in, std::map<std::string, Candidate>& out) {
    std::string source, translation, comment;
    bool hasTranslation = false;
    while (!in.AtEnd()) {
        const std::uint8_t tag = in.U8();
        switch (tag) {
        case End:
            // The end tag closes a message; untranslated ones and those with an unrelated comment
            // are dropped here.
            if (hasTranslation && !source.empty() && !translation.empty() &&
                (comment.empty() || NamesASkyObject(comment))) {
                Candidate c{comment.empty() ? 1 : 0, WithoutEchoedSource(translation, source)};
                auto [at, added] = out.emplace(source, c);
                // Only a strictly better rank replaces an entry, so among equals the first message
                // in the file stays.
                if (!added && c.rank < at->second.rank) at->second = std::move(c);
            }
            // Cleared for each message, or a missing comment would be inherited from the one
            // before.
            source.clear();
            translation.clear();
            comment.clear();
            hasTranslation = false;
            break;
        case Translation:
            // Plural forms repeat the tag; the first form is the one a name needs.
            if (!hasTranslation) translation = in.QString();
            else in.QString();
            hasTranslation = true;
            break;
        case SourceText: source = Bytes(in); break;
        // Unused fields are still read, because the next tag starts right after them.
        case Context: Bytes(in); break;
        case Comment: comment = Bytes(in); break;
        case SourceText16:
        case Context16: in.QString(); break;
        case Obsolete1: in.Skip(4); break;
        case Obsolete2: break;
        default: in.Fail("unknown message tag " + std::to_string(tag));
        }
    }
}

} // namespace

std::map<std::string, std::string> ReadQmMessages(const std::string& bytes, const std::string& file) {
    ByteReader in(bytes, file);
    // The size is tested first, so memcmp does not read past a short file.
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        in.Fail("not a Qt translation file");
    in.Skip(sizeof kMagic);
    std::map<std::string, Candidate> candidates;
    while (!in.AtEnd()) {
        const std::uint8_t section = in.U8();
        const std::uint32_t length = in.U32BE();
        if (length > in.Remaining()) in.Fail("a section runs past the end");
        if (section == kMessagesSection) {
            // A reader of its own confines the messages to their section; the outer reader then
            // skips the same length, as it does for sections of other kinds.
            ByteReader messages(std::string_view(bytes).substr(in.Offset(), length), file);
            ReadMessages(messages, candidates);
        }
        in.Skip(length);
    }
    std::map<std::string, std::string> out;
    for (auto& [source, c] : candidates) out.emplace(source, std::move(c.translation));
    return out;
}

} // namespace Noctilo::Catalogs
