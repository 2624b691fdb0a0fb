#include "common/Markdown/Parsers/SeparatorParser.h"

#include "common/Markdown/Blocks/SeparatorBlock.h"
#include "common/Markdown/Parsers/ParserHelper.h"

namespace Morvane::Markdown {

const Engine::Regex& SeparatorParser::Pattern() {
    static const Engine::Regex pattern(R"(\n*\s*(?<!\S)-{3,}(?!\S)\s*\n*)", Engine::RegexOptions::Compiled);
    return pattern;
}

Blocks SeparatorParser::Parse(const BlockPtr& block, const ParseContext&) const {
    if (block->Text().find("---") == std::string::npos) return {block};
    return ParserHelper::SplitAround(block->Text(), Pattern(), [](const Engine::RegexMatch&) -> BlockPtr {
        return std::make_shared<SeparatorBlock>();
    });
}

} // namespace Morvane::Markdown
