#pragma once
#include "common/Markdown/Blocks/BaseBlock.h"

namespace Morvane::Markdown {

// A header line; Level is the number of hash signs, 1 to 6.
class HeaderBlock : public BaseBlock {
public:
    HeaderBlock(std::string text, int level) : BaseBlock(std::move(text)), Level(level) {}
    int Level;
};

} // namespace Morvane::Markdown
