#pragma once
#include <cstdint>

#include "common/Markdown/Blocks/BaseBlock.h"

namespace Morvane::Markdown {

// One numbered list line; Index is the number written before the dot.
class OrderedListBlock : public BaseBlock {
public:
    OrderedListBlock(std::string text, std::int32_t index) : BaseBlock(std::move(text)), Index(index) {}
    std::int32_t Index;
};

} // namespace Morvane::Markdown
