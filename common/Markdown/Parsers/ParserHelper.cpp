#include "common/Markdown/Parsers/ParserHelper.h"

#include "common/Markdown/Blocks/TextBlock.h"
#include "common/Markdown/Parsers/Constants.h"

namespace Morvane::Markdown {

namespace {

std::string Nested(const std::string& open, const std::string& close) {
    std::string out;
    for (int i = 0; i < Constants::NestDepth; ++i) out += open;
    for (int i = 0; i < Constants::NestDepth; ++i) out += close;
    return out;
}

constexpr std::string_view kWhite = " \t\n\r\f\v";

} // namespace

const std::string& ParserHelper::NestedBracketsPattern() {
    static const std::string pattern = Nested(R"((?>[^\[\]]+|\[)", R"(\])*)");
    return pattern;
}

const std::string& ParserHelper::NestedParenthesesPattern() {
    static const std::string pattern = Nested(R"((?>[^()\s]+|\()", R"(\))*)");
    return pattern;
}

Blocks ParserHelper::SplitAround(const std::string& text, const Engine::Regex& pattern, const BlockMaker& make,
                                 bool trimBefore) {
    Blocks out;
    std::string rest = text;
    for (;;) {
        auto m = pattern.Match(rest);
        if (!m || m->Length() == 0) break;
        if (m->Index() != 0) {
            std::string before = rest.substr(0, m->Index());
            out.push_back(std::make_shared<TextBlock>(trimBefore ? Trim(before) : before));
        }
        if (BlockPtr made = make(*m)) out.push_back(std::move(made));
        rest = rest.substr(m->End());
    }
    if (!rest.empty()) out.push_back(std::make_shared<TextBlock>(rest));
    return out;
}

std::string ParserHelper::Trim(std::string_view text) {
    std::size_t b = text.find_first_not_of(kWhite);
    if (b == std::string_view::npos) return {};
    std::size_t e = text.find_last_not_of(kWhite);
    return std::string(text.substr(b, e - b + 1));
}

std::string ParserHelper::TrimEnd(std::string_view text) {
    std::size_t e = text.find_last_not_of(kWhite);
    return e == std::string_view::npos ? std::string() : std::string(text.substr(0, e + 1));
}

} // namespace Morvane::Markdown
