#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "common/Markdown/Blocks/IBlock.h"
#include "platform/Text/Regex.h"

namespace Morvane::Markdown {

// Shared pieces of the parsers: the nested sub-patterns and the split of a
// text into blocks around the matches of a pattern.
class ParserHelper {
public:
    // Text without square brackets, with bracket pairs nested up to NestDepth.
    static const std::string& NestedBracketsPattern();
    // Text without blanks or parentheses, with pairs nested up to NestDepth.
    static const std::string& NestedParenthesesPattern();

    using BlockMaker = std::function<BlockPtr(const Engine::RegexMatch&)>;
    // Repeatedly finds the first match in what is left of the text (anchors
    // see the rest as a text of its own): the text before a match that does
    // not start at 0 becomes a TextBlock (trimmed when asked), then the made
    // block (none adds nothing); a non-empty rest becomes a final TextBlock.
    static Blocks SplitAround(const std::string& text, const Engine::Regex& pattern, const BlockMaker& make,
                              bool trimBefore = false);

    static std::string Trim(std::string_view text);
    static std::string TrimEnd(std::string_view text);
};

} // namespace Morvane::Markdown
