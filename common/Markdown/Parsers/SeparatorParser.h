#pragma once
#include <string>

#include "common/Markdown/Parsers/IBlockParser.h"
#include "platform/Text/Regex.h"

namespace Morvane::Markdown {

// Splits any block at a run of three or more hyphens that no other non-blank
// character touches, so a slug or url with "---" stays whole.
class SeparatorParser : public IBlockParser {
public:
    Blocks Parse(const BlockPtr& block, const ParseContext& context) const override;
    static const Engine::Regex& Pattern();
};

} // namespace Morvane::Markdown
