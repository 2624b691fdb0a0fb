/*
 * Sends a block that holds an HTML comment through the sub-parsers, each working on the blocks the
 * one before appended.
 */
#include "common/Markdown/Parsers/HTMLParser.h"

namespace Morvane::Markdown {

const HTMLBannerParser HTMLParser::htmlBannerParser_;
const HTMLEmptyParser HTMLParser::htmlEmptyParser_;
// Banners also match the general comment pattern, so with the order reversed they would be removed
// before becoming blocks.
const std::vector<const IHTMLParser*> HTMLParser::htmlParsers_ = {&htmlBannerParser_, &htmlEmptyParser_};

const Engine::Regex& HTMLParser::Pattern() {
    static const Engine::Regex pattern(R"(<!--[\s\S]*?-->)");
    return pattern;
}

Blocks HTMLParser::Parse(const BlockPtr& block, const ParseContext&) const {
    if (!Pattern().IsMatch(block->Text())) return {block};
    Blocks current{block};
    for (const IHTMLParser* parser : htmlParsers_) {
        Blocks next;
        for (const BlockPtr& b : current) parser->ParseBlock(b, next);
        current = std::move(next);
    }
    return current;
}

} // namespace Morvane::Markdown
