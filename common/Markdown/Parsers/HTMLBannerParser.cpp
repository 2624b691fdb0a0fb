/*
 * Cuts a block at its banner comments and puts a banner block in place of each; a block without
 * one is passed on as the same object.
 */
#include "common/Markdown/Parsers/HTMLBannerParser.h"

#include "common/Markdown/Blocks/TextBannerBlock.h"
#include "common/Markdown/Parsers/ParserHelper.h"

namespace Morvane::Markdown {

const Engine::Regex& HTMLBannerParser::Pattern() {
    // The type ends at the first colon, so an id may hold colons: BANNER:Quiz:a:b gives Quiz and
    // a:b.
    static const Engine::Regex pattern(R"(<!--BANNER:([\s\S]*?):([\s\S]*?)-->)");
    return pattern;
}

void HTMLBannerParser::ParseBlock(const BlockPtr& block, Blocks& result) const {
    if (!Pattern().IsMatch(block->Text())) {
        result.push_back(block);
        return;
    }
    Blocks parts = ParserHelper::SplitAround(
        block->Text(), Pattern(),
        [](const Engine::RegexMatch& m) -> BlockPtr {
            std::string kind = m.Value(1);
            // Names are matched exactly; quiz in lower case still makes a banner, of type None.
            TextBannerBlockType type = kind == "Quiz"           ? TextBannerBlockType::Quiz
                                       : kind == "Infographics" ? TextBannerBlockType::Infographics
                                                                : TextBannerBlockType::None;
            return std::make_shared<TextBannerBlock>(type, m.Value(2));
        },
        true);
    result.insert(result.end(), parts.begin(), parts.end());
}

} // namespace Morvane::Markdown
