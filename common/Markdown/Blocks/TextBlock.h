#pragma once
#include "common/Markdown/Blocks/BaseBlock.h"

namespace Morvane::Markdown {

// A paragraph, its inline emphasis and links already rich-text tags.
class TextBlock : public BaseBlock {
public:
    explicit TextBlock(std::string text) : BaseBlock(std::move(text)) {}
};

} // namespace Morvane::Markdown
