#pragma once
#include <string>

#include "common/Markdown/Parsers/IBlockParser.h"
#include "common/Markdown/Parsers/IStringParser.h"
#include "platform/Text/Regex.h"

namespace Morvane::Markdown {

// Trims line feeds at both ends, keeps paragraphs apart by one blank line and
// drops the leading blanks of each paragraph; an emptied text block goes.
class LeadingParser : public IBlockParser, public IStringParser {
public:
    Blocks Parse(const BlockPtr& block, const ParseContext& context) const override;
    std::string Parse(const std::string& text, const ParseContext& context) const override;
};

} // namespace Morvane::Markdown
