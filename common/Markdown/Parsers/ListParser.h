#pragma once
#include <string>

#include "common/Markdown/Parsers/IBlockParser.h"
#include "platform/Text/Regex.h"

namespace Morvane::Markdown {

// Splits a text block at list lines ("- ", "* ", "+ ", "12. "), one item per line.
class ListParser : public IBlockParser {
public:
    Blocks Parse(const BlockPtr& block, const ParseContext& context) const override;
    static const Engine::Regex& Pattern();
};

} // namespace Morvane::Markdown
