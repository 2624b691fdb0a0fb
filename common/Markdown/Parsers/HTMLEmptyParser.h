#pragma once
#include <string>

#include "common/Markdown/Parsers/IHTMLParser.h"
#include "platform/Text/Regex.h"

namespace Morvane::Markdown {

// Removes every other HTML comment; a block left empty goes.
class HTMLEmptyParser : public IHTMLParser {
public:
    void ParseBlock(const BlockPtr& block, Blocks& result) const override;
    static const Engine::Regex& Pattern();
};

} // namespace Morvane::Markdown
