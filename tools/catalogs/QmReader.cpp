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

std::string Bytes(ByteReader& in) {
    const std::uint32_t length = in.U32BE();
    if (length == 0xFFFFFFFFu) return {};
    if (length > in.Remaining()) in.Fail("a text runs past the end");
    std::string out;
    for (std::uint32_t k = 0; k < length; ++k) out += static_cast<char>(in.U8());
    return out;
}

void ReadMessages(ByteReader& in, std::map<std::string, std::string>& out) {
    std::string source, translation;
    bool hasTranslation = false;
    while (!in.AtEnd()) {
        const std::uint8_t tag = in.U8();
        switch (tag) {
        case End:
            if (hasTranslation && !source.empty() && !translation.empty()) out.emplace(source, translation);
            source.clear();
            translation.clear();
            hasTranslation = false;
            break;
        case Translation:
            // Plural forms repeat the tag; the first form is the one a name needs.
            if (!hasTranslation) translation = in.QString();
            else in.QString();
            hasTranslation = true;
            break;
        case SourceText: source = Bytes(in); break;
        case Context:
        case Comment: Bytes(in); break;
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
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        in.Fail("not a Qt translation file");
    in.Skip(sizeof kMagic);
    std::map<std::string, std::string> out;
    while (!in.AtEnd()) {
        const std::uint8_t section = in.U8();
        const std::uint32_t length = in.U32BE();
        if (length > in.Remaining()) in.Fail("a section runs past the end");
        if (section == kMessagesSection) {
            ByteReader messages(std::string_view(bytes).substr(in.Offset(), length), file);
            ReadMessages(messages, out);
        }
        in.Skip(length);
    }
    return out;
}

} // namespace Noctilo::Catalogs
