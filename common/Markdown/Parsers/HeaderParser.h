#pragma once
#include <string>

#include "common/Markdown/Parsers/IBlockParser.h"
#include "platform/Text/Regex.h"

namespace Morvane::Markdown {

// Splits a text block at "# ..." header lines (one to six hash signs and a blank).
class HeaderParser : public IBlockParser {
public:
    Blocks Parse(const BlockPtr& block, const ParseContext& context) const override;
    static const Engine::Regex& Pattern();
};

} // namespace Morvane::Markdown
