#include "common/Markdown/Parsers/TextImageParser.h"

#include "common/Markdown/Blocks/TextImageBlock.h"
#include "common/Markdown/Parsers/ParserHelper.h"

namespace Morvane::Markdown {

const Engine::Regex& TextImageParser::Pattern() {
    static const Engine::Regex pattern(R"((\n*\s*(>\s?)?!\[image\]\([ ]*()" + ParserHelper::NestedParenthesesPattern() +
                                           R"()[ ]*\)\s*\n*))",
                                       Engine::RegexOptions::Multiline | Engine::RegexOptions::IgnorePatternWhitespace |
                                           Engine::RegexOptions::Compiled);
    return pattern;
}

Blocks TextImageParser::Parse(const BlockPtr& block, const ParseContext&) const {
    if (block->Text().find("![image]") == std::string::npos) return {block};
    return ParserHelper::SplitAround(block->Text(), Pattern(), [](const Engine::RegexMatch& m) -> BlockPtr {
        bool hasText = m.GroupSuccess(2) && m.Value(2).rfind('>', 0) == 0;
        return std::make_shared<TextImageBlock>(std::string(), hasText, m.Value(3));
    });
}

} // namespace Morvane::Markdown
