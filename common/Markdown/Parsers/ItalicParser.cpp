/*
 * Rewrites the single-asterisk pairs that bold has left, in bare strings and in blocks.
 */
#include "common/Markdown/Parsers/ItalicParser.h"

namespace Morvane::Markdown {

const Engine::Regex& ItalicParser::Pattern() {
    // Non-blanks must touch both asterisks from inside, so 2 * 3 * 4 stays as it is.
    static const Engine::Regex pattern(R"(\*(\S(?:.*?\S)?)\*)",
                                       Engine::RegexOptions::Multiline | Engine::RegexOptions::Compiled);
    return pattern;
}

std::string ItalicParser::Parse(const std::string& text, const ParseContext&) const {
    return Pattern().Replace(text, "<i>$1</i>");
}

Blocks ItalicParser::Parse(const BlockPtr& block, const ParseContext& context) const {
    block->ReplaceText(Parse(block->Text(), context));
    return {block};
}

} // namespace Morvane::Markdown
