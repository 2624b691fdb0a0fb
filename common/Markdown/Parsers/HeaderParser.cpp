/*
 * Splits text blocks at header lines and passes other block types through untouched.
 */
#include "common/Markdown/Parsers/HeaderParser.h"

#include "common/Markdown/Blocks/HeaderBlock.h"
#include "common/Markdown/Blocks/TextBlock.h"
#include "common/Markdown/Parsers/ParserHelper.h"

namespace Morvane::Markdown {

const Engine::Regex& HeaderParser::Pattern() {
    // IgnorePatternWhitespace is on, so blanks stand in brackets and hash signs are escaped. A
    // closing line feed is required: "## Title ##" plus a line feed gives level 2 and the text
    // Title.
    static const Engine::Regex pattern(R"(^(\#{1,6})[ ]+(.+?)[ ]*\#*\n+)",
                                       Engine::RegexOptions::Multiline | Engine::RegexOptions::IgnorePatternWhitespace |
                                           Engine::RegexOptions::Compiled);
    return pattern;
}

Blocks HeaderParser::Parse(const BlockPtr& block, const ParseContext&) const {
    if (!dynamic_cast<TextBlock*>(block.get())) return {block};
    return ParserHelper::SplitAround(block->Text(), Pattern(), [](const Engine::RegexMatch& m) -> BlockPtr {
        return std::make_shared<HeaderBlock>(m.Value(2), static_cast<int>(m.Groups[1].Length));
    });
}

} // namespace Morvane::Markdown
