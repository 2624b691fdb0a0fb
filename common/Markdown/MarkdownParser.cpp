/*
 * Wraps the whole input in one TextBlock and sends it through an ordered chain of parsers, each
 * working on the block list the one before left. Splitting parsers come ahead of the link, bold
 * and italic rewriting, so inline marks are handled inside the finished blocks. The fuller parse
 * then binds picture blocks to the caller's items, and captions pass through a shorter chain for
 * bare strings. The chains share one set of parser instances, and what differs between calls
 * travels in ParseContext.
 */
#include "common/Markdown/MarkdownParser.h"

#include "common/Analytics/CrashReportHelper.h"
#include "common/Markdown/Blocks/TextBlock.h"
#include "common/Markdown/Blocks/TextImageBlock.h"
#include "common/Markdown/Parsers/BoldParser.h"
#include "common/Markdown/Parsers/HTMLParser.h"
#include "common/Markdown/Parsers/HeaderParser.h"
#include "common/Markdown/Parsers/ItalicParser.h"
#include "common/Markdown/Parsers/LeadingParser.h"
#include "common/Markdown/Parsers/LinkParser.h"
#include "common/Markdown/Parsers/ListParser.h"
#include "common/Markdown/Parsers/NormalizeParser.h"
#include "common/Markdown/Parsers/SeparatorParser.h"
#include "common/Markdown/Parsers/TextImageParser.h"
#include "platform/Core/Debug.h"

namespace Morvane::Markdown {

namespace {

struct Parsers {
    NormalizeParser normalize;
    HeaderParser header;
    ListParser list;
    LeadingParser leading;
    SeparatorParser separator;
    TextImageParser textImage;
    HTMLParser html;
    LinkParser link;
    BoldParser bold;
    ItalicParser italic;
};

// Chains keep raw pointers into this object, so it must outlive them; being a function static, it
// lasts until the program ends.
const Parsers& Instances() {
    static const Parsers parsers;
    return parsers;
}

} // namespace

const MarkdownParser::BlockParsers& MarkdownParser::BlockParsersChain() {
    static const BlockParsers chain = [] {
        const Parsers& p = Instances();
        // Order matters: bold goes before italic, which would otherwise take single asterisks out
        // of a double pair.
        return BlockParsers{&p.normalize, &p.header, &p.list, &p.leading, &p.separator, &p.link, &p.bold, &p.italic};
    }();
    return chain;
}

const MarkdownParser::BlockParsers& MarkdownParser::BlockWithImagesParsersChain() {
    static const BlockParsers chain = [] {
        const Parsers& p = Instances();
        // Comments are handled before link, bold and italic, so those three never rewrite marks
        // inside a removed comment.
        return BlockParsers{&p.normalize, &p.header, &p.list, &p.leading, &p.separator,
                            &p.textImage, &p.html,   &p.link, &p.bold,    &p.italic};
    }();
    return chain;
}

const MarkdownParser::StringParsers& MarkdownParser::StringParsersChain() {
    static const StringParsers chain = [] {
        const Parsers& p = Instances();
        // No header, list or separator step: a caption stays one string, whatever marks its lines
        // begin with.
        return StringParsers{&p.normalize, &p.leading, &p.link, &p.bold, &p.italic};
    }();
    return chain;
}

Blocks MarkdownParser::Parse(const std::string& text) {
    if (text.empty()) return {};
    return ParseBlocks({std::make_shared<TextBlock>(text)}, BlockParsersChain());
}

Blocks MarkdownParser::Parse(const std::string& text, const Images* images, const AddPostfixHandler& addLinkPostfix,
                             bool skipBlockInitialization) {
    if (text.empty()) return {};
    ParseContext context{addLinkPostfix};
    Blocks blocks = ParseBlocks({std::make_shared<TextBlock>(text)}, BlockWithImagesParsersChain(), context);
    if (!skipBlockInitialization) BindImages(blocks, images, context);
    return blocks;
}

std::string MarkdownParser::ParseAsString(const std::string& text) {
    std::string joined;
    bool first = true;
    for (const BlockPtr& block : Parse(text)) {
        // The flag, not joined.empty(), decides on the line feed, so an empty first block counts
        // too: the texts "" and "a" give a line feed and then a.
        if (!first) joined += '\n';
        first = false;
        joined += block->Text();
    }
    return joined.empty() ? text : joined;
}

std::string MarkdownParser::ParseText(const std::string& text, const StringParsers& parsers,
                                      const ParseContext& context) {
    std::string current = text;
    for (const IStringParser* parser : parsers) {
        // Stops once nothing is left, so later parsers never get an empty string from here.
        if (current.empty()) break;
        current = parser->Parse(current, context);
    }
    return current;
}

Blocks MarkdownParser::ParseBlocks(const Blocks& blocks, const BlockParsers& parsers, const ParseContext& context) {
    Blocks current = blocks;
    for (const IBlockParser* parser : parsers) {
        Blocks next;
        for (const BlockPtr& block : current) {
            // A parser may edit the block in place, so blocks passed in by the caller can change.
            // One block may give none or several: if the first parser returns three, the second
            // runs three times.
            Blocks out = parser->Parse(block, context);
            next.insert(next.end(), out.begin(), out.end());
        }
        current = std::move(next);
    }
    return current;
}

void MarkdownParser::BindImages(const Blocks& blocks, const Images* images, const ParseContext& context) {
    for (const BlockPtr& block : blocks) {
        auto* picture = dynamic_cast<TextImageBlock*>(block.get());
        if (!picture) continue;
        Service::Media::ImageMediaItemPtr match;
        if (images) {
            // The first item with a matching id wins; null entries are passed over.
            for (const auto& item : *images)
                if (item && item->Id() == picture->ImageId) {
                    match = item;
                    break;
                }
        }
        if (!match) {
            std::string message = "MarkdownParser.Parse(): Can't set imageBlock with id = " + picture->ImageId +
                                  (!images || images->empty() ? ". Image array is empty or null."
                                                              : ". Image array does not contain image with this id.");
            Engine::Debug::LogError(message);
            Metrics::CrashReportHelper::LogException("Exception", message);
            // The block stays in the list without a picture or text, and the loop goes on to the
            // next one.
            picture->SetImage(nullptr, std::string());
            continue;
        }
        const auto& content = match->Content();
        std::string caption;
        if (picture->HasText && content && content->Description())
            caption = ParseText(*content->Description(), StringParsersChain(), context);
        // A credit line only for a named author: no bare "©".
        std::string credit;
        if (content && content->Copyrights() && !content->Copyrights()->empty()) {
            const auto& author = content->Copyrights()->front().Author;
            if (author && !author->empty()) credit = "© " + *author;
        }
        // Caption Sea and author Ann give two lines; with either one missing no line feed is
        // added.
        if (!caption.empty() && !credit.empty()) caption += '\n';
        picture->SetImage(match, caption + credit);
    }
}

} // namespace Morvane::Markdown
