#pragma once
#include "common/Markdown/Blocks/IBlock.h"
#include "common/Markdown/Parsers/ParseContext.h"

namespace Morvane::Markdown {

// Maps one block to zero, one or several blocks. Parsers hold no changing state.
class IBlockParser {
public:
    virtual ~IBlockParser() = default;
    virtual Blocks Parse(const BlockPtr& block, const ParseContext& context) const = 0;
};

} // namespace Morvane::Markdown
