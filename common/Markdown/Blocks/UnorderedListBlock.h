#pragma once
#include "common/Markdown/Blocks/BaseBlock.h"

namespace Morvane::Markdown {

// One bulleted list line.
class UnorderedListBlock : public BaseBlock {
public:
    explicit UnorderedListBlock(std::string text) : BaseBlock(std::move(text)) {}
};

} // namespace Morvane::Markdown
