/*
 * Rewrites double-asterisk pairs by one regular expression, for bare strings and for blocks alike.
 */
#include "common/Markdown/Parsers/BoldParser.h"

namespace Morvane::Markdown {

const Engine::Regex& BoldParser::Pattern() {
    // Text must touch both markers. The group may end in asterisks: ***a*** captures *a*, leaving
    // the inner pair for italic.
    static const Engine::Regex pattern(R"(\*\*(?=\S)(.+?[*_]*)(?<=\S)\*\*)",
                                       Engine::RegexOptions::Multiline | Engine::RegexOptions::Compiled);
    return pattern;
}

std::string BoldParser::Parse(const std::string& text, const ParseContext&) const {
    return Pattern().Replace(text, "<b>$1</b>");
}

Blocks BoldParser::Parse(const BlockPtr& block, const ParseContext& context) const {
    block->ReplaceText(Parse(block->Text(), context));
    return {block};
}

} // namespace Morvane::Markdown
