/*
 * Declares one rule usable in both kinds of chain, as a block step and as a string step.
 */
#pragma once
#include <string>

#include "common/Markdown/Parsers/IBlockParser.h"
#include "common/Markdown/Parsers/IStringParser.h"
#include "platform/Text/Regex.h"

namespace Morvane::Markdown {

// "**text**" becomes "<b>text</b>"; only asterisks open bold.
class BoldParser : public IBlockParser, public IStringParser {
public:
    // Changes the given block itself and returns it as the only result.
    Blocks Parse(const BlockPtr& block, const ParseContext& context) const override;
    std::string Parse(const std::string& text, const ParseContext& context) const override;
    static const Engine::Regex& Pattern();
};

} // namespace Morvane::Markdown
