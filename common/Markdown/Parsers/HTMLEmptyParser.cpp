/*
 * Cuts comments out of a copy of the block's text and appends a new TextBlock, or nothing if no
 * text remains.
 */
#include "common/Markdown/Parsers/HTMLEmptyParser.h"

#include "common/Markdown/Blocks/TextBlock.h"
#include "common/Markdown/Parsers/ParserHelper.h"

namespace Morvane::Markdown {

const Engine::Regex& HTMLEmptyParser::Pattern() {
    static const Engine::Regex pattern(R"(<!--[\s\S]*?-->)");
    return pattern;
}

void HTMLEmptyParser::ParseBlock(const BlockPtr& block, Blocks& result) const {
    std::string text = block->Text();
    auto m = Pattern().Match(text);
    if (!m) {
        result.push_back(block);
        return;
    }
    while (m) {
        text = text.substr(0, m->Index()) + ParserHelper::Trim(std::string_view(text).substr(m->End()));
        // Each cut shifts the text, so the search starts again from its beginning with fresh
        // positions.
        m = Pattern().Match(text);
    }
    text = ParserHelper::TrimEnd(text);
    if (!text.empty()) result.push_back(std::make_shared<TextBlock>(text));
}

} // namespace Morvane::Markdown
