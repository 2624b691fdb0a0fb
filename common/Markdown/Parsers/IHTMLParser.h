#pragma once
#include "common/Markdown/Blocks/IBlock.h"

namespace Morvane::Markdown {

// One step of the HTML comment handling: appends its output for a block.
class IHTMLParser {
public:
    virtual ~IHTMLParser() = default;
    virtual void ParseBlock(const BlockPtr& block, Blocks& result) const = 0;
};

} // namespace Morvane::Markdown
