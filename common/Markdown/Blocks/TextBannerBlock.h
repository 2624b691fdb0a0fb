#pragma once
#include <string>

#include "common/Markdown/Blocks/BaseBlock.h"

namespace Morvane::Markdown {

enum class TextBannerBlockType { None = 0, Quiz = 1, Infographics = 2 };

// A banner for a quiz or an infographic named in an HTML comment; no text.
class TextBannerBlock : public BaseBlock {
public:
    TextBannerBlock(TextBannerBlockType type, std::string id) : BaseBlock({}), Type(type), Id(std::move(id)) {}
    TextBannerBlockType Type;
    std::string Id;
};

} // namespace Morvane::Markdown
