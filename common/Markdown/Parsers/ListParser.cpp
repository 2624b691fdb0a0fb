#include "common/Markdown/Parsers/ListParser.h"

#include <climits>

#include "common/Markdown/Blocks/OrderedListBlock.h"
#include "common/Markdown/Blocks/TextBlock.h"
#include "common/Markdown/Blocks/UnorderedListBlock.h"
#include "common/Markdown/Parsers/Constants.h"
#include "common/Markdown/Parsers/ParserHelper.h"

namespace Morvane::Markdown {

namespace {

// The written number; one too large for 32 bits stays at the largest.
std::int32_t ReadIndex(const std::string& marker) {
    std::int64_t value = 0;
    for (char c : marker) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > INT32_MAX) return INT32_MAX;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

const Engine::Regex& ListParser::Pattern() {
    static const Engine::Regex pattern(std::string(R"((?:\A\n?|(?<=\n))(([ ]{0,3}(?:)") + Constants::MarkerUL + "|" +
                                           Constants::MarkerOL + R"()[ ]+).*?)$)",
                                       Engine::RegexOptions::Multiline | Engine::RegexOptions::IgnorePatternWhitespace |
                                           Engine::RegexOptions::Compiled);
    return pattern;
}

Blocks ListParser::Parse(const BlockPtr& block, const ParseContext&) const {
    if (!dynamic_cast<TextBlock*>(block.get())) return {block};
    static const Engine::Regex unordered(Constants::MarkerUL, Engine::RegexOptions::Compiled);
    return ParserHelper::SplitAround(block->Text(), Pattern(), [](const Engine::RegexMatch& m) -> BlockPtr {
        std::string item = m.Value(1).substr(m.Groups[2].Length);
        std::string marker = ParserHelper::Trim(m.Value(2));
        if (unordered.IsMatch(marker)) return std::make_shared<UnorderedListBlock>(item);
        return std::make_shared<OrderedListBlock>(item, ReadIndex(marker));
    });
}

} // namespace Morvane::Markdown
