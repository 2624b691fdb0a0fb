/*
 * Rewrites Markdown links as anchor tags in one regular-expression pass, for strings and for
 * blocks of whatever type. The url is unwrapped, encoded and placed first, then the optional
 * title, then the shown text, to which the context's hook may add a postfix.
 */
#include "common/Markdown/Parsers/LinkParser.h"

#include "common/Markdown/Parsers/ParserHelper.h"

namespace Morvane::Markdown {

namespace {

// Encoding both kinds of quote keeps a title from ending its attribute early.
std::string EncodeTitle(const std::string& title) {
    std::string out;
    for (char c : title) {
        switch (c) {
        case '>': out += "&gt;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// Characters that would end or extend the tag are percent-encoded.
std::string EncodeUrl(const std::string& url) {
    std::string out;
    for (char c : url) {
        switch (c) {
        case '"': out += "%22"; break;
        case '<': out += "%3C"; break;
        case '>': out += "%3E"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

const Engine::Regex& LinkParser::Pattern() {
    // Group 2 is the text, 3 the url, 5 the quote that must close the title and 6 the title. The
    // nested patterns must add no capturing groups, or these numbers shift.
    static const Engine::Regex pattern(R"((\[()" + ParserHelper::NestedBracketsPattern() + R"()\]\([ ]*()" +
                                           ParserHelper::NestedParenthesesPattern() + R"()[ ]*((['"])(.*?)\5[ ]*)?\)))",
                                       Engine::RegexOptions::IgnorePatternWhitespace | Engine::RegexOptions::Compiled);
    return pattern;
}

std::string LinkParser::Parse(const std::string& text, const ParseContext& context) const {
    if (text.find('[') == std::string::npos) return text;
    return Pattern().Replace(text, [&context](const Engine::RegexMatch& m) {
        std::string url = m.Value(3);
        // Unwrapped before encoding, which would turn the angle brackets into percent codes.
        if (url.size() >= 2 && url.front() == '<' && url.back() == '>') url = url.substr(1, url.size() - 2);
        url = EncodeUrl(url);
        std::string tag = "<a href=\"" + url + "\"";
        std::string title = m.Value(6);
        if (!title.empty()) tag += " title=\"" + EncodeTitle(title) + "\"";
        // The shown text keeps "://" as written.
        std::string linkText = m.Value(2);
        if (linkText.empty()) linkText = url;
        // Runs after the fallback to the url, so a postfix cannot pass for link text.
        if (context.AddPostfix) context.AddPostfix(linkText, url);
        return tag + ">" + linkText + "</a>";
    });
}

Blocks LinkParser::Parse(const BlockPtr& block, const ParseContext& context) const {
    block->ReplaceText(Parse(block->Text(), context));
    return {block};
}

} // namespace Morvane::Markdown
