#pragma once
#include <string>
#include <vector>

#include "common/Markdown/Blocks/IBlock.h"
#include "common/Markdown/Parsers/IBlockParser.h"
#include "common/Markdown/Parsers/IStringParser.h"
#include "common/Services/Media/MediaItem.h"

namespace Morvane::Markdown {

// Turns the content dialect of Markdown into block records. The parsers and
// their chains are built once on first use and hold no changing state: the
// link-postfix hook comes with each call, so parses may overlap freely.
class MarkdownParser {
public:
    using BlockParsers = std::vector<const IBlockParser*>;
    using StringParsers = std::vector<const IStringParser*>;
    using Images = std::vector<Service::Media::ImageMediaItemPtr>;

    // No pictures, no HTML comments.
    static Blocks Parse(const std::string& text);
    // Pictures, banners and comments too; then, unless skipped, binds each
    // picture block to its item of images (which may be null).
    static Blocks Parse(const std::string& text, const Images* images, const AddPostfixHandler& addLinkPostfix,
                        bool skipBlockInitialization = false);
    // The block texts of the plain parse joined by "\n"; the input when that is empty.
    static std::string ParseAsString(const std::string& text);

    static std::string ParseText(const std::string& text, const StringParsers& parsers,
                                 const ParseContext& context = {});
    static Blocks ParseBlocks(const Blocks& blocks, const BlockParsers& parsers, const ParseContext& context = {});

    static const BlockParsers& BlockParsersChain();
    static const BlockParsers& BlockWithImagesParsersChain();
    static const StringParsers& StringParsersChain();

private:
    static void BindImages(const Blocks& blocks, const Images* images, const ParseContext& context);
};

} // namespace Morvane::Markdown
