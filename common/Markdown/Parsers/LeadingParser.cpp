/*
 * Tidies the blank lines and indents of a text, and drops a text block that ends up empty.
 */
#include "common/Markdown/Parsers/LeadingParser.h"

#include "common/Markdown/Blocks/TextBlock.h"

namespace Morvane::Markdown {

std::string LeadingParser::Parse(const std::string& text, const ParseContext&) const {
    // Without Multiline the anchors mean the ends of the whole string, not of each line.
    static const Engine::Regex ends(R"(^\n+|\n+\z)", Engine::RegexOptions::Compiled);
    static const Engine::Regex paragraphs(R"(\n{2,})", Engine::RegexOptions::Compiled);
    // Matches at the start of a paragraph only, so its later lines keep their indent.
    static const Engine::Regex leadingBlanks(R"(^[ ]*)", Engine::RegexOptions::Compiled);
    std::string out;
    bool first = true;
    for (const std::string& part : paragraphs.Split(ends.Replace(text, ""))) {
        if (!first) out += "\n\n";
        first = false;
        out += leadingBlanks.Replace(part, "");
    }
    return out;
}

Blocks LeadingParser::Parse(const BlockPtr& block, const ParseContext& context) const {
    if (!dynamic_cast<TextBlock*>(block.get())) return {block};
    block->ReplaceText(Parse(block->Text(), context));
    if (block->Text().empty()) return {};
    return {block};
}

} // namespace Morvane::Markdown
