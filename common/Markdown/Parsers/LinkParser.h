#pragma once
#include <string>

#include "common/Markdown/Parsers/IBlockParser.h"
#include "common/Markdown/Parsers/IStringParser.h"
#include "platform/Text/Regex.h"

namespace Morvane::Markdown {

// Rewrites "[text](url \"title\")" into anchor tags. The url is made safe for
// the attribute ("\"", "<", ">" percent-encoded); the context's postfix hook
// may change the shown text.
class LinkParser : public IBlockParser, public IStringParser {
public:
    Blocks Parse(const BlockPtr& block, const ParseContext& context) const override;
    std::string Parse(const std::string& text, const ParseContext& context) const override;
    static const Engine::Regex& Pattern();
};

} // namespace Morvane::Markdown
