#pragma once
#include <string>

#include "common/Markdown/Parsers/IBlockParser.h"
#include "common/Markdown/Parsers/IStringParser.h"
#include "platform/Text/Regex.h"

namespace Morvane::Markdown {

// "*text*" becomes "<i>text</i>"; runs after bold, underscores mark nothing.
class ItalicParser : public IBlockParser, public IStringParser {
public:
    Blocks Parse(const BlockPtr& block, const ParseContext& context) const override;
    std::string Parse(const std::string& text, const ParseContext& context) const override;
    static const Engine::Regex& Pattern();
};

} // namespace Morvane::Markdown
