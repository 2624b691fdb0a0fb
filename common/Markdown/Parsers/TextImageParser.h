#pragma once
#include <string>

#include "common/Markdown/Parsers/IBlockParser.h"
#include "platform/Text/Regex.h"

namespace Morvane::Markdown {

// Splits any block at picture references "![image](id)"; a "> " before one
// asks for the picture's description as caption.
class TextImageParser : public IBlockParser {
public:
    Blocks Parse(const BlockPtr& block, const ParseContext& context) const override;
    static const Engine::Regex& Pattern();
};

} // namespace Morvane::Markdown
