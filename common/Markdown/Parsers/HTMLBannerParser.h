#pragma once
#include <string>

#include "common/Markdown/Parsers/IHTMLParser.h"
#include "platform/Text/Regex.h"

namespace Morvane::Markdown {

// Turns "<!--BANNER:type:id-->" comments into banner blocks.
class HTMLBannerParser : public IHTMLParser {
public:
    void ParseBlock(const BlockPtr& block, Blocks& result) const override;
    static const Engine::Regex& Pattern();
};

} // namespace Morvane::Markdown
