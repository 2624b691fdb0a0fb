#pragma once
#include <vector>

#include "common/Markdown/Parsers/HTMLBannerParser.h"
#include "common/Markdown/Parsers/HTMLEmptyParser.h"
#include "common/Markdown/Parsers/IBlockParser.h"
#include "platform/Text/Regex.h"

namespace Morvane::Markdown {

// Handles HTML comments of a block: banners first, then every other comment
// removed. A block without a comment passes unchanged.
class HTMLParser : public IBlockParser {
public:
    Blocks Parse(const BlockPtr& block, const ParseContext& context) const override;
    static const Engine::Regex& Pattern();

private:
    static const HTMLBannerParser htmlBannerParser_;
    static const HTMLEmptyParser htmlEmptyParser_;
    static const std::vector<const IHTMLParser*> htmlParsers_;
};

} // namespace Morvane::Markdown
