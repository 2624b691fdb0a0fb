#pragma once
#include <string>

#include "common/Markdown/Parsers/IBlockParser.h"
#include "common/Markdown/Parsers/IStringParser.h"
#include "platform/Text/Regex.h"

namespace Morvane::Markdown {

// Evens out line breaks and tabs: LF ends a line, CR alone counts as LF,
// tabs become blanks to the next multiple of four, blank-only lines become
// empty, U+001A goes, and the text ends in three line feeds.
class NormalizeParser : public IBlockParser, public IStringParser {
public:
    Blocks Parse(const BlockPtr& block, const ParseContext& context) const override;
    std::string Parse(const std::string& text, const ParseContext& context) const override;
};

} // namespace Morvane::Markdown
