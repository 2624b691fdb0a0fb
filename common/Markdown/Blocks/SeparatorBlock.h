#pragma once
#include "common/Markdown/Blocks/BaseBlock.h"

namespace Morvane::Markdown {

// A horizontal rule; no text.
class SeparatorBlock : public BaseBlock {
public:
    SeparatorBlock() : BaseBlock({}) {}
};

} // namespace Morvane::Markdown
