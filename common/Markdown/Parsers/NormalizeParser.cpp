#include "common/Markdown/Parsers/NormalizeParser.h"

#include "common/Markdown/Parsers/Constants.h"

namespace Morvane::Markdown {

std::string NormalizeParser::Parse(const std::string& text, const ParseContext&) const {
    std::string out;
    out.reserve(text.size() + 3);
    std::string line;
    bool blank = true;
    // Columns count characters, not bytes, for the tab stops.
    std::size_t column = 0;
    auto endLine = [&] {
        if (!blank) out += line;
        out += '\n';
        line.clear();
        blank = true;
        column = 0;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        switch (c) {
        case '\n': endLine(); break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] != '\n') endLine();
            break;
        case '\t': {
            std::size_t blanks = Constants::TabWidth - column % Constants::TabWidth;
            line.append(blanks, ' ');
            column += blanks;
            break;
        }
        case '\x1A': break;
        default:
            line += c;
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
            if (c != ' ') blank = false;
        }
    }
    if (!blank) out += line;
    out += "\n\n\n";
    return out;
}

Blocks NormalizeParser::Parse(const BlockPtr& block, const ParseContext& context) const {
    block->ReplaceText(Parse(block->Text(), context));
    return {block};
}

} // namespace Morvane::Markdown
